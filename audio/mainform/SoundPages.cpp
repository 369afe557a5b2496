// The main form's Effect, Mic, ENC and VM effect pages: made, wired to the
// window's look and warnings, and their noise-cancellation and voice-effect
// state read at start-up and on activation.
#include <atomic>
#include <memory>

#include "audio/mainform/TAudioMainForm.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Path.h"
#include "platform/core/ProgramFolder.h"
#include "platform/forms/TApplication.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messaging.h"

// The Effect, Mic, ENC and VM effect pages; the room effect starts as Nothing.
void TAudioMainForm::PrepareSoundPages() {
    m_registry = std::make_unique<PanelRegistry>(registry::programStorePath(kPanelUserFolder),
                                                 registry::systemLayerPaths(kPanelUserFolder));
    m_effect = std::make_unique<EffectPage>(m_state, [this] { return DriverPath(); });
    m_effect->lookChanged = [this] { RefreshPage(); };
    m_mic = std::make_unique<MicPage>(
        *this, m_device, m_sdk,
        MicSettings{m_config.m_mainWindow.m_iMicMonitor,
                    core::joinPath(core::userProgramFolder(kPanelUserFolder), "RecordTest.pcm")});
    m_mic->travel = [this] { return m_presentation->Skin().Settings().m_micSlider; };
    m_mic->barWidth = [this] { return m_presentation->Skin().Settings().m_iMicProgressLength; };
    m_mic->lookChanged = [this] { RefreshPage(); };
    m_mic->HookSlider(*m_sliderHook);
    m_enc = std::make_unique<EncPage>(*this, m_state, m_device, m_sdk, *m_registry);
    m_enc->skinTravel = [this] { return m_presentation->Skin().Settings().m_encSlider; };
    m_enc->lookChanged = [this] { RefreshPage(); };
    m_enc->showEncWarning = [this] { ShowEncWarning(); };
    m_enc->HookSlider(*m_sliderHook);
    m_voice = std::make_unique<VoiceEffectPage>(*this, m_state, m_device, m_sdk, *m_registry);
    m_voice->encAvailable = [this] { return m_enc->Available(); };
    m_voice->showEncWarning = [this] { ShowEncWarning(); };
    m_voice->lookChanged = [this] { RefreshPage(); };
    WatchAudioSystem();
}

// The audio system tells of its devices on a thread of its own: the news is
// posted, and the Mic page takes it on the window's thread. Listening left
// switched on by a panel that was killed is taken away first: this panel
// shows the monitor off.
// A burst of news (a server's sources coming back one by one) is one message.
void TAudioMainForm::WatchAudioSystem() {
    audio::AudioSystem& system = audio::system();
    system.removeStrayListening();
    auto posted = std::make_shared<std::atomic<bool>>(false);
    SetMessageHandler(kAudioDevicesChanged, [this, posted](ui::WPARAM, ui::LPARAM) {
        posted->store(false);
        m_mic->AudioDevicesChanged();
        return ui::LRESULT{0};
    });
    const ui::WindowHandle window = handle();
    system.setCaptureDevicesListener([window, posted] {
        if (!posted->exchange(true)) {
            ui::PostMessage(window, kAudioDevicesChanged);
        }
    });
}

void TAudioMainForm::ReadNoiseAndVoice() {
    m_enc->ReadSettings();
    m_voice->ReadState();
}

void TAudioMainForm::ShowEncWarning() {
    ui::messageBox(this, m_presentation->Language().Warning1Text(), forms::Application->Title,
                   ui::MB_ICONWARNING);
}
