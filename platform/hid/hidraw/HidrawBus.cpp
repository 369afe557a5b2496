/*
 * Lists the HID device interfaces behind the system's hidraw nodes, and the hardware ids of USB
 * devices and of virtual HID devices that claim the USB bus. It also passes device changes to
 * listeners. Enumeration scans the hidraw subsystem through libudev, describes each node with
 * describeHidrawNode and orders the result by node number. Listeners live in a ListenerList. The
 * first add starts one HidrawMonitor, whose thread calls that list's notify, and the monitor then
 * stays for the life of the bus.
 */
#include "platform/hid/hidraw/HidrawBus.h"

#include <libudev.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <string_view>

#include "platform/core/DebugOutput.h"
#include "platform/hid/hidraw/HidrawDevice.h"
#include "platform/hid/hidraw/HidrawMonitor.h"
#include "platform/hid/hidraw/HidrawNode.h"

namespace hid {

namespace {

// Node number of "/dev/hidrawN", so the enumeration order follows the nodes.
long nodeNumber(const std::string& devnode) {
    // E.g. "/dev/hidraw12" gives 12, so hidraw2 sorts before hidraw10; a name with no trailing
    // digits gives 0.
    std::size_t digits = devnode.find_last_not_of("0123456789");
    return std::strtol(devnode.c_str() + (digits == std::string::npos ? 0 : digits + 1), nullptr, 10);
}

unsigned hexAttribute(udev_device* device, const char* name) {
    // Sysfs gives these ids as hex text; a missing device or attribute reads as 0.
    const char* text = device ? udev_device_get_sysattr_value(device, name) : nullptr;
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 16)) : 0;
}

// A USB device is listed as "USB\VID_v&PID_p&REV_r", each of its interfaces
// with "&MI_nn" added, as the other platform names them.
std::string usbHardwareId(udev_device* device) {
    const char* type = udev_device_get_devtype(device);
    bool isInterface = type && std::string_view(type) == "usb_interface";
    // An interface takes its ids from the usb_device above it; a device without idVendor yields no
    // id.
    udev_device* usb =
        isInterface ? udev_device_get_parent_with_subsystem_devtype(device, "usb", "usb_device") : device;
    if (!usb || !udev_device_get_sysattr_value(usb, "idVendor")) {
        return {};
    }
    char text[64];
    // E.g. vendor 0x1234, product 0x5678 and bcdDevice 0x0100 give
    // "USB\VID_1234&PID_5678&REV_0100", and interface 1 then adds "&MI_01".
    std::snprintf(text, sizeof text, "USB\\VID_%04X&PID_%04X&REV_%04X", hexAttribute(usb, "idVendor"),
                  hexAttribute(usb, "idProduct"), hexAttribute(usb, "bcdDevice"));
    std::string id = text;
    if (isInterface) {
        std::snprintf(text, sizeof text, "&MI_%02X", hexAttribute(device, "bInterfaceNumber") & 0xFF);
        id += text;
    }
    return id;
}

constexpr unsigned kBusUsb = 0x03;

// A HID device that claims the USB bus but has no USB device behind it (a
// virtual one, as /dev/uhid makes) is listed as the USB interface it claims
// to be, its interface number taken from the "/input<N>" its phys text ends
// in; its revision is not known and shows as 0000.
std::string virtualUsbHardwareId(udev_device* hidDevice) {
    // A device with a real USB ancestor is left to the usb pass of hardwareIds, so it is not
    // listed twice.
    if (udev_device_get_parent_with_subsystem_devtype(hidDevice, "usb", nullptr)) {
        return {};
    }
    unsigned bus = 0, vendor = 0, product = 0;
    const char* hidId = udev_device_get_property_value(hidDevice, "HID_ID");
    // HID_ID is read as bus:vendor:product in hex. Only bus 3 goes on, and vendor and product keep
    // their low 16 bits.
    if (!hidId || std::sscanf(hidId, "%x:%x:%x", &bus, &vendor, &product) != 3 || bus != kBusUsb) {
        return {};
    }
    unsigned interface = 0;
    const char* phys = udev_device_get_property_value(hidDevice, "HID_PHYS");
    const char* input = phys ? std::strstr(phys, "/input") : nullptr;
    if (input) {
        // E.g. a phys text ending in "/input2" gives MI_02; without "/input" the interface number
        // is 0.
        interface = static_cast<unsigned>(std::strtoul(input + 6, nullptr, 10));
    }
    char text[64];
    std::snprintf(text, sizeof text, "USB\\VID_%04X&PID_%04X&REV_0000&MI_%02X", vendor & 0xFFFF, product & 0xFFFF,
                  interface & 0xFF);
    return text;
}

// Every device of one subsystem, handed to `visit` while it is open.
template <typename Visit>
void forEachDevice(udev* context, const char* subsystem, Visit visit) {
    udev_enumerate* enumeration = udev_enumerate_new(context);
    if (enumeration && udev_enumerate_add_match_subsystem(enumeration, subsystem) >= 0 &&
        udev_enumerate_scan_devices(enumeration) >= 0) {
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration)) {
            // The device is unreferenced right after visit returns, so visit must not keep the
            // pointer.
            if (udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry))) {
                visit(device);
                udev_device_unref(device);
            }
        }
    }
    if (enumeration) {
        udev_enumerate_unref(enumeration);
    }
}

}  // namespace

HidrawBus::HidrawBus() = default;
HidrawBus::~HidrawBus() = default;

std::vector<DeviceInterface> HidrawBus::enumerate() {
    std::vector<HidrawNode> nodes;
    udev* context = udev_new();
    if (!context) {
        return {};
    }
    udev_enumerate* enumeration = udev_enumerate_new(context);
    if (enumeration && udev_enumerate_add_match_subsystem(enumeration, "hidraw") >= 0 &&
        udev_enumerate_scan_devices(enumeration) >= 0) {
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration)) {
            udev_device* device = udev_device_new_from_syspath(context, udev_list_entry_get_name(entry));
            if (!device) {
                continue;
            }
            // One node may describe several interfaces; a node that describeHidrawNode rejects
            // adds none.
            if (auto node = describeHidrawNode(device)) {
                nodes.push_back(std::move(*node));
            }
            udev_device_unref(device);
        }
    }
    if (enumeration) {
        udev_enumerate_unref(enumeration);
    }
    udev_unref(context);

    // The interfaces of one node stay together and in their order after the sort.
    std::sort(nodes.begin(), nodes.end(), [](const HidrawNode& a, const HidrawNode& b) {
        return nodeNumber(a.devnode) < nodeNumber(b.devnode);
    });
    std::vector<DeviceInterface> interfaces;
    for (const HidrawNode& node : nodes) {
        interfaces.insert(interfaces.end(), node.interfaces.begin(), node.interfaces.end());
    }
    return interfaces;
}

std::unique_ptr<Device> HidrawBus::open(const std::string& path) {
    return HidrawDevice::open(path);
}

std::vector<std::string> HidrawBus::hardwareIds() {
    std::vector<std::string> ids;
    udev* context = udev_new();
    if (!context) {
        return ids;
    }
    // The USB devices and interfaces come first, then HID devices with no USB device behind them;
    // empty ids are dropped.
    for (auto [subsystem, idOf] : {std::pair{"usb", &usbHardwareId}, std::pair{"hid", &virtualUsbHardwareId}}) {
        forEachDevice(context, subsystem, [&ids, idOf = idOf](udev_device* device) {
            if (std::string id = idOf(device); !id.empty()) {
                ids.push_back(std::move(id));
            }
        });
    }
    udev_unref(context);
    return ids;
}

int HidrawBus::addListener(DeviceChangeListener listener) {
    // The listener is registered before the monitor starts, so it hears every change the new
    // monitor reports.
    int id = listeners_.add(std::move(listener));
    std::lock_guard lock(monitorMutex_);
    // The monitor is made once, under its own mutex so two first adds cannot both make one. After
    // one failure it is never tried again, and the message is printed only once.
    if (!monitor_ && !saidNoMonitor_) {
        monitor_ = std::make_unique<HidrawMonitor>(
            [this](const DeviceChange& change) { listeners_.notify(change); });
        if (!monitor_->running()) {
            monitor_.reset();
            saidNoMonitor_ = true;
            core::debugOutput("hid: no device monitor available; devices plugged in later are not noticed");
        }
    }
    return id;
}

void HidrawBus::removeListener(int id) {
    listeners_.remove(id);
    // The monitor is kept: stopping and restarting it would lose events between.
}

}  // namespace hid
