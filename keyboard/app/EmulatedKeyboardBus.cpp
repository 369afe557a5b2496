#include "keyboard/app/EmulatedKeyboardBus.h"

#include <algorithm>
#include <cstdlib>

#include "keyboard/model/KeyFunction.h"
#include "keyboard/model/KeyMap.h"

// The keyboard as it leaves the factory: every profile with the default key
// map and G-key functions (the lighting is the emulator's own default already).
EmulatedKeyboardBus::EmulatedKeyboardBus() {
    keyboard_->change([](sim::KeyboardFirmware& firmware) {
        for (sim::FirmwareProfile& profile : firmware.profiles) {
            std::copy(DefaultKeyMap().begin(), DefaultKeyMap().end(), profile.keyMap.begin());
            for (int slot = 0; slot < 6; ++slot) {
                const auto bytes = DefaultGKeyFunction(slot).Bytes();
                std::copy(bytes.begin(), bytes.end(), profile.gKeys.begin() + slot * 3);
            }
        }
    });
    hid::installBus(&bus_);
}

EmulatedKeyboardBus::~EmulatedKeyboardBus() {
    Detach();
    hid::installBus(nullptr);
}

void EmulatedKeyboardBus::Attach() {
    keyboard_->unplugAfter(bus_, -1);
    if (!Attached()) {
        // Programs run one after the other, or side by side, then share one keyboard.
        if (const char* state = std::getenv(kStateVariable); state != nullptr && *state != '\0') {
            keyboard_->keepStateIn(state);
        }
        bus_.plug(keyboard_);
    }
}

void EmulatedKeyboardBus::Detach() {
    keyboard_->unplugAfter(bus_, -1);
    bus_.unplug(*keyboard_);
}
