#pragma once

#include "platform/core/Json.h"

class TAudioMainForm;

// What the command program's reads print: the panel's whole state, and the
// headsets of the identity list that are present.
core::Json PanelStatus(TAudioMainForm& form);
core::Json PresentHeadsets(TAudioMainForm& form);

// The names the command line and the status use.
inline constexpr const char* kPresetNames[] = {"S1", "S2", "S3", "S4"};
inline constexpr int kBandFrequencies[] = {60, 300, 1200, 3600, 12000};
inline constexpr const char* kRoomEffectNames[] = {"nothing", "theater", "bathroom", "living-room", "stone-gallery"};
inline constexpr const char* kVoiceEffectNames[] = {"none", "1", "2", "3", "4"};
inline constexpr const char* kLightingChoices[] = {"off", "single", "breathe", "rainbow", "multi-breathe"};

// Colours as "#RRGGBB"; the panel keeps them as 0x00BBGGRR.
std::string ColourText(int bgr);
