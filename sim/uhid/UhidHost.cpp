// uhid-host: the emulated keyboard and headset as kernel HID devices, for
// trying the programs' real device path by hand (as root, or with access to
// /dev/uhid). Commands, one per line on standard input:
//   plug keyboard|headset     unplug keyboard|headset
//   plug others               (four HID devices of other makers, which answer nothing:
//                              what a desktop's mouse, keyboard, webcam and pad put before a search)
//   plug typing               (the keyboard's and the headset's typing interfaces: a boot keyboard
//                              with each one's ids, which the udev rule must keep from the seat)
//   log keyboard|headset      (every report the device saw, with its time)
//   node keyboard|headset     (its hidraw node)
//   devices                   (what the programs find: hardware ids, then device interfaces)
//   quit
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/hid/sim/SimBus.h"
#include "sim/headset/EmulatedHeadset.h"
#include "sim/headset/Machine.h"
#include "sim/keyboard/EmulatedKeyboard.h"
#include "sim/uhid/UhidMirror.h"

namespace {

std::string hex(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    char byte[4];
    for (std::uint8_t value : bytes) {
        std::snprintf(byte, sizeof byte, "%02X", value);
        text += byte;
    }
    return text;
}

long milliseconds(core::Duration time) {
    return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(time).count());
}

void printKeyboardLog(sim::EmulatedKeyboard& keyboard) {
    for (const sim::LoggedReport& entry : keyboard.log().entries()) {
        std::cout << milliseconds(entry.time) << " " << (entry.call == sim::ReportCall::SetFeature ? "set " : "get ")
                  << hex(entry.bytes) << (entry.accepted ? "" : " refused") << "\n";
    }
}

void printHeadsetLog(sim::EmulatedHeadset& headset) {
    for (const sim::HeadsetLogEntry& entry : headset.log().entries()) {
        std::cout << milliseconds(entry.time) << " " << (entry.accepted ? "" : "!") << entry.what << "\n";
    }
}

// One input-only collection on the vendor page: a device that is listed and
// opens like any other, and is of no use to our programs.
std::shared_ptr<hid::SimulatedDevice> otherDevice(std::uint16_t vendorId, std::uint16_t productId) {
    std::vector<std::uint8_t> descriptor = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00, 0x26, 0xFF,
                                            0x00, 0x75, 0x08, 0x95, 0x08, 0x09, 0x01, 0x81, 0x02, 0xC0};
    return std::make_shared<hid::SimulatedDevice>(vendorId, productId, std::move(descriptor));
}

// A boot keyboard (modifiers, a reserved byte, six key codes) with a device's
// ids, on an interface of its own, as a keyboard's typing interface is.
std::shared_ptr<hid::SimulatedDevice> typingInterface(const hid::SimulatedDevice& owner,
                                                      int interfaceNumber) {
    std::vector<std::uint8_t> descriptor = {0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29,
                                            0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01, 0x95, 0x08, 0x81, 0x02,
                                            0x95, 0x01, 0x75, 0x08, 0x81, 0x01, 0x95, 0x06, 0x75, 0x08, 0x15,
                                            0x00, 0x25, 0x65, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0};
    return std::make_shared<hid::SimulatedDevice>(owner.vendorId(), owner.productId(), std::move(descriptor),
                                                  interfaceNumber);
}

}  // namespace

int main() {
    if (std::string why = sim::UhidMirror::unavailableReason(); !why.empty()) {
        std::cerr << "uhid-host: " << why << "\n";
        return 2;
    }
    sim::Machine machine;  // the headset's home; its bus is mirrored to the kernel
    sim::UhidMirror mirror(machine.bus);
    auto keyboard = std::make_shared<sim::EmulatedKeyboard>();
    auto headset = std::make_shared<sim::EmulatedHeadset>();
    std::vector<std::shared_ptr<hid::SimulatedDevice>> others;
    for (std::string line; std::getline(std::cin, line);) {
        std::istringstream words(line);
        std::string verb, device;
        words >> verb >> device;
        const bool isKeyboard = device == "keyboard";
        if (verb == "quit") {
            break;
        }
        if (verb == "devices") {
            for (const std::string& id : hid::hardwareIds()) {
                std::cout << "id " << id << "\n";
            }
            for (const hid::DeviceInterface& interface : hid::enumerate()) {
                std::cout << "interface " << interface.path << "\n";
            }
            std::cout.flush();
            continue;
        }
        if (verb == "plug" && device == "others") {
            for (auto [vendorId, productId] : {std::pair<std::uint16_t, std::uint16_t>{0x046D, 0xC077},
                                               {0x046D, 0xC31C},
                                               {0x046D, 0x0825},
                                               {0x054C, 0x09CC}}) {
                others.push_back(otherDevice(vendorId, productId));
                machine.bus.plug(others.back());
            }
            std::cout.flush();
            continue;
        }
        if (verb == "plug" && device == "typing") {
            others.push_back(typingInterface(*keyboard, 0));
            machine.bus.plug(others.back());
            others.push_back(typingInterface(*headset, 1));
            machine.bus.plug(others.back());
            std::cout.flush();
            continue;
        }
        if (verb.empty() || (!isKeyboard && device != "headset")) {
            std::cerr << "uhid-host: plug|unplug|log|node keyboard|headset, devices, or quit\n";
        } else if (verb == "plug") {
            isKeyboard ? machine.bus.plug(keyboard) : headset->plugInto(machine);
        } else if (verb == "unplug") {
            isKeyboard ? machine.bus.unplug(*keyboard) : headset->unplug();
        } else if (verb == "log") {
            isKeyboard ? printKeyboardLog(*keyboard) : printHeadsetLog(*headset);
        } else if (verb == "node") {
            std::cout << mirror.devnodeOf(isKeyboard ? static_cast<hid::SimulatedDevice&>(*keyboard) : *headset)
                      << "\n";
        } else {
            std::cerr << "uhid-host: unknown command " << verb << "\n";
        }
        std::cout.flush();
    }
    machine.bus.unplug(*keyboard);
    headset->unplug();
    for (const auto& other : others) {
        machine.bus.unplug(*other);
    }
    return 0;
}
