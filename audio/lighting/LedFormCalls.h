#pragma once

#include <cstdint>

#include "audio/device/audiosdk/AudioSdk.h"
#include "platform/forms/FormTypes.h"

// Which of the SDK's two lighting call families the lighting form uses: the
// master calls name the lighting chip by its device id, the slave calls go to
// the one chip behind the USB link and take no id.
enum class LedFamily { Master, Slave };

// Where the lighting form's calls go: everything one call needs besides its own values.
struct LedTarget {
    LedFamily family = LedFamily::Master;
    std::uint8_t deviceId = 58;
    int ledNumber = 0;  // 0 all LEDs, 1 LED1, 2 LED2
    int wait = 500;
};

// The lighting form's five calls, each in the family the target names. A call
// the library refuses leaves the lighting as it was: those that return false
// then, so the form can show what the headset kept (a headset that is gone is
// no refusal).
class LedFormCalls {
public:
    explicit LedFormCalls(AudioSdk& sdk) : m_sdk(sdk) {}

    bool Colour(const LedTarget& target, int slot, forms::TColor colour) const;
    bool SingleColour(const LedTarget& target, int mode, forms::TColor colour) const;
    bool Mode(const LedTarget& target, int mode, int speed) const;
    bool Brightness(const LedTarget& target, int brightness) const;
    void Steps(const LedTarget& target) const;

    // Colour calls take a group: the LED number, or 1 for all of them.
    static std::uint8_t Group(const LedTarget& target);

private:
    AudioSdk& m_sdk;
};
