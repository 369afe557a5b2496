#include "audio/mainform/MicLoopback.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "platform/core/DebugOutput.h"

namespace {

const audio::PcmFormat kFormat{8000, 16, 1};
constexpr core::Duration kPlayEvery = std::chrono::seconds(1);
// What a late timer may still take: a quarter second.
constexpr std::size_t kSlackBytes = MicLoopback::kBytesPerSecond / 4;

}  // namespace

bool MicLoopback::Start(audio::AudioSystem& system) {
    Stop();
    m_recording = system.openDefaultRecording(kFormat);
    m_playback = m_recording != nullptr ? system.openDefaultPlayback(kFormat) : nullptr;
    if (m_playback == nullptr) {
        m_recording.reset();
        return false;
    }
    m_buffer.assign(kBufferBytes, 0);
    m_unplayed.clear();
    m_total = 0;
    m_played = 0;
    m_allowance = 0;
    m_lastPoll = m_lastPlay = core::systemClock().now();
    return true;
}

void MicLoopback::Poll() {
    if (!Running()) {
        return;
    }
    const core::Duration now = core::systemClock().now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - m_lastPoll).count();
    m_lastPoll = now;
    m_allowance += static_cast<std::size_t>(elapsed) * kBytesPerSecond / 1000;
    Take();
    m_allowance = std::min(m_allowance, kSlackBytes);
    if (now - m_lastPlay >= kPlayEvery) {
        m_lastPlay = now;
        Play();
    }
    if (m_recording->ended() || m_playback->ended()) {
        Stop();  // the device or the sound server went away
    }
}

// No more than the time since the start allows (a late timer's share kept
// for a while), so a source that always has more, such as a simulated one,
// is taken at the pace of the clock.
void MicLoopback::Take() {
    while (m_allowance > 0) {
        const std::size_t at = static_cast<std::size_t>(m_total % kBufferBytes);
        const std::size_t room = std::min(m_allowance, kBufferBytes - at);
        const std::size_t got = m_recording->read(std::span(m_buffer).subspan(at, room));
        if (got == 0) {
            break;
        }
        m_unplayed.insert(m_unplayed.end(), m_buffer.begin() + static_cast<std::ptrdiff_t>(at),
                          m_buffer.begin() + static_cast<std::ptrdiff_t>(at + got));
        m_total += got;
        m_allowance -= got;
    }
}

// Whatever the output does not take now waits for the next second; an output
// that takes nothing keeps at most a few seconds waiting.
void MicLoopback::Play() {
    const std::size_t taken = m_playback->write(m_unplayed);
    m_played += taken;
    m_unplayed.erase(m_unplayed.begin(), m_unplayed.begin() + static_cast<std::ptrdiff_t>(taken));
    const std::size_t keep = 4 * kBytesPerSecond;
    if (m_unplayed.size() > keep) {
        m_unplayed.erase(m_unplayed.begin(), m_unplayed.end() - static_cast<std::ptrdiff_t>(keep));
    }
}

void MicLoopback::Stop() {
    if (!Running()) {
        return;
    }
    m_recording.reset();
    WriteRecordFile();
    m_playback.reset();
    std::remove(m_strRecordFile.c_str());
    m_buffer.clear();
    m_buffer.shrink_to_fit();
    m_unplayed.clear();
}

// The recording in the order it came, its last 1 MiB when it ran longer.
void MicLoopback::WriteRecordFile() const {
    std::ofstream file(m_strRecordFile, std::ios::binary | std::ios::trunc);
    if (!file) {
        core::debugOutput("***** " + m_strRecordFile + " cannot be written *****");
        return;
    }
    const auto* bytes = reinterpret_cast<const char*>(m_buffer.data());
    if (m_total <= kBufferBytes) {
        file.write(bytes, static_cast<std::streamsize>(m_total));
        return;
    }
    const std::size_t end = static_cast<std::size_t>(m_total % kBufferBytes);
    file.write(bytes + end, static_cast<std::streamsize>(kBufferBytes - end));
    file.write(bytes, static_cast<std::streamsize>(end));
}
