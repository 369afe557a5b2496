#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/pulse/PulseConnection.h"
#include "platform/audio/pulse/PulseQueries.h"

namespace audio::pulse {

// The audio system on a PulseAudio server, or on PipeWire's PulseAudio
// server: capture devices are the server's sources (monitors of outputs
// left out), a headset's ids are read from its card, "listen to this
// device" is a loopback module pinned to its source and marked as ours, and recording and playback
// are streams on the default source and sink.
//
// With no server every call fails at once and lists nothing, as a machine
// without sound; the next call after a server has come connects to it.
class PulseAudioSystem final : public AudioSystem {
public:
    PulseAudioSystem();

    // Whether a server answers now (connecting when not yet connected).
    bool reachable();

    std::vector<CaptureDevice> captureDevices() override;
    std::optional<std::vector<std::shared_ptr<CaptureEndpoint>>> activeCaptureEndpoints() override;
    std::unique_ptr<Recording> openDefaultRecording(const RecordingFormat& format) override;
    std::unique_ptr<Playback> openDefaultPlayback(const PcmFormat& format) override;
    bool setListenToDevice(std::uint16_t vendorId, std::uint16_t productId, bool on) override;
    std::optional<bool> listenToDevice(std::uint16_t vendorId, std::uint16_t productId) override;
    void setCaptureDevicesListener(std::function<void()> listener) override;
    void removeStrayListening() override;
    bool silent() override { return connection_->silent(); }
    std::uint64_t roundTrips() const { return connection_->roundTrips(); }

    // Modules and the default source, for whoever publishes a source of its own.
    std::optional<std::vector<ModuleRecord>> modules();
    std::optional<std::uint32_t> loadModule(const std::string& name, const std::string& argument);
    bool unloadModule(std::uint32_t index);
    bool setDefaultSource(const std::string& sourceName);
    bool sourcePresent(const std::string& sourceName);
    std::optional<std::string> defaultSource();

private:
    std::optional<SourceRecord> sourceWithIds(std::uint16_t vendorId, std::uint16_t productId);
    std::optional<std::vector<std::uint32_t>> loopbacks(
        const std::function<bool(const std::string& argument)>& wanted);
    bool unloadAll(const std::vector<std::uint32_t>& modules);

    std::shared_ptr<PulseConnection> connection_ = std::make_shared<PulseConnection>();
};

// "\\?\USB#VID_0C76&PID_161F#<source>" for a source with USB ids, so that a
// lookup by the ids' prefix finds it; "\\?\SWD#PULSE#<source>" otherwise.
std::string interfacePathOf(const SourceRecord& source);

}  // namespace audio::pulse

namespace audio::pulse {

// The process's one system on the sound server, made on first use.
PulseAudioSystem& sharedPulseAudioSystem();

}  // namespace audio::pulse
