#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace core {

// Bytes as upper-case hexadecimal pairs without separators ("0A FF" is
// "0AFF"): how state files, dumps and reports write raw device bytes.
std::string hexText(std::span<const std::uint8_t> bytes);

}  // namespace core
