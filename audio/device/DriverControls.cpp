/*
 * Builds little-endian input buffers for the driver extension's controls, opening the path afresh
 * for each call and mapping the outcome to the results 0 to 3. Query and Status read their answer
 * from the second 32-bit word of an eight-byte reply; the two setters share SendValue, which sends
 * one 32-bit value and notes a failed control as a refusal.
 */
#include "audio/device/DriverControls.h"

#include <array>

#include "audio/device/DeviceRefusals.h"
#include "platform/driver/DriverExtension.h"

namespace driverctl {

namespace {

using Eight = std::array<std::uint8_t, 8>;

// Low byte first: 0x1234 put at 2 leaves 0x34 in byte 2 and 0x12 in byte 3.
void Put16(Eight& bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

void Put32(std::uint8_t* bytes, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// Byte 3 is widened before its shift so that a value of 0x80 or more is not shifted into an int's
// sign bit.
std::uint32_t Get32(const Eight& bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

int SendValue(const std::string& path, std::uint32_t code, std::uint32_t value) {
    auto handle = driver::open(path);
    if (!handle) {
        return 1;
    }
    std::uint8_t in[4];
    Put32(in, value);
    if (!handle->control(code, in, {})) {
        refusals::Note("the driver's control");
        return kControlFailed;
    }
    return 0;
}

}  // namespace

int Query(const std::string& path, std::uint16_t selector, std::uint32_t& value) {
    auto handle = driver::open(path);
    if (!handle) {
        return 1;
    }
    Eight in{}, out{};
    // The input is a 16-bit 1, the 16-bit selector, then value's current contents, so value is
    // passed in as well as read back.
    Put16(in, 0, 1);
    Put16(in, 2, selector);
    Put32(in.data() + 4, value);
    auto returned = handle->control(kQuery, in, out);
    if (!returned) {
        return 2;
    }
    // A reply shorter than eight bytes gives 3 and leaves value as it was.
    if (*returned < out.size()) {
        return 3;
    }
    value = Get32(out, 4);
    return 0;
}

int Status(const std::string& path, std::uint32_t& status) {
    auto handle = driver::open(path);
    if (!handle) {
        return 1;
    }
    Eight in{}, out{};
    Put32(in.data(), 1);
    auto returned = handle->control(kStatus, in, out);
    if (!returned || *returned < out.size()) {
        return 2;
    }
    status = Get32(out, 4);
    return 0;
}

int SelectRoomEffect(const std::string& path, std::uint32_t effectIndex) {
    return SendValue(path, kSelectRoomEffect, effectIndex);
}

int EffectProcessing(const std::string& path, std::uint32_t value) {
    return SendValue(path, kEffectProcessing, value);
}

}  // namespace driverctl
