/*
 * Wires the Mic page to its form. The constructor finds its controls by name and hooks the timer,
 * the arrival message and the check box; the destructor unhooks the timer and the message. Clicks
 * flip the switches in HeadsetState, pass them to the Microphone or MicMonitor, correct the state
 * when refused, then call lookChanged. The level meter runs only while the page is shown, polled
 * from a posted arrival message or from the timer. UpdateTimer keeps the timer on only while
 * something needs polling.
 */
#include "audio/mainform/MicPage.h"

#include <algorithm>

#include "audio/mainform/SliderHook.h"
#include "platform/core/DebugOutput.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TTimer.h"
#include "platform/ui/Messaging.h"

MicPage::MicPage(forms::TForm& form, HeadsetState& device, AudioSdk& sdk, MicSettings settings)
    : m_form(form),
      m_device(device),
      m_microphone(device.m_identity),
      m_monitor(sdk, device.m_identity, settings.m_iMonitorMode, std::move(settings.m_strRecordFile)),
      m_pKnob(form.Find<forms::TImage>("MicSliderImage")),
      m_pBar(form.Find<forms::TImage>("MicBarImage")),
      m_pLowerBar(form.Find<forms::TImage>("MicBarDownImage")),
      m_pProgress(form.Find<forms::TImage>("MicProgressImage")),
      m_pValue(form.Find<forms::TLabel>("MicValueLabel")),
      m_pListen(form.Find<forms::TCheckBox>("ListenToDeviceCheckBox")),
      m_pTimer(form.Find<forms::TTimer>("MicTimer")) {
    // Controls the skin lacks stay null, and each use below checks for that.
    if (m_pTimer != nullptr) {
        m_pTimer->OnTimer = [this](forms::TObject*) { Tick(); };
    }
    m_form.SetMessageHandler(kMeterSamplesArrived, [this](ui::WPARAM, ui::LPARAM) {
        MeterSamplesArrived();
        return ui::LRESULT{0};
    });
    if (m_pListen != nullptr) {
        m_pListen->OnClick = [this](forms::TObject*) { ListenToDeviceClick(); };
    }
}

// Both handlers capture this, so they are removed here; the audio thread's callback captures only
// the window handle and the shared flag.
MicPage::~MicPage() {
    if (m_pTimer != nullptr) {
        m_pTimer->OnTimer = nullptr;
    }
    m_form.SetMessageHandler(kMeterSamplesArrived, nullptr);
}

void MicPage::HookSlider(SliderHook& hook) {
    if (m_pKnob == nullptr) {
        return;
    }
    HookedSlider slider;
    slider.m_pKnob = m_pKnob;
    // Only the bars the form has are added to the slider.
    for (forms::TImage* bar : {m_pBar, m_pLowerBar}) {
        if (bar != nullptr) {
            slider.m_bars.push_back(bar);
        }
    }
    slider.m_travel = [this] { return travel(); };
    slider.m_moved = [this](int top) { GainMoved(top); };
    hook.Add(std::move(slider));
}

bool MicPage::ImageMouseDown(int tag) {
    switch (tag) {
        case TagMicBoost:
            BoostClick();
            return true;
        case TagMicMute:
            MuteClick();
            return true;
        case TagMicMonitor:
            MonitorClick();
            return true;
        default:
            return false;
    }
}

// The gain the system took is the one shown, which may differ by a step.
void MicPage::GainMoved(int top) {
    const SliderTravel t = travel();
    // Worked example: with travel {208, 120} and top 238, the gain is (208+120-238)*100/120 = 75.
    // A zero length gives 0 rather than dividing.
    const int gain = t.m_iLength > 0 ? (t.m_iTop + t.m_iLength - top) * 100 / t.m_iLength : 0;
    m_microphone.SetGain(std::clamp(gain, 0, 100));
    // When the system's gain cannot be read back, the computed value is kept.
    m_device.m_iMicGain = m_microphone.Gain().value_or(gain);
    ShowGain();
}

void MicPage::SetGain(int percent) {
    m_microphone.SetGain(percent);
    m_device.m_iMicGain = m_microphone.Gain().value_or(percent);
    ShowGain();
    RedrawSlider();
}

void MicPage::BoostClick() {
    m_device.m_bMicBoost = !m_device.m_bMicBoost;
    m_microphone.SetBoost(m_device.m_bMicBoost);
    ShowLook();
}

// A mute the sound system refused leaves the microphone as it is: the MUTE
// button and the state say what it holds, so the next click goes the right way.
void MicPage::MuteClick() {
    m_device.m_bMicMute = !m_device.m_bMicMute;
    // On a refusal the state is read back from the system; if that read also fails, the flipped
    // value stays.
    if (!m_microphone.SetMute(m_device.m_bMicMute)) {
        if (const std::optional<bool> held = m_microphone.Mute()) {
            m_device.m_bMicMute = *held;
        }
    }
    ShowLook();
}

// A monitor the chip refused stays as it was, shown so.
void MicPage::MonitorClick() {
    m_device.m_bMicMonitor = !m_device.m_bMicMonitor;
    // Switch returns false only when the chip refused, so the flip is undone. The timer then
    // follows whether the loop-back runs.
    if (!m_monitor.Switch(m_device.m_bMicMonitor)) {
        m_device.m_bMicMonitor = !m_device.m_bMicMonitor;
    }
    UpdateTimer();
    ShowLook();
}

// On this system the sound server applies the switch at once: no audio
// service is restarted and nothing is waited for.
void MicPage::ListenToDeviceClick() {
    const bool on = m_pListen != nullptr && m_pListen->Checked();
    if (!audio::system().setListenToDevice(m_device.m_identity.m_wVendorId, m_device.m_identity.m_wProductId,
                                           on)) {
        core::debugOutput("***** listen to device failed *****");
    }
}

// An unreadable boost or mute reads as off; an unreadable gain keeps its previous value.
void MicPage::ReadControls() {
    m_device.m_bMicBoost = false;
    m_device.m_bMicMute = false;
    m_device.m_iMicGain = m_microphone.Gain().value_or(m_device.m_iMicGain);
    m_device.m_bMicBoost = m_microphone.Boost().value_or(false);
    m_device.m_bMicMute = m_microphone.Mute().value_or(false);
}

void MicPage::PageShown(int page) {
    if (page == PageMic) {
        StartMeter();
    } else {
        StopMeter();
    }
}

void MicPage::StartMeter() {
    // Without a window to post to, the page's timer polls the meter.
    std::function<void()> tellWindow;
    if (m_form.exists()) {
        // Runs on the audio system's thread. The exchange lets only the first arrival since the
        // last handled message post one, and a failed post clears the flag so a later arrival can
        // try again.
        tellWindow = [window = m_form.handle(), posted = m_arrivalPosted] {
            if (!posted->exchange(true) && !ui::PostMessage(window, kMeterSamplesArrived)) {
                posted->store(false);
            }
        };
    }
    // A meter already open is kept as it is, so calling StartMeter again does not restart it.
    if (!m_meter.IsOpen() && !m_meter.Open(audio::system(), std::move(tellWindow))) {
        core::debugOutput("***** level meter: no default recording device *****");
    }
    m_device.m_bLevelMeterOpen = m_meter.IsOpen();
    UpdateTimer();
}

void MicPage::StopMeter() {
    m_meter.Close();
    m_device.m_bLevelMeterOpen = false;
    m_device.m_iMicLevel = 0;
    ShowMeter();
    UpdateTimer();
}

void MicPage::Tick() {
    PollMeter();
    m_monitor.Poll();
    UpdateTimer();
}

void MicPage::MeterSamplesArrived() {
    // Cleared before polling, so arrivals during the poll post a fresh message instead of being
    // dropped.
    m_arrivalPosted->store(false);
    PollMeter();
    UpdateTimer();
}

void MicPage::PollMeter() {
    if (!m_meter.IsOpen()) {
        return;
    }
    // nullopt means no buffer filled since the last poll, so the bar keeps its width.
    if (const auto width = m_meter.Poll(barWidth())) {
        m_device.m_iMicLevel = *width;
        ShowMeter();
    }
    // Poll closes the meter itself when its recording ended.
    if (!m_meter.IsOpen()) {
        MeterEnded();
    }
}

// The recording device or the sound server went: the bar shows nothing
// until the meter is open again.
void MicPage::MeterEnded() {
    m_device.m_bLevelMeterOpen = false;
    m_device.m_iMicLevel = 0;
    ShowMeter();
}

void MicPage::SwitchOff() {
    m_device.m_bMicMute = false;
    m_microphone.SetMute(false);
    if (m_device.m_bMicMonitor) {
        m_device.m_bMicMonitor = false;
        m_monitor.Switch(false);
    }
    m_device.m_iMicLevel = 0;
    ShowMeter();
    UpdateTimer();
    ShowLook();
}

void MicPage::DeviceActivated(std::shared_ptr<audio::CaptureEndpoint> endpoint) {
    m_microphone.Use(std::move(endpoint));
}

void MicPage::DeviceRemoved() {
    // Only a monitor that is on has listening to stop; nothing is written to the headset.
    if (m_device.m_bMicMonitor) {
        m_monitor.StopListening();
    }
    m_microphone.Forget();
    m_device.m_bMicMute = false;
    m_device.m_bMicMonitor = false;
    StopMeter();
}

void MicPage::AudioDevicesChanged() {
    m_microphone.Forget();
    // The meter reopens only when the Mic page is the current one and the meter is not already
    // open.
    if (m_device.m_iCurrentPage == PageMic && !m_meter.IsOpen()) {
        StartMeter();
    }
    // Listening is restored only for a monitor that is on while the headset is active.
    if (m_device.m_bMicMonitor && m_device.m_bDeviceActive) {
        m_monitor.ListenAgain();
    }
}

void MicPage::Close() {
    if (m_device.m_bMicMonitor) {
        m_monitor.StopListening();
    }
    StopMeter();
}

void MicPage::UpdateTimer() {
    if (m_pTimer != nullptr) {
        // Worked cases: a meter that announces arrivals needs no timer unless the loop-back runs;
        // a meter that cannot announce them keeps the timer on.
        m_pTimer->SetEnabled((m_meter.IsOpen() && !m_meter.TellsArrivals()) || m_monitor.LoopbackRunning());
    }
}

void MicPage::ShowLook() {
    if (lookChanged) {
        lookChanged();
    }
}

void MicPage::Redraw(int) {
    RedrawSlider();
    ShowMeter();
}

void MicPage::ShowGain() {
    RedrawSlider();
    if (m_pValue != nullptr) {
        m_pValue->SetCaption(std::to_string(m_device.m_iMicGain));
    }
}

// The lower bar is lit from the knob's middle down to the end of the bar.
void MicPage::RedrawSlider() {
    if (m_pKnob == nullptr) {
        return;
    }
    const SliderTravel t = travel();
    // The inverse of GainMoved: with travel {208, 120}, gain 75 puts the knob at 238, gain 0 at
    // 328 and gain 100 at 208.
    m_pKnob->SetTop(t.m_iTop + t.m_iLength - m_device.m_iMicGain * t.m_iLength / 100);
    if (m_pBar != nullptr && m_pLowerBar != nullptr) {
        const int middle = m_pKnob->Top() + m_pKnob->Height() / 2;
        const int bottom = m_pBar->Top() + m_pBar->Height();
        // The height is held at 0 when the knob's middle lies below the bar's end.
        m_pLowerBar->SetBounds(m_pLowerBar->Left(), middle, m_pLowerBar->Width(),
                               std::max(bottom - middle, 0));
    }
}

void MicPage::ShowMeter() {
    if (m_pProgress != nullptr) {
        // m_iMicLevel is already in pixels from LevelMeter::Width, so it is used as the width
        // directly.
        m_pProgress->SetWidth(m_device.m_iMicLevel);
    }
}
