// Start-up on a desktop, as a user sees it: exec to the first frame of each
// program's first window on an X server of the benchmark's own, for the headset
// panel, the keyboard configurator and the toolkit's floor (a Qt program that
// draws one picture of the panel's size and one line of text), interleaved run
// by run in a rotating order so the machine's drift touches all three alike.
//
// The desktop has a session bus, as every desktop session has: a program
// started without one would fork a bus of its own through dbus-launch, which
// costs it time a desktop never charges and outlives the benchmark.
//
// The first frame is seen from outside (see FirstFrameWatch.h): the first
// drawing the X server takes into a mapped window of the program. Each program
// is then killed, and its peak resident memory read from wait4.
//
//   desktop_start_bench [--rounds=N] [google benchmark flags]
//
// After the benchmark's own table it prints the medians and, one line each,
// every program's ratios to the floor. The CPU time (all threads, exec to the
// kill just after the first frame) is printed beside: on a busy machine it
// moves less than the time the user waits.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "FirstFrameWatch.h"
#include "support/SessionBus.h"
#include "support/TempFolder.h"
#include "support/VirtualXServer.h"

namespace {

// On a machine whose speed drifts, a median of 15 runs moved by some 0.05 in the
// ratios between runs of the same programs; one of 101 by about 0.02.
int rounds = 101;

enum Program { floorProgram, panel, configurator, programCount };
const std::array<const char*, programCount> names = {"floor", "panel", "configurator"};

struct Samples {
    std::vector<double> firstFrameMs, residentMiB, cpuMs;
    int frameWidth = 0, frameHeight = 0;
};
std::array<Samples, programCount> samples;
double spawnerMiB = 0;

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

struct Desktop {
    const std::string& display;
    const std::string& busVariable;  // DBUS_SESSION_BUS_ADDRESS=...
    const std::string& keyboardFolder;  // the configurator's files, left by its first run
};

DesktopRun RunOnce(FirstFrameWatch& watch, const Desktop& desktop, Program program) {
    // The single-instance locks and the panel's configuration start afresh each run.
    TempFolder runtime, config;
    const std::vector<std::string> environment = {"DISPLAY=" + desktop.display, desktop.busVariable,
                                                  "QT_QPA_PLATFORM=xcb",
                                                  "XDG_RUNTIME_DIR=" + runtime.path(),
                                                  "XDG_CONFIG_HOME=" + config.path()};
    switch (program) {
        case floorProgram:
            return watch.Run({TOOLKIT_FLOOR_PROGRAM, FLOOR_PICTURE}, environment);
        case panel:
            return watch.Run({SONVAIR_APP, "-servicestart", "--simulate"}, environment);
        default:
            return watch.Run({QUELDA_KEYBOARD, "--simulate", "--program-folder", desktop.keyboardFolder},
                             environment);
    }
}

void DesktopStartup(benchmark::State& state) {
    const SessionBus bus;
    if (!bus.started()) {
        state.SkipWithError("no session bus could be started (is dbus-daemon installed?)");
        return;
    }
    VirtualXServer server(VirtualXServer::Ending::withObject, "1920x1080x24");
    if (!server.started()) {
        state.SkipWithError("no X server could be started (is Xvfb installed?)");
        return;
    }
    FirstFrameWatch watch(server.display());
    if (!watch.ready()) {
        state.SkipWithError("the X server has no damage extension");
        return;
    }
    TempFolder keyboardFolder;
    const std::string busVariable = bus.variable();
    const Desktop desktop{server.display(), busVariable, keyboardFolder.path()};
    // One round unmeasured: the libraries into the page cache, the configurator's first files.
    for (int p = 0; p < programCount; ++p) {
        RunOnce(watch, desktop, static_cast<Program>(p));
    }
    int round = 0;
    for (auto _ : state) {
        double panelMs = 0;
        for (int i = 0; i < programCount; ++i) {
            const auto program = static_cast<Program>((round + i) % programCount);
            const DesktopRun run = RunOnce(watch, desktop, program);
            if (!run.painted) {
                state.SkipWithError((std::string(names[program]) + " showed no painted window").c_str());
                return;
            }
            samples[program].firstFrameMs.push_back(run.toFirstFrameMs);
            samples[program].residentMiB.push_back(run.maxResidentMiB);
            samples[program].cpuMs.push_back(run.cpuMs);
            samples[program].frameWidth = run.frameWidth;
            samples[program].frameHeight = run.frameHeight;
            panelMs = program == panel ? run.toFirstFrameMs : panelMs;
        }
        state.SetIterationTime(panelMs / 1000.0);
        ++round;
    }
    for (int p = 0; p < programCount; ++p) {
        state.counters[std::string(names[p]) + "_ms"] = Median(samples[p].firstFrameMs);
        state.counters[std::string(names[p]) + "_MiB"] = Median(samples[p].residentMiB);
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    spawnerMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PrintSummary() {
    const double floorMs = Median(samples[floorProgram].firstFrameMs);
    const double floorMiB = Median(samples[floorProgram].residentMiB);
    if (floorMs <= 0 || floorMiB <= 0) {
        return;
    }
    for (int p = 0; p < programCount; ++p) {
        std::printf("%-12s first frame median %6.1f ms (min %6.1f, max %6.1f, %zu runs), cpu median %5.1f ms, "
                    "peak RSS median %5.1f MiB, frame %dx%d\n",
                    names[p], Median(samples[p].firstFrameMs),
                    *std::min_element(samples[p].firstFrameMs.begin(), samples[p].firstFrameMs.end()),
                    *std::max_element(samples[p].firstFrameMs.begin(), samples[p].firstFrameMs.end()),
                    samples[p].firstFrameMs.size(), Median(samples[p].cpuMs), Median(samples[p].residentMiB), samples[p].frameWidth,
                    samples[p].frameHeight);
    }
    for (int p = panel; p < programCount; ++p) {
        std::printf("%s / floor: first frame %.2f x, peak RSS %.2f x (cpu %.2f x)\n", names[p],
                    Median(samples[p].firstFrameMs) / floorMs, Median(samples[p].residentMiB) / floorMiB,
                    Median(samples[p].cpuMs) / Median(samples[floorProgram].cpuMs));
    }
    std::printf("(a child's peak RSS includes the benchmark's own %.1f MiB at the fork)\n", spawnerMiB);
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], "--rounds=", 9) == 0) {
            rounds = std::max(1, std::atoi(argv[i] + 9));
        } else {
            rest.push_back(argv[i]);
        }
    }
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RegisterBenchmark("DesktopStartup", DesktopStartup)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(rounds);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintSummary();
    return 0;
}
