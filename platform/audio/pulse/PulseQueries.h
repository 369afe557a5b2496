#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/pulse/PulseConnection.h"

namespace audio::pulse {

// A source as the panel needs it, with the USB ids and the ALSA card of the
// hardware behind it where the server knows them.
struct SourceRecord {
    std::uint32_t index = PA_INVALID_INDEX;
    std::string name;
    std::string description;
    std::optional<std::uint16_t> vendorId;
    std::optional<std::uint16_t> productId;
    std::optional<int> alsaCard;
    pa_cvolume volume{};
    std::uint32_t volumeSteps = 0;
    bool mute = false;
    bool monitor = false;  // the monitor of a sink: not a microphone
};

struct ModuleRecord {
    std::uint32_t index = PA_INVALID_INDEX;
    std::string name;
    std::string argument;
};

// Each call locks the loop and waits for the server's answer; nullopt or
// false when the server is gone or refused. Call them off the loop's thread.
std::optional<std::vector<SourceRecord>> listSources(PulseConnection& connection);
std::optional<SourceRecord> findSource(PulseConnection& connection, const std::string& name);
// The source alone, in one question: no ids or card (see findSource for them).
std::optional<SourceRecord> querySource(PulseConnection& connection, const std::string& name);
std::optional<std::string> defaultSourceName(PulseConnection& connection);
std::optional<std::string> defaultSinkName(PulseConnection& connection);
bool setDefaultSource(PulseConnection& connection, const std::string& name);
bool setSourceVolume(PulseConnection& connection, const std::string& name, const pa_cvolume& volume);
bool setSourceMute(PulseConnection& connection, const std::string& name, bool mute);
std::optional<std::vector<ModuleRecord>> listModules(PulseConnection& connection);
std::optional<std::uint32_t> loadModule(PulseConnection& connection, const std::string& name,
                                        const std::string& argument);
bool unloadModule(PulseConnection& connection, std::uint32_t index);

}  // namespace audio::pulse
