/*
 * Delays a button click handed over by the window thread and hands it back to be performed. Hand
 * and Cancel run on the window thread and share the pending control, shift, flag, hand-over number
 * and alarm with Execute under m_mutex. Execute takes the alarm, waits it out and posts
 * kReplayPendingClick with the current number. ReplayPending then presses the control only if that
 * number is still current.
 */
#include "audio/mainform/TMyThread.h"

#include <chrono>

#include "audio/mainform/ClickControl.h"
#include "platform/forms/TForm.h"
#include "platform/ui/Messaging.h"

namespace {

// Long enough for the page the button showed to be drawn before its control is pressed.
constexpr std::chrono::milliseconds kReplayDelay{100};

}  // namespace

TMyThread::TMyThread(forms::TForm& form, core::AutoResetEvent& event)
    : m_form(form), m_hForm(form.handle()), m_event(event) {
    // The worker starts last in the constructor, after m_form, m_hForm and m_event are set, so
    // Execute never sees them unset.
    m_thread = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

TMyThread::~TMyThread() {
    // Stop first, then set the event: a worker blocked in m_event.wait() wakes, finds no alarm or
    // a stop request, and leaves the loop so join returns.
    m_thread.request_stop();
    m_event.set();
    m_thread.join();
}

void TMyThread::Hand(std::string control, forms::TShiftState shift) {
    core::Clock& clock = core::systemClock();
    // The alarm is made before the lock is taken, so the delay counts from the call.
    std::unique_ptr<core::ClockAlarm> alarm = clock.setAlarm(clock.now() + kReplayDelay);
    std::lock_guard lock(m_mutex);
    m_strPendingControl = std::move(control);
    m_pendingShift = shift;
    m_bPending = true;
    // Every Hand and Cancel bumps the number. A message already posted with the old number is then
    // refused. For example, Hand makes it 5 and 5 is posted, then Cancel makes it 6, so
    // ReplayPending(5) returns false.
    ++m_iHandOver;
    m_pendingAlarm = std::move(alarm);  // a hand-over not yet taken is replaced
}

void TMyThread::Cancel() {
    std::lock_guard lock(m_mutex);
    m_bPending = false;
    ++m_iHandOver;
    m_pendingAlarm.reset();
}

bool TMyThread::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_bPending;
}

void TMyThread::Execute(std::stop_token stop) {
    while (!stop.stop_requested()) {
        m_event.wait();
        std::unique_ptr<core::ClockAlarm> alarm;
        {
            std::lock_guard lock(m_mutex);
            // Moving the alarm out leaves m_pendingAlarm empty, so a wake with no new Hand finds
            // nothing to wait for.
            alarm = std::move(m_pendingAlarm);
        }
        if (alarm == nullptr || stop.stop_requested()) {
            continue;
        }
        // A falsy result from the wait posts nothing and goes back to waiting on the event.
        auto turn = alarm->wait(stop);
        if (!turn) {
            continue;
        }
        std::lock_guard lock(m_mutex);
        if (m_bPending) {
            // The number posted is the one current at posting time.
            ui::PostMessage(m_hForm, kReplayPendingClick, static_cast<ui::WPARAM>(m_iHandOver));
        }
    }
}

bool TMyThread::ReplayPending(ui::WPARAM handOver) {
    std::string control;
    forms::TShiftState shift = 0;
    {
        std::lock_guard lock(m_mutex);
        if (!m_bPending || m_iHandOver != handOver) {
            return false;
        }
        control = m_strPendingControl;
        shift = m_pendingShift;
    }
    // The lock is released before the click, so code the click runs can call Hand or Cancel
    // without blocking on m_mutex.
    ClickControl(m_form, control, shift);
    std::lock_guard lock(m_mutex);
    // A hand-over made during the click keeps its pending flag.
    if (m_iHandOver == handOver) {
        m_bPending = false;
    }
    return true;
}
