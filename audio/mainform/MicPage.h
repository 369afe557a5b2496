#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/HeadsetState.h"
#include "audio/mainform/LevelMeter.h"
#include "audio/mainform/MicMonitor.h"
#include "audio/mainform/Microphone.h"
#include "audio/settings/SkinSettings.h"
#include "platform/ui/Messages.h"

namespace forms {
class TCheckBox;
class TForm;
class TImage;
class TLabel;
class TTimer;
}  // namespace forms
class SliderHook;

enum MicTag : int {
    TagMicBoost = 21,
    TagMicMute = 22,
    TagMicSlider = 38,
    TagMicMonitor = 89,
};

struct MicSettings {
    int m_iMonitorMode = 1;       // key Monitor of section Mic
    std::string m_strRecordFile;  // where the loop-back leaves its recording for a moment
};

// Posted to the window by the audio system's thread when the meter's samples
// arrived; a burst of arrivals is one message.
inline constexpr ui::UINT kMeterSamplesArrived = ui::WM_APP + 0x261;

// The Mic page: the gain slider with its value, boost, mute, monitor and the
// level meter, which runs only while the page is shown. The microphone's
// switches live in the headset state, so the window's look follows them.
// The meter is read when its recording says samples arrived (every 50 ms,
// one buffer), so the page wakes no more often than the microphone delivers;
// a recording that cannot say, and the loop-back, are polled on the page's
// timer ("MicTimer", 50 ms). Nothing is waited for.
class MicPage {
public:
    MicPage(forms::TForm& form, HeadsetState& device, AudioSdk& sdk, MicSettings settings);
    ~MicPage();
    MicPage(const MicPage&) = delete;
    MicPage& operator=(const MicPage&) = delete;

    // The gain slider's travel and the meter bar's full width, as the skin gives them.
    std::function<SliderTravel()> travel = [] { return SliderTravel{208, 120}; };
    std::function<int()> barWidth = [] { return 203; };
    // The window shows the state again (buttons, captions, then Redraw()).
    std::function<void()> lookChanged;

    void HookSlider(SliderHook& hook);
    // OnImageMouseDown's part: boost, mute, monitor. False for other tags.
    bool ImageMouseDown(int tag);
    void GainMoved(int top);
    // The gain in percent (0..100), as the slider at that place sets it.
    void SetGain(int percent);
    void BoostClick();
    void MuteClick();
    void MonitorClick();
    // The hidden "listen to this device" check box: the switch, nothing to restart.
    void ListenToDeviceClick();

    // Activation: boost and mute shown off, then gain, boost and mute read.
    void ReadControls();
    // Selecting a page: the meter runs on the Mic page only.
    void PageShown(int page);
    void StartMeter();
    void StopMeter();
    bool MeterOpen() const { return m_meter.IsOpen(); }
    // The timer's work, also for tests and benchmarks: the meter and the loop-back polled.
    void Tick();
    // The meter's recording said samples arrived.
    void MeterSamplesArrived();
    // Any device arriving: mute and monitor off, the bar empty, and shown so.
    void SwitchOff();
    // An activation: the microphone it found (nullptr: none yet, looked up on
    // the next use) replaces the one kept.
    void DeviceActivated(std::shared_ptr<audio::CaptureEndpoint> endpoint);
    // The headset went away: the meter stops, nothing listens to it any more,
    // mute and monitor show off.
    void DeviceRemoved();
    // The audio system's devices changed, or it was lost or came back: the
    // microphone is looked up again, the meter reopens while the page is
    // shown, and a monitor that is on listens again.
    void AudioDevicesChanged();
    // Closing the panel: nothing left recording or listening.
    void Close();

    void Redraw(int page);
    const MicMonitor& Monitor() const { return m_monitor; }
    // The mute as the sound system has it; nullopt when it cannot be read.
    std::optional<bool> SystemMute() const { return m_microphone.Mute(); }

private:
    void RedrawSlider();
    void ShowGain();
    void ShowMeter();
    void PollMeter();
    void MeterEnded();
    void ShowLook();
    void UpdateTimer();

    forms::TForm& m_form;
    HeadsetState& m_device;
    // Set while an arrival message waits in the queue: the audio system's
    // thread posts no second one.
    std::shared_ptr<std::atomic<bool>> m_arrivalPosted = std::make_shared<std::atomic<bool>>(false);
    Microphone m_microphone;
    MicMonitor m_monitor;
    LevelMeter m_meter;
    forms::TImage* m_pKnob = nullptr;
    forms::TImage* m_pBar = nullptr;
    forms::TImage* m_pLowerBar = nullptr;
    forms::TImage* m_pProgress = nullptr;
    forms::TLabel* m_pValue = nullptr;
    forms::TCheckBox* m_pListen = nullptr;
    forms::TTimer* m_pTimer = nullptr;
};
