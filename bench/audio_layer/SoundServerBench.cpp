// What the level meter costs the panel on a real sound server, and what the
// audio layer costs while the panel waits in the tray.
//
// BM_BlockWokenByArrival: the panel's path. The CPU time of the whole process
// per 400-byte block: the libpulse thread taking the block from the server
// and telling the recording's arrival listener, the reader (the window
// thread) woken by it, the read, and the meter's width; target at most 50 us.
// BM_BlockPolledEvery50ms: the same block taken by a reader that wakes on a
// 50 ms timer to look, as the page did before its recording told it of
// arrivals; for comparison.
// BM_WakeUpOfThisMachine: what one wake-up of a sleeping thread costs here,
// every 50 ms, when another process writes to a pipe it waits on, and when
// its own timer expires. No reader of a block every 50 ms can cost less than
// one of them, so these are the floor under the targets above.
// BM_LeanestLibpulseClient: the reference for the path above, run first in
// the same run: libpulse's plain main loop on the reading thread itself, one
// record stream of 400-byte fragments, each block's width worked out in the
// read callback. BM_BlockWokenByArrival reports its CPU time per block as a
// multiple of this client's (target at most 2) and the meter's own work (the
// reader's time, the wake-up included; target at most 25 us).
// BM_IdleWakeUpsInTheTray: wake-ups per second of the process's other threads
// (the sound-server thread) while connected and listening for sources, with
// no stream open; target zero.
#include <benchmark/benchmark.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <pulse/context.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include "platform/audio/pulse/PulseAudioSystem.h"
#include "support/SoundServer.h"

namespace {

using namespace std::chrono_literals;

constexpr std::size_t kBlock = 400;
constexpr int kBarWidth = 203;
constexpr int kBlocks = 200;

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

double cpuSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Times every thread but the calling one went to sleep: each is a wake-up.
long otherThreadsWakeUps() {
    long wakeUps = 0;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        if (task.path().filename() == self) {
            continue;
        }
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);) {
            if (line.starts_with("voluntary_ctxt_switches:")) {
                wakeUps += std::stol(line.substr(line.find(':') + 1));
            }
        }
    }
    return wakeUps;
}

// The server records from its null output's monitor, a source of the
// server's own timing as a sound card's is: the blocks come from the server
// with nothing of the benchmark's own feeding them.
struct MeterOnServer {
    SoundServer server;
    audio::pulse::PulseAudioSystem system;
    std::unique_ptr<audio::Recording> recording;

    bool open(benchmark::State& state) {
        if (!server.start() || !server.pactl("set-default-source null.monitor")) {
            state.SkipWithError("no sound server");
            return false;
        }
        recording = system.openDefaultRecording({8000, 8, 1});
        if (!recording) {
            state.SkipWithError("no recording");
            return false;
        }
        // Past the server's first burst: what is measured is the steady flow.
        std::vector<std::uint8_t> drain(16000);
        SoundServer::waitFor([&] { return recording->read(drain) > 0; });
        std::this_thread::sleep_for(200ms);
        recording->read(drain);
        return true;
    }
};

// Reads what waits, block by block; the blocks whose width was worked out.
int takeBlocks(audio::Recording& recording, std::vector<std::uint8_t>& block, std::size_t& filled,
               int& width) {
    int taken = 0;
    for (;;) {
        filled += recording.read(std::span(block).subspan(filled));
        if (filled < kBlock) {
            return taken;
        }
        width = meterWidth(block);
        filled = 0;
        ++taken;
    }
}

class Measure {
public:
    Measure()
        : cpu_(cpuSeconds(RUSAGE_SELF)), reader_(cpuSeconds(RUSAGE_THREAD)), wakeUps_(otherThreadsWakeUps()) {}
    void report(benchmark::State& state, int blocks) const {
        const double perBlock = 1e6 / static_cast<double>(blocks);
        const double all = cpuSeconds(RUSAGE_SELF) - cpu_;
        const double reader = cpuSeconds(RUSAGE_THREAD) - reader_;
        state.counters["cpu_us_per_block"] = all * perBlock;
        state.counters["reader_us_per_block"] = reader * perBlock;
        state.counters["server_thread_us_per_block"] = (all - reader) * perBlock;
        state.counters["server_thread_wakeups_per_block"] =
            static_cast<double>(otherThreadsWakeUps() - wakeUps_) / static_cast<double>(blocks);
    }

private:
    double cpu_;
    double reader_;
    long wakeUps_;
};

// CPU time per block of the leanest client; 0 until it has run.
double leanestClientUsPerBlock = 0;

// libpulse's plain loop driven by the calling thread: nothing else runs.
class LeanClient {
public:
    LeanClient() : loop_(pa_mainloop_new()), context_(pa_context_new(pa_mainloop_get_api(loop_), "lean")) {}
    ~LeanClient() {
        if (stream_ != nullptr) {
            pa_stream_disconnect(stream_);
            pa_stream_unref(stream_);
        }
        pa_context_disconnect(context_);
        pa_context_unref(context_);
        pa_mainloop_free(loop_);
    }
    LeanClient(const LeanClient&) = delete;
    LeanClient& operator=(const LeanClient&) = delete;

    bool record(const std::string& source) {
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0 ||
            !iterateUntil([&] { return pa_context_get_state(context_) == PA_CONTEXT_READY; })) {
            return false;
        }
        const pa_sample_spec spec{PA_SAMPLE_U8, 8000, 1};
        stream_ = pa_stream_new(context_, "lean meter", &spec, nullptr);
        pa_buffer_attr attributes{};
        attributes.maxlength = static_cast<std::uint32_t>(-1);
        attributes.fragsize = kBlock;
        pa_stream_set_read_callback(
            stream_, [](pa_stream*, std::size_t, void* self) { static_cast<LeanClient*>(self)->take(); }, this);
        return pa_stream_connect_record(stream_, source.c_str(), &attributes, PA_STREAM_ADJUST_LATENCY) == 0 &&
               iterateUntil([&] { return pa_stream_get_state(stream_) == PA_STREAM_READY; });
    }
    // Runs the loop until `count` more blocks were measured.
    void blocks(int count) {
        const int until = blocks_ + count;
        iterateUntil([&] { return blocks_ >= until; });
    }
    int width() const { return width_; }

private:
    template <typename Done>
    bool iterateUntil(Done done) {
        while (!done()) {
            if (pa_mainloop_iterate(loop_, 1, nullptr) < 0 ||
                pa_context_get_state(context_) == PA_CONTEXT_FAILED) {
                return false;
            }
        }
        return true;
    }
    void take() {
        const void* data = nullptr;
        std::size_t length = 0;
        while (pa_stream_readable_size(stream_) > 0 && pa_stream_peek(stream_, &data, &length) == 0 && length > 0) {
            const auto* bytes = static_cast<const std::uint8_t*>(data);
            for (std::size_t at = 0; data != nullptr && at < length;) {
                const std::size_t part = std::min(length - at, kBlock - filled_);
                std::copy_n(bytes + at, part, block_.begin() + static_cast<std::ptrdiff_t>(filled_));
                at += part;
                filled_ += part;
                if (filled_ == kBlock) {
                    width_ = meterWidth(block_);
                    filled_ = 0;
                    ++blocks_;
                }
            }
            pa_stream_drop(stream_);
        }
    }

    pa_mainloop* loop_;
    pa_context* context_;
    pa_stream* stream_ = nullptr;
    std::vector<std::uint8_t> block_ = std::vector<std::uint8_t>(kBlock);
    std::size_t filled_ = 0;
    int blocks_ = 0;
    int width_ = 0;
};

void BM_LeanestLibpulseClient(benchmark::State& state) {
    SoundServer server;
    if (!server.start() || !server.pactl("set-default-source null.monitor")) {
        state.SkipWithError("no sound server");
        return;
    }
    LeanClient client;
    if (!client.record("null.monitor")) {
        state.SkipWithError("no recording");
        return;
    }
    // Past the server's first burst, as for the meter.
    client.blocks(10);
    const double before = cpuSeconds(RUSAGE_SELF);
    for (auto _ : state) {
        client.blocks(kBlocks);
    }
    leanestClientUsPerBlock = (cpuSeconds(RUSAGE_SELF) - before) * 1e6 / kBlocks;
    state.counters["cpu_us_per_block"] = leanestClientUsPerBlock;
    benchmark::DoNotOptimize(client.width());
}
BENCHMARK(BM_LeanestLibpulseClient)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BlockWokenByArrival(benchmark::State& state) {
    MeterOnServer meter;
    if (!meter.open(state)) {
        return;
    }
    std::mutex mutex;
    std::condition_variable arrived;
    bool told = false;
    meter.recording->setArrivalListener([&] {
        {
            std::lock_guard lock(mutex);
            told = true;
        }
        arrived.notify_one();
    });
    std::vector<std::uint8_t> block(kBlock);
    std::size_t filled = 0;
    int width = 0;
    int blocks = 0;
    int wakes = 0;
    const Measure measure;
    for (auto _ : state) {
        while (blocks < kBlocks) {
            {
                std::unique_lock lock(mutex);
                arrived.wait(lock, [&] { return told; });
                told = false;
            }
            ++wakes;
            blocks += takeBlocks(*meter.recording, block, filled, width);
        }
    }
    measure.report(state, blocks);
    state.counters["reader_wakeups_per_block"] = static_cast<double>(wakes) / blocks;
    if (leanestClientUsPerBlock > 0) {
        state.counters["times_leanest_client"] = state.counters["cpu_us_per_block"] / leanestClientUsPerBlock;
    }
    benchmark::DoNotOptimize(width);
    meter.recording->setArrivalListener(nullptr);
}
BENCHMARK(BM_BlockWokenByArrival)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BlockPolledEvery50ms(benchmark::State& state) {
    MeterOnServer meter;
    if (!meter.open(state)) {
        return;
    }
    std::vector<std::uint8_t> block(kBlock);
    std::size_t filled = 0;
    int width = 0;
    int blocks = 0;
    const Measure measure;
    for (auto _ : state) {
        auto tick = std::chrono::steady_clock::now();
        while (blocks < kBlocks) {
            tick += 50ms;
            std::this_thread::sleep_until(tick);  // the page's timer
            blocks += takeBlocks(*meter.recording, block, filled, width);
        }
    }
    measure.report(state, blocks);
    benchmark::DoNotOptimize(width);
}
BENCHMARK(BM_BlockPolledEvery50ms)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WakeUpOfThisMachine(benchmark::State& state) {
    constexpr int kWakes = 100;
    double byProcess = 0;
    double byTimer = 0;
    for (auto _ : state) {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        const pid_t writer = ::fork();
        if (writer == 0) {
            for (int i = 0; i < kWakes; ++i) {
                ::usleep(50000);
                (void)!::write(pipeEnds[1], "x", 1);
            }
            ::_exit(0);
        }
        double before = cpuSeconds(RUSAGE_THREAD);
        for (int i = 0; i < kWakes; ++i) {
            pollfd readable{pipeEnds[0], POLLIN, 0};
            ::poll(&readable, 1, -1);
            char byte = 0;
            (void)!::read(pipeEnds[0], &byte, 1);
        }
        byProcess = (cpuSeconds(RUSAGE_THREAD) - before) * 1e6 / kWakes;
        ::waitpid(writer, nullptr, 0);
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);

        before = cpuSeconds(RUSAGE_THREAD);
        auto tick = std::chrono::steady_clock::now();
        for (int i = 0; i < kWakes; ++i) {
            tick += 50ms;
            std::this_thread::sleep_until(tick);
        }
        byTimer = (cpuSeconds(RUSAGE_THREAD) - before) * 1e6 / kWakes;
    }
    state.counters["woken_by_another_process_us"] = byProcess;
    state.counters["woken_by_a_timer_us"] = byTimer;
}
BENCHMARK(BM_WakeUpOfThisMachine)->Iterations(1)->Unit(benchmark::kMillisecond);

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
        const long before = otherThreadsWakeUps();
        std::this_thread::sleep_for(std::chrono::seconds(2));
        wakeUps += otherThreadsWakeUps() - before;
        seconds += 2;
    }
    state.counters["wakeups_per_second"] = static_cast<double>(wakeUps) / seconds;
}
BENCHMARK(BM_IdleWakeUpsInTheTray)->Iterations(2)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
