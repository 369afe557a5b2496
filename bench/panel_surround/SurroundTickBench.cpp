// One tick of the surround animation with the layout turning: the 20 ms
// timer fires, the eight speaker icons move and the page is painted headless,
// and the 68-byte block goes through the SDK stand-in to the emulated
// headset. The panel's budget for it is 0.2 ms of CPU, so a turning layout
// costs under 1% of a core.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/mainform/TAudioMainForm.h"
#include "platform/core/ProgramFolder.h"
#include "platform/forms/FormScenario.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TTimer.h"
#include "platform/ui/headless/Driver.h"
#include "sim/headset/EmulatedHeadset.h"
#include "sim/headset/Machine.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void PrepareProgramFolder(const TempFolder& folder) {
    const fs::path shipped = core::executableFolder();
    for (const char* entry : {"Language", "Skin", "forms", "SonvairApp.png", "AudioConfig.cfg", "bee.wav", "bee.bmp",
                              "libDLLQ9_Sonvair16xx_x32.so"}) {
        fs::create_symlink(shipped / entry, fs::path(folder.path()) / entry);
    }
}

void SurroundAnimationTick(benchmark::State& state) {
    TempFolder runtime, config, folder;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", config.path().c_str(), 1);
    PrepareProgramFolder(folder);
    ui::headless::Driver driver;
    sim::Machine machine;
    auto headset = std::make_shared<sim::EmulatedHeadset>();
    headset->plugInto(machine);
    auto form = forms::Application->CreateForm<TAudioMainForm>(
        folder.path(), std::vector<std::string>{"sonvair-app", "-servicestart"});
    form->Show();
    driver.activate(*form);
    driver.runUntilIdle();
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
    form.reset();
    driver.runUntilIdle();
}
BENCHMARK(SurroundAnimationTick)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
