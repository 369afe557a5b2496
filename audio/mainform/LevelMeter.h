#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "platform/audio/AudioSystem.h"

// The microphone level meter: 8000 Hz, 8-bit mono from the default recording
// device, taken in 400-byte buffers (50 ms each), two of them in turn. The
// window thread polls it when the recording says samples arrived, or on a
// timer when the recording cannot say; a buffer is only taken when it has
// filled, and nothing here waits.
class LevelMeter {
public:
    static constexpr std::size_t kBufferBytes = 400;
    using Buffer = std::array<std::uint8_t, kBufferBytes>;

    // False when there is no default recording device. `arrived` is told on
    // the audio system's thread when samples arrive or the recording ends.
    bool Open(audio::AudioSystem& system, std::function<void()> arrived = {});
    void Close();
    bool IsOpen() const { return m_recording != nullptr; }
    // The recording tells of its samples: no timer needs to poll it.
    bool TellsArrivals() const { return m_tellsArrivals; }

    // The bar's width after the buffers that filled since the last poll
    // (nullopt when none did); `barWidth` is the whole bar's. A recording
    // that ended closes the meter.
    std::optional<int> Poll(int barWidth);

    // The mean distance of the samples from silence (128), 0..128.
    static int Mean(std::span<const std::uint8_t, kBufferBytes> samples);
    // The bar's width for that mean: 4 pixels a step from 10, 0 for silence,
    // never past the bar.
    static int Width(int mean, int barWidth);

private:
    std::unique_ptr<audio::Recording> m_recording;
    std::array<Buffer, 2> m_buffers{};
    std::size_t m_current = 0;  // the buffer being filled
    std::size_t m_filled = 0;   // bytes of it so far
    bool m_tellsArrivals = false;
};
