#pragma once

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/pulse/PulseConnection.h"

namespace audio::pulse {

// A playback stream on the default sink. Writes go to a queue of up to ten
// seconds of sound; the loop's thread hands the server what it asks for.
class PulsePlayback final : public Playback {
public:
    // nullptr when there is no server, no default sink, or the format is refused.
    static std::unique_ptr<PulsePlayback> open(std::shared_ptr<PulseConnection> connection, const PcmFormat& format);
    ~PulsePlayback() override;

    std::size_t write(std::span<const std::uint8_t> samples) override;
    bool ended() const override { return ended_; }
    std::size_t pending() const override;

    PulsePlayback(std::shared_ptr<PulseConnection> connection, std::size_t capacity);

private:
    bool connect(const pa_sample_spec& spec);
    void feed(std::size_t wanted);
    static void onWrite(pa_stream* stream, std::size_t size, void* self);
    static void onState(pa_stream* stream, void* self);

    std::shared_ptr<PulseConnection> connection_;
    pa_stream* stream_ = nullptr;  // touched with the loop locked
    std::size_t capacity_;
    mutable std::mutex mutex_;
    std::deque<std::uint8_t> queue_;
    std::atomic<bool> ended_{false};
};

}  // namespace audio::pulse
