/*
 * Implements a real clock, a virtual clock, and the process-wide choice between them. The real
 * clock measures from its own construction on the steady clock and waits for real. The virtual
 * clock keeps pending waiters. Advancing visits their deadlines in order, rings each one and
 * blocks until finish() marks it done, which the turn's end or the alarm's destructor calls.
 * systemClock() returns the installed clock, or a real clock built on first use.
 */
#include "platform/core/Clock.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace core {

// The cast keeps the low 32 bits, so the count wraps to zero after 2^32 ms, about 49.7 days.
std::uint32_t Clock::tickCount() const {
    auto ms = std::chrono::duration_cast<Milliseconds>(now()).count();
    return static_cast<std::uint32_t>(ms);
}

RealClock::RealClock() : start_(std::chrono::steady_clock::now()) {}

Duration RealClock::now() const {
    return std::chrono::steady_clock::now() - start_;
}

void RealClock::sleep(Duration duration) {
    if (duration > Duration::zero()) {
        std::this_thread::sleep_for(duration);
    }
}

namespace {

class RealAlarm final : public ClockAlarm {
public:
    explicit RealAlarm(std::chrono::steady_clock::time_point at) : at_(at) {}
    // The predicate is never true, so only the deadline or a stop request ends this wait on a
    // local condition variable.
    std::optional<ClockTurn> wait(std::stop_token stop) override {
        std::mutex mutex;
        std::condition_variable_any never;
        std::unique_lock lock(mutex);
        never.wait_until(lock, stop, at_, [] { return false; });
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        return ClockTurn{};
    }

private:
    std::chrono::steady_clock::time_point at_;
};

}  // namespace

std::unique_ptr<ClockAlarm> RealClock::setAlarm(Duration deadline) {
    return std::make_unique<RealAlarm>(start_ + deadline);
}

class VirtualClock::Alarm final : public ClockAlarm {
public:
    Alarm(VirtualClock& clock, std::shared_ptr<Waiter> waiter) : clock_(clock), waiter_(std::move(waiter)) {}
    ~Alarm() override { clock_.finish(waiter_); }

    // Waits on the clock's own mutex and condition variable until advance() marks this waiter
    // rung. The returned turn calls finish() when it ends, which releases the advancing thread. If
    // stop wins instead, the alarm's destructor still calls finish().
    std::optional<ClockTurn> wait(std::stop_token stop) override {
        std::unique_lock lock(clock_.mutex_);
        if (!clock_.changed_.wait(lock, stop, [&] { return waiter_->rung; })) {
            return std::nullopt;
        }
        return ClockTurn([this] { clock_.finish(waiter_); });
    }

private:
    VirtualClock& clock_;
    std::shared_ptr<Waiter> waiter_;
};

Duration VirtualClock::now() const {
    std::lock_guard lock(mutex_);
    return now_;
}

void VirtualClock::sleep(Duration duration) {
    advance(duration);
}

// Example: now 0, alarms at 3 and 5, advance(10). Time stops at 3 until that waiter is done, then
// at 5, then becomes 10.
void VirtualClock::advance(Duration duration) {
    if (duration <= Duration::zero()) {
        return;
    }
    std::unique_lock lock(mutex_);
    const Duration target = now_ + duration;
    while (std::shared_ptr<Waiter> waiter = nextRinging(target)) {
        now_ = std::max(now_, waiter->deadline);
        waiter->rung = true;
        changed_.notify_all();
        // The wait releases the mutex, so the woken waiter and finish() can take it; done is set
        // only by finish().
        changed_.wait(lock, [&] { return waiter->done; });
    }
    now_ = std::max(now_, target);
}

std::shared_ptr<VirtualClock::Waiter> VirtualClock::nextRinging(Duration until) const {
    std::shared_ptr<Waiter> next;
    for (const auto& waiter : waiters_) {
        if (!waiter->rung && waiter->deadline <= until && (!next || waiter->deadline < next->deadline)) {
            next = waiter;
        }
    }
    return next;
}

std::unique_ptr<ClockAlarm> VirtualClock::setAlarm(Duration deadline) {
    std::lock_guard lock(mutex_);
    auto waiter = std::make_shared<Waiter>(Waiter{deadline});
    // An alarm already past is never listed, so its wait returns at once and advance() never stops
    // for it.
    waiter->rung = now_ >= deadline;  // already past: no turn to wait for
    waiter->done = waiter->rung;
    if (!waiter->rung) {
        waiters_.push_back(waiter);
    }
    return std::make_unique<Alarm>(*this, std::move(waiter));
}

// The waiter's turn is over, or its alarm was dropped.
void VirtualClock::finish(const std::shared_ptr<Waiter>& waiter) {
    // May run twice for one waiter, from the turn's end and from the alarm's destructor; the
    // second erase finds nothing.
    std::lock_guard lock(mutex_);
    waiter->done = true;
    std::erase(waiters_, waiter);
    changed_.notify_all();
}

namespace {
RealClock& realClock() {
    static RealClock clock;
    return clock;
}
std::atomic<Clock*> installed{nullptr};
}  // namespace

Clock& systemClock() {
    Clock* clock = installed.load();
    return clock ? *clock : realClock();
}

void installClock(Clock* clock) {
    installed.store(clock);
}

}  // namespace core
