#pragma once

#include <span>
#include <string_view>

// The main window's picture controls (and colour swatches) that have no
// caption nor label of their own: a screen reader names them from this section of the language table,
// so their names come in the chosen language with the captions.
inline constexpr std::string_view kPictureNamesSection = "AccessibleNames";

// Their component names, the keys of the section.
std::span<const std::string_view> PictureNameKeys();
