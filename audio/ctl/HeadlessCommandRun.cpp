/*
 * Runs one panel command in-process with no window system. RunCommandHeadless prepares fonts, the
 * audio library and a headless UI session, and can plug in an emulated headset. It then builds the
 * panel's forms through HeadlessPanel and hands the main form to the command. Afterwards the panel
 * is closed as a user closing it would close it, and if its last profile cannot be written, a
 * successful reply becomes an error. Any exception on the way is reported as the panel failing to
 * start.
 */
#include "audio/ctl/HeadlessCommandRun.h"

#include <exception>
#include <memory>

#include "audio/lighting/TAboutForm.h"
#include "audio/lighting/TLEDForm.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/SoundProfiles.h"
#include "platform/audio/pulse/PulseLibrary.h"
#include "platform/forms/TApplication.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Session.h"
#include "sim/headset/EmulatedHeadset.h"
#include "sim/headset/Machine.h"

namespace {

// The emulated headset of a --simulate run, on a machine of its own; pulled
// out again at the end, as the run ends.
class SimulatedHeadset {
public:
    // m_machine is declared before m_headset, so the machine exists when the headset plugs into
    // it, and it is destroyed only after the destructor has unplugged the headset.
    SimulatedHeadset() : m_headset(std::make_shared<sim::EmulatedHeadset>()) {
        m_headset->keepStateWhereAsked();
        m_headset->plugInto(m_machine);
    }
    ~SimulatedHeadset() { m_headset->unplug(); }
    SimulatedHeadset(const SimulatedHeadset&) = delete;
    SimulatedHeadset& operator=(const SimulatedHeadset&) = delete;

private:
    sim::Machine m_machine;
    std::shared_ptr<sim::EmulatedHeadset> m_headset;
};

core::CommandReply StartFailed(const std::string& why) {
    return CommandError(core::kCommandFailed, "the panel cannot start (" + why + "); start sonvair-app to see why");
}

// The main form with its side forms, as the panel makes them, closed as the panel closes.
class HeadlessPanel {
public:
    // When the main form reports Unbound, no side forms are made and Form() yields null, which the
    // caller reports as a start failure.
    HeadlessPanel() {
        m_form = forms::Application->CreateForm<TAudioMainForm>(
            PanelProgramFolder(), std::vector<std::string>{"sonvair-app", "-servicestart"});
        if (m_form->Unbound()) {
            return;
        }
        m_about = forms::Application->CreateForm<TAboutForm>(PanelProgramFolder());
        m_lighting = forms::Application->CreateForm<TLEDForm>(PanelProgramFolder(), m_form->Sdk());
        m_form->AttachForms(m_about.get(), m_lighting.get());
        forms::Application->ProcessMessages();
    }
    ~HeadlessPanel() { Close(); }

    // Closed as the panel closes; false when its last profile could not be written.
    bool Close() {
        // Already closed: the destructor's call after an explicit Close does nothing and counts as
        // saved.
        if (m_form == nullptr) {
            return true;
        }
        bool saved = true;
        // Every save report is ANDed in, so a single failed write makes the result false.
        m_form->Profiles().onLastProfileSaved = [&saved](bool written) { saved = saved && written; };
        forms::Application->ProcessMessages();
        ui::SendMessage(m_form.get(), ui::WM_CLOSE);
        // Detached before the side forms are freed, so the main form is never left pointing at
        // destroyed forms.
        m_form->AttachForms(nullptr, nullptr);
        m_lighting.reset();
        m_about.reset();
        m_form.reset();
        // Lets messages posted while the forms were torn down run before the result is returned.
        forms::Application->ProcessMessages();
        return saved;
    }
    HeadlessPanel(const HeadlessPanel&) = delete;
    HeadlessPanel& operator=(const HeadlessPanel&) = delete;

    TAudioMainForm* Form() { return m_form != nullptr && !m_form->Unbound() ? m_form.get() : nullptr; }

private:
    std::unique_ptr<TAudioMainForm> m_form;
    std::unique_ptr<TAboutForm> m_about;
    std::unique_ptr<TLEDForm> m_lighting;
};

}  // namespace

core::CommandReply RunCommandHeadless(const PanelCommand& command, bool simulate) {
    ui::prepareFonts();
    if (!simulate) {
        audio::pulse::loadLibraryAhead();
    }
    ui::Session session(ui::Backend::headless);
    std::unique_ptr<SimulatedHeadset> headset = simulate ? std::make_unique<SimulatedHeadset>() : nullptr;
    try {
        HeadlessPanel panel;
        if (panel.Form() == nullptr) {
            return StartFailed("the audio SDK library cannot be loaded");
        }
        core::CommandReply reply = command.run(*panel.Form(), command.json);
        // Read before Close, which destroys the form.
        const std::string lastProfile =
            LastProfilePath(panel.Form()->Configuration().m_install.m_strInstallFolderName);
        // Only a successful command that changes settings turns a failed profile write into an
        // error; any other reply passes through unchanged.
        if (!panel.Close() && reply.exitCode == core::kCommandOk && !command.leavesSettings) {
            return CommandError(core::kCommandFailed,
                                "the headset took the change, but the panel's last profile could not be written to '" +
                                    lastProfile +
                                    "', so the panel's next start will not show it; free some space or check "
                                    "that folder's rights");
        }
        return reply;
    } catch (const std::exception& error) {
        return StartFailed(error.what());
    }
}
