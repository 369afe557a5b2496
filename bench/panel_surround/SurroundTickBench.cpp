// One tick of the surround animation with the layout turning: the 20 ms
// timer fires, the eight speaker icons move and the page is painted headless,
// and the 68-byte block goes through the SDK stand-in to the emulated
// headset. The panel's budget for it is 0.2 ms of CPU, so a turning layout
// costs under 1% of a core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/HeadlessPanel.h"
#include "platform/forms/FormScenario.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TTimer.h"

namespace {

void SurroundAnimationTick(benchmark::State& state) {
    HeadlessPanel panel;
    ui::headless::Driver& driver = panel.driver;
    auto& headset = panel.headset;
    auto& form = panel.form;
    panel.Open();
    form->ChangePage(PageVirtual7ch1);
    driver.runUntilIdle();

    std::string error;
    for (const char* control : {"VirtualEnableImage", "VirtualClockwiseImage"}) {
        if (!forms::clickControl(driver, control, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
    auto* timer = form->Find<forms::TTimer>("Timer");
    headset->log().clear();
    long ticks = 0;
    for (auto _ : state) {
        timer->Fire();
        driver.runUntilIdle();
        ++ticks;
    }
    const auto lines = headset->log().lines();
    const auto blocks = std::count(lines.begin(), lines.end(), std::string("surround block"));
    // 1 when every tick reached the headset.
    state.counters["blocks_per_tick"] = static_cast<double>(blocks) / static_cast<double>(std::max(ticks, 1L));
    headset->log().clear();
}
BENCHMARK(SurroundAnimationTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
