#include "platform/audio/pulse/PulseRecording.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/audio/pulse/PulseLibrary.h"

namespace audio::pulse {

std::optional<pa_sample_spec> sampleSpecOf(const PcmFormat& format) {
    pa_sample_spec spec{};
    if (format.bitsPerSample == 8) {
        spec.format = PA_SAMPLE_U8;
    } else if (format.bitsPerSample == 16) {
        spec.format = PA_SAMPLE_S16LE;
    } else {
        return std::nullopt;
    }
    spec.rate = format.sampleRate;
    spec.channels = static_cast<std::uint8_t>(std::min(format.channels, 255u));
    return PA(pa_sample_spec_valid)(&spec) ? std::optional(spec) : std::nullopt;
}

std::unique_ptr<PulseRecording> PulseRecording::open(std::shared_ptr<PulseConnection> connection,
                                                     const RecordingFormat& format) {
    // The shared link first: it loads the library, and it knows at once of a
    // server that is gone or silent, where a new link would wait for its time.
    if (!connection->ensureConnected()) {
        return nullptr;
    }
    const auto spec = sampleSpecOf(format);
    if (!spec) {
        return nullptr;
    }
    const std::size_t bytesPerSecond = PA(pa_bytes_per_second)(&*spec);
    auto recording = std::make_unique<PulseRecording>(std::move(connection), 2 * bytesPerSecond);
    if (!recording->connect(*spec, PA(pa_frame_size)(&*spec) * (spec->rate / 20))) {
        return nullptr;
    }
    return recording;
}

PulseRecording::PulseRecording(std::shared_ptr<PulseConnection> connection, std::size_t capacity)
    : connection_(std::move(connection)), capacity_(capacity) {}

PulseRecording::~PulseRecording() {
    if (stream_) {
        PA(pa_stream_set_read_callback)(stream_, nullptr, nullptr);
        PA(pa_stream_set_state_callback)(stream_, nullptr, nullptr);
        PA(pa_stream_disconnect)(stream_);
        PA(pa_stream_unref)(stream_);
    }
    if (context_) {
        PA(pa_context_set_state_callback)(context_, nullptr, nullptr);
        PA(pa_context_disconnect)(context_);
        PA(pa_context_unref)(context_);
    }
    if (loop_) {
        PA(pa_mainloop_free)(loop_);
    }
}

bool PulseRecording::connect(const pa_sample_spec& spec, std::size_t blockBytes) {
    loop_ = PA(pa_mainloop_new)();
    return loop_ && connectContext() && connectStream(spec, blockBytes);
}

bool PulseRecording::connectContext() {
    pa_proplist* properties = PA(pa_proplist_new)();
    PA(pa_proplist_sets)(properties, PA_PROP_APPLICATION_NAME, "sonvair");
    context_ = PA(pa_context_new_with_proplist)(PA(pa_mainloop_get_api)(loop_), "sonvair level meter", properties);
    PA(pa_proplist_free)(properties);
    if (!context_) {
        return false;
    }
    PA(pa_context_set_state_callback)(context_, &PulseRecording::onContextState, this);
    if (PA(pa_context_connect)(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        return false;
    }
    return runUntil([this] { return PA(pa_context_get_state)(context_) == PA_CONTEXT_READY; });
}

bool PulseRecording::connectStream(const pa_sample_spec& spec, std::size_t blockBytes) {
    stream_ = PA(pa_stream_new)(context_, "level meter", &spec, nullptr);
    if (!stream_) {
        return false;
    }
    PA(pa_stream_set_read_callback)(stream_, &PulseRecording::onRead, this);
    PA(pa_stream_set_state_callback)(stream_, &PulseRecording::onStreamState, this);
    pa_buffer_attr attributes;
    attributes.maxlength = static_cast<std::uint32_t>(-1);
    attributes.tlength = static_cast<std::uint32_t>(-1);
    attributes.prebuf = static_cast<std::uint32_t>(-1);
    attributes.minreq = static_cast<std::uint32_t>(-1);
    attributes.fragsize = static_cast<std::uint32_t>(blockBytes);
    // nullptr: the default source, followed when the user picks another one.
    // The server is asked to fit the source's latency to the fragment: without
    // it a lone recorder on a source of dynamic latency (PulseAudio's ALSA
    // sources) gets its blocks in bursts of two seconds, and the meter jumps.
    if (PA(pa_stream_connect_record)(stream_, nullptr, &attributes, PA_STREAM_ADJUST_LATENCY) < 0) {
        return false;
    }
    return runUntil([this] { return PA(pa_stream_get_state)(stream_) == PA_STREAM_READY; });
}

template <typename Done>
bool PulseRecording::runUntil(Done&& done) {
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + PulseConnection::kAnswerLimit;
    while (!done()) {
        const auto left = duration_cast<microseconds>(deadline - steady_clock::now()).count();
        if (ended_) {
            return false;
        }
        if (left <= 0) {
            // The shared link's calls must not wait for this server again either.
            connection_->serverMissedItsTime();
            return false;
        }
        if (PA(pa_mainloop_prepare)(loop_, static_cast<int>(left)) < 0 || PA(pa_mainloop_poll)(loop_) < 0 ||
            PA(pa_mainloop_dispatch)(loop_) < 0) {
            return false;
        }
    }
    return true;
}

void PulseRecording::takeArrived() {
    // Each round hands out what one look at the link found; a few are enough
    // for a poll's worth, and a server that floods cannot hold the window.
    for (int round = 0; round < 8 && !ended_; ++round) {
        if (PA(pa_mainloop_iterate)(loop_, 0, nullptr) <= 0) {
            break;
        }
    }
}

void PulseRecording::take(const std::uint8_t* data, std::size_t size) {
    waiting_.insert(waiting_.end(), data, data + size);
    if (waiting_.size() > capacity_) {
        waiting_.erase(waiting_.begin(),
                       waiting_.begin() + static_cast<std::ptrdiff_t>(waiting_.size() - capacity_));
    }
}

std::size_t PulseRecording::read(std::span<std::uint8_t> samples) {
    if (waiting_.size() < samples.size()) {
        takeArrived();
    }
    const std::size_t count = std::min(samples.size(), waiting_.size());
    if (count == 0) {
        return 0;
    }
    std::memcpy(samples.data(), waiting_.data(), count);
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

bool PulseRecording::ended() {
    takeArrived();
    return ended_;
}

void PulseRecording::onRead(pa_stream* stream, std::size_t, void* self) {
    auto* recording = static_cast<PulseRecording*>(self);
    const void* data = nullptr;
    std::size_t size = 0;
    while (PA(pa_stream_readable_size)(stream) > 0 && PA(pa_stream_peek)(stream, &data, &size) == 0 &&
           size > 0) {
        // A hole (data == nullptr) is a gap in the capture: nothing to hand on.
        if (data) {
            recording->take(static_cast<const std::uint8_t*>(data), size);
        }
        PA(pa_stream_drop)(stream);
    }
}

void PulseRecording::onStreamState(pa_stream* stream, void* self) {
    const pa_stream_state_t state = PA(pa_stream_get_state)(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        static_cast<PulseRecording*>(self)->ended_ = true;
    }
}

void PulseRecording::onContextState(pa_context* context, void* self) {
    const pa_context_state_t state = PA(pa_context_get_state)(context);
    if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        static_cast<PulseRecording*>(self)->ended_ = true;
    }
}

}  // namespace audio::pulse
