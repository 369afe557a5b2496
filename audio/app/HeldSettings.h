#pragma once

#include <string>

#include "sim/headset/HeadsetChip.h"

class TAudioMainForm;

// What the emulated headset holds that the panel shows otherwise, after an
// arrival: the equalizer's switch and (while it is on) its five band gains,
// the surround switch, block and scalar, and the lighting choice the page
// shows with its speed and colours. Each difference as "what; ", "" when the
// headset holds what the panel shows.
std::string HeldDifferences(TAudioMainForm& form, const sim::HeadsetChip& chip);
