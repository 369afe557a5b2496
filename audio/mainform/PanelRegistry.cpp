/*
 * Reads and writes the panel's registry values as 32-bit DWORDs under the machine hive, through
 * the store. Each headset's level is a value under the EncValueMap subkey, named after its vendor
 * and product IDs. The voice effect's switch and level sit directly under the software key. A
 * missing value reads as nullopt, and a failed write is only reported to the debug output.
 */
#include "audio/mainform/PanelRegistry.h"

#include <array>
#include <cstdio>

#include "platform/core/DebugOutput.h"

namespace {

const std::string kSoftwareKey = "SOFTWARE\\ZRX 16xx Software";
const std::string kEncMapKey = kSoftwareKey + "\\EncValueMap";
constexpr std::array<int, 5> kVoiceEffectValues = {0, -3, 7, -10, 12};
constexpr int kStoredLevelOffset = 12;

}  // namespace

std::string EncValueName(const DeviceIdentity& identity) {
    char name[32];
    std::snprintf(name, sizeof name, "VID_%.4X&PID_%.4X", identity.m_wVendorId, identity.m_wProductId);
    return name;
}

int VoiceEffectValue(int effect) {
    // Effects out of range, negative or 5 and above, give 0, the value of no effect.
    return effect >= 0 && effect < static_cast<int>(kVoiceEffectValues.size()) ? kVoiceEffectValues[effect]
                                                                               : 0;
}

int VoiceEffectOfLevel(int level) {
    for (std::size_t effect = 0; effect < kVoiceEffectValues.size(); ++effect) {
        // This undoes value + 12. Level 19 matches effect 2 (7 + 12), and level 2 matches effect 3
        // (-10 + 12). Any other level falls through to 0.
        if (kVoiceEffectValues[effect] + kStoredLevelOffset == level) {
            return static_cast<int>(effect);
        }
    }
    return 0;
}

std::optional<int> PanelRegistry::Read(const std::string& key, const std::string& name) const {
    const auto value = m_store.readDword(registry::Hive::LocalMachine, key, name);
    if (!value) {
        return std::nullopt;
    }
    return static_cast<int>(*value);
}

void PanelRegistry::Write(const std::string& key, const std::string& name, int value) {
    // A negative level is written as its 32-bit two's-complement pattern, and Read's cast back to
    // int restores it.
    if (!m_store.writeDword(registry::Hive::LocalMachine, key, name, static_cast<std::uint32_t>(value))) {
        core::debugOutput("***** registry write " + name + " failed *****");
    }
}

std::optional<int> PanelRegistry::EncLevel(const DeviceIdentity& identity) const {
    return Read(kEncMapKey, EncValueName(identity));
}

void PanelRegistry::WriteEncLevel(const DeviceIdentity& identity, int level) {
    Write(kEncMapKey, EncValueName(identity), level);
}

std::optional<int> PanelRegistry::VoiceMagicEnable() const {
    return Read(kSoftwareKey, "VoiceMagicEnable");
}

std::optional<int> PanelRegistry::VoiceMagicLevel() const {
    return Read(kSoftwareKey, "VoiceMagicLevel");
}

void PanelRegistry::WriteVoiceMagicEnable(int on) {
    Write(kSoftwareKey, "VoiceMagicEnable", on);
}

void PanelRegistry::WriteVoiceMagicLevel(int level) {
    Write(kSoftwareKey, "VoiceMagicLevel", level);
}
