/*
 * Simulates an audio system: a mutex-guarded list of device and endpoint pairs, kept in the order
 * they were added, feeds device listing, the endpoint walk and the per-device "listen" flag.
 * Recordings and playbacks are separate objects. They share only counters and endpoints with the
 * system, so they stay usable if it goes away first. A recording reads the last-added endpoint's
 * level source, paced by time elapsed on the installed clock. Adding an endpoint marks it present
 * and removing marks it absent, so an endpoint still held elsewhere starts refusing control calls.
 */
#include "platform/audio/sim/SimAudioSystem.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "platform/core/Clock.h"

namespace audio {

namespace {

// 8-bit samples as the endpoint's level source gives them; 16-bit ones are
// the same sound, signed little-endian, whole samples only. Samples arrive
// at the format's rate on the programs' clock, as a real device delivers
// them: a read takes what has come since the last one, and no more.
class SimRecording final : public Recording {
public:
    // The open-recordings counter is shared by pointer, so it stays valid even if the recording
    // outlives the audio system. The clock reading taken here is the zero point for arrived().
    // Only 16 gives wide samples; openDefaultRecording lets through nothing but 8 and 16.
    SimRecording(std::shared_ptr<SimCaptureEndpoint> endpoint, const RecordingFormat& format,
                 std::shared_ptr<std::atomic<int>> open)
        : endpoint_(std::move(endpoint)),
          wide_(format.bitsPerSample == 16),
          rate_(format.sampleRate),
          opened_(core::systemClock().now()),
          open_(std::move(open)) {
        ++*open_;
    }
    ~SimRecording() override { --*open_; }
    SimRecording(const SimRecording&) = delete;
    SimRecording& operator=(const SimRecording&) = delete;

    // Copies as many whole samples as both fit in the buffer and have arrived but not yet been
    // read, and position_ carries the stream on to the next read. Example: at 8000 Hz, 10 ms after
    // opening with nothing read, 80 samples have arrived. A 100-byte buffer at 16 bits holds 50,
    // so 50 are copied and 100 is returned, and an immediate second read gets the other 30.
    std::size_t read(std::span<std::uint8_t> samples) override {
        const std::size_t width = wide_ ? 2 : 1;
        const std::size_t count = std::min<std::uint64_t>(samples.size() / width, arrived() - position_);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint8_t sample = endpoint_->sample(position_++);
            if (!wide_) {
                samples[i] = sample;
                continue;
            }
            // Centres the unsigned sample on zero and scales it up. 128 becomes 0, 255 becomes
            // 127*256 = 32512, and 0 becomes -32768, which is 0x8000 as a uint16; the low byte is
            // written first.
            const auto value = static_cast<std::uint16_t>((sample - 128) * 256);
            samples[2 * i] = static_cast<std::uint8_t>(value & 0xFF);
            samples[2 * i + 1] = static_cast<std::uint8_t>(value >> 8);
        }
        return count * width;
    }

private:
    // Elapsed microseconds times the rate over a million, rounded down: 1.5 ms at 8000 Hz gives
    // 1500*8000/1000000 = 12 samples.
    std::uint64_t arrived() const {
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::microseconds>(core::systemClock().now() - opened_);
        return static_cast<std::uint64_t>(elapsed.count()) * rate_ / 1000000;
    }

    std::shared_ptr<SimCaptureEndpoint> endpoint_;
    bool wide_ = false;
    std::uint64_t rate_ = 8000;
    core::Duration opened_;
    std::shared_ptr<std::atomic<int>> open_;
    std::uint64_t position_ = 0;
};

// Takes every write whole and only adds its size to the shared total that playedBytes() reports.
class SimPlayback final : public Playback {
public:
    explicit SimPlayback(std::shared_ptr<std::atomic<std::uint64_t>> played) : played_(std::move(played)) {}
    std::size_t write(std::span<const std::uint8_t> samples) override {
        *played_ += samples.size();
        return samples.size();
    }

private:
    std::shared_ptr<std::atomic<std::uint64_t>> played_;
};

// "VID_0C76&PID_161F" somewhere in the device's path, in any case.
bool pathHasIds(const std::string& path, std::uint16_t vendorId, std::uint16_t productId) {
    // The text is 17 characters plus the terminator, well within 32. %04X writes upper-case hex,
    // so upper-casing the path makes the match case-insensitive.
    char ids[32];
    std::snprintf(ids, sizeof ids, "VID_%04X&PID_%04X", vendorId, productId);
    std::string upper = path;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
    return upper.find(ids) != std::string::npos;
}

}  // namespace

// The present flag is atomic, so it is set before taking the lock. The new entry goes last, which
// makes its endpoint the default recording source.
void SimAudioSystem::add(const CaptureDevice& device, std::shared_ptr<SimCaptureEndpoint> endpoint) {
    endpoint->setPresent(true);
    std::lock_guard lock(mutex_);
    entries_.push_back({device, std::move(endpoint)});
}

// Matches by address. A recording already open holds its own pointer to the endpoint, so it keeps
// reading samples, while control calls on the endpoint now fail.
void SimAudioSystem::remove(const SimCaptureEndpoint& endpoint) {
    std::lock_guard lock(mutex_);
    for (auto& entry : entries_) {
        if (entry.endpoint.get() == &endpoint) {
            entry.endpoint->setPresent(false);
        }
    }
    std::erase_if(entries_, [&](const Entry& entry) { return entry.endpoint.get() == &endpoint; });
}

// Affects only activeCaptureEndpoints; captureDevices still lists every device.
void SimAudioSystem::failEndpointWalk(bool fail) {
    std::lock_guard lock(mutex_);
    failWalk_ = fail;
}

std::vector<CaptureDevice> SimAudioSystem::captureDevices() {
    std::lock_guard lock(mutex_);
    std::vector<CaptureDevice> devices;
    for (const Entry& entry : entries_) {
        devices.push_back(entry.device);
    }
    return devices;
}

// Returns nullopt while the failure is set and an empty list when nothing was added, so callers
// can tell a failed walk from no endpoints.
std::optional<std::vector<std::shared_ptr<CaptureEndpoint>>> SimAudioSystem::activeCaptureEndpoints() {
    std::lock_guard lock(mutex_);
    if (failWalk_) {
        return std::nullopt;
    }
    std::vector<std::shared_ptr<CaptureEndpoint>> endpoints;
    for (const Entry& entry : entries_) {
        endpoints.push_back(entry.endpoint);
    }
    return endpoints;
}

// Returns nullptr when no endpoint has been added or the format is not mono at 8 or 16 bits.
std::unique_ptr<Recording> SimAudioSystem::openDefaultRecording(const RecordingFormat& format) {
    std::lock_guard lock(mutex_);
    if (entries_.empty() || (format.bitsPerSample != 8 && format.bitsPerSample != 16) ||
        format.channels != 1) {
        return nullptr;
    }
    return std::make_unique<SimRecording>(entries_.back().endpoint, format, openRecordings_);
}

}  // namespace audio

namespace audio {

// Needs no lock, because it touches only the counter set at construction. It checks neither
// channels nor devices.
std::unique_ptr<Playback> SimAudioSystem::openDefaultPlayback(const PcmFormat& format) {
    if (format.bitsPerSample != 8 && format.bitsPerSample != 16) {
        return nullptr;
    }
    return std::make_unique<SimPlayback>(playedBytes_);
}

// The caller must hold mutex_. The first entry in add order whose interface path contains both ids
// wins.
SimAudioSystem::Entry* SimAudioSystem::findByIds(std::uint16_t vendorId, std::uint16_t productId) {
    for (Entry& entry : entries_) {
        if (pathHasIds(entry.device.interfacePath, vendorId, productId)) {
            return &entry;
        }
    }
    return nullptr;
}

// Sets the flag whether or not the endpoint is present; returns false only when no device path
// matches.
bool SimAudioSystem::setListenToDevice(std::uint16_t vendorId, std::uint16_t productId, bool on) {
    std::lock_guard lock(mutex_);
    Entry* entry = findByIds(vendorId, productId);
    if (!entry) {
        return false;
    }
    entry->endpoint->change([on](CaptureState& state) { state.listening = on; });
    return true;
}

std::optional<bool> SimAudioSystem::listenToDevice(std::uint16_t vendorId, std::uint16_t productId) {
    std::lock_guard lock(mutex_);
    Entry* entry = findByIds(vendorId, productId);
    if (!entry) {
        return std::nullopt;
    }
    return entry->endpoint->state().listening;
}

}  // namespace audio
