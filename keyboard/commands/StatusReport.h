#pragma once

#include <optional>
#include <string>
#include <vector>

#include "keyboard/model/ProfileRecord.h"
#include "platform/core/Json.h"
#include "platform/hid/DeviceInterface.h"

// What "status" tells, gathered from the configurator's window and model.
struct KeyboardStatus {
    bool connected = false;
    int keyboardProfile = -1;  // as the keyboard last reported it; -1: not known
    int currentProfile = 0;    // the configurator's, 0..4
    std::optional<bool> windowsKeyLocked;
    std::optional<bool> allKeysLocked;
    std::vector<ProfileRecord> profiles;  // the three on-board ones
};

// The profile value the configurator sends when it closes; the keyboard
// reports it from then on, until a profile is chosen again.
inline constexpr int kReleasedProfile = 7;

std::string StatusText(const KeyboardStatus& status);
std::string StatusJson(const KeyboardStatus& status);

// One profile's lighting and one G key, as status shows them.
std::string LightingText(const ProfileRecord& record);
core::Json LightingJson(const ProfileRecord& record);
std::string GKeyText(int slot, const GKeySlot& key);
core::Json GKeyJson(int slot, const GKeySlot& key);

// The keyboard's command interfaces present, each with its event interface.
struct PresentKeyboard {
    hid::DeviceInterface command;
    std::string eventPath;
    bool active = false;  // the one the configurator talks to
};

std::string KeyboardListText(const std::vector<PresentKeyboard>& keyboards);
std::string KeyboardListJson(const std::vector<PresentKeyboard>& keyboards);
