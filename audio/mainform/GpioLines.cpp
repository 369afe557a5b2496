#include "audio/mainform/GpioLines.h"

#include <chrono>
#include <cstdio>

#include "audio/device/ChipRegisters.h"
#include "audio/device/DeviceDiscovery.h"
#include "platform/core/Clock.h"
#include "platform/core/DebugOutput.h"
#include "platform/forms/TControl.h"
#include "platform/forms/TForm.h"

GpioLines::GpioLines(AudioSdk& sdk, const MainWindowSettings& settings, AudioState& state, HeadsetState& device)
    : m_sdk(sdk), m_settings(settings), m_state(state), m_device(device) {
    // -1 marks each level as unread until ReadGPIOAndSetUI has run.
    m_iLevel.fill(-1);
}

void GpioLines::ReadGPIOAndSetUI() {
    core::debugOutput("[TAudioMainForm::ReadGPIOAndSetUI]");
    if (!m_bInputsSet) {
        StopScanAndSetInputs();
    }
    for (std::size_t line = 0; line < kGpioPins; ++line) {
        std::int32_t value = 0;
        const bool read = m_sdk.fnDLLQ9_GetGpioEx_ById(static_cast<std::int32_t>(line), &value, 0) == 0;
        // A failed read stores -1, so that line counts as unread.
        m_iLevel[line] = read ? value : -1;
    }
    int last = -1;
    for (std::size_t line = 0; line < kGpioPins; ++line) {
        if (m_settings.m_iGPIOEnable[line] == 1) {
            last = static_cast<int>(line);
        }
    }
    // A line that could not be read says nothing about the switch: the display stays.
    if (last >= 0 && m_iLevel[last] >= 0) {
        m_bSwitchActive = m_iLevel[last] == m_settings.m_iGPIOActive[last];
        ShowSurroundSwitch(m_bSwitchActive);
    }
    m_bConfigured = true;
}

// A scan left running by an earlier run must not report while the lines change mode.
void GpioLines::StopScanAndSetInputs() {
    // Set first, so that this setup runs once even if the calls below fail.
    m_bInputsSet = true;
    const std::int32_t result =
        m_sdk.fnDLLQ9_ScanButton_ById(m_device.m_identity.m_wVendorId, m_device.m_identity.m_wProductId, nullptr, 0, 0);
    char text[96];
    std::snprintf(text, sizeof(text), " TAudioMainForm::fnDLLQ9_ScanButton_ById][fnDLLQ9_SetGpioMode][1]ret = %d",
                  result);
    core::debugOutput(text);
    // Waits 500 ms between stopping the scan and changing the line modes.
    core::systemClock().sleep(std::chrono::milliseconds(500));
    // A zero mode for each of the lines.
    const std::uint8_t inputs[kGpioPins] = {};
    m_sdk.fnDLLQ9_SetGpioMode_ById(inputs, static_cast<std::int32_t>(kGpioPins), 0);
}

void GpioLines::ShowSurroundSwitch(bool on) {
    // Only "on" moves to the Virtual7.1 page, and only when that page is not already shown; "off"
    // leaves the current page.
    if (on && m_device.m_iCurrentPage != PageVirtual7ch1 && showPage) {
        showPage(PageVirtual7ch1);
    }
    m_state.m_i7ch1EN = on ? 1 : 0;
    if (lookChanged) {
        lookChanged();
    }
}

bool GpioLines::AcceptsSurroundClick(int tag) const {
    // Outside GPIO mode, or while the button thread replays a click, every click is accepted. Tags
    // not named below are also accepted.
    if (!GpioMode() || m_device.m_bButtonThreadBusy) {
        return true;
    }
    if ((tag >= TagGuardedSpeakerFirst && tag <= TagGuardedSpeakerLast) || tag == TagGuarded7ch1EN) {
        return false;
    }
    return tag != TagGuardedSurroundReset || m_bSwitchActive;
}

bool GpioLines::AcceptsSpeakerDrag() const {
    return !GpioMode() || m_device.m_bButtonThreadBusy || m_bSwitchActive;
}

void GpioLines::GuardSurroundControls(forms::TForm& form) const {
    for (forms::TControl* control : form.Controls()) {
        const int tag = control->Tag();
        if (tag >= TagGuardedSpeakerFirst && tag <= TagGuardedSpeakerLast && control->OnMouseDown) {
            // The previous handler is captured by value and called only when the drag rule allows
            // it. Speaker controls without a press handler are left alone.
            control->OnMouseDown = [this, handler = control->OnMouseDown](forms::TObject* sender,
                                                                          forms::TMouseButton button,
                                                                          forms::TShiftState shift, int x, int y) {
                if (AcceptsSpeakerDrag()) {
                    handler(sender, button, shift, x, y);
                }
            };
        } else if (tag == TagGuarded7ch1EN || tag == TagGuardedSurroundReset) {
            if (control->OnMouseDown) {
                control->OnMouseDown = [this, tag, handler = control->OnMouseDown](
                                           forms::TObject* sender, forms::TMouseButton button,
                                           forms::TShiftState shift, int x, int y) {
                    if (AcceptsSurroundClick(tag)) {
                        handler(sender, button, shift, x, y);
                    }
                };
            }
            if (control->OnClick) {
                control->OnClick = [this, tag, handler = control->OnClick](forms::TObject* sender) {
                    if (AcceptsSurroundClick(tag)) {
                        handler(sender);
                    }
                };
            }
        }
    }
}

void GpioLines::LedButton(bool pressed) {
    m_state.m_iLEDON = m_state.m_iLEDON != 0 ? 0 : 1;
    if (lookChanged) {
        lookChanged();
    }
    WriteLines(pressed);
}

void GpioLines::FollowLedState() {
    auto device = OpenHidInterface(m_device.m_identity);
    if (device == nullptr) {
        return;
    }
    if (m_state.m_iLEDON != 0) {
        chip::Lines lines{};
        chip::ReadLines(*device, lines);
    } else {
        // With the LED off, every line is written low. Without a HID interface, nothing happens.
        chip::WriteLines(*device, chip::Lines{});
    }
}

void GpioLines::WriteLines(bool lineZero) {
    auto device = OpenHidInterface(m_device.m_identity);
    if (device == nullptr) {
        return;
    }
    chip::Lines lines{};
    lines[0] = lineZero;
    chip::WriteLines(*device, lines);
}
