/*
 * Plays a PCM wave file on the audio system's default output. load takes the format from
 * readWaveInfo and reads the sample bytes into memory. play opens a new playback stream in that
 * format each time and writes the samples from a start offset. isPlaying combines the stream's own
 * state with a deadline computed from the bytes the stream took.
 */
#include "platform/ui/SystemSound.h"

#include <fstream>

#include "platform/ui/WaveFile.h"

namespace ui::detail {

bool SystemSound::outputAvailable() {
    // Probes with a small 8000 Hz, 16-bit, mono format; the stream is closed again as soon as the
    // test is done.
    return audio::system().openDefaultPlayback(audio::PcmFormat{8000, 16, 1}) != nullptr;
}

bool SystemSound::load(const std::string& path) {
    const auto info = readWaveInfo(path);
    // Only format tag 1, plain PCM, with 8 or 16 bits per sample is loaded.
    if (!info || info->formatTag != 1 || (info->bitsPerSample != 8 && info->bitsPerSample != 16)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(info->dataOffset));
    samples_.resize(info->dataBytes);
    in.read(reinterpret_cast<char*>(samples_.data()), static_cast<std::streamsize>(samples_.size()));
    // A file shorter than its header claims leaves only the bytes really read.
    samples_.resize(static_cast<std::size_t>(in.gcount()));
    format_ = {info->samplesPerSecond, info->bitsPerSample, info->channels};
    bytesPerSecond_ = info->bytesPerSecond;
    return true;
}

void SystemSound::play(std::chrono::milliseconds from) {
    playback_ = audio::system().openDefaultPlayback(format_);
    if (!playback_) {
        return;
    }
    const unsigned frameBytes = format_.channels * format_.bitsPerSample / 8;
    std::size_t offset = static_cast<std::size_t>(from.count()) * bytesPerSecond_ / 1000;
    // Rounded down to a whole frame, then clamped so a start past the end plays nothing: 1500 ms
    // at 176400 bytes per second is 264600, already a multiple of 4-byte stereo frames.
    offset = std::min(offset - offset % frameBytes, samples_.size());
    const std::size_t taken = playback_->write(std::span(samples_).subspan(offset));
    // The deadline counts only the bytes the stream accepted: 88200 of them at 176400 per second
    // end 500 ms from now.
    endsAt_ = std::chrono::steady_clock::now() + std::chrono::milliseconds(taken * 1000 / bytesPerSecond_);
}

void SystemSound::stop() {
    playback_.reset();
}

bool SystemSound::isPlaying() const {
    return playback_ && !playback_->ended() && std::chrono::steady_clock::now() < endsAt_;
}

}  // namespace ui::detail
