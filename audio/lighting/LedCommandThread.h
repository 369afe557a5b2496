#pragma once

#include <atomic>
#include <functional>
#include <thread>

#include "platform/core/AutoResetEvent.h"

// The lighting form's command thread: each signal is answered, half a second
// later, by one run of the command (the form's current mode sent again), so
// that a track bar dragged along sends its last speed rather than every one.
// One thread while the form is shown; its event exists before it starts.
class LedCommandThread {
public:
    static constexpr int kDelayMs = 500;

    explicit LedCommandThread(std::function<void()> command);
    ~LedCommandThread();
    LedCommandThread(const LedCommandThread&) = delete;
    LedCommandThread& operator=(const LedCommandThread&) = delete;

    void Signal() { m_event.set(); }
    // Ends the thread; a signal still waiting out its delay is dropped.
    void Stop();

private:
    void Run();

    std::function<void()> m_command;
    core::AutoResetEvent m_event;
    std::atomic<bool> m_bStopping{false};
    std::thread m_thread;
};
