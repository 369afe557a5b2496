#pragma once

#include <functional>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/HeadsetState.h"
#include "audio/mainform/PanelRegistry.h"
#include "audio/settings/AudioState.h"

namespace forms {
class TForm;
}

// The VM effect page: the voice effect on or off and one of four effects (or
// none). Its state is kept in the registry ("VoiceMagicEnable",
// "VoiceMagicLevel" = the effect's value + 12) and sent to the headset as
// audio commands of group 7. It needs noise cancellation to be available:
// without it every control shows the noise-cancellation warning.
class VoiceEffectPage {
public:
    VoiceEffectPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk,
                    PanelRegistry& registry);

    std::function<bool()> encAvailable = [] { return false; };
    std::function<void()> showEncWarning;
    std::function<void()> lookChanged;

    // Start-up without a last profile and every activation: the registry's
    // state applied and sent.
    void ReadState();
    void FunctionClick();
    // 0 none, 1..4.
    void EffectClick(int effect);

    // Stored, and sent when asked; then the effect is applied. False when the
    // headset refused the switch and kept its own (the effect is not sent then).
    bool ApplyOnOff(int on, bool send);
    // False when the headset refused the effect and kept its own.
    bool ApplyEffect();

private:
    bool Usable() const;
    void ShowLook();

    AudioState& m_state;
    HeadsetState& m_device;
    AudioSdk& m_sdk;
    PanelRegistry& m_registry;
};
