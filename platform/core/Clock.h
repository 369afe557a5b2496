#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

namespace core {

using Duration = std::chrono::nanoseconds;
using Milliseconds = std::chrono::milliseconds;

// What a thread does once its alarm has rung; on a virtual clock time stands
// still for everybody else until the turn object is gone.
class ClockTurn {
public:
    ClockTurn() = default;
    explicit ClockTurn(std::function<void()> end) : end_(std::move(end)) {}
    ClockTurn(ClockTurn&& other) noexcept : end_(std::exchange(other.end_, nullptr)) {}
    ClockTurn& operator=(ClockTurn&&) = delete;
    ~ClockTurn() {
        if (end_) {
            end_();
        }
    }

private:
    std::function<void()> end_;
};

// A moment one thread sets for another to wait for (a worker woken by a
// signal that acts a fixed time after it). Dropping the alarm cancels it.
class ClockAlarm {
public:
    virtual ~ClockAlarm() = default;
    // Waits until the alarm's moment; nothing when `stop` came first.
    virtual std::optional<ClockTurn> wait(std::stop_token stop) = 0;
};

// All time of the programs goes through a Clock, so that tests and the headless
// runner can replace real waiting with a virtual clock that costs no real time.
class Clock {
public:
    virtual ~Clock() = default;

    // Time since the clock's own start.
    virtual Duration now() const = 0;
    virtual void sleep(Duration duration) = 0;
    // An alarm at `deadline` on this clock. On a virtual clock it counts from
    // the moment it is set: whoever moves time past it stops there until the
    // waiting thread's turn is over, so that thread's work lands at that
    // moment, between the other thread's own steps.
    virtual std::unique_ptr<ClockAlarm> setAlarm(Duration deadline) = 0;

    // Milliseconds since the clock's start, wrapping like a 32-bit tick counter.
    std::uint32_t tickCount() const;
};

class RealClock final : public Clock {
public:
    RealClock();
    Duration now() const override;
    void sleep(Duration duration) override;
    std::unique_ptr<ClockAlarm> setAlarm(Duration deadline) override;

private:
    std::chrono::steady_clock::time_point start_;
};

// Sleeping advances the clock at once; time moves only when somebody sleeps or
// calls advance(). Safe to use from several threads. A pending alarm stops
// whoever moves time past it at its moment until its waiter's turn is over.
class VirtualClock final : public Clock {
public:
    Duration now() const override;
    void sleep(Duration duration) override;
    void advance(Duration duration);
    std::unique_ptr<ClockAlarm> setAlarm(Duration deadline) override;

private:
    class Alarm;
    struct Waiter {
        Duration deadline;
        bool rung = false;
        bool done = false;
    };
    std::shared_ptr<Waiter> nextRinging(Duration until) const;
    void finish(const std::shared_ptr<Waiter>& waiter);

    mutable std::mutex mutex_;
    std::condition_variable_any changed_;
    std::vector<std::shared_ptr<Waiter>> waiters_;
    Duration now_{0};
};

// The clock the programs use unless something else is installed (tests, the
// headless runner). The installed clock must outlive its use.
Clock& systemClock();
void installClock(Clock* clock);  // nullptr restores the real clock

}  // namespace core
