// One step of a lighting speed knob's drag: a mouse move on the panel's form,
// routed to the pressed knob, which follows the pointer along its track and
// keeps its place, percentage and speed (and the window painted headless).
// The panel's budget for it is a tenth of a 60 Hz frame, 1.67 ms of CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/HeadlessPanel.h"
#include "platform/forms/FormScenario.h"
#include "platform/forms/TApplication.h"

namespace {

void KnobDragStep(benchmark::State& state) {
    HeadlessPanel panel;
    ui::headless::Driver& driver = panel.driver;
    auto& form = panel.form;
    panel.Open();
    form->Led().TabClick();
    driver.runUntilIdle();

    std::string error;
    const auto knob = forms::locateControl("ColorBreatheSliderImage", error);
    if (!knob) {
        state.SkipWithError(error.c_str());
        return;
    }
    driver.mouseMove(*form, knob->point);
    driver.mouseDown(*form, knob->point);
    int step = 0;
    int lastSpeed = 0;
    int speedChanges = 0;
    for (auto _ : state) {
        // Back and forth over a stretch of the track: every step a new place and speed.
        const int dx = 20 + (step++ % 64) * 2;
        driver.mouseMove(*form, {knob->point.x + dx, knob->point.y});
        const int speed = form->State().m_iLEDBreatheSpeed;
        speedChanges += speed != lastSpeed ? 1 : 0;
        lastSpeed = speed;
    }
    driver.mouseUp(*form, knob->point);
    // 1 when every step reached the knob's speed.
    state.counters["speed_changes_per_step"] = static_cast<double>(speedChanges) / static_cast<double>(std::max(step, 1));
}
BENCHMARK(KnobDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
