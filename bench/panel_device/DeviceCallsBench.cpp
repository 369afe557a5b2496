// What one step of the panel's continuous work costs in calls to the system
// and in CPU: an equalizer drag step, a surround motion tick, a lighting knob
// step. Each reports, per step, the system calls of the whole process, its
// openat calls (one per open of the headset's node) and its getdents64 calls
// (a HID search lists sysfs folders; nothing else in these steps does), and
// on the simulated bus the bus's own listings and opens.
//
// PANEL_BENCH_BUS=kernel runs the panel on hidraw: the headset is then
// presented to the kernel by another process (uhid-host, with a few other
// devices beside it), so the figures are the panel's alone. The system-call
// counters need tracefs and root, as in the test VM (tests/kernel,
// KernelDeviceBench.sh); elsewhere they read -1.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/support/HeadlessPanel.h"
#include "bench/support/SyscallCounter.h"
#include "platform/forms/FormScenario.h"
#include "platform/forms/TTimer.h"

namespace {

HeadlessPanel::Devices ChosenDevices() {
    const char* bus = std::getenv("PANEL_BENCH_BUS");
    return bus && std::string(bus) == "kernel" ? HeadlessPanel::Devices::kernel
                                               : HeadlessPanel::Devices::simulated;
}

// The counters around the timed loop.
class StepTally {
public:
    explicit StepTally(HeadlessPanel& panel) : panel_(panel) {}

    void Start() {
        traffic_ = panel_.machine.bus.traffic();
        for (SyscallCounter* counter : {&all_, &openat_, &getdents_}) {
            counter->start();
        }
    }
    void Stop(benchmark::State& state, long steps) {
        const double per = 1.0 / static_cast<double>(steps > 0 ? steps : 1);
        auto perStep = [&](SyscallCounter& counter) {
            const std::uint64_t count = counter.stop();
            return counter.available() ? static_cast<double>(count) * per : -1.0;
        };
        state.counters["syscalls"] = perStep(all_);
        state.counters["openat"] = perStep(openat_);
        state.counters["getdents64"] = perStep(getdents_);
        if (ChosenDevices() == HeadlessPanel::Devices::simulated) {
            const hid::SimBus::Traffic now = panel_.machine.bus.traffic();
            state.counters["bus_listings"] = static_cast<double>(now.listings - traffic_.listings) * per;
            state.counters["bus_opens"] = static_cast<double>(now.opens - traffic_.opens) * per;
        }
    }

private:
    HeadlessPanel& panel_;
    hid::SimBus::Traffic traffic_;
    SyscallCounter all_{"raw_syscalls/sys_enter"};
    SyscallCounter openat_{"syscalls/sys_enter_openat"};
    SyscallCounter getdents_{"syscalls/sys_enter_getdents64"};
};

// A few steps before the count (the first ones load pictures and fonts, which
// a short run in the test machine would otherwise put on every step), then
// the counted ones.
template <typename Step>
void CountSteps(benchmark::State& state, HeadlessPanel& panel, Step& step) {
    for (int i = 0; i < 4; ++i) {
        step();
    }
    StepTally tally(panel);
    long steps = 0;
    tally.Start();
    for (auto _ : state) {
        step();
        ++steps;
    }
    tally.Stop(state, steps);
}

bool Headless(benchmark::State& state, HeadlessPanel& panel) {
    panel.Open();
    if (!panel.form->Device().m_bDeviceActive) {
        state.SkipWithError("no active headset");
        return false;
    }
    return true;
}

// One mouse move of a pressed equalizer knob: the band's registers and the
// equalizer switch through the SDK.
void EqualizerDragStep(benchmark::State& state) {
    HeadlessPanel panel(ChosenDevices());
    if (!Headless(state, panel)) {
        return;
    }
    std::string error;
    const auto knob = forms::locateControl("EQ300HzSliderImage", error);
    if (!knob) {
        state.SkipWithError(error.c_str());
        return;
    }
    panel.driver.mouseMove(*panel.form, knob->point);
    panel.driver.mouseDown(*panel.form, knob->point);
    long steps = 0;
    auto step = [&] {
        const int dy = static_cast<int>(steps++ % 8) - 4;  // every step a new gain
        panel.driver.mouseMove(*panel.form, {knob->point.x, knob->point.y + dy});
    };
    CountSteps(state, panel, step);
    panel.driver.mouseUp(*panel.form, knob->point);
}
BENCHMARK(EqualizerDragStep)->Unit(benchmark::kMicrosecond);

// One 20 ms tick of the turning surround layout: the switch and the block through the SDK.
void SurroundMotionTick(benchmark::State& state) {
    HeadlessPanel panel(ChosenDevices());
    if (!Headless(state, panel)) {
        return;
    }
    panel.form->ChangePage(PageVirtual7ch1);
    panel.driver.runUntilIdle();
    std::string error;
    for (const char* control : {"VirtualEnableImage", "VirtualClockwiseImage"}) {
        if (!forms::clickControl(panel.driver, control, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    auto* timer = panel.form->Find<forms::TTimer>("Timer");
    auto tick = [&] {
        timer->Fire();
        panel.driver.runUntilIdle();
    };
    CountSteps(state, panel, tick);
}
BENCHMARK(SurroundMotionTick)->Unit(benchmark::kMicrosecond);

// One step of the breathe effect's speed knob: pressed, moved and let go, when
// the new speed goes to the headset (the effect's mode and colour through the
// SDK, and the lighting thread's mode a moment later).
void LightingKnobStep(benchmark::State& state) {
    HeadlessPanel panel(ChosenDevices());
    if (!Headless(state, panel)) {
        return;
    }
    panel.form->Led().TabClick();
    panel.driver.runUntilIdle();
    std::string error;
    const auto knob = forms::locateControl("ColorBreatheSliderImage", error);
    if (!knob || !forms::clickControl(panel.driver, "ColorBreatheCheckImage", error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    panel.driver.advance(std::chrono::milliseconds(200));
    panel.driver.runUntilIdle();
    long steps = 0;
    auto step = [&] {
        // Pressed where the knob is now (it lands a few pixels off the pointer), moved back or forth.
        const ui::Point at = forms::locateControl("ColorBreatheSliderImage", error)->point;
        const ui::Point to{at.x + (steps++ % 2 == 0 ? 40 : -40), at.y};
        panel.driver.mouseMove(*panel.form, at);
        panel.driver.mouseDown(*panel.form, at);
        panel.driver.mouseMove(*panel.form, to);
        panel.driver.mouseUp(*panel.form, to);
        // The lighting thread sends the mode 100 ms after the knob is let go.
        panel.driver.advance(std::chrono::milliseconds(150));
        panel.driver.runUntilIdle();
    };
    CountSteps(state, panel, step);
}
BENCHMARK(LightingKnobStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
