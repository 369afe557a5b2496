#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "platform/core/AutoResetEvent.h"
#include "platform/core/Clock.h"
#include "platform/forms/FormTypes.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Types.h"
#include "platform/ui/WindowHandle.h"

namespace forms {
class TForm;
}

// Posted by the thread to the form when a pending click is due; wParam is the
// hand-over's number, so a click handed over before a cancel is dropped.
inline constexpr ui::UINT kReplayPendingClick = ui::WM_APP + 0x251;

// The button-replay thread. The window thread hands it a control of the main
// form and signals the event; the thread waits until 100 ms after the hand-over
// (an alarm on the program's clock, so on a virtual clock the click lands at
// that moment) and asks the window thread to press and release that control.
// It only decides and delays: the click itself, like every change of the
// form, runs on the window thread.
class TMyThread {
public:
    // Runs from construction until destruction, woken by `event`.
    TMyThread(forms::TForm& form, core::AutoResetEvent& event);
    ~TMyThread();
    TMyThread(const TMyThread&) = delete;
    TMyThread& operator=(const TMyThread&) = delete;

    // Window thread: the control to press and release next, by name, 100 ms
    // from now. The caller signals the event.
    void Hand(std::string control, forms::TShiftState shift = 0);
    // Window thread: a pending click is dropped (the headset went away).
    void Cancel();
    bool Pending() const;

    // Window thread, from kReplayPendingClick: mouse-down and mouse-up of the
    // pending control, then neither the click nor the hand-over stays pending.
    // False when nothing of that hand-over was pending any more.
    bool ReplayPending(ui::WPARAM handOver);

private:
    void Execute(std::stop_token stop);

    forms::TForm& m_form;
    ui::WindowHandle m_hForm;
    core::AutoResetEvent& m_event;
    mutable std::mutex m_mutex;
    std::string m_strPendingControl;
    forms::TShiftState m_pendingShift = 0;
    bool m_bPending = false;
    std::uint64_t m_iHandOver = 0;
    std::unique_ptr<core::ClockAlarm> m_pendingAlarm;
    std::jthread m_thread;
};
