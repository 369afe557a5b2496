#pragma once

#include <functional>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/lighting/LedEffectThread.h"
#include "audio/lighting/LedHandOver.h"
#include "audio/lighting/LedKnobs.h"
#include "audio/lighting/LedLink.h"
#include "audio/lighting/LedSwatches.h"
#include "audio/settings/AudioState.h"

namespace forms {
class TForm;
}

// The tags of the lighting page's choices and of its tab.
enum LedTag : int {
    TagColorPulsatingCheck = 337,
    TagColorBreatheCheck = 338,
    TagColorRainbowCheck = 339,
    TagColorLEDOffCheck = 340,
    TagColorSingleCheck = 341,
};

// The lighting page: lighting off, one colour, or one of three effects with
// its speed knob, and the swatches of the palette and the two single colours.
// Everything goes to the headset's lighting chip through LedLink; the effect
// thread sends the effect mode a while after it is signalled. While
// `m_iLEDPageMode` is 0 the page is not in use and nothing reaches the chip.
class LedPage {
public:
    LedPage(forms::TForm& form, AudioState& state, AudioSdk& sdk, LedLinkSettings link = {});

    std::function<bool()> deviceActive = [] { return false; };
    // The tab's page shown; false when the window refused it.
    std::function<bool()> showPage;
    // The window shows the state again: tick pictures and knobs (then Redraw).
    std::function<void()> lookChanged;
    // The separate lighting form, for skins whose page mode is neither 0 nor 1.
    std::function<void()> openLightingForm;

    // The knobs take their mouse events (after the window wired its images).
    void Wire();
    // OnImageMouseDown's part: the choices and swatches. False for other tags.
    bool ImageMouseDown(int tag);
    void TabClick();

    void BreatheClick();
    void RainbowClick();
    void MultiBreatheClick();
    void OffClick();
    void SingleClick();
    void SwatchClick(int tag);
    // A swatch takes `rgb` (0x00BBGGRR) as if chosen in its colour dialog.
    void SetSwatchColour(int tag, int rgb);

    void ApplyLedState();
    // A profile's lighting keys are in the state: show them, wake the thread.
    void ReadLedSettings();
    void StartLedEffectThread();
    // The first activation since start-up or since the last removal: the
    // palette's hand-over when it is still due, else the choice the page
    // shows sent again as its click sends it, as the headset was away.
    void ApplyOnActivation();
    void StopLedEffects();
    // The headset was removed: the thread's handle is closed, the thread stays.
    void HeadsetRemoved() { m_thread.CloseHandle(); }
    void ComputeLedSpeeds() { m_knobs.ComputeSpeeds(); }
    // Knobs at their places and swatches in their colours.
    void Redraw();

    LedKnobs& Knobs() { return m_knobs; }
    const LedSwatches& Swatches() const { return m_swatches; }
    LedLink& Link() { return m_link; }
    const LedEffectThread& Thread() const { return m_thread; }
    const LedHandOver& HandOver() const { return m_handOver; }

private:
    // The choice and colours the page shows, to go back to when the headset refuses a change.
    struct Shown {
        int m_iOff = 0;
        int m_iSingle = 0;
        int m_iEffect = 0;
        int m_iSingleRgb = 0;
        int m_iBreatheRgb = 0;
        std::array<int, kLedPaletteColors> m_palette{};
        int m_iRGBMode = 1;
    };
    // Whether a change taken back sends the choice it goes back to again.
    enum class Resend { no, yes };

    bool InUse() const { return m_state.m_iLEDPageMode != 0; }
    Shown Current();
    void Restore(const Shown& shown);
    // Runs `change`. When the headset refused part of it and kept its own,
    // the page and the state go back to what they showed before (`takeBack`
    // then puts back what `Shown` does not hold), and the choice is sent
    // again when asked, so the lights hold it whole.
    void Change(Resend resend, const std::function<void()>& change, const std::function<void()>& takeBack = {});
    void ResendChoice();
    void EffectClick(LedEffect effect);
    void ChooseEffect(LedEffect effect);
    void KnobReleased(LedEffect effect);
    void SendEffect(LedEffect effect);
    void SendPalette(const std::array<int, kLedPaletteColors>& palette);
    void SendChoice();
    void StorePaletteColour(int tag, int rgb);
    void ShowLook();
    void PauseAndProcess(int ms);

    AudioState& m_state;
    LedKnobs m_knobs;
    LedSwatches m_swatches;
    LedLink m_link;
    LedEffectThread m_thread;  // after the link it calls, so it ends first
    LedHandOver m_handOver;    // after the thread it wakes
};
