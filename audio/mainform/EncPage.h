#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/HeadsetState.h"
#include "audio/mainform/PanelRegistry.h"
#include "audio/settings/AudioState.h"
#include "audio/settings/SkinSettings.h"

namespace forms {
class TControl;
class TForm;
class TImage;
class TLabel;
}  // namespace forms
class SliderHook;

// The ENC page: noise cancellation on or off and its level 0..30. It is
// available for a headset only when the registry holds a level for its ids;
// without one every control (and the voice effect's) shows the language's
// noise-cancellation warning instead. The level goes to the headset in the
// noise-cancellation parameter block, read from the headset first, and to the
// registry when the slider is let go.
class EncPage {
public:
    static constexpr int kMaxLevel = 30;

    EncPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk,
            PanelRegistry& registry);

    // The slider's travel when the skin gives one; otherwise the bar's.
    std::function<std::optional<SliderTravel>()> skinTravel = [] { return std::nullopt; };
    std::function<void()> lookChanged;
    // The noise-cancellation warning box.
    std::function<void()> showEncWarning;

    void HookSlider(SliderHook& hook);
    // Start-up and every activation: availability and level from the
    // registry; when found, noise cancellation goes on with it, with the
    // headset's own parameter block.
    void ReadSettings();
    bool Available() const { return m_bAvailable; }
    // Device active and noise cancellation available; the warning otherwise.
    bool Usable() const;

    void FunctionClick();
    void LevelMoved(int top);
    void LevelReleased();
    // A level (0..kMaxLevel) as the slider let go there sets it.
    void SetLevel(int level);

    void Redraw();
    const std::array<std::uint8_t, 16>& ParameterBlock() const { return m_parameters; }

private:
    SliderTravel Travel() const;
    // False when the headset refused it.
    bool SendOnOff();
    void ReadBlocks();
    // False when the headset refused the block: the level is back at the one it holds.
    bool SendParameters();
    void StoreLevelInBlock();
    void ShowLevel();

    AudioState& m_state;
    HeadsetState& m_device;
    AudioSdk& m_sdk;
    PanelRegistry& m_registry;
    forms::TImage* m_pKnob = nullptr;
    forms::TImage* m_pBar = nullptr;
    forms::TLabel* m_pValue = nullptr;
    bool m_bAvailable = false;
    std::array<std::uint8_t, 8> m_state8{};
    std::array<std::uint8_t, 16> m_parameters{};
    int m_iHeldLevel = 0;  // the level the headset took last
};
