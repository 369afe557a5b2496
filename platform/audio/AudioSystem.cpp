/*
 * Picks the audio system: the installed one when set, otherwise, on each call, the default, which
 * is a system without sound when the environment variable reads none and the shared pulse system
 * otherwise.
 */
#include "platform/audio/AudioSystem.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

#include "platform/audio/pulse/PulseAudioSystem.h"

namespace audio {

namespace {

class NoAudio final : public AudioSystem {
public:
    std::vector<CaptureDevice> captureDevices() override { return {}; }
    std::optional<std::vector<std::shared_ptr<CaptureEndpoint>>> activeCaptureEndpoints() override {
        // An empty list, not nullopt: the walk succeeds and finds nothing.
        return std::vector<std::shared_ptr<CaptureEndpoint>>{};
    }
    std::unique_ptr<Recording> openDefaultRecording(const RecordingFormat&) override { return nullptr; }
    std::unique_ptr<Playback> openDefaultPlayback(const PcmFormat&) override { return nullptr; }
    bool setListenToDevice(std::uint16_t, std::uint16_t, bool) override { return false; }
    std::optional<bool> listenToDevice(std::uint16_t, std::uint16_t) override { return std::nullopt; }
};

// Atomic, so installing and looking up from different threads do not race on the pointer.
std::atomic<AudioSystem*> installed{nullptr};

AudioSystem& defaultSystem() {
    static NoAudio none;
    const char* choice = std::getenv("SONVAIR_AUDIO");
    if (choice && std::strcmp(choice, "none") == 0) {
        return none;
    }
    return pulse::sharedPulseAudioSystem();
}

}  // namespace

AudioSystem& system() {
    AudioSystem* current = installed.load();
    return current ? *current : defaultSystem();
}

void installSystem(AudioSystem* newSystem) {
    installed.store(newSystem);
}

}  // namespace audio
