/*
 * Builds and runs the panel's main window. The constructor loads the layout, binds the audio SDK
 * and then runs a fixed sequence of set-up steps that create the page objects, read the settings
 * and the last profile, and wire each control's events. Mouse and menu events are routed by each
 * control's tag, either to this form (page changes, save, load, about) or down a chain of page
 * objects. State changes end in RefreshPage, which turns the device and audio state into a
 * PanelLookState and redraws skin, captions and pages from it. Device-change messages drive
 * headset arrival and removal, and FormDestroy puts the headset back to neutral before the window
 * goes.
 */
#include "audio/mainform/TAudioMainForm.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <thread>

#include "audio/device/ChipRegisters.h"
#include "audio/device/DeviceDiscovery.h"
#include "audio/device/DriverControls.h"
#include "audio/device/audiosdk/AudioCommandPacket.h"
#include "audio/lighting/TLEDForm.h"
#include "audio/mainform/PanelKeys.h"
#include "audio/mainform/PanelAccessibility.h"
#include "audio/settings/PanelConfigFile.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/DebugOutput.h"
#include "platform/core/Path.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TCTrayIcon.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TMediaPlayer.h"
#include "platform/forms/TTimer.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"

namespace {

constexpr ui::WPARAM kSysCommandMove = 0xF012;  // SC_MOVE with the caption hit code
// Posted as the WM_SYSCOMMAND parameter when the program is started with the service-boot switch.
constexpr ui::WPARAM kSysCommandMinimize = 0xF020;

// Builds the text shown and logged when the SDK cannot be bound; snprintf cuts it to 95
// characters, so the fixed buffer cannot overflow.
std::string sdkFailure(int result) {
    char text[96];
    std::snprintf(text, sizeof(text), "***** Open_DLLQ9_Sonvair16xx, ret = %d *****", result);
    return text;
}

// Maps a page tab's tag to its page number, with 0 meaning the tag opens no page; WireEvents and
// OnImageMouseDown use that 0 to tell tabs from other controls. For example TagPageMic (26) gives
// PageMic, while TagSave (2) gives 0.
int pageOfTag(int tag) {
    switch (tag) {
        case TagPageEQ:
            return PageEQ;
        case TagPageEffect:
            return PageEffect;
        case TagPageMic:
            return PageMic;
        case TagPageVirtual7ch1:
            return PageVirtual7ch1;
        case TagPage3D:
            return Page3D;
        case TagPageLED:
            return PageLED;
        case TagPageENC:
            return PageENC;
        case TagPageVMEffect:
            return PageVMEffect;
        default:
            return 0;
    }
}

// Switches count in any case, as the program's entry reads them.
bool HasSwitch(const std::vector<std::string>& commandLine, std::string_view wanted) {
    // Only the argument is lower-cased, so `wanted` must be written in lower case. The two-range
    // std::equal also requires equal lengths, so "-ServiceBoot" matches "-serviceboot" but
    // "-servicebootx" does not.
    return std::any_of(commandLine.begin(), commandLine.end(), [wanted](const std::string& argument) {
        return std::equal(argument.begin(), argument.end(), wanted.begin(), wanted.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

void sleepMs(int ms) {
    core::systemClock().sleep(std::chrono::milliseconds(ms));
}

}  // namespace

// The members are moved in before anything reads them. The layout must be loaded before
// CreateSteps, because every step finds its controls by name in it.
TAudioMainForm::TAudioMainForm(std::string programFolder, std::vector<std::string> commandLine)
    : m_strProgramFolder(std::move(programFolder)), m_commandLine(std::move(commandLine)) {
    // Without its layout the window has none of its parts: nothing can go on.
    LoadRequiredLayout(core::joinPath(m_strProgramFolder, "forms/AudioMainForm.form"));
    // OnCreate is set before the steps run; FormCreate installs the slider hook that
    // PrepareEqualizer builds during them.
    OnCreate = [this](forms::TForm* sender) { FormCreate(sender); };
    CreateSteps();
}

// Release also runs when CreateSteps stopped at the SDK failure, with every page pointer still
// null.
TAudioMainForm::~TAudioMainForm() {
    Release();
}

// The constructor's steps, in their order; a failed SDK binding ends them.
void TAudioMainForm::CreateSteps() {
    // A non-zero result means the SDK is not bound; Unbound() reports it later, so FormDestroy can
    // skip the headset teardown.
    m_iSdkResult = Open_DLLQ9_Sonvair16xx(m_sdk, m_strProgramFolder);
    if (m_iSdkResult != 0) {
        const std::string failure = sdkFailure(m_iSdkResult);
        ui::messageBox(this, failure, forms::Application->Title);
        core::debugOutput(failure + "\n");
        // WM_QUIT is posted, not sent, so the message loop ends only after construction returns.
        // The steps below never run, which leaves every page pointer null.
        ui::PostMessage(this, ui::WM_QUIT);
        return;
    }
    // Polling stays off unless FindHeadsetAtStartUp finds no active headset.
    Timer1().SetEnabled(false);
    RegisterMessages();
    // Settings come first because the presentation below reads the install folders and the
    // language and skin names from m_config.
    ReadSettings();
    LoadPresentation();
    // The headset is looked for before the pages are prepared, since the pages take m_device and
    // decide their state from m_bDeviceActive.
    FindHeadsetAtStartUp();
    PrepareEqualizer();
    PrepareSoundPages();
    PrepareSpatialPages();
    PrepareLighting();
    PrepareButtons();
    // The profiles are built after the pages because the SoundProfileView calls they make forward
    // to those pages.
    m_profiles = std::make_unique<SoundProfiles>(m_state, *this, m_config, m_strProgramFolder);
    // The default profile and its switches are loaded at start-up only when DefaultIni is 1 in the
    // configuration.
    if (m_config.m_mainWindow.m_iDefaultIni == 1) {
        m_profiles->LoadDefaultProfile(m_config.m_install.m_strInstallFolderName);
        m_profiles->ReadDefaultSwitches(m_config.m_install.m_strInstallFolderName);
    }
    if (m_device.m_bDeviceActive) {
        // This uses the surround page, so it must follow PrepareSpatialPages.
        PrepareActiveHeadset();
    }
    m_surround->LoadDefaultLayout();
    driverctl::EffectProcessing(DriverPath(), 1);
    m_notification = std::make_unique<ui::DeviceNotification>(*this);
    m_device.m_pCaptureEndpoint.reset();
    if (auto* bee = Find<forms::TImage>("BeeImage")) {
        bee->Hide();
    }
    // The first full redraw happens here, while m_bCreated is still false, so a headset without
    // its driver shows the driver-missing caption this one time.
    RefreshPage();
    m_profiles->LoadLastProfile(m_config.m_install.m_strInstallFolderName);
    if (m_profiles->NoLastProfile()) {
        ReadNoiseAndVoice();
    } else {
        // The last profile keeps no noise-cancellation state: without the
        // stored level and the headset's blocks the first toggle would send
        // an empty block at level 0.
        m_enc->ReadSettings();
    }
    // In GPIO mode the UI is set from the lines read off the headset.
    if (m_gpio->GpioMode()) {
        m_gpio->ReadGPIOAndSetUI();
    }
    // The EQ is read from the headset's EEPROM only with an active headset and a state that asks
    // for it, and the page is redrawn to show the result.
    if (m_device.m_bDeviceActive && m_state.m_iEQFromEEPROM != 0) {
        m_equalizer->ReadFromEeprom();
        m_equalizer->ReadFromEeprom();
        RefreshPage();
    }
    if (m_device.m_bDeviceActive && m_state.m_i3DFromEEPROM != 0) {
        m_threeD->ReadFromHeadset(m_equalizer->EepromThreeDOn());
        m_threeD->ReadFromHeadset(m_equalizer->EepromThreeDOn());
        KeepSurroundOutOf3D();
    }
    if (m_device.m_bDeviceActive) {
        // Button scanning and the LED effect thread start only with an active headset; false marks
        // this call as start-up rather than activation.
        StartButtonScan(false);
        m_led->StartLedEffectThread();
    }
    // These are cleared just before events are wired, so the arrivals handled later start from
    // zero and from an idle button thread.
    m_device.m_bButtonThreadBusy = false;
    m_device.m_iArrivalCount = 0;
    // Events are wired late because WireEvents calls the surround, LED and slider-hook objects
    // directly, so those objects must already exist.
    WireEvents();
    m_gpio->GuardSurroundControls(*this);
    m_buttons->StartThread();
    // Marks the end of creation; from now on RefreshPage no longer shows the driver-missing
    // caption.
    m_bCreated = true;
}

// Registering by name gives the same message id in every process that registers that name, and
// that is how this panel and other programs reach each other.
void TAudioMainForm::RegisterMessages() {
    m_uZrxAppExit = forms::Application->RegisterWindowMessage(kZrxAppExit);
    m_uAudioEffectExit = forms::Application->RegisterWindowMessage(kAudioEffectExit);
    m_uAppExitResume = forms::Application->RegisterWindowMessage(kAppExitResume);
    // The close is posted, so the handler returns before the window starts closing.
    SetMessageHandler(m_uZrxAppExit, [this](ui::WPARAM, ui::LPARAM) {
        ui::PostMessage(this, ui::WM_CLOSE);
        return ui::LRESULT{0};
    });
    // A resume broadcast from another program clears the check marks in the plug-in menu.
    SetMessageHandler(m_uAppExitResume, [this](ui::WPARAM, ui::LPARAM) {
        m_plugins->UncheckAll();
        return ui::LRESULT{0};
    });
    m_broadcast = std::make_unique<ui::BroadcastListener>(
        *this, std::map<std::string, ui::UINT>{{kZrxAppExit, m_uZrxAppExit},
                                               {kAudioEffectExit, m_uAudioEffectExit},
                                               {kAppExitResume, m_uAppExitResume}});
}

// Returns the same id that RegisterMessages got for that name.
ui::UINT TAudioMainForm::RegisteredMessage(const std::string& name) const {
    return forms::Application->RegisterWindowMessage(name);
}

void TAudioMainForm::ReadSettings() {
    // The title first: an error in the rest is shown under it.
    m_config.ReadStartUpSettings(m_strProgramFolder);
    // An empty install title keeps the application's own title.
    if (!m_config.m_install.m_strInstallAppTitle.empty()) {
        forms::Application->Title = m_config.m_install.m_strInstallAppTitle;
    }
    SetCaption(forms::Application->Title);
    m_config.ReadMainWindowSettings(m_strProgramFolder);
    // Every start begins on preset 1, effect 1 and the EQ page; a profile loaded later may change
    // them.
    m_state.m_iCurrentPreset = 1;
    m_state.m_iCurrentEffect = 1;
    m_device.m_iCurrentPage = PageEQ;
}

// Builds the skin and language presenter, the window and tray icons and the plug-in menu from the
// install settings.
void TAudioMainForm::LoadPresentation() {
    const InstallSettings& install = m_config.m_install;
    PresentationSettings settings{m_strProgramFolder, install.m_strLanguageFolderName,
                                  install.m_strSkinFolderName, install.m_strInstallFolderName,
                                  m_config.m_mainWindow.m_iOldVersion};
    // No stored choice reads the table and the skin at the root of their folders.
    m_presentation =
        std::make_unique<PanelPresentation>(*this, settings, m_config.m_strLanguage, m_config.m_strSkin);
    // The presenter reads the audio state directly and gets the current look and its redraws
    // through these callbacks, so it never holds the page objects.
    m_presentation->audioState = &m_state;
    m_presentation->currentState = [this] { return LookState(); };
    m_presentation->onRedrawPage = [this] { RefreshPage(); };
    // The resolution folder is chosen from the screen size before the skin loads, because the
    // skin's pictures are taken from that folder.
    m_presentation->ChooseResolutionFolder(forms::Screen->Width(), forms::Screen->Height());
    m_presentation->LoadSkin();
    m_presentation->LoadLanguage();
    // Any result other than ok is handed back to the skin to raise; the header lists a missing
    // skin picture among the files that throw.
    if (const SkinApplyResult result = m_presentation->Skin().ApplySkinImages(LookState(), ConfigPath());
        result != SkinApplyResult::ok) {
        m_presentation->Skin().RaiseFailure(result);
    }
    // One icon file serves both the window and the tray.
    const std::string iconFile = core::joinPath(m_strProgramFolder, install.m_strInstallIconFileName);
    SetIcon(iconFile);
    if (auto* tray = Find<forms::TCTrayIcon>("CTrayIcon")) {
        tray->SetHint(m_config.m_mainWindow.m_strHintName);
        tray->ShowPictureFile(iconFile);
    }
    m_presentation->BuildLanguageMenu();
    m_presentation->BuildSkinMenu();
    m_plugins = std::make_unique<PluginMenu>(*this, m_strProgramFolder, install.m_strPluginFolderName);
    m_plugins->onStart = [this](forms::TMenuItem& item) { StartPlugin(item); };
    // The plug-in menu is built from the program's configuration file, and its items start
    // plug-ins through StartPlugin.
    m_plugins->Build(ConfigPath());
}

void TAudioMainForm::FindHeadsetAtStartUp() {
    // Activation fills m_device.m_identity, which the HID open and DriverPath use next.
    MakeHeadsetActive(m_sdk, m_strProgramFolder, ActivationMoment::StartUp, m_device.m_identity);
    m_device.m_hDevice = OpenHidInterface(m_device.m_identity);
    // There are three cases. With no HID interface the headset is inactive and m_bNoDriver is
    // false. With an interface but no driver extension, m_bNoDriver is set. With both, the headset
    // is active and in sync.
    const bool driver = m_device.m_hDevice != nullptr && DriverExtensionPresent(DriverPath());
    m_device.m_bDeviceActive = driver;
    m_device.m_bSync = driver;
    m_device.m_bNoDriver = m_device.m_hDevice != nullptr && !driver;
    // The device's look is drawn once the creation's last step refreshes the
    // page: shown here it was applied only to be applied again.
    if (!m_device.m_bDeviceActive) {
        // Without an active headset the timer polls for one; PollRunning reports this state.
        Timer1().SetEnabled(true);
    }
}

// The headset's processing in a known state before the profile is applied.
void TAudioMainForm::PrepareActiveHeadset() {
    // The values that the status and query calls write are discarded.
    std::uint32_t ignored = 0;
    driverctl::Status(DriverPath(), ignored);
    m_surround->SendOff();
    driverctl::Query(DriverPath(), 0, ignored);
    // Boost and mute start off, and the microphone is set up without keeping its level meter.
    m_device.m_bMicBoost = false;
    m_device.m_bMicMute = false;
    SetUpMicrophone(false);
    m_surround->SendScalar();
}

// The EQ page with its preset buffer, and the mouse hook its sliders move by.
void TAudioMainForm::PrepareEqualizer() {
    const std::string& folder = m_config.m_install.m_strInstallFolderName;
    // The EQ page gets the DefaultIni flag and the path of the default profile.
    m_equalizer = std::make_unique<EqualizerPage>(
        *this, m_state, m_device, m_sdk,
        EqualizerSettings{m_config.m_mainWindow.m_iDefaultIni, DefaultProfilePath(folder)});
    // The slider travel is read from the skin on every call, so a skin change applies without
    // rebuilding the page.
    m_equalizer->travel = [this] { return m_presentation->Skin().Settings().m_eqSlider; };
    m_equalizer->lookChanged = [this] { RefreshPage(); };
    m_equalizer->Prepare();
    // The hook is created here but installed only in FormCreate; WireEvents later builds PanelKeys
    // on it.
    m_sliderHook = std::make_unique<SliderHook>(*this);
    m_sliderHook->deviceActive = [this] { return m_device.m_bDeviceActive; };
    m_sliderHook->showWarning = [this] { ShowWarning(); };
    // The lighting form runs modally over the window: nothing under it is dragged.
    m_sliderHook->blocked = [this] { return m_pLEDForm != nullptr && m_pLEDForm->Shown(); };
    m_equalizer->HookSliders(*m_sliderHook);
}

// Each control is matched by the first rule that fits, in this order: the close and minimize
// pictures by name, page-tab labels, the three reset buttons, then any other tagged control as a
// picture button. Controls with tag 0 get no handler.
void TAudioMainForm::WireEvents() {
    OnActivate = [this](forms::TForm* sender) { FormActivate(sender); };
    OnDestroy = [this](forms::TForm* sender) { FormDestroy(sender); };
    OnMouseDown = [this](forms::TForm* sender, forms::TMouseButton b, forms::TShiftState s, int x, int y) {
        FormMouseDown(sender, b, s, x, y);
    };
    for (forms::TControl* control : Controls()) {
        const std::string& name = control->Name();
        if (name == "CloseImage") {
            control->OnClick = [this](forms::TObject* sender) { CloseImageClick(sender); };
        } else if (name == "MinimizeImage") {
            control->OnClick = [this](forms::TObject* sender) { MinimizeImageClick(sender); };
        } else if (pageOfTag(control->Tag()) != 0 && name.ends_with("Label")) {
            control->OnMouseDown = [this](forms::TObject* s, forms::TMouseButton b, forms::TShiftState sh,
                                          int x, int y) { OnLabelPageMouseDown(s, b, sh, x, y); };
            control->SetTabStop(false);  // its page's picture takes the keys
        } else if (control->Tag() == TagEQReset) {
            control->OnClick = [this](forms::TObject*) { m_equalizer->ResetClick(); };
        } else if (control->Tag() == Tag3DReset) {
            control->OnClick = [this](forms::TObject*) { m_threeD->ResetClick(); };
        } else if (control->Tag() == TagSurroundReset) {
            control->OnClick = [this](forms::TObject*) { m_surround->ResetClick(); };
        } else if (control->Tag() != 0) {
            control->OnMouseDown = [this](forms::TObject* s, forms::TMouseButton b, forms::TShiftState sh,
                                          int x, int y) { OnImageMouseDown(s, b, sh, x, y); };
            control->OnMouseUp = [this](forms::TObject* s, forms::TMouseButton b, forms::TShiftState sh,
                                        int x, int y) { OnImageMouseUp(s, b, sh, x, y); };
            // A caption or value beside a picture button: the picture takes the keys.
            if (dynamic_cast<forms::TLabel*>(control) != nullptr) {
                control->SetTabStop(false);
            }
        }
    }
    // PanelKeys maps each control to its page through pageOfTag and asks the form for the current
    // page on every use.
    m_keys = std::make_unique<PanelKeys>(
        *this, *m_sliderHook, [](const forms::TControl& control) { return pageOfTag(control.Tag()); },
        [this] { return m_device.m_iCurrentPage; });
    m_keys->Install();
    if (auto* close = Find<forms::TMenuItem>("CloseMenu")) {
        close->OnClick = [this](forms::TObject* sender) { CloseMenuClick(sender); };
    }
    if (auto* tray = Find<forms::TCTrayIcon>("CTrayIcon")) {
        tray->OnRestore = [this](forms::TObject* sender) { CTrayIconRestore(sender); };
        forms::Application->SetTrayHide(tray);
    }
    // Timer1 drives the poll for a headset while none is active.
    Timer1().OnTimer = [this](forms::TObject* sender) { Timer1Timer(sender); };
    m_surround->WireControls();
    m_led->Wire();
}

// Installs the slider hook once the window exists; the null check covers the SDK failure, when
// PrepareEqualizer never ran.
void TAudioMainForm::FormCreate(forms::TForm*) {
    if (m_sliderHook != nullptr) {
        m_sliderHook->Install();
    }
    core::debugOutput("FormCreate");
}

// Activation fires on every focus change, so the flag limits the service-boot minimize to the
// first one.
void TAudioMainForm::FormActivate(forms::TForm*) {
    if (m_bActivated) {
        return;
    }
    m_bActivated = true;
    if (HasSwitch(m_commandLine, "-serviceboot")) {
        ui::PostMessage(this, ui::WM_SYSCOMMAND, kSysCommandMinimize);
    }
}

// A left press on the window's face releases the mouse capture and hands the drag to the system
// move, so the window follows the mouse from any point.
void TAudioMainForm::FormMouseDown(forms::TForm*, forms::TMouseButton Button, forms::TShiftState, int, int) {
    if (Button != forms::TMouseButton::mbLeft) {
        return;
    }
    ui::releaseCapture();
    ui::SendMessage(this, ui::WM_SYSCOMMAND, kSysCommandMove);
}

// The close picture only minimizes to the tray; the program ends through CloseMenuClick.
void TAudioMainForm::CloseImageClick(forms::TObject*) {
    if (auto* tray = Find<forms::TCTrayIcon>("CTrayIcon")) {
        tray->Minimize();
    }
}

void TAudioMainForm::MinimizeImageClick(forms::TObject*) {
    forms::Application->Minimize();
}

void TAudioMainForm::CloseMenuClick(forms::TObject*) {
    // Other effect programs are told to exit, with at most 100 ms of waiting, before this window
    // closes.
    ui::broadcastRegisteredMessage(kAudioEffectExit, std::chrono::milliseconds(100));
    Close();
}

void TAudioMainForm::CTrayIconRestore(forms::TObject*) {
    if (m_plugins->AnyChecked()) {
        forms::Application->Minimize();  // a running plug-in keeps the panel in the tray
    }
}

void TAudioMainForm::OnImageMouseDown(forms::TObject* Sender, forms::TMouseButton, forms::TShiftState, int,
                                      int) {
    // A sender that is not a component counts as tag 0, which matches no branch and falls through
    // to the page chain.
    auto* control = dynamic_cast<forms::TComponent*>(Sender);
    const int tag = control != nullptr ? control->Tag() : 0;
    // The LED tab is tested before pageOfTag, so it goes to the LED page's own tab handling
    // instead of ChangePage.
    if (tag == TagPageLED) {
        m_led->TabClick();
    } else if (tag == TagLEDButton) {
        m_gpio->LedButton(true);
    } else if (const int page = pageOfTag(tag); page != 0) {
        ChangePage(page);
    } else if (tag == TagSync && m_device.m_bDeviceActive) {
        m_device.m_bSync = !m_device.m_bSync;
    } else if (!m_led->ImageMouseDown(tag) && !m_equalizer->ImageMouseDown(tag) &&
               !m_effect->ImageMouseDown(tag) && !m_mic->ImageMouseDown(tag) &&
               !m_threeD->ImageMouseDown(tag)) {
        m_surround->ImageMouseDown(tag);
    }
}

void TAudioMainForm::OnImageMouseUp(forms::TObject* Sender, forms::TMouseButton, forms::TShiftState, int,
                                    int) {
    auto* control = dynamic_cast<forms::TComponent*>(Sender);
    const int tag = control != nullptr ? control->Tag() : 0;
    // The LED button is pressed on mouse-down and released here; save, load and about act on
    // release.
    if (tag == TagLEDButton) {
        m_gpio->LedButton(false);
    } else if (tag == TagSave) {
        m_profiles->SaveProfileAs();
    } else if (tag == TagLoad) {
        m_profiles->LoadProfile();
    } else if (tag == TagAbout) {
        OpenAbout();
    }
}

void TAudioMainForm::OnLabelPageMouseDown(forms::TObject* Sender, forms::TMouseButton Button,
                                          forms::TShiftState Shift, int X, int Y) {
    // Page labels behave exactly as their pictures do.
    OnImageMouseDown(Sender, Button, Shift, X, Y);
}

void TAudioMainForm::ShowWarning() {
    ui::messageBox(this, m_presentation->Language().WarningText(), forms::Application->Title,
                   ui::MB_ICONWARNING);
}

// Without an active headset the page stays as it is and the warning is shown instead.
void TAudioMainForm::ChangePage(int page) {
    if (!m_device.m_bDeviceActive) {
        ShowWarning();
        return;
    }
    m_device.m_iCurrentPage = page;
    // The microphone page is told before the redraw, so its state is current when it draws.
    m_mic->PageShown(page);
    RefreshPage();
    // Assistive technology is told about the new page after it is drawn.
    ui::announcePageChange(*this);
}

// Each part is added only if it exists, so a description requested during creation or after an SDK
// failure still works.
void TAudioMainForm::describeAccessible(ui::AccessibleElements& elements) const {
    forms::TForm::describeAccessible(elements);
    if (m_sliderHook) {
        m_sliderHook->DescribeAccessible(elements);
    }
    if (m_led) {
        m_led->Knobs().DescribeAccessible(elements);
    }
    if (m_presentation) {
        DescribePanelPictures(*this, m_device.m_iCurrentPage, m_presentation->Language().PictureNames(), elements);
    }
}

bool TAudioMainForm::setAccessibleValue(const ui::AccessibleElement& element, int value) {
    // The first handler that accepts the element wins, tried in this order: the slider hook, the
    // LED knobs, then the base form.
    return (m_sliderHook && m_sliderHook->SetAccessibleValue(element, value)) ||
           (m_led && m_led->Knobs().SetAccessibleValue(element, value)) ||
           forms::TForm::setAccessibleValue(element, value);
}

// Builds the picture and caption state from the device and audio state.
PanelLookState TAudioMainForm::LookState() const {
    PanelLookState look;
    const bool on = m_device.m_bDeviceActive;  // without a headset every feature shows off
    look.m_iCurrentPage = m_device.m_iCurrentPage;
    look.m_iCurrentPreset = m_state.m_iCurrentPreset;
    look.m_bDeviceActive = on;
    // With no headset, EQ, 3D, 7.1, ENC and voice magic show off whatever their stored switches
    // say, while FBM, the microphone fields and the LED fields follow their stored values either
    // way.
    look.m_bEQOn = on && m_state.m_iEQEN != 0;
    look.m_b3DOn = on && m_state.m_i3DEN != 0;
    look.m_bFBMOn = m_state.m_iFBM != 0;
    look.m_b7ch1On = on && m_state.m_i7ch1EN != 0;
    if (m_surround != nullptr) {  // the look is applied once before the pages exist
        const surround::Motion motion = on ? m_surround->Motion() : surround::Motion::none;
        look.m_bClockwise = motion == surround::Motion::clockwise;
        look.m_bCounterclockwise = motion == surround::Motion::counterclockwise;
        look.m_bNarrow = motion == surround::Motion::narrow;
        look.m_bEnlarge = motion == surround::Motion::enlarge;
        look.m_i3DAlphaMode = m_threeD->AlphaMode();
        look.m_i3DBetaMode = m_threeD->BetaMode();
    }
    // Without a headset the look shows effect 1.
    look.m_iEffect = on ? m_state.m_iCurrentEffect : 1;
    look.m_bMicBoost = m_device.m_bMicBoost;
    look.m_bMicMute = m_device.m_bMicMute;
    look.m_bMicMonitor = m_device.m_bMicMonitor;
    look.m_iMicLevel = m_device.m_iMicGain;  // the value label shows the gain
    look.m_iENCLevel = m_state.m_iENCValue;
    look.m_bENCOn = on && m_state.m_iENCEN != 0;
    look.m_bVMOn = on && m_state.m_iVoiceMagicEN != 0;
    look.m_iVMEffect = m_state.m_iVoiceMagicMode;
    look.m_bLEDOn = m_state.m_iLEDON != 0;
    look.m_iLEDOff = m_state.m_iLEDOff;
    look.m_iLEDSingleColor = m_state.m_iLEDSingleColor;
    look.m_iLEDEffectMode = m_state.m_iLEDEffectMode;
    return look;
}

void TAudioMainForm::RefreshPage() {
    const PanelLookState look = LookState();
    // "Driver not installed" is the creation's word only: once the window is
    // built the next application of the captions shows the unactive one.
    if (!m_bCreated && m_device.m_bNoDriver && !m_device.m_bDeviceActive) {
        m_presentation->Language().ShowUnDriverOnce();
    }
    // The skin and captions are applied first, then the current page is shown, then each page
    // object redraws; the null tests let this run before the pages exist.
    m_presentation->Skin().ApplySkinImages(look, ConfigPath());
    m_presentation->Language().ApplyCaptions(look);
    m_presentation->Skin().ShowPage(look.m_iCurrentPage, look);
    m_presentation->Language().ShowPage(look.m_iCurrentPage);
    if (m_equalizer != nullptr) {
        m_equalizer->Redraw(look.m_iCurrentPage);
    }
    // m_enc is redrawn under m_mic's test, and m_threeD under m_surround's.
    if (m_mic != nullptr) {
        m_mic->Redraw(look.m_iCurrentPage);
        m_enc->Redraw();
    }
    if (m_surround != nullptr) {
        m_threeD->Redraw();
        m_surround->Redraw(look.m_iCurrentPage);
    }
    if (m_led != nullptr) {
        m_led->Redraw();
    }
    // The swatches are visible only on the LED page.
    ShowSwatches(look.m_iCurrentPage == PageLED);
}

// The lighting page's colour swatches have no picture record of their own.
void TAudioMainForm::ShowSwatches(bool shown) {
    for (const char* name : {"Color01Shape", "Color02Shape", "Color03Shape", "Color04Shape", "Color05Shape",
                             "Color06Shape", "Color07Shape", "ColorSingleShape", "ColorBreatheShape"}) {
        // A swatch that is missing from the layout is skipped.
        if (auto* swatch = Find<forms::TControl>(name)) {
            swatch->SetVisible(shown);
        }
    }
}

void TAudioMainForm::ShowDeviceState() {
    RefreshPage();
}

// Opens a new HID interface only to test for the headset; the result is not kept.
bool TAudioMainForm::CanOpenHeadset() {
    return OpenHidInterface(m_device.m_identity) != nullptr;
}

// True while the timer is polling for a headset.
bool TAudioMainForm::PollRunning() const {
    return Timer1().Enabled();
}

forms::TTimer& TAudioMainForm::Timer1() const {
    return *Find<forms::TTimer>("Timer1");
}

// The driver extension's path depends on the identity that activation found.
std::string TAudioMainForm::DriverPath() const {
    return DriverExtensionPath(m_device.m_identity.m_wVendorId, m_device.m_identity.m_wProductId);
}

std::string TAudioMainForm::ConfigPath() const {
    return ProgramConfigPath(m_strProgramFolder);
}

// The pause runs only when positive and gives receivers time to act before the next step.
void TAudioMainForm::Broadcast(const std::string& name, int timeoutMs, int pauseMs) {
    ui::broadcastRegisteredMessage(name, std::chrono::milliseconds(timeoutMs));
    if (pauseMs > 0) {
        sleepMs(pauseMs);
    }
}

// Before a plug-in starts, other effect programs are told to exit and to resume, with 300 ms
// pauses after the later broadcasts. The item is then checked, so CTrayIconRestore keeps the panel
// minimized while the plug-in runs.
void TAudioMainForm::StartPlugin(forms::TMenuItem& item) {
    Broadcast(kAudioEffectExit, 100, 0);
    Broadcast(kAppExitResume, 1000, 300);
    Broadcast(kAudioEffectExit, 1000, 300);
    Broadcast(kAudioEffectExit, 1000, 300);
    item.SetChecked(true);
    const std::string program = m_plugins->ProgramPath(item);
    // The plug-in gets its own path as its only argument, and the panel then hides.
    shell::startProgram(program, {program});
    Hide();
}

ui::LRESULT TAudioMainForm::WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    // After FormDestroy, device messages go to the base window procedure.
    if (message == ui::WM_DEVICECHANGE && !m_bDestroyed) {
        // lParam is read as the interface path; arrival does not use it, and removal runs only
        // when a path is present.
        const char* path = reinterpret_cast<const char*>(lParam);
        if (wParam == ui::DBT_DEVICEARRIVAL) {
            DeviceArrival();
        } else if (wParam == ui::DBT_DEVICEREMOVECOMPLETE && path != nullptr) {
            DeviceRemoval(path);
        }
        // Device-change messages handled here return 1 and do not reach the base procedure.
        return 1;
    }
    return forms::TForm::WindowProc(message, wParam, lParam);
}

// The headset back to neutral, so other programs find it as it was.
void TAudioMainForm::FormDestroy(forms::TForm*) {
    // Set first, so WindowProc stops handling device changes during the teardown.
    m_bDestroyed = true;
    m_notification.reset();
    // After an SDK failure no page exists, so nothing below may run.
    if (Unbound()) {
        return;
    }
    m_scan->Stop();  // no report may reach a form that is going
    // The audio system's capture-device listener is cleared before the microphone closes.
    audio::system().setCaptureDevicesListener(nullptr);
    m_mic->Close();
    // The last profile is saved while the pages still hold their settings, before ResetHeadset
    // closes them.
    m_profiles->SaveLastProfile(m_config.m_install.m_strInstallFolderName);
    if (auto* player = Find<forms::TMediaPlayer>("MediaPlayer1")) {
        player->Close();
    }
    ResetHeadset();
}

// The EQ and 3D pages close before the headset is opened. If it cannot be opened, only the stored
// handle is dropped, and the effect, surround, noise, voice and LED parts are left as they are.
void TAudioMainForm::ResetHeadset() {
    m_equalizer->Close();
    m_threeD->Close();
    auto device = OpenHidInterface(m_device.m_identity);
    if (device == nullptr) {
        m_device.m_hDevice.reset();
        return;
    }
    // The processing register is written to 0 over the new interface, and then the remaining pages
    // close.
    chip::WriteRegister(*device, chip::kProcessing, 0);
    m_effect->Close();
    m_surround->Close();
    // Noise cancellation and the voice effect are each sent a zero-value packet through the SDK.
    for (std::uint8_t group : {AudioCommandPacket::kNoiseCancellation, AudioCommandPacket::kVoiceEffect}) {
        AudioCommandPacket::WithValue(group, 0, 0).Send(m_sdk);
    }
    m_led->StopLedEffects();
    // The exchange is ended before both the new interface and the stored handle are released.
    chip::EndExchange(*device);
    device.reset();
    m_device.m_hDevice.reset();
}
