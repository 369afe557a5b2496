#pragma once

#include <optional>

namespace audio::pulse {

// A USB headset's hardware automatic gain: the ALSA control "Auto Gain
// Control" of its card ("hw:<card>"), which the sound server does not show.
// nullopt, or false when setting, where the card has no such switch.
std::optional<bool> readAutoGainControl(int alsaCard);
bool writeAutoGainControl(int alsaCard, bool on);

}  // namespace audio::pulse
