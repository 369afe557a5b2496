/*
 * Grants access to a HID device through a driver-extension path. The vendor and product ids at the
 * end of the path are parsed first. The node remembered for those ids is tried next, and only when
 * it fails are the enumerated interfaces walked, with the first one that opens being remembered.
 * Every successful open returns a handle that refuses all control requests. The mutex keeps the
 * map of remembered nodes consistent across concurrent opens.
 */
#include "platform/driver/hid/HidDriverDirectory.h"

#include <cctype>

#include "platform/hid/Bus.h"

namespace driver {

namespace {

// Returned for every successful open; its control answers nullopt whatever the request code or
// buffers.
class RefusingHandle final : public Handle {
public:
    std::optional<std::size_t> control(std::uint32_t, std::span<const std::uint8_t>,
                                       std::span<std::uint8_t>) override {
        return std::nullopt;
    }
};

// Vendor id in the high 16 bits, product id in the low ones: vendor 0x12AB with product 0x00FF
// gives 0x12AB00FF.
std::uint32_t key(DeviceIds ids) {
    return static_cast<std::uint32_t>(ids.vendorId) << 16 | ids.productId;
}

bool hasIds(const hid::Device& device, DeviceIds ids) {
    return device.info().vendorId == ids.vendorId && device.info().productId == ids.productId;
}

// Reads exactly the four characters from `at`, so the caller must ensure `at + 4 <= text.size()`.
// Upper and lower case are both accepted: "1a2F" gives 0x1A2F. On failure `value` holds the digits
// read so far.
bool readHex4(const std::string& text, std::size_t at, std::uint16_t& value) {
    value = 0;
    for (std::size_t i = at; i < at + 4; ++i) {
        // A letter is upper-cased before the offset: 'b' becomes 'B', and 'B' - 'A' + 10 gives 11.
        const int digit = std::isxdigit(static_cast<unsigned char>(text[i]))
                              ? (std::isdigit(static_cast<unsigned char>(text[i]))
                                     ? text[i] - '0'
                                     : std::toupper(static_cast<unsigned char>(text[i])) - 'A' + 10)
                              : -1;
        if (digit < 0) {
            return false;
        }
        value = static_cast<std::uint16_t>(value << 4 | digit);
    }
    return true;
}

}  // namespace

// For "abc&12AB&00FF" the last ten characters give vendor 0x12AB and product 0x00FF. The size
// check keeps both four-digit reads inside the string.
std::optional<DeviceIds> idsAtEndOf(const std::string& path) {
    // "&VVVV&PPPP": ten characters at the end.
    if (path.size() < 10) {
        return std::nullopt;
    }
    const std::size_t start = path.size() - 10;
    DeviceIds ids{};
    if (path[start] != '&' || path[start + 5] != '&' || !readHex4(path, start + 1, ids.vendorId) ||
        !readHex4(path, start + 6, ids.productId)) {
        return std::nullopt;
    }
    return ids;
}

// Called with the lock held. A node gone, or now another device's, is forgotten.
bool HidDriverDirectory::opensKnownNode(DeviceIds ids) {
    auto known = knownNodes_.find(key(ids));
    if (known == knownNodes_.end()) {
        return false;
    }
    // The device is opened only to test access and check its ids; it is not kept.
    auto device = hid::open(known->second);
    if (device && hasIds(*device, ids)) {
        return true;
    }
    // Erased so the next open of these ids walks the interfaces again.
    knownNodes_.erase(known);
    return false;
}

std::unique_ptr<Handle> HidDriverDirectory::open(const std::string& path) {
    auto ids = idsAtEndOf(path);
    if (!ids) {
        return nullptr;
    }
    // Taken only after parsing, so a malformed path returns without waiting for the lock.
    std::lock_guard lock(mutex_);
    if (opensKnownNode(*ids)) {
        return std::make_unique<RefusingHandle>();
    }
    // The first interface with matching ids that opens wins, and its path replaces any node stored
    // for these ids.
    for (const hid::DeviceInterface& interface : hid::enumerate()) {
        if (interface.vendorId == ids->vendorId && interface.productId == ids->productId &&
            hid::open(interface.path)) {
            knownNodes_[key(*ids)] = interface.path;
            return std::make_unique<RefusingHandle>();
        }
    }
    // No matching interface could be opened; nothing is remembered.
    return nullptr;
}

}  // namespace driver
