/*
 * Sends the SDK's lighting calls, picking the device-id family or the slave family by the by-id
 * setting, and splits each 0x00BBGGRR colour into bytes. Each SDK call runs under the one mutex.
 * Send makes a failed call once more after a pause, with the lock released, and passes only the
 * second result to refusals::LibraryRefused.
 */
#include "audio/lighting/LedLink.h"

#include "audio/device/DeviceRefusals.h"
#include "platform/core/Clock.h"

namespace {

constexpr int kOff = 1;
constexpr int kPaletteSteps = 7;

// Keeps the low eight bits: 300 becomes 44.
std::uint8_t Byte(int value) {
    return static_cast<std::uint8_t>(value);
}

// Colours are 0x00BBGGRR: red is the low byte.
std::uint8_t Red(int rgb) {
    // For 0x00332211 the bytes are red 0x11, green 0x22 and blue 0x33.
    return Byte(rgb & 0xFF);
}
std::uint8_t Green(int rgb) {
    return Byte((rgb >> 8) & 0xFF);
}
std::uint8_t Blue(int rgb) {
    return Byte((rgb >> 16) & 0xFF);
}

}  // namespace

template <typename Call>
void LedLink::Send(Pause retryPause, Call call) {
    // A zero result ends the send. Any other result sleeps the pause outside the lock, calls
    // again, and reports only that second result.
    if (call() != 0) {
        core::systemClock().sleep(retryPause);
        refusals::LibraryRefused(call(), "the lighting");
    }
}

void LedLink::SendMode(int mode, int speed) {
    Send(kRetryPause, [&] { return Mode(Group::zero, mode, speed); });
}

void LedLink::SendModeAsCurrent(int mode, int speed) {
    // The mode is stored under the lock, and the lock is freed before the send takes it again for
    // the call.
    Guarded([&](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = mode; });
    SendMode(mode, speed);
}

void LedLink::SendOff() {
    Send(kRetryPause, [&] { return Mode(Group::keep, kOff, OffSpeed()); });
}

void LedLink::SendOffChoice() {
    Send(kRetryPause, [&] { return Mode(Group::zero, kOff, OffSpeed()); });
}

void LedLink::SendColour(int index, int rgb, Pause retryPause) {
    Send(retryPause, [&] { return Colour(index, rgb); });
}

void LedLink::SendSingleColour(int mode, int rgb) {
    Send(kRetryPause, [&] { return Single(mode, rgb); });
}

void LedLink::SendStepCount() {
    Send(kRetryPause, [&] { return Steps(); });
}

int LedLink::CallColour(int index, int rgb) {
    return Colour(index, rgb);
}

int LedLink::CallSingleColour(int mode, int rgb) {
    return Single(mode, rgb);
}

int LedLink::Mode(Group group, int mode, int speed) {
    std::lock_guard lock(m_mutex);
    // Group::zero writes 0 into the settings, so the colour and SendOff calls that follow use that
    // group as well.
    if (group == Group::zero) {
        m_settings.m_iLEDGroup = 0;
    }
    const std::uint8_t groupByte = Byte(m_settings.m_iLEDGroup);
    if (ById()) {
        return m_sdk.fnDLLQ9_SetRGB_Mode_ById(Byte(m_settings.m_iLEDDeviceId), groupByte, Byte(mode), Byte(speed),
                                              m_settings.m_iLEDWait, 0);
    }
    return m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_Mode_Ex(groupByte, Byte(mode), Byte(speed), m_settings.m_iLEDWait);
}

int LedLink::Colour(int index, int rgb) {
    std::lock_guard lock(m_mutex);
    if (ById()) {
        return m_sdk.fnDLLQ9_SetRGB_Color_ById(Byte(m_settings.m_iLEDDeviceId), ColourGroup(), Byte(index), Red(rgb),
                                               Green(rgb), Blue(rgb), m_settings.m_iLEDWait, 0);
    }
    return m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_Color_Ex(ColourGroup(), Byte(index), Red(rgb), Green(rgb), Blue(rgb),
                                                     m_settings.m_iLEDWait);
}

int LedLink::Single(int mode, int rgb) {
    std::lock_guard lock(m_mutex);
    if (ById()) {
        return m_sdk.fnDLLQ9_SetRGB_SingleColor_ById(Byte(m_settings.m_iLEDDeviceId), ColourGroup(), Byte(mode),
                                                     Red(rgb), Green(rgb), Blue(rgb), m_settings.m_iLEDWait, 0);
    }
    return m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_SingleColor_Ex(ColourGroup(), Byte(mode), Red(rgb), Green(rgb),
                                                           Blue(rgb), m_settings.m_iLEDWait);
}

int LedLink::Steps() {
    std::lock_guard lock(m_mutex);
    if (ById()) {
        // Both families ask for the same seven palette steps.
        return m_sdk.fnDLLQ9_SetRGB_Step_ById(Byte(m_settings.m_iLEDDeviceId), kPaletteSteps, m_settings.m_iLEDWait,
                                              0);
    }
    return m_sdk.fnDLLQ9_UsbHidSlave_SetRGB_Step_Ex(kPaletteSteps, m_settings.m_iLEDWait);
}

std::uint8_t LedLink::ColourGroup() const {
    // A group of 0 goes to the colour calls as 1, and any other group passes unchanged, so 2 stays
    // 2.
    return Byte(m_settings.m_iLEDGroup == 0 ? 1 : m_settings.m_iLEDGroup);
}

// The slave interface takes speed 0 for off, the device-id calls 1.
int LedLink::OffSpeed() const {
    return m_settings.m_bLEDById == 1 ? 1 : 0;
}
