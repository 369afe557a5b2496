#pragma once

#include <optional>

namespace audio::pulse {

// A USB headset's hardware automatic gain: the ALSA control "Auto Gain
// Control" of its card ("hw:<card>"), which the sound server does not show.
// nullopt, or false when setting, where the card has no such switch.
std::optional<bool> readAutoGainControl(int alsaCard);
bool writeAutoGainControl(int alsaCard, bool on);

// The ALSA library is there with every function the two above use. Without
// it no card has the switch.
bool mixerLibraryPresent();

}  // namespace audio::pulse
