#pragma once

#include <array>
#include <functional>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/HeadsetState.h"
#include "audio/settings/AudioState.h"
#include "audio/settings/SkinSettings.h"

namespace forms {
class TControl;
class TForm;
class TImage;
}  // namespace forms
class SliderHook;

// The tags of the 3D controls.
enum ThreeDTag : int {
    Tag3DReset = 6,
    Tag3DEN = 8,  // "3D-EN" on the EQ page and on the 3D page
    Tag3DFBM = 13,
    Tag3DAlphaLink = 14,
    Tag3DBetaLink = 15,
};

// The 3D effect: the "3D-EN" and FBM switches, the four parameter sliders
// (alpha and beta of each channel) with their link modes, RESET, and the
// effect's state read back from the headset. The switch goes through the SDK
// and register 256; FBM and the parameters are registers 394 to 396.
class ThreeDPage {
public:
    enum Slider : std::size_t { LeftAlpha, LeftBeta, RightAlpha, RightBeta, kSliders };
    enum LinkMode : int { Unset = -1, Independent = 0, Follow = 1, Mirror = 2 };

    // The knobs' tops are fixed window rows, whatever the skin.
    static constexpr int kTopmost = 105;
    static constexpr int kTravel = 120;
    static constexpr int kMirrorSum = kTopmost + kTopmost + kTravel;  // a mirrored knob's top is this minus the other's

    ThreeDPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk, bool mutuallyExclusive);

    // The window shows the state again (pictures and captions, then Redraw()).
    std::function<void()> lookChanged;
    // 3D was switched on while the two effects exclude each other.
    std::function<void()> excludeSurround;

    // Creation: the built-in defaults into the record and the preset buffer.
    void TakeDefaults();
    void HookSliders(SliderHook& hook);
    // OnImageMouseDown's part: "3D-EN", FBM and the two link modes. False for other tags.
    bool ImageMouseDown(int tag);

    void ENClick();
    void FBMClick();
    void LinkClick(int tag);
    void SliderMoved(Slider slider, int top);
    void ResetClick();
    // Virtual 7.1 was switched on while the two effects exclude each other.
    void SwitchOffForSurround();
    // The wanted state through the SDK, read back and set once more when it
    // differs. False when the headset refused it and kept its own.
    bool ApplyState(int wanted);
    // The 3D state as the headset keeps it; `eepromOn` is the EEPROM flag byte's 3D bit.
    void ReadFromHeadset(bool eepromOn);
    // A profile's switch was read.
    void SwitchRead();
    // Closing the panel: the defaults, FBM on, 3D off.
    void Close();

    // The knobs at their stored tops (the skin puts them at its own places).
    void Redraw();

    int AlphaMode() const { return m_iAlphaMode; }
    int BetaMode() const { return m_iBetaMode; }
    int KnobTop(Slider slider) const { return m_iTop[slider]; }
    // The parameter a knob's top stands for, 0..15.
    static std::uint8_t ParameterAt(int top);
    static int TopFor(std::uint8_t parameter);

private:
    void TopsFromRecord();
    bool TakeParameters();
    // False when the chip refused them; without the headset they are kept.
    bool WriteParameters();
    void PackRecord();
    void ShowLook();
    void HideSwitch();

    AudioState& m_state;
    HeadsetState& m_device;
    AudioSdk& m_sdk;
    bool m_bMutuallyExclusive;
    std::array<forms::TImage*, kSliders> m_knobs{};
    std::array<forms::TImage*, kSliders> m_bars{};
    std::array<forms::TControl*, 4> m_switches{};  // "3D-EN" pictures and captions
    std::array<int, kSliders> m_iTop{};
    int m_iAlphaMode = Unset;
    int m_iBetaMode = Unset;
};
