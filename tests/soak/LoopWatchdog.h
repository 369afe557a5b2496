#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ui/Window.h"

// Whether a program's message loop still answers: a thread posts a ping to a
// hidden window of the loop and waits, in real time, for the loop to handle
// it. A ping left unanswered past the bound fires the watchdog. Created and
// destroyed on the window thread.
class LoopWatchdog {
public:
    explicit LoopWatchdog(std::chrono::milliseconds bound);
    ~LoopWatchdog();
    LoopWatchdog(const LoopWatchdog&) = delete;
    LoopWatchdog& operator=(const LoopWatchdog&) = delete;

    int fired() const { return fired_.load(); }
    long pings() const { return answered_.load(); }
    std::chrono::milliseconds longestWait() const { return std::chrono::milliseconds(longestMs_.load()); }

private:
    class PingWindow;
    void watch();

    std::chrono::milliseconds bound_;
    std::unique_ptr<PingWindow> window_;
    ui::WindowHandle target_;
    std::atomic<long> answered_{0};
    std::atomic<int> fired_{0};
    std::atomic<long> longestMs_{0};
    std::mutex mutex_;
    std::condition_variable changed_;
    bool stopping_ = false;
    std::thread thread_;
};
