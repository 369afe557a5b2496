// Start-up on a desktop, as a user sees it: exec to the first frame of each
// program's first window on an X server of the benchmark's own, for the headset
// panel, the keyboard configurator and the toolkit's floor (a Qt program that
// draws one picture of the panel's size and one line of text), interleaved run
// by run in a rotating order so the machine's drift touches all three alike.
// Each round runs them on two desktops: 1920x1080 at scale 1, and 3840x2160
// at scale 2 (QT_SCALE_FACTOR=2), where the floor is drawn at scale 2 too.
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
// After the benchmark's own table it prints, per scale, the medians and, one
// line each, every program's ratios to the floor of that scale. The CPU time (all threads, exec to the
// kill just after the first frame) is printed beside: on a busy machine it
// moves less than the time the user waits.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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
enum Scale { single, doubled, scaleCount };
const std::array<const char*, scaleCount> scaleNames = {"scale 1", "scale 2"};
const std::array<const char*, scaleCount> scaleSuffixes = {"", "_x2"};

struct Samples {
    std::vector<double> firstFrameMs, residentMiB, anonymousMiB, cpuMs;
    int frameWidth = 0, frameHeight = 0;
};
std::array<std::array<Samples, programCount>, scaleCount> samples;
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
    FirstFrameWatch& watch;
    const std::string& display;
    const std::string& busVariable;     // DBUS_SESSION_BUS_ADDRESS=...
    const std::string& keyboardFolder;  // the configurator's files, left by its first run
    const std::string& cacheFolder;     // XDG_CACHE_HOME, kept from run to run as a user's is
    const char* scaleFactor;
};

DesktopRun RunOnce(const Desktop& desktop, Program program) {
    // The single-instance locks and the panel's configuration start afresh each run.
    TempFolder runtime, config;
    const std::vector<std::string> environment = {"DISPLAY=" + desktop.display, desktop.busVariable,
                                                  "QT_QPA_PLATFORM=xcb",
                                                  std::string("QT_SCALE_FACTOR=") + desktop.scaleFactor,
                                                  "XDG_RUNTIME_DIR=" + runtime.path(),
                                                  "XDG_CONFIG_HOME=" + config.path(),
                                                  "XDG_CACHE_HOME=" + desktop.cacheFolder};
    switch (program) {
        case floorProgram:
            return desktop.watch.Run({TOOLKIT_FLOOR_PROGRAM, FLOOR_PICTURE}, environment);
        case panel:
            return desktop.watch.Run({SONVAIR_APP, "-servicestart", "--simulate"}, environment);
        default:
            return desktop.watch.Run(
                {QUELDA_KEYBOARD, "--simulate", "--program-folder", desktop.keyboardFolder}, environment);
    }
}

// A cache file the build has just written sits in memory in the large blocks
// it was written in, which the kernel maps into a reader a whole block at a
// time; an installed one is read from disk as its reader asks. Dropped from
// memory first, the panel's skin cache is read here as on an installed system.
void ForgetWrittenSkinCache() {
    const std::string cache = std::filesystem::path(FLOOR_PICTURE).parent_path() / "pictures.cache";
    const int fd = ::open(cache.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        ::close(fd);
    }
}

void DesktopStartup(benchmark::State& state) {
    const SessionBus bus;
    if (!bus.started()) {
        state.SkipWithError("no session bus could be started (is dbus-daemon installed?)");
        return;
    }
    VirtualXServer server(VirtualXServer::Ending::withObject, "1920x1080x24");
    VirtualXServer denseServer(VirtualXServer::Ending::withObject, "3840x2160x24");
    if (!server.started() || !denseServer.started()) {
        state.SkipWithError("no X server could be started (is Xvfb installed?)");
        return;
    }
    FirstFrameWatch watch(server.display());
    FirstFrameWatch denseWatch(denseServer.display());
    if (!watch.ready() || !denseWatch.ready()) {
        state.SkipWithError("the X server has no damage extension");
        return;
    }
    TempFolder keyboardFolder, cacheFolder;
    const std::string busVariable = bus.variable();
    const std::array<Desktop, scaleCount> desktops = {
        Desktop{watch, server.display(), busVariable, keyboardFolder.path(), cacheFolder.path(), "1"},
        Desktop{denseWatch, denseServer.display(), busVariable, keyboardFolder.path(), cacheFolder.path(), "2"}};
    ForgetWrittenSkinCache();
    // One round unmeasured: the libraries into the page cache, the configurator's first files.
    for (const Desktop& desktop : desktops) {
        for (int p = 0; p < programCount; ++p) {
            RunOnce(desktop, static_cast<Program>(p));
        }
    }
    int round = 0;
    for (auto _ : state) {
        double panelMs = 0;
        constexpr int runsPerRound = int{programCount} * int{scaleCount};
        for (int i = 0; i < runsPerRound; ++i) {
            const int slot = (round + i) % runsPerRound;
            const auto program = static_cast<Program>(slot % programCount);
            const auto scale = static_cast<Scale>(slot / programCount);
            const DesktopRun run = RunOnce(desktops[scale], program);
            if (!run.painted) {
                state.SkipWithError((std::string(names[program]) + " showed no painted window at " +
                                     scaleNames[scale]).c_str());
                return;
            }
            Samples& taken = samples[scale][program];
            taken.firstFrameMs.push_back(run.toFirstFrameMs);
            taken.residentMiB.push_back(run.maxResidentMiB);
            taken.anonymousMiB.push_back(run.anonymousMiB);
            taken.cpuMs.push_back(run.cpuMs);
            taken.frameWidth = run.frameWidth;
            taken.frameHeight = run.frameHeight;
            panelMs = program == panel && scale == single ? run.toFirstFrameMs : panelMs;
        }
        state.SetIterationTime(panelMs / 1000.0);
        ++round;
    }
    for (int s = 0; s < scaleCount; ++s) {
        for (int p = 0; p < programCount; ++p) {
            const std::string name = std::string(names[p]) + scaleSuffixes[s];
            state.counters[name + "_ms"] = Median(samples[s][p].firstFrameMs);
            state.counters[name + "_MiB"] = Median(samples[s][p].residentMiB);
        }
    }
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    spawnerMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void PrintScale(const std::array<Samples, programCount>& taken, const char* scaleName) {
    const double floorMs = Median(taken[floorProgram].firstFrameMs);
    const double floorMiB = Median(taken[floorProgram].residentMiB);
    if (floorMs <= 0 || floorMiB <= 0) {
        return;
    }
    std::printf("At %s:\n", scaleName);
    for (int p = 0; p < programCount; ++p) {
        const Samples& s = taken[p];
        std::printf("%-12s first frame median %6.1f ms (min %6.1f, max %6.1f, %zu runs), cpu median %5.1f ms, "
                    "peak RSS median %5.1f MiB (anonymous at the first frame %5.1f MiB), frame %dx%d\n",
                    names[p], Median(s.firstFrameMs), *std::min_element(s.firstFrameMs.begin(), s.firstFrameMs.end()),
                    *std::max_element(s.firstFrameMs.begin(), s.firstFrameMs.end()), s.firstFrameMs.size(),
                    Median(s.cpuMs), Median(s.residentMiB), Median(s.anonymousMiB), s.frameWidth, s.frameHeight);
    }
    for (int p = panel; p < programCount; ++p) {
        std::printf("%s / floor at %s: first frame %.2f x, peak RSS %.2f x, anonymous %.2f x (cpu %.2f x)\n",
                    names[p], scaleName, Median(taken[p].firstFrameMs) / floorMs,
                    Median(taken[p].residentMiB) / floorMiB,
                    Median(taken[p].anonymousMiB) / Median(taken[floorProgram].anonymousMiB),
                    Median(taken[p].cpuMs) / Median(taken[floorProgram].cpuMs));
    }
}

void PrintSummary() {
    for (int s = 0; s < scaleCount; ++s) {
        PrintScale(samples[s], scaleNames[s]);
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
