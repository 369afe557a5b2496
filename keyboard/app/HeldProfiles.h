#pragma once

#include <string>

#include "sim/keyboard/EmulatedKeyboard.h"

class LinkModel;

// What the emulated keyboard holds of its three on-board profiles (lighting,
// key map, G keys) that the configurator's data says otherwise. Each
// difference as "what; ", "" when the keyboard holds what the window shows.
std::string HeldDifferences(const LinkModel& model, const sim::KeyboardFirmware& firmware);
