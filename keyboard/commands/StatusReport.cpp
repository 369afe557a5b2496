/*
 * Formats "status" and the keyboard list as plain text or as one JSON line. Each text form and its
 * JSON form share helpers (ChangedKeys and the lighting and G-key pairs), so both show the same
 * data. StatusText writes the link and lock lines, then one block per record in status.profiles.
 * StatusJson builds one object and uses null where a value is not known.
 */
#include "keyboard/commands/StatusReport.h"

#include <cstdio>
#include <sstream>

#include "keyboard/commands/EditCommandWords.h"
#include "keyboard/commands/JsonLine.h"
#include "keyboard/model/KeyButtons.h"
#include "keyboard/model/KeyNames.h"
#include "keyboard/model/LightingNames.h"
#include "platform/core/HexText.h"

namespace {

// The colour areas are consecutive settings, so area 3 is read as kLightArea1Color + 2.
constexpr int kColourAreas = 5;

// This has three states, so a lock that was never reported shows as "unknown" rather than "off".
std::string LockText(const std::optional<bool>& locked) {
    return locked ? (*locked ? "on" : "off") : "unknown";
}

// "Esc" for a key of the picture, its code's name after it.
struct ChangedKey {
    std::string key;
    std::uint8_t code;
    std::string name;
};

// Keys are listed in button-index order, and only those IsButtonChanged reports. A profile with no
// remapped keys gives an empty list.
std::vector<ChangedKey> ChangedKeys(const ProfileRecord& record) {
    std::vector<ChangedKey> keys;
    for (int button = 0; button < kKeyButtonCount; ++button) {
        if (IsButtonChanged(record.keyMap, button)) {
            const std::uint8_t code = ButtonCode(record.keyMap, button);
            keys.push_back({KeyButtonAt(button)->label, code, KeyCodeName(code)});
        }
    }
    return keys;
}

// For index 0 this gives 'profile 1: "name"', then the lighting line. The keys line reads "keys:
// all as printed" when nothing changed, otherwise "keys: A -> x, B -> y". It ends with one line
// per G key.
void ProfileText(std::ostringstream& out, int index, const ProfileRecord& record) {
    out << "profile " << index + 1 << ": \"" << record.Setting(kProfileName) << "\"\n";
    out << "  lighting: " << LightingText(record) << "\n";
    const auto keys = ChangedKeys(record);
    out << "  keys:" << (keys.empty() ? " all as printed" : "");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out << (i == 0 ? " " : ", ") << keys[i].key << " -> " << keys[i].name;
    }
    out << "\n";
    for (int g = 0; g < ProfileRecord::kGKeys; ++g) {
        out << "  " << GKeyText(g, *record.GKey(g)) << "\n";
    }
}

// "keyMap" holds the whole key map as hex, while "changedKeys" lists only the remapped buttons.
core::Json ProfileJson(int index, const ProfileRecord& record) {
    core::Json keys = core::Json::array();
    for (const ChangedKey& key : ChangedKeys(record)) {
        keys.push_back({{"key", key.key}, {"code", core::hexText({&key.code, 1})}, {"name", key.name}});
    }
    core::Json gKeys = core::Json::array();
    for (int g = 0; g < ProfileRecord::kGKeys; ++g) {
        gKeys.push_back(GKeyJson(g, *record.GKey(g)));
    }
    return {{"number", index + 1},
            {"name", record.Setting(kProfileName)},
            {"lighting", LightingJson(record)},
            {"keyMap", core::hexText(record.keyMap)},
            {"changedKeys", std::move(keys)},
            {"gKeys", std::move(gKeys)}};
}

}  // namespace

// Prints each value with its name, for example "mode 1 (...), brightness 2 (...), speed 0 (...),
// colours 4,4,4,4,4". The colours are comma-joined with no spaces.
std::string LightingText(const ProfileRecord& record) {
    std::ostringstream out;
    const int mode = record.NumericSetting(kLightMode);
    const int brightness = record.NumericSetting(kLightBrightness);
    const int speed = record.NumericSetting(kLightSpeed);
    out << "mode " << mode << " (" << LightModeName(mode) << "), brightness " << brightness << " ("
        << LightBrightnessName(brightness) << "), speed " << speed << " (" << LightSpeedName(speed)
        << "), colours";
    for (int area = 0; area < kColourAreas; ++area) {
        out << (area == 0 ? " " : ",") << record.NumericSetting(kLightArea1Color + area);
    }
    return out.str();
}

// Gives the same values as LightingText, with numbers and names in separate fields.
core::Json LightingJson(const ProfileRecord& record) {
    const int mode = record.NumericSetting(kLightMode);
    const int brightness = record.NumericSetting(kLightBrightness);
    const int speed = record.NumericSetting(kLightSpeed);
    core::Json colours = core::Json::array();
    for (int area = 0; area < kColourAreas; ++area) {
        colours.push_back(record.NumericSetting(kLightArea1Color + area));
    }
    return {{"mode", mode},
            {"modeName", LightModeName(mode)},
            {"brightness", brightness},
            {"brightnessName", LightBrightnessName(brightness)},
            {"speed", speed},
            {"speedName", LightSpeedName(speed)},
            {"colours", std::move(colours)}};
}

// Slot 0 is shown as "G1: name (hex bytes)". The launch path is added after a space only when it
// is non-empty.
std::string GKeyText(int slot, const GKeySlot& key) {
    std::string text =
        "G" + std::to_string(slot + 1) + ": " + key.name + " (" + core::hexText(key.function.Bytes()) + ")";
    return key.launchPath.empty() ? text : text + " " + key.launchPath;
}

// Unlike the text form, "launch" is always present, as an empty string when there is no path.
core::Json GKeyJson(int slot, const GKeySlot& key) {
    return {{"key", "G" + std::to_string(slot + 1)},
            {"name", key.name},
            {"function", core::hexText(key.function.Bytes())},
            {"launch", key.launchPath}};
}

// Negative means unknown. Values 0..2 show as 1..3, 7 is the released value, and any other value,
// such as 4, shows as "4 (not an on-board profile)".
std::string KeyboardProfileText(int keyboardProfile) {
    if (keyboardProfile < 0) {
        return "unknown";
    }
    if (keyboardProfile < 3) {
        return std::to_string(keyboardProfile + 1);
    }
    if (keyboardProfile == kReleasedProfile) {
        return "released (7: no configurator drives it; the configurator sends 7 when it closes)";
    }
    return std::to_string(keyboardProfile) + " (not an on-board profile)";
}

std::string StatusText(const KeyboardStatus& status) {
    std::ostringstream out;
    out << "keyboard: " << (status.connected ? "connected" : "not connected") << "\n";
    out << "current profile: " << status.currentProfile + 1 << "\n";
    out << "keyboard profile: " << KeyboardProfileText(status.keyboardProfile) << "\n";
    out << "windows key lock: " << LockText(status.windowsKeyLocked) << "\n";
    out << "all keys lock: " << LockText(status.allKeysLocked) << "\n";
    for (std::size_t p = 0; p < status.profiles.size(); ++p) {
        ProfileText(out, static_cast<int>(p), status.profiles[p]);
    }
    return out.str();
}

// The keyboard profile stays the raw number here, so 7 is 7 and not the text; a negative value
// becomes null.
std::string StatusJson(const KeyboardStatus& status) {
    const auto locked = [](const std::optional<bool>& lock) {
        return lock ? core::Json(*lock) : core::Json();
    };
    core::Json profiles = core::Json::array();
    for (std::size_t p = 0; p < status.profiles.size(); ++p) {
        profiles.push_back(ProfileJson(static_cast<int>(p), status.profiles[p]));
    }
    return JsonLine(
        {{"connected", status.connected},
         {"currentProfile", status.currentProfile + 1},
         {"keyboardProfile", status.keyboardProfile >= 0 ? core::Json(status.keyboardProfile) : core::Json()},
         {"locks",
          {{"windowsKey", locked(status.windowsKeyLocked)}, {"allKeys", locked(status.allKeysLocked)}}},
         {"profiles", std::move(profiles)}});
}

// Ids print as four uppercase hex digits, so vendor 0x12 and product 0xAB give "0012:00AB". A
// missing event path prints "-".
std::string KeyboardListText(const std::vector<PresentKeyboard>& keyboards) {
    std::ostringstream out;
    for (const PresentKeyboard& keyboard : keyboards) {
        char id[16];
        std::snprintf(id, sizeof id, "%04X:%04X", keyboard.command.vendorId, keyboard.command.productId);
        out << id << (keyboard.active ? " active" : " -") << " command=" << keyboard.command.path
            << " events=" << (keyboard.eventPath.empty() ? "-" : keyboard.eventPath) << "\n";
    }
    return out.str();
}

// Unlike the text form, the ids stay numbers and a missing event path stays an empty string.
std::string KeyboardListJson(const std::vector<PresentKeyboard>& keyboards) {
    core::Json list = core::Json::array();
    for (const PresentKeyboard& keyboard : keyboards) {
        list.push_back({{"vendorId", keyboard.command.vendorId},
                        {"productId", keyboard.command.productId},
                        {"commandInterface", keyboard.command.path},
                        {"eventInterface", keyboard.eventPath},
                        {"active", keyboard.active}});
    }
    return JsonLine({{"keyboards", std::move(list)}});
}
