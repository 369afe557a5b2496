// The hidraw backend's enumeration on a kernel that has HID devices: run in
// the kernel test bed's machine (scenarios/hidraw-enumeration.sh) with the
// emulated keyboard and headset plugged in through uhid, since build machines
// have none.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/hid/InterfacePath.h"
#include "platform/hid/hidraw/HidrawBus.h"

namespace {

TEST(HidrawBus, EnumerationListsParsablePathsOfThePluggedDevices) {
    hid::HidrawBus bus;
    const std::vector<hid::DeviceInterface> interfaces = bus.enumerate();
    for (const hid::DeviceInterface& interface : interfaces) {
        auto path = hid::InterfacePath::parse(interface.path);
        ASSERT_TRUE(path) << interface.path;
        EXPECT_EQ(path->vendorId, interface.vendorId);
        EXPECT_EQ(path->productId, interface.productId);
        EXPECT_EQ(path->node.rfind("hidraw", 0), 0u) << interface.path;
    }
    const auto present = [&](unsigned vendor, unsigned product) {
        return std::any_of(interfaces.begin(), interfaces.end(), [&](const hid::DeviceInterface& interface) {
            return interface.vendorId == vendor && interface.productId == product;
        });
    };
    EXPECT_TRUE(present(0x04F3, 0x1406)) << "the keyboard";
    EXPECT_TRUE(present(0x0C76, 0x161F)) << "the headset";
}

}  // namespace
