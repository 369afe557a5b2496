#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/driver/DriverExtension.h"

namespace driver {

// On Linux the kernel is the headset's driver, and what a maker's driver
// extension stands for is the user's access to the device: an extension path
// that ends in the device's ids ("...&VVVV&PPPP") opens when one of the HID
// interfaces with those ids can be opened (that is, the udev rule gave the
// user its node). The kernel knows none of the maker's control requests, so
// the handle refuses them all.
struct DeviceIds {
    std::uint16_t vendorId;
    std::uint16_t productId;
};

// Each control opens the path anew, so the node found for a device's ids is
// kept and tried alone; the interfaces are walked again only when it is gone.
class HidDriverDirectory final : public Directory {
public:
    std::unique_ptr<Handle> open(const std::string& path) override;

private:
    bool opensKnownNode(DeviceIds ids);

    std::mutex mutex_;
    std::map<std::uint32_t, std::string> knownNodes_;  // by vendor id << 16 | product id
};

// The ids of "...&VVVV&PPPP" (four hexadecimal digits each); nullopt otherwise.
std::optional<DeviceIds> idsAtEndOf(const std::string& path);

}  // namespace driver
