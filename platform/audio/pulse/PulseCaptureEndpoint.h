#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audio/pulse/PulseConnection.h"

namespace audio::pulse {

// A source of the sound server as a capture endpoint. It holds the source's
// name and channel count only: every call asks the server afresh, so a source
// that has gone answers nullopt or false.
class PulseCaptureEndpoint final : public CaptureEndpoint {
public:
    PulseCaptureEndpoint(std::shared_ptr<PulseConnection> connection, std::string sourceName,
                         std::string description, std::uint8_t channels);

    const std::string& sourceName() const { return sourceName_; }

    std::string friendlyName() const override { return description_; }
    std::optional<VolumeSteps> volumeSteps() override;
    bool setMasterVolumeScalar(float level) override;
    std::optional<bool> mute() override;
    bool setMute(bool on) override;
    // The card's "Auto Gain Control" switch; nullopt on a source without an
    // ALSA card or on a card without that switch.
    std::optional<bool> automaticGain() override;
    bool setAutomaticGain(bool on) override;

private:
    std::shared_ptr<PulseConnection> connection_;
    std::string sourceName_;
    std::string description_;
    std::uint8_t channels_;
};

// The steps a source's volume is shown in: its own where it has a handful
// (a hardware control), else one per percent, so that a gain set in percent
// reads back as the same percent however the server rounds its volume.
VolumeSteps stepsOfVolume(pa_volume_t volume, std::uint32_t sourceSteps);

}  // namespace audio::pulse
