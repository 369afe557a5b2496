#include "keyboard/commands/StatusReport.h"

#include <cstdio>
#include <sstream>

#include "keyboard/commands/JsonWriter.h"
#include "keyboard/model/KeyButtons.h"
#include "keyboard/model/KeyNames.h"
#include "keyboard/model/LightingNames.h"
#include "platform/core/HexText.h"

namespace {

constexpr int kColourAreas = 5;

std::string LockText(const std::optional<bool>& locked) {
    return locked ? (*locked ? "on" : "off") : "unknown";
}

// "Esc" for a key of the picture, its code's name after it.
struct ChangedKey {
    std::string key;
    std::uint8_t code;
    std::string name;
};

std::vector<ChangedKey> ChangedKeys(const ProfileRecord& record) {
    std::vector<ChangedKey> keys;
    for (int button = 0; button < kKeyButtonCount; ++button) {
        if (IsButtonChanged(record.keyMap, button)) {
            const std::uint8_t code = ButtonCode(record.keyMap, button);
            keys.push_back({KeyButtonAt(button)->label, code, HidKeyNames()[code]});
        }
    }
    return keys;
}

void ProfileText(std::ostringstream& out, int index, const ProfileRecord& record) {
    out << "profile " << index + 1 << ": \"" << record.Setting(kProfileName) << "\"\n";
    const int mode = record.NumericSetting(kLightMode);
    const int brightness = record.NumericSetting(kLightBrightness);
    const int speed = record.NumericSetting(kLightSpeed);
    out << "  lighting: mode " << mode << " (" << LightModeName(mode) << "), brightness " << brightness
        << " (" << LightBrightnessName(brightness) << "), speed " << speed << " (" << LightSpeedName(speed)
        << "), colours";
    for (int area = 0; area < kColourAreas; ++area) {
        out << (area == 0 ? " " : ",") << record.NumericSetting(kLightArea1Color + area);
    }
    out << "\n";
    const auto keys = ChangedKeys(record);
    out << "  keys:" << (keys.empty() ? " all as printed" : "");
    for (std::size_t i = 0; i < keys.size(); ++i) {
        out << (i == 0 ? " " : ", ") << keys[i].key << " -> " << keys[i].name;
    }
    out << "\n";
    for (int g = 0; g < ProfileRecord::kGKeys; ++g) {
        const GKeySlot& slot = *record.GKey(g);
        const auto bytes = slot.function.Bytes();
        out << "  G" << g + 1 << ": " << slot.name << " (" << core::hexText(bytes) << ")";
        if (!slot.launchPath.empty()) {
            out << " " << slot.launchPath;
        }
        out << "\n";
    }
}

void ProfileJson(JsonWriter& json, int index, const ProfileRecord& record) {
    json.beginObject().number("number", index + 1).text("name", record.Setting(kProfileName));
    const int mode = record.NumericSetting(kLightMode);
    const int brightness = record.NumericSetting(kLightBrightness);
    const int speed = record.NumericSetting(kLightSpeed);
    json.beginObject("lighting")
        .number("mode", mode)
        .text("modeName", LightModeName(mode))
        .number("brightness", brightness)
        .text("brightnessName", LightBrightnessName(brightness))
        .number("speed", speed)
        .text("speedName", LightSpeedName(speed))
        .beginArray("colours");
    for (int area = 0; area < kColourAreas; ++area) {
        json.number("", record.NumericSetting(kLightArea1Color + area));
    }
    json.endArray().endObject();
    json.text("keyMap", core::hexText(record.keyMap));
    json.beginArray("changedKeys");
    for (const ChangedKey& key : ChangedKeys(record)) {
        json.beginObject()
            .text("key", key.key)
            .text("code", core::hexText({&key.code, 1}))
            .text("name", key.name)
            .endObject();
    }
    json.endArray().beginArray("gKeys");
    for (int g = 0; g < ProfileRecord::kGKeys; ++g) {
        const GKeySlot& slot = *record.GKey(g);
        const auto bytes = slot.function.Bytes();
        json.beginObject()
            .text("key", "G" + std::to_string(g + 1))
            .text("name", slot.name)
            .text("function", core::hexText(bytes))
            .text("launch", slot.launchPath)
            .endObject();
    }
    json.endArray().endObject();
}

}  // namespace

std::string StatusText(const KeyboardStatus& status) {
    std::ostringstream out;
    out << "keyboard: " << (status.connected ? "connected" : "not connected") << "\n";
    out << "current profile: " << status.currentProfile + 1 << "\n";
    out << "windows key lock: " << LockText(status.windowsKeyLocked) << "\n";
    out << "all keys lock: " << LockText(status.allKeysLocked) << "\n";
    for (std::size_t p = 0; p < status.profiles.size(); ++p) {
        ProfileText(out, static_cast<int>(p), status.profiles[p]);
    }
    return out.str();
}

std::string StatusJson(const KeyboardStatus& status) {
    JsonWriter json;
    json.beginObject()
        .boolean("connected", status.connected)
        .number("currentProfile", static_cast<long long>(status.currentProfile + 1))
        .number("keyboardProfile",
                status.keyboardProfile >= 0 ? std::optional<long long>(status.keyboardProfile) : std::nullopt)
        .beginObject("locks")
        .boolean("windowsKey", status.windowsKeyLocked)
        .boolean("allKeys", status.allKeysLocked)
        .endObject()
        .beginArray("profiles");
    for (std::size_t p = 0; p < status.profiles.size(); ++p) {
        ProfileJson(json, static_cast<int>(p), status.profiles[p]);
    }
    json.endArray().endObject();
    return json.str() + "\n";
}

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

std::string KeyboardListJson(const std::vector<PresentKeyboard>& keyboards) {
    JsonWriter json;
    json.beginObject().beginArray("keyboards");
    for (const PresentKeyboard& keyboard : keyboards) {
        json.beginObject()
            .number("vendorId", keyboard.command.vendorId)
            .number("productId", keyboard.command.productId)
            .text("commandInterface", keyboard.command.path)
            .text("eventInterface", keyboard.eventPath)
            .boolean("active", keyboard.active)
            .endObject();
    }
    json.endArray().endObject();
    return json.str() + "\n";
}
