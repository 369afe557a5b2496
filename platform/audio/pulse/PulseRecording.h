#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/pulse/PulseConnection.h"

namespace audio::pulse {

// The sample format the server is asked for; nullopt for one it has no name for.
std::optional<pa_sample_spec> sampleSpecOf(const PcmFormat& format);

// A record stream from the default source. The server hands over blocks of
// 50 ms (400 bytes at 8000 Hz, 8-bit mono) on the loop's thread; they wait
// here until the window thread reads them, and the arrival listener says
// when there is something to read. What is not read within two seconds is
// dropped, oldest first.
class PulseRecording final : public Recording {
public:
    // nullptr when there is no server, no default source, or the format is refused.
    static std::unique_ptr<PulseRecording> open(std::shared_ptr<PulseConnection> connection,
                                                const RecordingFormat& format);
    ~PulseRecording() override;

    std::size_t read(std::span<std::uint8_t> samples) override;
    bool ended() const override { return ended_; }
    bool setArrivalListener(std::function<void()> listener) override;

    PulseRecording(std::shared_ptr<PulseConnection> connection, std::size_t capacity);

private:
    bool connect(const pa_sample_spec& spec, std::size_t blockBytes);
    void take(const std::uint8_t* data, std::size_t size);
    void tellArrival();
    static void onRead(pa_stream* stream, std::size_t size, void* self);
    static void onState(pa_stream* stream, void* self);

    std::shared_ptr<PulseConnection> connection_;
    pa_stream* stream_ = nullptr;  // touched with the loop locked
    std::size_t capacity_;
    std::mutex mutex_;
    std::vector<std::uint8_t> waiting_;
    std::atomic<bool> ended_{false};
    std::function<void()> arrivalListener_;  // touched with the loop locked
};

}  // namespace audio::pulse
