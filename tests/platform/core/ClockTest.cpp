/*
 * Exercises the virtual clock that tests install in place of the real one, and the auto-reset
 * event used to hand off between threads. Sleeping on a VirtualClock moves its time forward at
 * once instead of waiting, and sleeps from several threads add up. An alarm lets its waiter run
 * exactly at its moment, before another thread's sleep that crosses that moment returns.
 * installClock routes systemClock() to the given clock until nullptr is installed again.
 */
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/AutoResetEvent.h"

namespace {

using namespace std::chrono_literals;

TEST(VirtualClockTest, SleepAdvancesAtOnceAndTickCountWraps) {
    core::VirtualClock clock;
    clock.sleep(350ms);
    clock.advance(15ms);
    EXPECT_EQ(clock.now(), 365ms);
    EXPECT_EQ(clock.tickCount(), 365u);

    // 2^32 ms later the 32-bit tick count wraps back to the same 365.
    clock.advance(std::chrono::milliseconds(0x1'0000'0000LL));
    EXPECT_EQ(clock.tickCount(), 365u);
}

TEST(VirtualClockTest, SleepsFromSeveralThreadsAddUp) {
    core::VirtualClock clock;
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        threads.emplace_back([&] {
            for (int j = 0; j < 100; ++j)
                clock.sleep(1ms);
        });
    }
    for (auto& t : threads)
        t.join();
    // 4 threads times 100 sleeps of 1 ms give 400 ms, so no sleep is lost between threads.
    EXPECT_EQ(clock.now(), 400ms);
}

// A worker woken at 0 that acts 100 ms later does so exactly then, between
// the steps of the thread that sleeps past that moment; its own pauses belong
// to its turn. Asked to stop, it stops waiting; a dropped alarm holds nobody.
TEST(VirtualClockTest, AnAlarmGivesItsWaiterATurnAtItsMomentWhileAnotherThreadSleepsPastIt) {
    core::VirtualClock clock;
    std::mutex mutex;
    std::vector<std::pair<std::string, core::Duration>> steps;
    auto note = [&](std::string what) {
        std::lock_guard lock(mutex);
        steps.emplace_back(std::move(what), clock.now());
    };
    std::shared_ptr<core::ClockAlarm> alarm = clock.setAlarm(100ms);
    std::jthread waiter([&](std::stop_token stop) {
        if (auto turn = alarm->wait(stop)) {
            note("waiter");
            clock.sleep(5ms);
            note("waiter done");
        }
    });
    // The fourth 30 ms sleep crosses 100 ms, so the waiter runs there, its own 5 ms sleep taking
    // it to 105 ms, before the sleeper notes 120 ms.
    while (clock.now() < 130ms) {
        clock.sleep(30ms);
        note("sleeper");
    }
    waiter.join();
    const std::vector<std::pair<std::string, core::Duration>> expected = {
        {"sleeper", 30ms}, {"sleeper", 60ms}, {"sleeper", 90ms}, {"waiter", 100ms},
        {"waiter done", 105ms}, {"sleeper", 120ms}, {"sleeper", 150ms}};
    EXPECT_EQ(steps, expected);

    std::shared_ptr<core::ClockAlarm> late = clock.setAlarm(10s);
    // A stop request makes the wait return false instead of waiting for the 10 s moment.
    std::jthread stopped([&](std::stop_token stop) { EXPECT_FALSE(late->wait(stop)); });
    stopped.request_stop();
    stopped.join();
    late.reset();
    // With the alarm dropped, moving past its moment has no waiter to hand a turn to.
    clock.advance(20s);
    EXPECT_EQ(clock.now(), 20s + 150ms);
    EXPECT_TRUE(clock.setAlarm(1ms)->wait({})) << "a moment already passed needs no wait";
}

TEST(ClockTest, InstalledClockReplacesTheRealOne) {
    core::VirtualClock clock;
    core::installClock(&clock);
    core::systemClock().sleep(10s);
    EXPECT_EQ(clock.now(), 10s);
    core::installClock(nullptr);
    EXPECT_NE(&core::systemClock(), &clock);
}

TEST(AutoResetEventTest, WakesOnceThenResets) {
    core::AutoResetEvent event;
    event.set();
    EXPECT_TRUE(event.waitFor(0ms));
    EXPECT_FALSE(event.waitFor(1ms));

    std::thread setter([&] { event.set(); });
    event.wait();
    setter.join();
}

}  // namespace
