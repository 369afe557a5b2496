#pragma once

#include <array>
#include <functional>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/HeadsetState.h"
#include "audio/settings/AudioState.h"
#include "audio/settings/MainWindowSettings.h"

namespace forms {
class TForm;
}

// The tags of the controls the device lines guard or drive.
enum GpioTag : int {
    TagGuardedSpeakerFirst = 39,  // the eight speaker icons, 39 to 46
    TagGuardedSpeakerLast = 46,
    TagGuarded7ch1EN = 47,
    TagGuardedSurroundReset = 48,
    TagLEDButton = 51,
};

// The headset's ten general-purpose lines as the panel sees them: read at
// creation and activation to set up the surround display in GPIO mode, the
// switch-active rule that guards the surround controls, and the "LED" push
// button that drives line 0. Window thread only.
class GpioLines {
public:
    GpioLines(AudioSdk& sdk, const MainWindowSettings& settings, AudioState& state, HeadsetState& device);

    // The Virtual7.1 page is shown (the tab's own way, so the page is left as a user's click leaves it).
    std::function<void(int page)> showPage;
    // The window shows the state again.
    std::function<void()> lookChanged;

    bool GpioMode() const { return m_settings.m_iGPIOMode == 1; }

    // Reads the lines; the last enabled one, at its active level, shows the
    // surround page with "7ch1-EN" on and lets the surround controls take
    // clicks, else shows "7ch1-EN" off. The first time it also stops the
    // scan and puts every line in input mode.
    void ReadGPIOAndSetUI();

    bool SwitchActive() const { return m_bSwitchActive; }
    void SetSwitchActive(bool active) { m_bSwitchActive = active; }
    bool Configured() const { return m_bConfigured; }
    // Line levels as the last ReadGPIOAndSetUI read them (-1: unread).
    const std::array<int, kGpioPins>& Levels() const { return m_iLevel; }

    // In GPIO mode the lines own the surround switch: a user's click on
    // "7ch1-EN" or a speaker, or on RESET while the switch is off, counts only
    // while the button thread replays one; drags need the replay or the switch.
    bool AcceptsSurroundClick(int tag) const;
    bool AcceptsSpeakerDrag() const;
    // Puts those rules in front of the handlers the surround controls have
    // now: "7ch1-EN" and RESET by the click rule, the speakers' press (which
    // starts their drag) by the drag rule. Called once every handler is wired.
    void GuardSurroundControls(forms::TForm& form) const;

    // The "LED" push button: each press and each release flips m_iLEDON and
    // its picture; a press raises line 0, a release lowers it.
    void LedButton(bool pressed);
    // Activation, poll and a loaded profile: with m_iLEDON set the lines are
    // only read, otherwise all ten are written low.
    void FollowLedState();

private:
    void StopScanAndSetInputs();
    void ShowSurroundSwitch(bool on);
    void WriteLines(bool lineZero);

    AudioSdk& m_sdk;
    const MainWindowSettings& m_settings;
    AudioState& m_state;
    HeadsetState& m_device;
    std::array<int, kGpioPins> m_iLevel;
    bool m_bSwitchActive = true;  // the surround controls take clicks until the lines say otherwise
    bool m_bConfigured = false;
    bool m_bInputsSet = false;
};
