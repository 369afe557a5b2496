/*
 * Declares the main window, the message names it shares with other programs and the tags of the
 * picture buttons it handles itself. The form holds the SDK binding, configuration, audio state
 * and headset state by value, and the presenter, profiles, pages and button and GPIO helpers
 * through unique pointers. SoundProfiles is built on the form as its SoundProfileView, whose
 * overrides forward profile reads to the pages. The accessors dereference those pointers, which
 * stay null when the SDK could not be bound.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "audio/device/HeadsetActivation.h"
#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/lighting/LedPage.h"
#include "audio/mainform/ButtonFunctions.h"
#include "audio/mainform/ButtonScan.h"
#include "audio/mainform/EffectPage.h"
#include "audio/mainform/EncPage.h"
#include "audio/mainform/EqualizerPage.h"
#include "audio/mainform/GpioLines.h"
#include "audio/mainform/HeadsetState.h"
#include "audio/mainform/MicPage.h"
#include "audio/mainform/PanelPresentation.h"
#include "audio/mainform/PanelRegistry.h"
#include "audio/mainform/PluginMenu.h"
#include "audio/mainform/SliderHook.h"
#include "audio/mainform/SurroundPage.h"
#include "audio/mainform/ThreeDPage.h"
#include "audio/mainform/VoiceEffectPage.h"
#include "audio/settings/AudioState.h"
#include "audio/settings/PanelConfiguration.h"
#include "audio/settings/SoundProfileView.h"
#include "audio/settings/SoundProfiles.h"
#include "platform/core/AutoResetEvent.h"
#include "platform/forms/TForm.h"
#include "platform/ui/DeviceNotification.h"
#include "platform/ui/MessageBroadcast.h"

namespace forms {
class TImage;
class TTimer;
class TCTrayIcon;
}  // namespace forms
class TAboutForm;
class TLEDForm;

// These are registered message names; any program that registers the same name gets the same id,
// so the text must be identical in every program that exchanges them.
inline constexpr const char* kZrxAppExit = "WM_ZRX16xxAPP_EXIT";
inline constexpr const char* kAudioEffectExit = "WM_AUDIO_EFFECT_EXIT";
inline constexpr const char* kAppExitResume = "WM_APP_EXIT_RESUME";
// The panel's folder under the per-user configuration folder: its registry
// store and the monitor loop-back's passing recording.
inline constexpr const char* kPanelUserFolder = "sonvair-app";
// Posted by the audio system's thread when its capture devices changed.
inline constexpr ui::UINT kAudioDevicesChanged = ui::WM_APP + 0x260;

// The tags of the image buttons this window handles itself; the pages'
// own buttons come with their pages.
enum MainFormTag : int {
    // These tags must match the ones set on the controls in the layout file, since WireEvents and
    // the mouse handlers route by them.
    TagSave = 2,
    TagLoad = 3,
    TagAbout = 4,
    // pageOfTag turns each TagPage value into its page number.
    TagPage3D = 23,
    TagPageEQ = 24,
    TagPageEffect = 25,
    TagPageMic = 26,
    TagPageVirtual7ch1 = 27,
    TagSync = 28,
    TagPageENC = 34,
    TagPageVMEffect = 35,
    TagPageLED = 228,
};

class PanelKeys;

// The panel's main window: built from its layout file, dressed by the skin
// and language, and following the headset as it comes and goes.
class TAudioMainForm : public forms::TForm, public SoundProfileView {
public:
    // `commandLine` as the program got it, its own path first. A file it
    // cannot do without (its layout, a skin picture or outline) throws
    // forms::EFOpenError, a malformed configuration integer EConvertError.
    TAudioMainForm(std::string programFolder, std::vector<std::string> commandLine);
    ~TAudioMainForm() override;

    // The SDK could not be bound: the form posted WM_QUIT and did nothing else.
    bool Unbound() const { return m_iSdkResult != 0; }

    void FormCreate(forms::TForm* Sender);
    void FormActivate(forms::TForm* Sender);
    void FormDestroy(forms::TForm* Sender);
    void FormMouseDown(forms::TForm* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X,
                       int Y);
    void CloseImageClick(forms::TObject* Sender);
    void MinimizeImageClick(forms::TObject* Sender);
    void CloseMenuClick(forms::TObject* Sender);
    void CTrayIconRestore(forms::TObject* Sender);
    void Timer1Timer(forms::TObject* Sender);
    void OnImageMouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X,
                          int Y);
    void OnImageMouseUp(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift, int X,
                        int Y);
    void OnLabelPageMouseDown(forms::TObject* Sender, forms::TMouseButton Button, forms::TShiftState Shift,
                              int X, int Y);

    // Called from WindowProc on device-change messages; removal gets the interface path that the
    // message carried.
    void DeviceArrival();
    void DeviceRemoval(const std::string& interfacePath);
    // Shows a warning and keeps the current page when no headset is active.
    void ChangePage(int page);

    // Assistive technology: the form's controls, with the panel's pictures
    // named and its sliders as sliders.
    void describeAccessible(ui::AccessibleElements& elements) const override;
    bool setAccessibleValue(const ui::AccessibleElement& element, int value) override;
    // Redraws everything from the current look; it may run before all pages exist, because each
    // page redraws only once built.
    void RefreshPage();
    // Wired to the plug-in menu items through PluginMenu's onStart.
    void StartPlugin(forms::TMenuItem& item);
    // The about form and the lighting form, built hidden after this one.
    void AttachForms(TAboutForm* about, TLEDForm* lighting);
    void OpenAbout();
    void OpenLightingForm();
    // The SDK binding is held by value and lives as long as the form.
    AudioSdk& Sdk() { return m_sdk; }
    TLEDForm* LightingForm() const { return m_pLEDForm; }

    const HeadsetState& Device() const { return m_device; }
    const AudioState& State() const { return m_state; }
    const PanelConfiguration& Configuration() const { return m_config; }
    // These dereference their pointers without a check, so they must not be used when Unbound() is
    // true.
    PanelPresentation& Presentation() { return *m_presentation; }
    PluginMenu& Plugins() { return *m_plugins; }
    EqualizerPage& Equalizer() { return *m_equalizer; }
    ThreeDPage& ThreeD() { return *m_threeD; }
    SurroundPage& Surround() { return *m_surround; }
    EffectPage& Effect() { return *m_effect; }
    MicPage& Mic() { return *m_mic; }
    EncPage& Enc() { return *m_enc; }
    VoiceEffectPage& VoiceEffect() { return *m_voice; }
    const PanelRegistry& Registry() const { return *m_registry; }
    LedPage& Led() { return *m_led; }
    SoundProfiles& Profiles() { return *m_profiles; }
    const GpioLines& Gpio() const { return *m_gpio; }
    const ButtonScan& Scan() const { return *m_scan; }
    const ButtonFunctions& Buttons() const { return *m_buttons; }
    bool PollRunning() const;
    ui::UINT RegisteredMessage(const std::string& name) const;

    // SoundProfileView: the pages' parts of these come with the pages.
    bool CanOpenHeadset() override;
    ui::Window* DialogOwner() override { return this; }
    // SoundProfiles calls these as it reads a profile, and each one forwards to the page that owns
    // the setting.
    void EqPresetRead(int preset) override { m_equalizer->PresetRead(preset); }
    void EqPresetSelected() override { m_equalizer->PresetSelected(); }
    void EqSwitchRead() override { m_equalizer->SwitchRead(); }
    void D3SwitchRead() override { m_threeD->SwitchRead(); }
    void EffectRead() override { m_effect->Send(); }
    void SurroundRead() override { m_surround->ProfileRead(); }
    void LedButtonRead() override { m_gpio->FollowLedState(); }
    void LedSettingsRead() override { m_led->ReadLedSettings(); }
    void ApplyLedState() override { m_led->ApplyLedState(); }
    void RefreshNoiseAndVoice() override { m_enc->Redraw(); }
    void RedrawPage() override { RefreshPage(); }

    // Handles device changes itself and passes every other message to TForm.
    ui::LRESULT WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) override;

private:
    void CreateSteps();
    void ReadSettings();
    void LoadPresentation();
    void FindHeadsetAtStartUp();
    void PrepareActiveHeadset();
    void PrepareEqualizer();
    void PrepareSpatialPages();
    void KeepSurroundOutOf3D();
    void PrepareSoundPages();
    void WatchAudioSystem();
    void ReadNoiseAndVoice();
    void PrepareLighting();
    void PrepareButtons();
    void StartButtonScan(bool atActivation);
    void WireEvents();
    void RegisterMessages();

    // Arrival and poll share these.
    bool ActivateFound(ActivationMoment moment, int noiseCancellationTries);
    void AfterActivation();
    void SetUpMicrophone(bool keepLevelMeter);
    void SwitchMicrophoneOff();
    void ShowDeviceState();
    void ShowSwatches(bool shown);
    void SwitchFeaturesOff();

    void ResetHeadset();
    std::string DriverPath() const;
    std::string ConfigPath() const;
    PanelLookState LookState() const;
    void ShowWarning();
    void ShowEncWarning();
    void Broadcast(const std::string& name, int timeoutMs, int pauseMs);
    forms::TTimer& Timer1() const;

    std::string m_strProgramFolder;
    std::vector<std::string> m_commandLine;
    core::AutoResetEvent m_buttonEvent;
    AudioSdk m_sdk;
    // 0 once the SDK is bound; any other value is the binding's failure result, which Unbound()
    // tests.
    int m_iSdkResult = 0;
    PanelConfiguration m_config;
    AudioState m_state;
    HeadsetState m_device;
    std::unique_ptr<PanelPresentation> m_presentation;
    std::unique_ptr<SoundProfiles> m_profiles;
    std::unique_ptr<PluginMenu> m_plugins;
    std::unique_ptr<EqualizerPage> m_equalizer;
    std::unique_ptr<ThreeDPage> m_threeD;
    std::unique_ptr<SurroundPage> m_surround;
    std::unique_ptr<PanelRegistry> m_registry;
    std::unique_ptr<EffectPage> m_effect;
    std::unique_ptr<MicPage> m_mic;
    std::unique_ptr<EncPage> m_enc;
    std::unique_ptr<VoiceEffectPage> m_voice;
    std::unique_ptr<SliderHook> m_sliderHook;
    std::unique_ptr<PanelKeys> m_keys;
    std::unique_ptr<LedPage> m_led;
    std::unique_ptr<GpioLines> m_gpio;
    std::unique_ptr<ButtonFunctions> m_buttons;
    std::unique_ptr<ButtonScan> m_scan;
    std::unique_ptr<ui::DeviceNotification> m_notification;
    std::unique_ptr<ui::BroadcastListener> m_broadcast;
    // The ids that RegisterMessages got for the three message names; each is 0 until then.
    ui::UINT m_uZrxAppExit = 0;
    ui::UINT m_uAudioEffectExit = 0;
    ui::UINT m_uAppExitResume = 0;
    // Set on the first activation, so the service-boot minimize happens only once.
    bool m_bActivated = false;
    // False until CreateSteps finishes; RefreshPage shows the driver-missing caption only while it
    // is false.
    bool m_bCreated = false;
    // Set at the start of FormDestroy; from then on WindowProc passes device changes on unhandled.
    bool m_bDestroyed = false;
    TAboutForm* m_pAboutForm = nullptr;
    // Null until AttachForms sets it, which the slider hook's blocked test allows for.
    TLEDForm* m_pLEDForm = nullptr;
};
