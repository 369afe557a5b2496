#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/sim/SimCaptureEndpoint.h"

namespace audio {

// Capture devices and endpoints that emulated devices bring with them, listed
// in the order they were added. The default recording device is the endpoint
// added last, as a freshly plugged headset becomes the default microphone.
// Recordings deliver the endpoint's level source at their sample rate on the
// programs' clock (the virtual one in headless runs).
class SimAudioSystem final : public AudioSystem {
public:
    void add(const CaptureDevice& device, std::shared_ptr<SimCaptureEndpoint> endpoint);
    void remove(const SimCaptureEndpoint& endpoint);
    // While set, the endpoint walk fails.
    void failEndpointWalk(bool fail);

    std::vector<CaptureDevice> captureDevices() override;
    std::optional<std::vector<std::shared_ptr<CaptureEndpoint>>> activeCaptureEndpoints() override;
    std::unique_ptr<Recording> openDefaultRecording(const RecordingFormat& format) override;
    std::unique_ptr<Playback> openDefaultPlayback(const PcmFormat& format) override;
    bool setListenToDevice(std::uint16_t vendorId, std::uint16_t productId, bool on) override;
    std::optional<bool> listenToDevice(std::uint16_t vendorId, std::uint16_t productId) override;

    // Bytes written to every playback opened so far.
    std::uint64_t playedBytes() const { return *playedBytes_; }
    // Recordings opened and not yet closed.
    int openRecordings() const { return *openRecordings_; }

private:
    struct Entry;
    Entry* findByIds(std::uint16_t vendorId, std::uint16_t productId);

    struct Entry {
        CaptureDevice device;
        std::shared_ptr<SimCaptureEndpoint> endpoint;
    };
    std::mutex mutex_;
    std::vector<Entry> entries_;
    bool failWalk_ = false;
    std::shared_ptr<std::atomic<std::uint64_t>> playedBytes_ = std::make_shared<std::atomic<std::uint64_t>>(0);
    std::shared_ptr<std::atomic<int>> openRecordings_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace audio
