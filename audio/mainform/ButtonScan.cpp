/*
 * Carries the headset's button reports from the SDK's thread to the window thread and turns them
 * into changes. Callback copies five bytes and posts them, packed into one WPARAM, to the form
 * whose handle the constructor stored; the destructor clears that handle, so later reports are
 * dropped. Receive keeps the first report as a baseline, skips repeats and hands any other report,
 * with its XOR mask, to onChange.
 */
#include "audio/mainform/ButtonScan.h"

#include <algorithm>
#include <atomic>
#include <cstdio>

#include "platform/core/DebugOutput.h"
#include "platform/forms/TForm.h"
#include "platform/ui/Messaging.h"

namespace {

// The SDK's callback carries no context of ours: the form it posts to is kept
// here, as a handle, which is safe to read on the SDK's thread and makes a
// report for a form that is gone fall on the floor.
std::atomic<std::uint64_t> g_reportWindow{0};

}  // namespace

// Byte i goes to bits 8*i to 8*i+7: bytes 01 02 00 00 00 pack to 0x0201.
ui::WPARAM PackButtonReport(const ButtonReport& report) {
    std::uint64_t packed = 0;
    for (std::size_t i = 0; i < report.size(); ++i) {
        packed |= static_cast<std::uint64_t>(report[i]) << (8 * i);
    }
    return static_cast<ui::WPARAM>(packed);
}

ButtonReport UnpackButtonReport(ui::WPARAM packed) {
    ButtonReport report{};
    for (std::size_t i = 0; i < report.size(); ++i) {
        report[i] = static_cast<std::uint8_t>(static_cast<std::uint64_t>(packed) >> (8 * i));
    }
    return report;
}

std::string ButtonReportText(const ButtonReport& r) {
    char text[64];
    std::snprintf(text, sizeof(text), "Raw Data = %.2X %.2X %.2X %.2X %.2X\n\n", r[0], r[1], r[2], r[3], r[4]);
    return text;
}

ButtonScan::ButtonScan(forms::TForm& form, AudioSdk& sdk, HeadsetState& device, int encGpio)
    : m_sdk(sdk), m_device(device), m_iEncGpio(encGpio) {
    g_reportWindow = form.handle().value;
}

ButtonScan::~ButtonScan() {
    g_reportWindow = 0;
}

std::int32_t ButtonScan::Callback(std::uint32_t, std::uint32_t, const std::uint8_t* data, std::uint32_t,
                                  std::uint32_t) {
    // The handle is read once; a zero handle or no data drops the report, and the SDK still gets
    // 0.
    const ui::WindowHandle form{g_reportWindow.load()};
    if (data != nullptr && form) {
        ButtonReport report;
        std::copy_n(data, report.size(), report.begin());
        ui::PostMessage(form, kButtonReport, PackButtonReport(report));
    }
    return 0;
}

std::int32_t ButtonScan::Start() {
    // The status is only logged; m_bStarted is set even when the SDK reports a failure, so Stop
    // still calls the SDK.
    const std::int32_t result = m_sdk.fnDLLQ9_ScanButton_ById(m_device.m_identity.m_wVendorId,
                                                              m_device.m_identity.m_wProductId, &Callback, 1, 0);
    char text[96];
    std::snprintf(text, sizeof(text), "[ScanENCGPIO]***** fnDLLQ9_ScanButton_ById, ret = %d *****", result);
    core::debugOutput(text);
    m_bStarted = true;
    return result;
}

void ButtonScan::Stop() {
    if (!m_bStarted) {
        return;
    }
    m_bStarted = false;
    m_sdk.fnDLLQ9_ScanButton_ById(m_device.m_identity.m_wVendorId, m_device.m_identity.m_wProductId, nullptr, 0, 0);
}

void ButtonScan::Receive(ui::WPARAM packed) {
    if (!m_device.m_bDeviceActive) {
        return;  // still queued when the headset went away: it says nothing of the next one
    }
    const ButtonReport current = UnpackButtonReport(packed);
    // Set for every report of an active headset when an ENC GPIO is configured, repeats included.
    if (m_iEncGpio != 0) {
        m_device.m_bButtonScan = true;
    }
    const std::string text = ButtonReportText(current);
    // The text prints all five bytes, so equal text means equal bytes.
    if (m_bHasReport && text == m_strLastText) {
        return;
    }
    if (!m_bHasReport) {
        m_bHasReport = true;
        m_last = current;
        m_strLastText = text;
        return;
    }
    core::debugOutput("Previous = ");
    core::debugOutput(m_strLastText);
    core::debugOutput("Current = ");
    core::debugOutput(text);
    for (std::size_t i = 0; i < current.size(); ++i) {
        m_changed[i] = static_cast<std::uint8_t>(m_last[i] ^ current[i]);
    }
    const int result = onChange ? onChange(current, m_changed) : 0;
    if (result != 0 && result != -1) {
        char failure[64];
        std::snprintf(failure, sizeof(failure), "***** SendEncButton FAIL! ***** (ret = %d)\n", result);
        core::debugOutput(failure);
    }
    // The baseline moves on even after a failed onChange, so the same report arriving again counts
    // as a repeat and does not retry it.
    m_last = current;
    m_strLastText = text;
}
