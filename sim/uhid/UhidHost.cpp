// uhid-host: the emulated keyboard and headset as kernel HID devices, for
// trying the programs' real device path by hand (as root, or with access to
// /dev/uhid). Commands, one per line on standard input:
//   plug keyboard|headset     unplug keyboard|headset
//   log keyboard|headset      (every report the device saw, with its time)
//   node keyboard|headset     (its hidraw node)
//   devices                   (what the programs find: hardware ids, then device interfaces)
//   quit
#include <cstdio>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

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
    return 0;
}
