#pragma once

#include <optional>
#include <string>
#include <vector>

#include "audio/device/DeviceIdentity.h"
#include "platform/registry/RegistryStore.h"

// The voice effect's state and each headset's noise-cancellation level, kept
// in the registry so they outlive the panel and its profiles. The user's
// store lies over the machine-wide layers (the levels shipped for the
// headsets the panel accepts). Failures are written to the debug output; the
// caller's state stays as it is.
class PanelRegistry {
public:
    explicit PanelRegistry(std::string storePath, std::vector<std::string> machineLayers = {})
        : m_store(std::move(storePath), std::move(machineLayers)) {}

    // The level stored for this headset; nullopt when it has none.
    std::optional<int> EncLevel(const DeviceIdentity& identity) const;
    void WriteEncLevel(const DeviceIdentity& identity, int level);

    std::optional<int> VoiceMagicEnable() const;
    std::optional<int> VoiceMagicLevel() const;
    void WriteVoiceMagicEnable(int on);
    void WriteVoiceMagicLevel(int level);

    const registry::RegistryStore& Store() const { return m_store; }

private:
    std::optional<int> Read(const std::string& key, const std::string& name) const;
    void Write(const std::string& key, const std::string& name, int value);

    registry::RegistryStore m_store;
};

// "VID_0C76&PID_161F": the value name of a headset's level.
std::string EncValueName(const DeviceIdentity& identity);

// The voice effects 0 (none) to 4: the value the headset takes and the level
// stored for it (value + 12). A stored level of no effect means effect 0.
int VoiceEffectValue(int effect);
int VoiceEffectOfLevel(int level);
