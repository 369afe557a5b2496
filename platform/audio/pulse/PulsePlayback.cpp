/*
 * Plays PCM bytes through a server playback stream. open connects the shared connection, turns the
 * format into a sample spec, sizes the queue to ten seconds of sound, then creates the stream and
 * waits until it is ready or fails. write queues bytes under mutex_ and, with the loop locked,
 * hands over what the server can take at once. Later requests arrive through onWrite on the loop's
 * thread, which drains the queue via feed. onState flags ended_ on failure or termination and
 * signals the connection so its waiters wake.
 */
#include "platform/audio/pulse/PulsePlayback.h"

#include <algorithm>
#include <vector>

#include "platform/audio/pulse/PulseLibrary.h"
#include "platform/audio/pulse/PulseRecording.h"

namespace audio::pulse {

std::unique_ptr<PulsePlayback> PulsePlayback::open(std::shared_ptr<PulseConnection> connection,
                                                   const PcmFormat& format) {
    // Connected first: the format is checked by the library, loaded then.
    if (!connection->ensureConnected()) {
        return nullptr;
    }
    const auto spec = sampleSpecOf(format);
    if (!spec) {
        return nullptr;
    }
    // Ten seconds of bytes: 8000 Hz 8-bit mono gives 80000, and 44100 Hz 16-bit stereo gives
    // 1764000.
    auto playback =
        std::make_unique<PulsePlayback>(std::move(connection), 10 * PA(pa_bytes_per_second)(&*spec));
    if (!playback->connect(*spec)) {
        return nullptr;
    }
    return playback;
}

PulsePlayback::PulsePlayback(std::shared_ptr<PulseConnection> connection, std::size_t capacity)
    : connection_(std::move(connection)), capacity_(capacity) {}

PulsePlayback::~PulsePlayback() {
    PulseConnection::Lock lock(*connection_);
    if (stream_) {
        // The callbacks are cleared before the stream is let go, so none can reach this object
        // after it is destroyed.
        PA(pa_stream_set_write_callback)(stream_, nullptr, nullptr);
        PA(pa_stream_set_state_callback)(stream_, nullptr, nullptr);
        PA(pa_stream_disconnect)(stream_);
        PA(pa_stream_unref)(stream_);
    }
}

bool PulsePlayback::connect(const pa_sample_spec& spec) {
    PulseConnection::Lock lock(*connection_);
    stream_ = PA(pa_stream_new)(connection_->context(), "test sound", &spec, nullptr);
    if (!stream_) {
        return false;
    }
    PA(pa_stream_set_write_callback)(stream_, &PulsePlayback::onWrite, this);
    PA(pa_stream_set_state_callback)(stream_, &PulsePlayback::onState, this);
    if (PA(pa_stream_connect_playback)(stream_, nullptr, nullptr, PA_STREAM_NOFLAGS, nullptr, nullptr) < 0) {
        return false;
    }
    return connection_->awaitReady(stream_);
}

std::size_t PulsePlayback::write(std::span<const std::uint8_t> samples) {
    std::size_t taken = 0;
    {
        std::lock_guard lock(mutex_);
        // The free room never underflows, even if the queue exceeds capacity. With capacity 80000
        // and 79000 queued, 5000 offered bytes yield 1000 taken, and the caller keeps the rest.
        taken = std::min(samples.size(), capacity_ - std::min(capacity_, queue_.size()));
        queue_.insert(queue_.end(), samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(taken));
    }
    PulseConnection::Lock lock(*connection_);
    if (stream_ && PA(pa_stream_get_state)(stream_) == PA_STREAM_READY) {
        feed(PA(pa_stream_writable_size)(stream_));
    }
    return taken;
}

std::size_t PulsePlayback::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

// Loop locked: hands the server up to what it asked for.
void PulsePlayback::feed(std::size_t wanted) {
    // Bytes are moved out under mutex_ and written without it. With no free callback the library
    // copies them, so chunk may go out of scope afterwards.
    std::vector<std::uint8_t> chunk;
    {
        std::lock_guard lock(mutex_);
        const std::size_t count = std::min(wanted, queue_.size());
        chunk.assign(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
        queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(count));
    }
    if (!chunk.empty()) {
        PA(pa_stream_write)(stream_, chunk.data(), chunk.size(), nullptr, 0, PA_SEEK_RELATIVE);
    }
}

void PulsePlayback::onWrite(pa_stream*, std::size_t size, void* self) {
    static_cast<PulsePlayback*>(self)->feed(size);
}

void PulsePlayback::onState(pa_stream* stream, void* self) {
    auto* playback = static_cast<PulsePlayback*>(self);
    const pa_stream_state_t state = PA(pa_stream_get_state)(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) {
        playback->ended_ = true;
    }
    playback->connection_->signal();
}

}  // namespace audio::pulse
