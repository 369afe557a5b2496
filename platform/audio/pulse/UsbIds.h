#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace audio::pulse {

// A vendor or product id as sound servers write it in device properties:
// "0c76" (PulseAudio) or "0x0c76" (PipeWire), in either case. nullopt for
// anything else, an empty or over-long text included.
std::optional<std::uint16_t> parseUsbId(std::string_view text);

}  // namespace audio::pulse
