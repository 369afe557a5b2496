/*
 * Wraps the SDK's lighting calls for one LED target, choosing the Master entry point with its
 * device id or the USB HID slave one without, and splitting a TColor into its red, green and blue
 * bytes. Each setter reports through refusals::LibraryRefused, under the name "the lighting",
 * whether the headset took the call; Steps sends without checking its status.
 */
#include "audio/lighting/LedFormCalls.h"

#include "audio/device/DeviceRefusals.h"

namespace {

constexpr std::uint8_t kStepCount = 7;
constexpr const char* kLighting = "the lighting";

// Success, an unsupported call and a missing headset all count as taken; only other statuses give
// false.
bool taken(std::int32_t status) {
    return !refusals::LibraryRefused(status, kLighting);
}

// Keeps the low eight bits: 300 becomes 44.
std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// 0x00BBGGRR
std::uint8_t red(forms::TColor colour) {
    // For example 0x00FF8000 gives red 0x00, green 0x80 and blue 0xFF.
    return byte(colour & 0xFF);
}
std::uint8_t green(forms::TColor colour) {
    return byte((colour >> 8) & 0xFF);
}
std::uint8_t blue(forms::TColor colour) {
    return byte((colour >> 16) & 0xFF);
}

}  // namespace

// LED number 0 is sent as group 1 and others pass unchanged, so 0 and 1 reach the same group.
std::uint8_t LedFormCalls::Group(const LedTarget& target) {
    return byte(target.ledNumber == 0 ? 1 : target.ledNumber);
}

bool LedFormCalls::Colour(const LedTarget& t, int slot, forms::TColor colour) const {
    if (t.family == LedFamily::Master) {
        return taken(m_sdk.fnDLLQ9_SetRGB_Color(t.deviceId, Group(t), byte(slot), red(colour), green(colour),
                                                blue(colour), t.wait));
    }
    return taken(m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_Color_Ex(Group(t), byte(slot), red(colour), green(colour),
                                                           blue(colour), t.wait));
}

bool LedFormCalls::SingleColour(const LedTarget& t, int mode, forms::TColor colour) const {
    if (t.family == LedFamily::Master) {
        return taken(m_sdk.fnDLLQ9_SetRGB_SingleColor(t.deviceId, Group(t), byte(mode), red(colour), green(colour),
                                                      blue(colour), t.wait));
    }
    return taken(m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_SingleColor_Ex(Group(t), byte(mode), red(colour), green(colour),
                                                                 blue(colour), t.wait));
}

bool LedFormCalls::Mode(const LedTarget& t, int mode, int speed) const {
    if (t.family == LedFamily::Master) {
        // Mode and Brightness pass the LED number itself rather than Group, so number 0 is sent as
        // 0 here.
        return taken(m_sdk.fnDLLQ9_SetRGB_Mode(t.deviceId, byte(t.ledNumber), byte(mode), byte(speed), t.wait));
    }
    return taken(m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_Mode_Ex(byte(t.ledNumber), byte(mode), byte(speed), t.wait));
}

bool LedFormCalls::Brightness(const LedTarget& t, int brightness) const {
    if (t.family == LedFamily::Master) {
        return taken(m_sdk.fnDLLQ9_SetRGB_Brightness(t.deviceId, byte(t.ledNumber), byte(brightness), t.wait));
    }
    return taken(m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_Brightness_Ex(byte(t.ledNumber), byte(brightness), t.wait));
}

void LedFormCalls::Steps(const LedTarget& t) const {
    if (t.family == LedFamily::Master) {
        m_sdk.fnDLLQ9_SetRGB_Step(t.deviceId, kStepCount, t.wait);
    } else {
        m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_Step_Ex(kStepCount, t.wait);
    }
}
