/*
 * Captures the default source into a byte buffer for a reader on another thread. open connects,
 * builds the sample spec, sizes the buffer to two seconds and asks for 50 ms fragments. On the
 * loop's thread, onRead drains every readable fragment into waiting_ through take, which drops the
 * oldest bytes past capacity, then calls the arrival listener once. read copies bytes from the
 * front under mutex_. onState marks the end on failure or termination and also calls the listener,
 * so a reader waiting for data learns of it.
 */
#include "platform/audio/pulse/PulseRecording.h"

#include <algorithm>
#include <cstring>

#include "platform/audio/pulse/PulseLibrary.h"

namespace audio::pulse {

std::optional<pa_sample_spec> sampleSpecOf(const PcmFormat& format) {
    pa_sample_spec spec{};
    // Only 8-bit unsigned and 16-bit signed little-endian are named; 24 bits, for one, gives
    // nullopt.
    if (format.bitsPerSample == 8) {
        spec.format = PA_SAMPLE_U8;
    } else if (format.bitsPerSample == 16) {
        spec.format = PA_SAMPLE_S16LE;
    } else {
        return std::nullopt;
    }
    spec.rate = format.sampleRate;
    // The clamp keeps a large count from wrapping in the byte-wide field: 257 becomes 255, not 1,
    // and the validity check then judges it.
    spec.channels = static_cast<std::uint8_t>(std::min(format.channels, 255u));
    return PA(pa_sample_spec_valid)(&spec) ? std::optional(spec) : std::nullopt;
}

std::unique_ptr<PulseRecording> PulseRecording::open(std::shared_ptr<PulseConnection> connection,
                                                     const RecordingFormat& format) {
    // Connected first: the format is checked by the library, loaded then.
    if (!connection->ensureConnected()) {
        return nullptr;
    }
    const auto spec = sampleSpecOf(format);
    if (!spec) {
        return nullptr;
    }
    const std::size_t bytesPerSecond = PA(pa_bytes_per_second)(&*spec);
    auto recording = std::make_unique<PulseRecording>(std::move(connection), 2 * bytesPerSecond);
    // A twentieth of a second of frames: 48000 Hz 16-bit stereo gives 4 × 2400 = 9600 bytes,
    // beside a capacity of 384000.
    if (!recording->connect(*spec, PA(pa_frame_size)(&*spec) * (spec->rate / 20))) {
        return nullptr;
    }
    return recording;
}

PulseRecording::PulseRecording(std::shared_ptr<PulseConnection> connection, std::size_t capacity)
    : connection_(std::move(connection)), capacity_(capacity) {}

PulseRecording::~PulseRecording() {
    PulseConnection::Lock lock(*connection_);
    if (stream_) {
        PA(pa_stream_set_read_callback)(stream_, nullptr, nullptr);
        PA(pa_stream_set_state_callback)(stream_, nullptr, nullptr);
        PA(pa_stream_disconnect)(stream_);
        PA(pa_stream_unref)(stream_);
    }
}

bool PulseRecording::connect(const pa_sample_spec& spec, std::size_t blockBytes) {
    PulseConnection::Lock lock(*connection_);
    stream_ = PA(pa_stream_new)(connection_->context(), "level meter", &spec, nullptr);
    if (!stream_) {
        return false;
    }
    PA(pa_stream_set_read_callback)(stream_, &PulseRecording::onRead, this);
    PA(pa_stream_set_state_callback)(stream_, &PulseRecording::onState, this);
    pa_buffer_attr attributes;
    // All-ones leaves each of these to the server; only the fragment size is asked for.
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
    return connection_->awaitReady(stream_);
}

void PulseRecording::take(const std::uint8_t* data, std::size_t size) {
    std::lock_guard lock(mutex_);
    waiting_.insert(waiting_.end(), data, data + size);
    // With capacity 16000 and 15800 waiting, a 400-byte block makes 16200, and the first 200 bytes
    // are erased.
    if (waiting_.size() > capacity_) {
        waiting_.erase(waiting_.begin(),
                       waiting_.begin() + static_cast<std::ptrdiff_t>(waiting_.size() - capacity_));
    }
}

std::size_t PulseRecording::read(std::span<std::uint8_t> samples) {
    std::lock_guard lock(mutex_);
    const std::size_t count = std::min(samples.size(), waiting_.size());
    if (count == 0) {
        return 0;
    }
    std::memcpy(samples.data(), waiting_.data(), count);
    waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<std::ptrdiff_t>(count));
    return count;
}

// Swapped with the loop locked, so it never changes while onRead or onState is calling it.
bool PulseRecording::setArrivalListener(std::function<void()> listener) {
    PulseConnection::Lock lock(*connection_);
    arrivalListener_ = std::move(listener);
    return true;
}

// On the loop's thread, the loop locked.
void PulseRecording::tellArrival() {
    if (arrivalListener_) {
        arrivalListener_();
    }
}

void PulseRecording::onRead(pa_stream* stream, std::size_t, void* self) {
    auto* recording = static_cast<PulseRecording*>(self);
    const void* data = nullptr;
    std::size_t size = 0;
    // Every readable fragment is taken in one callback, and each peek must be dropped before the
    // next, holes included.
    while (PA(pa_stream_readable_size)(stream) > 0 && PA(pa_stream_peek)(stream, &data, &size) == 0 &&
           size > 0) {
        // A hole (data == nullptr) is a gap in the capture: nothing to hand on.
        if (data) {
            recording->take(static_cast<const std::uint8_t*>(data), size);
        }
        PA(pa_stream_drop)(stream);
    }
    // The listener runs once per callback, however many fragments came.
    recording->tellArrival();
}

void PulseRecording::onState(pa_stream* stream, void* self) {
    auto* recording = static_cast<PulseRecording*>(self);
    const pa_stream_state_t state = PA(pa_stream_get_state)(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        recording->ended_ = true;
        recording->tellArrival();
    }
    recording->connection_->signal();
}

}  // namespace audio::pulse
