#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

#include "platform/core/AutoResetEvent.h"
#include "platform/core/Clock.h"

// The lighting form's command thread: each signal is answered, half a second
// later, by one run of the command (the form's current mode sent again), so
// that a track bar dragged along sends its last speed rather than every one.
// One thread while the form is shown; its event exists before it starts. The
// half second is an alarm on the program's clock that a stop cuts short, so
// ending the thread never holds the window.
class LedCommandThread {
public:
    static constexpr std::chrono::milliseconds kDelay{500};

    explicit LedCommandThread(std::function<void()> command);
    ~LedCommandThread();
    LedCommandThread(const LedCommandThread&) = delete;
    LedCommandThread& operator=(const LedCommandThread&) = delete;

    // The command runs kDelay from now. Window thread.
    void Signal();
    // Ends the thread; a signal still waiting out its delay is dropped.
    void Stop();
    // Ends the thread; a signal still waiting out its delay is answered at
    // once, on the caller's thread, so the last change is not lost.
    void Finish();

private:
    void Run(std::stop_token stop);
    void Answer();

    std::function<void()> m_command;
    core::AutoResetEvent m_event;
    std::mutex m_mutex;
    // The moment of the last signal the thread has not taken yet, and how many
    // signals came and were answered (a run answers every signal before it).
    std::unique_ptr<core::ClockAlarm> m_pendingAlarm;
    std::uint64_t m_iSignals = 0;
    std::uint64_t m_iAnswered = 0;
    std::jthread m_thread;
};
