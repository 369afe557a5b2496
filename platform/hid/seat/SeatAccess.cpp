/*
 * Decides, from the parsed top-level collections, whether a hidraw node of the seat's keyboard or
 * headset may be handed to the seat user. seatMayOpen grants it only when no collection reports
 * typing or pointing and at least one is on a page the programs use, so an empty descriptor is
 * refused.
 */
#include "platform/hid/seat/SeatAccess.h"

#include <algorithm>

namespace hid {

namespace {

constexpr std::uint16_t kGenericDesktop = 0x01;
constexpr std::uint16_t kKeyboardPage = 0x07;
constexpr std::uint16_t kDigitizers = 0x0D;
constexpr std::uint16_t kPointer = 0x01, kMouse = 0x02, kKeyboard = 0x06, kKeypad = 0x07;
constexpr std::uint16_t kKeyboardEvents = 0x0A, kKeyboardCommands = 0x0B;
constexpr std::uint16_t kVendorDefinedFirst = 0xFF00;

// On Generic Desktop only these four usages count; other Generic Desktop usages do not block
// access.
bool reportsTypingOrPointing(const TopLevelCollection& collection) {
    if (collection.usagePage == kGenericDesktop) {
        return collection.usage == kPointer || collection.usage == kMouse || collection.usage == kKeyboard ||
               collection.usage == kKeypad;
    }
    // On the Keyboard and Digitizers pages, any usage counts.
    return collection.usagePage == kKeyboardPage || collection.usagePage == kDigitizers;
}

bool usedByThePrograms(SeatDevice device, const TopLevelCollection& collection) {
    if (device == SeatDevice::Keyboard) {
        return collection.usagePage == kKeyboardEvents || collection.usagePage == kKeyboardCommands;
    }
    // For the headset, a collection counts when it is on any vendor-defined page, 0xFF00 and
    // above.
    return collection.usagePage >= kVendorDefinedFirst;
}

}  // namespace

std::optional<SeatDevice> seatDeviceNamed(std::string_view name) {
    if (name == "keyboard") {
        return SeatDevice::Keyboard;
    }
    if (name == "headset") {
        return SeatDevice::Headset;
    }
    return std::nullopt;
}

bool seatMayOpen(SeatDevice device, const ParsedDescriptor& descriptor) {
    const auto& collections = descriptor.collections;
    return std::none_of(collections.begin(), collections.end(), reportsTypingOrPointing) &&
           std::any_of(collections.begin(), collections.end(),
                       [device](const TopLevelCollection& collection) {
                           return usedByThePrograms(device, collection);
                       });
}

}  // namespace hid
