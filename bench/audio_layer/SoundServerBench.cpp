// What the level meter costs the panel on a real sound server, and what the
// audio layer costs while the panel waits in the tray.
//
// BM_BlockFromServerToMeterWidth: the CPU time of the whole process (the
// libpulse thread taking the block from the server, the poll that reads it,
// the meter's width from it) per 400-byte block, and its parts; target at
// most 50 us. read_and_width_us_per_block is what the poll does once awake:
// the rest of the poll thread's time is the timer's own wake-up, which the
// panel's 50 ms timer costs with or without a meter (and which a loaded or
// virtual machine makes dear).
// BM_IdleWakeUpsInTheTray: wake-ups per second of the process's other threads
// (the sound-server thread) while connected and listening for sources, with
// no stream open; target zero.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/pulse/PulseAudioSystem.h"
#include "support/SoundServer.h"

namespace {

constexpr std::size_t kBlock = 400;
constexpr int kBarWidth = 203;

// The meter's width for one block: mean distance from silence, level, then
// the largest 4k + 10 steps that fit the bar.
int meterWidth(std::span<const std::uint8_t> block) {
    int sum = 0;
    for (const std::uint8_t sample : block) {
        sum += std::abs(static_cast<int>(sample) - 128);
    }
    const int level = kBarWidth * 2 * (sum / static_cast<int>(block.size())) / 128;
    if (level == 0) {
        return 0;
    }
    return std::min(4 * (level - 1) + 10, (kBarWidth - 10) / 4 * 4 + 10);
}

double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Context switches of every thread but the calling one: each is a wake-up.
long otherThreadsSwitches() {
    long switches = 0;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) {
            continue;
        }
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.find("ctxt_switches:") != std::string::npos) {
                switches += std::stol(line.substr(line.find(':') + 1));
            }
        }
    }
    return switches;
}

// The server records from its null output's monitor: the blocks come from
// the server with nothing of the benchmark's own feeding them.
void BM_BlockFromServerToMeterWidth(benchmark::State& state) {
    SoundServer server;
    if (!server.start() || !server.pactl("set-default-source null.monitor")) {
        state.SkipWithError("no sound server");
        return;
    }
    audio::pulse::PulseAudioSystem system;
    auto recording = system.openDefaultRecording({8000, 8, 1});
    if (!recording) {
        state.SkipWithError("no recording");
        return;
    }
    std::vector<std::uint8_t> block(kBlock);
    std::size_t blocks = 0;
    int width = 0;
    const double cpuBefore = cpuSeconds(RUSAGE_SELF);
    const double pollBefore = cpuSeconds(RUSAGE_THREAD);
    const long switchesBefore = otherThreadsSwitches();
    double reading = 0;
    for (auto _ : state) {
        std::size_t filled = 0;
        while (filled < kBlock) {
            const double before = threadCpuSeconds();
            filled += recording->read(std::span(block).subspan(filled));
            reading += threadCpuSeconds() - before;
            if (filled < kBlock) {
                std::this_thread::sleep_for(std::chrono::milliseconds(50));  // the page's poll
            }
        }
        const double before = threadCpuSeconds();
        width = meterWidth(block);
        reading += threadCpuSeconds() - before;
        ++blocks;
    }
    benchmark::DoNotOptimize(width);
    const double perBlock = 1e6 / static_cast<double>(blocks);
    const double all = cpuSeconds(RUSAGE_SELF) - cpuBefore;
    const double poll = cpuSeconds(RUSAGE_THREAD) - pollBefore;
    state.counters["cpu_us_per_block"] = all * perBlock;
    state.counters["poll_thread_us_per_block"] = poll * perBlock;
    state.counters["server_thread_us_per_block"] = (all - poll) * perBlock;
    state.counters["read_and_width_us_per_block"] = reading * perBlock;
    state.counters["server_thread_wakeups_per_block"] =
        static_cast<double>(otherThreadsSwitches() - switchesBefore) / static_cast<double>(blocks);
}
BENCHMARK(BM_BlockFromServerToMeterWidth)->Iterations(200)->Unit(benchmark::kMillisecond);

void BM_IdleWakeUpsInTheTray(benchmark::State& state) {
    SoundServer server;
    if (!server.start()) {
        state.SkipWithError("no sound server");
        return;
    }
    audio::pulse::PulseAudioSystem system;
    system.setCaptureDevicesListener([] {});
    if (!system.reachable()) {
        state.SkipWithError("not connected");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    double seconds = 0;
    long wakeUps = 0;
    for (auto _ : state) {
        const long before = otherThreadsSwitches();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        wakeUps += otherThreadsSwitches() - before;
        seconds += 2;
    }
    state.counters["wakeups_per_second"] = static_cast<double>(wakeUps) / seconds;
}
BENCHMARK(BM_IdleWakeUpsInTheTray)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
