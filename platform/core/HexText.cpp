/*
 * Writes bytes as upper-case hex text, two digits per byte.
 */
#include "platform/core/HexText.h"

namespace core {

std::string hexText(std::span<const std::uint8_t> bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t byte : bytes) {
        // Example: 0x0A has high half 0 and low half 10, giving "0A".
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0x0F];
    }
    return text;
}

}  // namespace core
