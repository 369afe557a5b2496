#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"

// Monitoring in software: the default input (8000 Hz, 16-bit mono) recorded
// into a 1 MiB buffer and, once a second, what came in during that second
// played on the default output. The window thread polls it on a timer, so it
// never waits for the sound and the panel stays usable while it runs.
// Stopping writes the recording to the given file, closes the output and
// deletes the file again.
class MicLoopback {
public:
    static constexpr std::size_t kBufferBytes = 1048576;
    static constexpr unsigned kBytesPerSecond = 8000 * 2;

    explicit MicLoopback(std::string recordFile) : m_strRecordFile(std::move(recordFile)) {}

    // False (and nothing open) without a default input or output.
    bool Start(audio::AudioSystem& system);
    void Poll();
    void Stop();
    bool Running() const { return m_recording != nullptr; }

    // Bytes recorded since the start (the buffer keeps the last 1 MiB of them).
    std::uint64_t RecordedBytes() const { return m_total; }
    std::uint64_t PlayedBytes() const { return m_played; }

private:
    void Take();
    void Play();
    void WriteRecordFile() const;

    std::string m_strRecordFile;
    std::unique_ptr<audio::Recording> m_recording;
    std::unique_ptr<audio::Playback> m_playback;
    std::vector<std::uint8_t> m_buffer;
    std::vector<std::uint8_t> m_unplayed;
    std::uint64_t m_total = 0;
    std::uint64_t m_played = 0;
    std::size_t m_allowance = 0;  // bytes the clock allows to be taken
    core::Duration m_lastPoll{};
    core::Duration m_lastPlay{};
};
