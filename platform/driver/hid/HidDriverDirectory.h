#pragma once

#include <cstdint>
#include <optional>

#include "platform/driver/DriverExtension.h"

namespace driver {

// On Linux the kernel is the headset's driver, and what a maker's driver
// extension stands for is the user's access to the device: an extension path
// that ends in the device's ids ("...&VVVV&PPPP") opens when one of the HID
// interfaces with those ids can be opened (that is, the udev rule gave the
// user its node). The kernel knows none of the maker's control requests, so
// the handle refuses them all.
class HidDriverDirectory final : public Directory {
public:
    std::unique_ptr<Handle> open(const std::string& path) override;
};

struct DeviceIds {
    std::uint16_t vendorId;
    std::uint16_t productId;
};

// The ids of "...&VVVV&PPPP" (four hexadecimal digits each); nullopt otherwise.
std::optional<DeviceIds> idsAtEndOf(const std::string& path);

}  // namespace driver
