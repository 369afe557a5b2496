// One step of a lighting speed knob's drag: a mouse move on the panel's form,
// routed to the pressed knob, which follows the pointer along its track and
// keeps its place, percentage and speed (and the window painted headless).
// The panel's budget for it is a tenth of a 60 Hz frame, 1.67 ms of CPU.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "audio/mainform/TAudioMainForm.h"
#include "platform/core/ProgramFolder.h"
#include "platform/forms/FormScenario.h"
#include "platform/forms/TApplication.h"
#include "platform/ui/headless/Driver.h"
#include "sim/headset/EmulatedHeadset.h"
#include "sim/headset/Machine.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;

void PrepareProgramFolder(const TempFolder& folder) {
    const fs::path shipped = core::executableFolder();
    for (const char* entry :
         {"Language", "Skin", "forms", "SonvairApp.png", "AudioConfig.cfg", "libDLLQ9_Sonvair16xx_x32.so"}) {
        fs::create_symlink(shipped / entry, fs::path(folder.path()) / entry);
    }
}

void KnobDragStep(benchmark::State& state) {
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
    form.reset();
    driver.runUntilIdle();
}
BENCHMARK(KnobDragStep)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
