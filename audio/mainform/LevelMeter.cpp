/*
 * Turns the default recording's 8-bit samples into a meter width. Open starts the recording, and
 * Poll fills the two buffers in turn. Each full buffer's mean distance from silence becomes a
 * stepped width. Close drops the recording and any part-filled buffer.
 */
#include "audio/mainform/LevelMeter.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The midpoint of unsigned 8-bit samples; each sample counts by its distance from it, so Mean runs
// 0..128.
constexpr int kSilence = 128;
constexpr int kStep = 4;
constexpr int kFirstStep = 10;
// A flood after a stall is not worth drawing buffer by buffer.
constexpr int kBuffersPerPoll = 8;

}  // namespace

bool LevelMeter::Open(audio::AudioSystem& system, std::function<void()> arrived) {
    Close();
    m_recording = system.openDefaultRecording(audio::RecordingFormat{8000, 8, 1});
    m_tellsArrivals = m_recording != nullptr && arrived && m_recording->setArrivalListener(std::move(arrived));
    return m_recording != nullptr;
}

void LevelMeter::Close() {
    m_recording.reset();
    m_tellsArrivals = false;
    m_current = 0;
    m_filled = 0;
}

std::optional<int> LevelMeter::Poll(int barWidth) {
    std::optional<int> width;
    for (int taken = 0; m_recording != nullptr && taken < kBuffersPerPoll; ++taken) {
        Buffer& buffer = m_buffers[m_current];
        // A short read keeps m_filled, so the next poll continues this same buffer where it
        // stopped.
        m_filled += m_recording->read(std::span(buffer).subspan(m_filled));
        if (m_filled < kBufferBytes) {
            break;
        }
        width = Width(Mean(buffer), barWidth);
        m_current = 1 - m_current;
        m_filled = 0;
    }
    if (m_recording != nullptr && m_recording->ended()) {
        Close();
    }
    return width;
}

int LevelMeter::Mean(std::span<const std::uint8_t, kBufferBytes> samples) {
    int sum = 0;
    for (std::uint8_t sample : samples) {
        sum += std::abs(sample - kSilence);
    }
    return sum / static_cast<int>(kBufferBytes);
}

int LevelMeter::Width(int mean, int barWidth) {
    // Worked example: mean 10 with barWidth 203 gives level 4060/128 = 31, and the width is
    // 4*30+10 = 130.
    const int level = barWidth * 2 * mean / kSilence;
    if (level <= 0 || barWidth < kFirstStep) {
        return 0;
    }
    // The last width reachable in whole steps: barWidth 203 gives 10 + 193/4*4 = 202.
    const int widest = kFirstStep + (barWidth - kFirstStep) / kStep * kStep;
    return std::min(kStep * (level - 1) + kFirstStep, widest);
}
