#pragma once

#include <functional>
#include <memory>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/ButtonScan.h"
#include "audio/mainform/GpioLines.h"
#include "audio/mainform/HeadsetState.h"
#include "audio/mainform/TMyThread.h"
#include "audio/settings/AudioState.h"
#include "audio/settings/MainWindowSettings.h"
#include "platform/core/AutoResetEvent.h"

namespace forms {
class TForm;
}

// What a change of the headset's buttons does: in button or DIP-switch mode
// the changed line's panel function (1 to 9: a page shown and one of its
// controls clicked, "7ch1-EN" replayed by the button thread), otherwise the
// noise-cancellation (ENC) button. Window thread only, apart from the thread it owns.
class ButtonFunctions {
public:
    ButtonFunctions(forms::TForm& form, const MainWindowSettings& settings, AudioState& state,
                    HeadsetState& device, AudioSdk& sdk, GpioLines& lines, core::AutoResetEvent& buttonEvent);
    ~ButtonFunctions();

    // The window shows the state again.
    std::function<void()> lookChanged;

    // The end of the form's creation: the button thread starts.
    void StartThread();

    // ButtonScan::onChange: 0 or -1, or the failed status of an ENC send.
    int Change(const ButtonReport& current, const ButtonReport& changed);
    int Dispatch(const ButtonReport& current, const ButtonReport& changed);
    int EncButton(const ButtonReport& current);

    // For kReplayPendingClick: the button thread's click, then the busy flag clears.
    void ReplayPending(ui::WPARAM handOver);
    // The headset went away: a pending click is dropped and nothing is busy any more.
    void CancelPending();
    bool ReplayPending() const { return m_thread != nullptr && m_thread->Pending(); }

    // The line a change names: the one changed line of bytes 2-3, else line 0.
    static int ChangedLine(const ButtonReport& changed);
    static int LineLevel(const ButtonReport& report, int line);

private:
    bool DispatchMode() const;
    bool RunFunction(int function);
    void ToggleShownState(int function);
    void ShowPage(int page);
    void Restore();

    forms::TForm& m_form;
    const MainWindowSettings& m_settings;
    AudioState& m_state;
    HeadsetState& m_device;
    AudioSdk& m_sdk;
    GpioLines& m_lines;
    core::AutoResetEvent& m_buttonEvent;
    bool m_bFirstEncReport = true;
    std::unique_ptr<TMyThread> m_thread;
};
