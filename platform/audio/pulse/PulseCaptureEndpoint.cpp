/*
 * Volume and mute are asked of the server by the source's name on each call; automatic gain goes
 * past the server to the ALSA card the source names. Volume is read as the average of the source's
 * channels and set as one value on as many channels as the endpoint was made with.
 */
#include "platform/audio/pulse/PulseCaptureEndpoint.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/pulse/AlsaAutoGain.h"
#include "platform/audio/pulse/PulseLibrary.h"
#include "platform/audio/pulse/PulseQueries.h"

namespace audio::pulse {

namespace {

constexpr std::uint32_t kPercentSteps = 101;

}  // namespace

VolumeSteps stepsOfVolume(pa_volume_t volume, std::uint32_t sourceSteps) {
    // A source's own count is kept only within 2..101, else 101 steps: half of PA_VOLUME_NORM with
    // 0 source steps gives fraction 0.5 and step lround(50) = 50 of 101.
    const std::uint32_t count =
        (sourceSteps >= 2 && sourceSteps <= kPercentSteps) ? sourceSteps : kPercentSteps;
    // A boosted volume above PA_VOLUME_NORM is capped, reading as the top step.
    const double fraction = std::min(1.0, static_cast<double>(volume) / PA_VOLUME_NORM);
    return {static_cast<unsigned>(std::lround(fraction * (count - 1))), count};
}

PulseCaptureEndpoint::PulseCaptureEndpoint(std::shared_ptr<PulseConnection> connection,
                                           std::string sourceName, std::string description,
                                           std::uint8_t channels)
    : connection_(std::move(connection)),
      sourceName_(std::move(sourceName)),
      description_(std::move(description)),
      channels_(channels) {}

std::optional<VolumeSteps> PulseCaptureEndpoint::volumeSteps() {
    auto source = querySource(*connection_, sourceName_);
    if (!source) {
        return std::nullopt;
    }
    return stepsOfVolume(PA(pa_cvolume_avg)(&source->volume), source->volumeSteps);
}

bool PulseCaptureEndpoint::setMasterVolumeScalar(float level) {
    // Written as a negation so that NaN is refused too.
    if (!(level >= 0.0f && level <= 1.0f)) {
        return false;
    }
    // Checked before pa_cvolume_set, which takes the count as given.
    if (channels_ == 0 || channels_ > PA_CHANNELS_MAX) {
        return false;
    }
    pa_cvolume volume;
    const auto value = static_cast<pa_volume_t>(std::lround(level * static_cast<float>(PA_VOLUME_NORM)));
    PA(pa_cvolume_set)(&volume, channels_, value);
    return setSourceVolume(*connection_, sourceName_, volume);
}

std::optional<bool> PulseCaptureEndpoint::mute() {
    auto source = querySource(*connection_, sourceName_);
    return source ? std::optional(source->mute) : std::nullopt;
}

bool PulseCaptureEndpoint::setMute(bool on) {
    return setSourceMute(*connection_, sourceName_, on);
}

std::optional<bool> PulseCaptureEndpoint::automaticGain() {
    auto source = findSource(*connection_, sourceName_);
    if (!source || !source->alsaCard) {
        return std::nullopt;
    }
    return readAutoGainControl(*source->alsaCard);
}

bool PulseCaptureEndpoint::setAutomaticGain(bool on) {
    auto source = findSource(*connection_, sourceName_);
    // No source or no ALSA card fails before the card is touched.
    return source && source->alsaCard && writeAutoGainControl(*source->alsaCard, on);
}

}  // namespace audio::pulse
