#pragma once

#include <memory>

#include "platform/hid/sim/SimBus.h"
#include "sim/keyboard/EmulatedKeyboard.h"

// The emulated keyboard on a simulated bus that the program uses in place of
// the real devices while this object lives (--simulate, scripted runs).
class EmulatedKeyboardBus {
public:
    // Names a file that keeps the keyboard's memory between runs (read when it
    // is attached, written after each report; the report log goes beside it).
    static constexpr const char* kStateVariable = "QUELDA_SIM_STATE";

    EmulatedKeyboardBus();
    ~EmulatedKeyboardBus();
    EmulatedKeyboardBus(const EmulatedKeyboardBus&) = delete;
    EmulatedKeyboardBus& operator=(const EmulatedKeyboardBus&) = delete;

    // Both do nothing when the keyboard is already where they would put it.
    void Attach();
    void Detach();
    // The keyboard pulls itself out after this many more feature calls (-1: no longer).
    void DetachAfter(int calls) { keyboard_->unplugAfter(bus_, calls); }
    bool Attached() { return bus_.holds(*keyboard_); }

    hid::SimBus& Bus() { return bus_; }
    sim::EmulatedKeyboard& Keyboard() { return *keyboard_; }

private:
    hid::SimBus bus_;
    std::shared_ptr<sim::EmulatedKeyboard> keyboard_ = std::make_shared<sim::EmulatedKeyboard>();
};
