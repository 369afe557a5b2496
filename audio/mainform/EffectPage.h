#pragma once

#include <functional>
#include <string>

#include "audio/settings/AudioState.h"

// The tags of the room effect buttons, Nothing to StoneGallery.
enum EffectTag : int {
    TagEffectNothing = 16,
    TagEffectStoneGallery = 20,
};

// The Effect page: five room effects, one of them pressed with its picture
// beside it, each sent to the headset driver as "select room effect" with
// the effect's index from 0 and then "effect processing" on.
class EffectPage {
public:
    EffectPage(AudioState& state, std::function<std::string()> driverPath);

    // The window shows the state again (buttons, labels, picture).
    std::function<void()> lookChanged;

    // OnImageMouseDown's part: the five effect buttons. False for other tags.
    bool ImageMouseDown(int tag);
    // 1 Nothing .. 5 StoneGallery: shown, then sent; one the driver refuses
    // is taken back, so the page shows what the headset plays.
    void Select(int effect);
    // A sound profile set the effect: sent as it stands.
    void Send();
    // The headset went away: the page shows Nothing, and a headset plugged in
    // again starts without a room effect too.
    void DeviceRemoved();
    // Closing the panel: the driver back to no room effect, processing on.
    void Close();

private:
    bool Sent();

    AudioState& m_state;
    std::function<std::string()> m_driverPath;
};
