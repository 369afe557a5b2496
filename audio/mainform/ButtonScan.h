#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/HeadsetState.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Types.h"

namespace forms {
class TForm;
}

// The five data bytes of one button report; line n is bit n % 8 of byte 2 + n / 8.
using ButtonReport = std::array<std::uint8_t, 5>;

// Posted to the form for every report the SDK hands over; wParam carries its five bytes.
inline constexpr ui::UINT kButtonReport = ui::WM_APP + 0x250;

ui::WPARAM PackButtonReport(const ButtonReport& report);
ButtonReport UnpackButtonReport(ui::WPARAM packed);
// "Raw Data = 00 31 FF 03 00\n\n", as the debug output shows a report.
std::string ButtonReportText(const ButtonReport& report);

// The SDK's button scan of the headset. The SDK calls back on a thread of its
// own; the callback only posts the report to the form, and everything the
// report means is worked out here on the window thread: the previous and
// current report in the debug output, the changed bits, and what the change
// does (`onChange`).
class ButtonScan {
public:
    // From now until destruction the SDK's reports reach this form. One scan per process.
    ButtonScan(forms::TForm& form, AudioSdk& sdk, HeadsetState& device, int encGpio);
    ~ButtonScan();
    ButtonScan(const ButtonScan&) = delete;
    ButtonScan& operator=(const ButtonScan&) = delete;

    // A report that differs from the one before it: the current bytes and the
    // changed bits. Its result other than 0 and -1 is a failed send.
    std::function<int(const ButtonReport& current, const ButtonReport& changed)> onChange;

    // Starts the scan of the current headset; the SDK's status.
    std::int32_t Start();
    // Stops a scan this panel started.
    void Stop();

    // Window thread, for kButtonReport; reports while no headset is active are dropped.
    void Receive(ui::WPARAM packed);

    bool HasReport() const { return m_bHasReport; }
    const ButtonReport& Last() const { return m_last; }
    const ButtonReport& Changed() const { return m_changed; }

private:
    static std::int32_t Callback(std::uint32_t vendorId, std::uint32_t productId, const std::uint8_t* data,
                                 std::uint32_t, std::uint32_t);

    AudioSdk& m_sdk;
    HeadsetState& m_device;
    int m_iEncGpio;
    bool m_bStarted = false;
    bool m_bHasReport = false;
    ButtonReport m_last{};
    std::string m_strLastText;
    ButtonReport m_changed{};
};
