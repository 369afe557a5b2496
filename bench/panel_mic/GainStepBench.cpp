// What one step of the microphone's gain slider asks the sound server: the
// gain set and read back, as the Mic page does on every mouse move of a drag,
// on a server of the benchmark's own with the emulated headset's microphone
// published on it (PulseAudio, or PipeWire with QUELDA_SOUND_SERVER=pipewire).
// round_trips_per_step counts the server's answers the panel waited for.
#include <benchmark/benchmark.h>

#include <memory>

#include "audio/mainform/Microphone.h"
#include "platform/audio/pulse/PulseAudioSystem.h"
#include "sim/headset/PublishedMicrophone.h"
#include "support/SoundServer.h"

namespace {

void GainStep(benchmark::State& state) {
    SoundServer server;
    if (!server.start()) {
        state.SkipWithError("no sound server");
        return;
    }
    audio::pulse::PulseAudioSystem system;
    auto headset = std::make_shared<sim::EmulatedHeadset>();
    sim::PublishedMicrophone published(system, headset, server.folder());
    if (!published.published()) {
        state.SkipWithError("the microphone was not published");
        return;
    }
    audio::installSystem(&system);
    const DeviceIdentity identity{headset->model().vendorId, headset->model().productId};
    const Microphone microphone(identity);
    if (!microphone.Gain()) {  // the first look-up of an activation, not part of a step
        state.SkipWithError("the headset's microphone was not found");
        audio::installSystem(nullptr);
        return;
    }
    int gain = 0;
    const std::uint64_t before = system.roundTrips();
    for (auto _ : state) {
        gain = (gain + 7) % 101;
        microphone.SetGain(gain);
        benchmark::DoNotOptimize(microphone.Gain());
    }
    state.counters["round_trips_per_step"] =
        static_cast<double>(system.roundTrips() - before) / static_cast<double>(state.iterations());
    audio::installSystem(nullptr);
}
BENCHMARK(GainStep)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
