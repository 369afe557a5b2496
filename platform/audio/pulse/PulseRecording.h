#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/pulse/PulseConnection.h"

namespace audio::pulse {

// The sample format the server is asked for; nullopt for one it has no name for.
std::optional<pa_sample_spec> sampleSpecOf(const PcmFormat& format);

// A record stream from the default source. The server hands over blocks of
// 50 ms (400 bytes at 8000 Hz, 8-bit mono), often in halves. The stream has a
// link to the server of its own, without a thread: the blocks wait in the
// link until the window thread polls, which takes them in. A thread of its
// own would wake for every half block, which costs more than the meter.
// What is not polled within two seconds is dropped, oldest first.
class PulseRecording final : public Recording {
public:
    // nullptr when there is no server, no default source, or the format is refused.
    static std::unique_ptr<PulseRecording> open(std::shared_ptr<PulseConnection> connection,
                                                const RecordingFormat& format);
    ~PulseRecording() override;
    PulseRecording(const PulseRecording&) = delete;
    PulseRecording& operator=(const PulseRecording&) = delete;

    std::size_t read(std::span<std::uint8_t> samples) override;
    bool ended() override;

    PulseRecording(std::shared_ptr<PulseConnection> connection, std::size_t capacity);

private:
    bool connect(const pa_sample_spec& spec, std::size_t blockBytes);
    bool connectContext();
    bool connectStream(const pa_sample_spec& spec, std::size_t blockBytes);
    // Runs the link until done() holds, it fails, or the answer limit passes.
    template <typename Done>
    bool runUntil(Done&& done);
    // Takes in whatever the server sent, without waiting.
    void takeArrived();
    void take(const std::uint8_t* data, std::size_t size);
    static void onRead(pa_stream* stream, std::size_t size, void* self);
    static void onStreamState(pa_stream* stream, void* self);
    static void onContextState(pa_context* context, void* self);

    std::shared_ptr<PulseConnection> connection_;
    pa_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    std::size_t capacity_;
    std::vector<std::uint8_t> waiting_;
    bool ended_ = false;
};

}  // namespace audio::pulse
