#include "audio/mainform/TMyThread.h"

#include <chrono>

#include "audio/mainform/ClickControl.h"
#include "platform/core/Clock.h"
#include "platform/forms/TForm.h"
#include "platform/ui/Messaging.h"

namespace {

// Long enough for the page the button showed to be drawn before its control is pressed.
constexpr std::chrono::milliseconds kReplayDelay{100};

}  // namespace

TMyThread::TMyThread(forms::TForm& form, core::AutoResetEvent& event)
    : m_form(form), m_hForm(form.handle()), m_event(event) {
    m_thread = std::thread([this] { Execute(); });
}

TMyThread::~TMyThread() {
    m_bTerminated = true;
    m_event.set();
    m_thread.join();
}

void TMyThread::Hand(std::string control, forms::TShiftState shift) {
    std::lock_guard lock(m_mutex);
    m_strPendingControl = std::move(control);
    m_pendingShift = shift;
    m_bPending = true;
    ++m_iHandOver;
}

void TMyThread::Cancel() {
    std::lock_guard lock(m_mutex);
    m_bPending = false;
    ++m_iHandOver;
}

bool TMyThread::Pending() const {
    std::lock_guard lock(m_mutex);
    return m_bPending;
}

void TMyThread::Execute() {
    for (;;) {
        m_event.wait();
        if (m_bTerminated) {
            return;
        }
        core::systemClock().sleep(kReplayDelay);
        std::uint64_t handOver = 0;
        {
            std::lock_guard lock(m_mutex);
            if (!m_bPending) {
                continue;
            }
            handOver = m_iHandOver;
        }
        ui::PostMessage(m_hForm, kReplayPendingClick, static_cast<ui::WPARAM>(handOver));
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
    ClickControl(m_form, control, shift);
    std::lock_guard lock(m_mutex);
    if (m_iHandOver == handOver) {
        m_bPending = false;
    }
    return true;
}
