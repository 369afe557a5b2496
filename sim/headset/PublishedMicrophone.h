#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/audio/pulse/PulseAudioSystem.h"
#include "sim/headset/EmulatedHeadset.h"

namespace sim {

// The emulated headset's microphone on a real sound server: a pipe source
// that carries the headset's USB ids and name, fed at 8000 Hz, 8-bit mono,
// from the headset's level source, and made the default source as a freshly
// plugged headset would be. The panel's real audio backend then finds and
// records it as it would the real headset. Gone with the object.
class PublishedMicrophone {
public:
    // published() is false when the server refused the source.
    PublishedMicrophone(audio::pulse::PulseAudioSystem& server, std::shared_ptr<EmulatedHeadset> headset,
                        const std::string& fifoFolder);
    ~PublishedMicrophone();
    // With --simulate: where a sound server answers (and SONVAIR_AUDIO does
    // not say "sim" or "none"), the headset's microphone published on it and
    // the server's audio system installed for the program; nullptr otherwise,
    // and the simulated audio system stays.
    static std::unique_ptr<PublishedMicrophone> onReachableServer(std::shared_ptr<EmulatedHeadset> headset);
    PublishedMicrophone(const PublishedMicrophone&) = delete;
    PublishedMicrophone& operator=(const PublishedMicrophone&) = delete;

    bool published() const { return module_.has_value(); }
    const std::string& sourceName() const { return sourceName_; }

private:
    std::string moduleArgument() const;
    void removeLeftOvers();
    void becomeDefault();
    void feed(int fifo);

    audio::pulse::PulseAudioSystem& server_;
    std::shared_ptr<EmulatedHeadset> headset_;
    std::string sourceName_;
    std::string fifoPath_;
    std::optional<std::uint32_t> module_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread feeder_;
};

}  // namespace sim
