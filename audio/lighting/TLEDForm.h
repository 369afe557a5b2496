#pragma once

#include <array>
#include <memory>
#include <mutex>
#include <string>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/lighting/LedCommandThread.h"
#include "audio/lighting/LedFormCalls.h"
#include "platform/forms/TForm.h"

namespace forms {
class TShape;
class TRadioButton;
class TTrackBar;
}  // namespace forms

// The lighting form: a plain dialog on the headset's lighting chip with
// blinking and random effects, brightness, a choice of LED and of the SDK's
// master or slave calls. It is built with the main window, hidden, and shown
// modally from the lighting tab; nothing it sets is stored.
class TLEDForm : public forms::TForm {
public:
    // Mode bytes of the chip.
    static constexpr int kModeOff = 1;
    static constexpr int kModeSingleColour = 2;
    static constexpr int kFirstEffect = 3;
    static constexpr int kLastEffect = 7;

    TLEDForm(const std::string& programFolder, AudioSdk& sdk);
    ~TLEDForm() override;

    void FormShow(forms::TForm* Sender);
    void FormClose(forms::TObject* Sender, forms::TCloseAction& Action);
    void ShapeClick(forms::TObject* Sender);
    void ButtonSetColorClick(forms::TObject* Sender);
    void ModeShapeClick(forms::TObject* Sender);
    void EffectRadioClick(forms::TObject* Sender);
    void RadioButtonOnClick(forms::TObject* Sender);
    void RadioButtonOffClick(forms::TObject* Sender);
    void EffectTrackBarChange(forms::TObject* Sender);
    void TrackBarBrightnessChange(forms::TObject* Sender);
    void LedNumberClick(forms::TObject* Sender);
    void ButtonCloseClick(forms::TObject* Sender);

    bool Shown() const { return m_bShown; }
    int CurrentMode() const;
    int ColourSlot() const { return m_iColorSlot; }
    // For the runner's dump.
    std::string Describe() const;

private:
    void WireEvents();
    void NameControls();
    void PlaceModeControls();
    void SelectSwatch(forms::TShape& swatch);
    // Sends the mode's own call after an effect or single colour was chosen.
    void ChooseMode(int mode, int speed);
    void SendCurrentMode();
    void KeepMode(int mode);
    bool PickColour(forms::TColor& colour);
    LedTarget Target() const;
    forms::TShape* Swatch(int slot) const;
    forms::TRadioButton* RadioOfMode(int mode) const;

    LedFormCalls m_calls;
    // The command thread reads these while the window thread changes them.
    mutable std::mutex m_lock;
    int m_iCurrentMode = kModeOff;
    std::array<int, kLastEffect + 1> m_speeds{};  // by mode, 3 to 7 used
    LedTarget m_target;

    int m_iColorSlot = 1;
    int m_iBrightness = 0;  // the last the headset took
    bool m_bKeepingBrightness = false;
    bool m_bShown = false;
    std::unique_ptr<LedCommandThread> m_thread;
};
