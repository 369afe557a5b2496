#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/ui/detail/NativeSound.h"

namespace ui::detail {

// A PCM wave file played on the audio system's default output (the sound
// server on a desktop). The samples are read at load and handed over at
// play; stopping closes the stream, which silences it at once.
class SystemSound final : public NativeSound {
public:
    // Whether the audio system has a default output to play on now.
    static bool outputAvailable();

    bool load(const std::string& path) override;
    void play(std::chrono::milliseconds from) override;
    void stop() override;
    bool isPlaying() const override;

private:
    audio::PcmFormat format_;
    unsigned bytesPerSecond_ = 0;
    std::vector<std::uint8_t> samples_;
    std::unique_ptr<audio::Playback> playback_;
    std::chrono::steady_clock::time_point endsAt_;
};

}  // namespace ui::detail
