/*
 * A watchdog thread posts a ping to a hidden one-pixel window and waits for the message loop to
 * run that window's procedure, which counts an answer. The two threads share the answer count, the
 * fired count, the longest wait and the stop flag, with the mutex and condition variable guarding
 * them. The constructor creates the window before starting the thread. The destructor stops and
 * joins the thread before destroying the window.
 */
#include "soak/LoopWatchdog.h"

#include <cstdio>

#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"

namespace {
constexpr ui::UINT kPing = ui::WM_APP + 0x49;
}

class LoopWatchdog::PingWindow final : public ui::Window {
public:
    explicit PingWindow(LoopWatchdog& watchdog) : watchdog_(watchdog) {}
    ui::LRESULT WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override {
        if (message != kPing) {
            return Window::WindowProc(message, wParam, lParam);
        }
        {
            // The count is raised under the mutex, so the waiting thread cannot miss the notify
            // between checking its condition and sleeping.
            std::lock_guard lock(watchdog_.mutex_);
            ++watchdog_.answered_;
        }
        watchdog_.changed_.notify_all();
        return 0;
    }

private:
    LoopWatchdog& watchdog_;
};

LoopWatchdog::LoopWatchdog(std::chrono::milliseconds bound)
    : bound_(bound), window_(std::make_unique<PingWindow>(*this)) {
    window_->create({.rect = {0, 0, 1, 1}, .title = "watchdog"});
    target_ = window_->handle();
    // The thread starts last, after target_ is set, because watch posts to it at once.
    thread_ = std::thread([this] { watch(); });
}

LoopWatchdog::~LoopWatchdog() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    // Joining before destroying the window means no ping is posted after the window is gone.
    thread_.join();
    window_->destroy();
}

// One ping at a time, a new one as soon as the last was answered (after a
// short pause, so the loop is not kept busy by the watchdog itself).
void LoopWatchdog::watch() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        const long before = answered_.load();
        const auto sent = std::chrono::steady_clock::now();
        ui::PostMessage(target_, kPing);
        bool reported = false;
        while (!stopping_ && answered_.load() == before) {
            // A timeout keeps this loop waiting but counts only once per ping; with a 10 s bound
            // and an answer after 25 s, fired_ rises by 1 and waited is about 25000.
            if (!changed_.wait_for(lock, bound_, [&] { return stopping_ || answered_.load() != before; }) &&
                !reported) {
                ++fired_;
                reported = true;
                std::fprintf(stderr, "watchdog: the message loop did not answer within %lld ms\n",
                             static_cast<long long>(bound_.count()));
            }
        }
        const long waited = static_cast<long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - sent)
                .count());
        // A wait ended by stopping is not an answer time, so it is left out of the longest.
        if (!stopping_ && waited > longestMs_.load()) {
            longestMs_ = waited;
        }
        changed_.wait_for(lock, std::chrono::milliseconds(20), [&] { return stopping_; });
    }
}
