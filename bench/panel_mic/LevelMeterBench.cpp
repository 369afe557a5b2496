// The microphone level meter's work for one 400-byte buffer on the panel's
// window thread: 50 ms of (virtual) time bring one buffer, the page's timer
// takes it from the recording, its mean and the bar's width are worked out,
// and the bar is repainted headless. The microphone alternates between
// loud and silent buffers, so every buffer moves the bar and costs a repaint.
// The panel's budget for it is 0.1 ms of CPU.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/HeadlessPanel.h"
#include "platform/forms/TApplication.h"

namespace {

// Full-scale noise in even buffers, silence in odd ones.
std::uint8_t LoudThenSilent(std::uint64_t index) {
    if ((index / 400) % 2 != 0) {
        return 128;
    }
    return (index * 2654435761u) % 2 == 0 ? 0 : 255;
}

void MeterBuffer(benchmark::State& state) {
    HeadlessPanel panel;
    ui::headless::Driver& driver = panel.driver;
    auto& headset = panel.headset;
    headset->captureEndpoint().setLevelSource(LoudThenSilent);
    auto& form = panel.form;
    panel.Open();
    form->ChangePage(PageMic);
    driver.runUntilIdle();
    if (!form->Mic().MeterOpen()) {
        state.SkipWithError("the meter did not open");
        return;
    }
    long changes = 0;
    int previous = -1;
    for (auto _ : state) {
        driver.advance(std::chrono::milliseconds(50));  // the timer's tick, and the bar repainted
        const int width = form->Device().m_iMicLevel;
        changes += width != previous ? 1 : 0;
        previous = width;
    }
    // 1 when every buffer moved the bar (and so was repainted).
    state.counters["bar_changes_per_buffer"] =
        static_cast<double>(changes) / static_cast<double>(std::max<std::int64_t>(state.iterations(), 1));
}
BENCHMARK(MeterBuffer)->Unit(benchmark::kMicrosecond);

// The arithmetic alone: the mean of one buffer and the bar's width.
void MeterArithmetic(benchmark::State& state) {
    LevelMeter::Buffer buffer;
    for (std::size_t i = 0; i < buffer.size(); ++i) {
        buffer[i] = LoudThenSilent(i);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(buffer);
        benchmark::DoNotOptimize(LevelMeter::Width(LevelMeter::Mean(buffer), 320));
    }
}
BENCHMARK(MeterArithmetic)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
