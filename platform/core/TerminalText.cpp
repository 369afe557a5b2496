#include "platform/core/TerminalText.h"

#include <cstdio>

namespace core {

namespace {

std::string escaped(const char* format, unsigned value) {
    char out[8];
    std::snprintf(out, sizeof out, format, value);
    return out;
}

}  // namespace

std::string terminalSafe(std::string_view text) {
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0u;
        if ((byte < 0x20 && byte != '\n' && byte != '\t') || byte == 0x7F) {
            safe += escaped("\\x%02x", byte);
        } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
            safe += escaped("\\u%04x", next);  // U+0080..U+009F, such as the one-byte CSI
            ++i;
        } else {
            safe += static_cast<char>(byte);
        }
    }
    return safe;
}

}  // namespace core
