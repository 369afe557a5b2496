/*
 * Parses one to four hex digits, with an optional 0x or 0X prefix, into a 16-bit id: "0x046d"
 * gives 1133.
 */
#include "platform/audio/pulse/UsbIds.h"

#include <cctype>

namespace audio::pulse {

std::optional<std::uint16_t> parseUsbId(std::string_view text) {
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        text.remove_prefix(2);
    }
    // Four digits at most keep the value within 16 bits, so the final cast never drops any.
    if (text.empty() || text.size() > 4) {
        return std::nullopt;
    }
    unsigned value = 0;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) {
            return std::nullopt;
        }
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace audio::pulse
