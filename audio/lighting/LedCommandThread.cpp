#include "audio/lighting/LedCommandThread.h"

#include <utility>

LedCommandThread::LedCommandThread(std::function<void()> command)
    : m_command(std::move(command)), m_thread([this](std::stop_token stop) { Run(stop); }) {}

LedCommandThread::~LedCommandThread() {
    Stop();
}

// A signal the thread has not taken yet is replaced: the event wakes it once,
// at the later moment.
void LedCommandThread::Signal() {
    core::Clock& clock = core::systemClock();
    std::unique_ptr<core::ClockAlarm> alarm = clock.setAlarm(clock.now() + kDelay);
    {
        std::lock_guard lock(m_mutex);
        std::swap(m_pendingAlarm, alarm);
        ++m_iSignals;
    }
    m_event.set();
}

void LedCommandThread::Stop() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_event.set();
        m_thread.join();
    }
    std::lock_guard lock(m_mutex);
    m_pendingAlarm.reset();  // on a virtual clock an alarm nobody waits for would hold time
}

void LedCommandThread::Finish() {
    Stop();
    bool unanswered = false;
    {
        std::lock_guard lock(m_mutex);
        unanswered = m_iAnswered != m_iSignals;
        m_iAnswered = m_iSignals;
    }
    if (unanswered) {
        m_command();
    }
}

void LedCommandThread::Run(std::stop_token stop) {
    while (!stop.stop_requested()) {
        m_event.wait();
        std::unique_ptr<core::ClockAlarm> alarm;
        {
            std::lock_guard lock(m_mutex);
            alarm = std::move(m_pendingAlarm);
        }
        if (alarm == nullptr || stop.stop_requested()) {
            continue;
        }
        if (auto turn = alarm->wait(stop)) {
            Answer();
        }
    }
}

// Every signal up to now is answered by this run: the command sends the form's
// values as they stand.
void LedCommandThread::Answer() {
    std::uint64_t signals = 0;
    {
        std::lock_guard lock(m_mutex);
        signals = m_iSignals;
    }
    m_command();
    std::lock_guard lock(m_mutex);
    m_iAnswered = signals;
}
