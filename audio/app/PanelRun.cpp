#include "audio/app/PanelRun.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

#include "audio/app/PanelAdapter.h"
#include "audio/command/PanelCommand.h"
#include "audio/lighting/TAboutForm.h"
#include "audio/lighting/TLEDForm.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/startup/PanelInstance.h"
#include "audio/startup/PanelSwitches.h"
#include "audio/startup/ServiceControlRun.h"
#include "platform/forms/TApplication.h"
#include "platform/scenario/ProgramOptions.h"
#include "platform/service/SimulatedServiceManager.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Session.h"
#include "platform/ui/headless/Driver.h"
#include "sim/headset/PublishedMicrophone.h"
#include "sim/uhid/UhidMirror.h"

namespace {

// The program's exit code when an error stopped the main form's creation.
constexpr int kStartUpFailed = 1;

// Posted by the single-instance listener when a later start asks for the front.
constexpr ui::UINT kComeToFront = ui::WM_APP + 0x240;

void AnswerLaterStarts(core::SingleInstanceLock& lock, TAudioMainForm& form) {
    // A minimised panel (to the task bar or the tray) is restored; one hidden
    // while a plug-in runs stays hidden, as the plug-in's window is in front.
    form.SetMessageHandler(kComeToFront, [&form](ui::WPARAM, ui::LPARAM) {
        if (forms::Application->Minimized()) {
            forms::Application->Restore();
        }
        if (form.isVisible()) {
            form.bringToFront();
        }
        return ui::LRESULT{0};
    });
    lock.onActivationRequest([&form] { ui::PostMessage(&form, kComeToFront); });
}

// Sent by the single-instance listener with a command program's words.
constexpr ui::UINT kRunCommand = ui::WM_APP + 0x241;

// A command program's words and the panel's reply; the reply stands when the
// window went before it could carry the command out.
struct CommandJob {
    std::vector<std::string> words;
    core::CommandReply reply{core::kProgramBusy, "", "sonvairctl: the panel is closing; try again when it is gone\n"};
};

// Commands of sonvairctl are carried out on the window thread through the
// pages' own handlers, so the window shows each change as a click would.
void AnswerCommands(core::SingleInstanceLock& lock, TAudioMainForm& form) {
    form.SetMessageHandler(kRunCommand, [&form](ui::WPARAM, ui::LPARAM lParam) {
        auto* job = reinterpret_cast<CommandJob*>(lParam);
        job->reply = RunPanelCommand(form, job->words);
        return ui::LRESULT{0};
    });
    const ui::WindowHandle window = form.handle();
    lock.onCommand([window](const std::vector<std::string>& words) {
        CommandJob job{words};
        ui::SendMessage(window, kRunCommand, 0, reinterpret_cast<ui::LPARAM>(&job));
        return job.reply;
    });
}

// Posted by EndPanelOnSignal: the tray menu's Close.
constexpr ui::UINT kCloseOnSignal = ui::WM_APP + 0x242;

// The running panel's main form, for the signals' thread (0: none yet, or gone).
std::atomic<std::uint64_t> g_signalTarget{0};
// Set once the form was up: a signal after it went finds the panel ending already.
std::atomic<bool> g_formWasUp{false};

// A logout, kill or Ctrl+C closes as the tray menu does: the plug-ins hear it,
// the last profile is saved and the headset is left neutral.
class CloseOnSignal {
public:
    explicit CloseOnSignal(TAudioMainForm& form) {
        form.SetMessageHandler(kCloseOnSignal, [&form](ui::WPARAM, ui::LPARAM) {
            form.CloseMenuClick(nullptr);
            return ui::LRESULT{0};
        });
        g_signalTarget = form.handle().value;
        g_formWasUp = true;
    }
    ~CloseOnSignal() { g_signalTarget = 0; }
    CloseOnSignal(const CloseOnSignal&) = delete;
    CloseOnSignal& operator=(const CloseOnSignal&) = delete;
};

// The main form, or null when an error stopped its creation: the error was
// shown as any other, and what was built of the form is gone again.
std::unique_ptr<TAudioMainForm> CreateMainForm(const std::vector<std::string>& commandLine) {
    try {
        return forms::Application->CreateForm<TAudioMainForm>(PanelProgramFolder(), commandLine);
    } catch (...) {
        forms::Application->HandleException(std::current_exception());
        return nullptr;
    }
}

std::shared_ptr<sim::EmulatedHeadset> PlugEmulatedHeadset(sim::Machine& machine) {
    auto headset = std::make_shared<sim::EmulatedHeadset>();
    headset->keepStateWhereAsked();
    headset->plugInto(machine);
    return headset;
}

// The about form and the lighting form, built after the main form and kept hidden.
struct SideForms {
    std::unique_ptr<TAboutForm> about;
    std::unique_ptr<TLEDForm> lighting;
};

// Null when an error stopped their creation: shown as the main form's would be.
std::unique_ptr<SideForms> CreateSideForms(TAudioMainForm& form) {
    try {
        auto made = std::make_unique<SideForms>(
            SideForms{forms::Application->CreateForm<TAboutForm>(PanelProgramFolder()),
                      forms::Application->CreateForm<TLEDForm>(PanelProgramFolder(), form.Sdk())});
        form.AttachForms(made->about.get(), made->lighting.get());
        return made;
    } catch (...) {
        forms::Application->HandleException(std::current_exception());
        return nullptr;
    }
}

}  // namespace

int RunPanel(const scenario::ProgramOptions& options, const std::vector<std::string>& commandLine) {
    auto lock = ClaimPanelInstance();
    if (lock == nullptr) {
        return 0;  // the first panel came to the front
    }
    ui::prepareFonts();
    // The sound server's library is loaded where the headset's microphone is
    // first looked up, after the toolkit's start: loaded beside that start on a
    // helper thread, it held the loader's lock while the toolkit loaded its
    // plug-ins and took the second processor from the display server.
    ui::Session session(options.headless ? ui::Backend::headless : ui::backendFromEnvironment());
    std::unique_ptr<sim::Machine> machine;
    std::shared_ptr<sim::EmulatedHeadset> headset;
    std::unique_ptr<sim::PublishedMicrophone> microphone;
    if (options.simulate) {
        machine = std::make_unique<sim::Machine>();
        headset = PlugEmulatedHeadset(*machine);
        microphone = sim::PublishedMicrophone::onReachableServer(headset);
    }
    auto form = CreateMainForm(commandLine);
    if (form == nullptr) {
        return kStartUpFailed;
    }
    if (form->Unbound()) {
        return 0;
    }
    auto side = CreateSideForms(*form);
    if (side == nullptr) {
        return kStartUpFailed;
    }
    AnswerLaterStarts(*lock, *form);
    AnswerCommands(*lock, *form);
    form->OnClose = [](forms::TObject*, forms::TCloseAction&) { forms::Application->Terminate(); };
    const CloseOnSignal closeOnSignal(*form);
    const int result = forms::Application->Run();
    form->AttachForms(nullptr, nullptr);
    side.reset();
    form.reset();
    return result;
}

void EndPanelOnSignal(int signal) {
    // A second signal while the closing form saves must not cut the save short.
    if (!ui::postProgramEnd(ui::WindowHandle{g_signalTarget.load()}, kCloseOnSignal) && !g_formWasUp) {
        std::_Exit(128 + signal);
    }
}

namespace {

// The program's start as the entry takes it, under the runner: the service
// run's codes go to a simulated "AudioDeviceService"; the main form's modal
// run is where the runner's window lines take over, and a close ends it.
class PanelScriptRun {
public:
    PanelScriptRun(const scenario::ProgramOptions& options, const std::vector<std::string>& commandLine)
        : m_options(options), m_commandLine(commandLine), m_headset(std::make_shared<sim::EmulatedHeadset>()),
          m_adapter(m_driver, m_machine, m_headset, m_services) {
        m_services.add("AudioDeviceService");
        service::installServiceManager(&m_services);
        if (options.uhid) {
            // The headset reaches the panel through the kernel; what stands for
            // its driver extension is then the kernel's too. Its microphone
            // stays the simulated one.
            m_kernel = std::make_unique<sim::UhidMirror>(m_machine.bus);
            driver::installDirectory(nullptr);
        }
    }
    ~PanelScriptRun() { service::installServiceManager(nullptr); }

    int Run() {
        if (m_options.simulate) {
            m_headset->keepStateWhereAsked();
            m_headset->plugInto(m_machine);
            // Scripts keep the simulated audio system, so what they expect of it
            // holds on any machine; SONVAIR_AUDIO=server runs them on a sound server.
            const char* audio = std::getenv("SONVAIR_AUDIO");
            if (audio && std::string(audio) == "server") {
                m_microphone = sim::PublishedMicrophone::onReachableServer(m_headset);
            }
        }
        return scenario::runScriptFile(m_options.script, m_adapter, m_driver, [this] { Start(); });
    }

private:
    void Start() {
        const PanelSwitch choice = ParsePanelSwitches(m_commandLine);
        if (!StartsPanel(choice)) {
            RunServiceControl(choice, m_services, core::systemClock());
            return;
        }
        auto lock = ClaimPanelInstance();
        if (lock == nullptr) {
            return;
        }
        auto form = CreateMainForm(m_commandLine);
        m_adapter.SetExitCode(form == nullptr ? kStartUpFailed : 0);
        if (form == nullptr || form->Unbound()) {
            return;
        }
        auto side = CreateSideForms(*form);
        if (side == nullptr) {
            m_adapter.SetExitCode(kStartUpFailed);
            return;
        }
        m_adapter.SetForm(form.get());
        AnswerLaterStarts(*lock, *form);
        AnswerCommands(*lock, *form);
        bool closed = false;
        // A close ends the run as it ends the program's loop.
        form->OnClose = [&closed](forms::TObject*, forms::TCloseAction&) { closed = true; };
        form->Show();
        m_driver.activate(*form);
        m_driver.runUntilIdle();
        form->runModal();
        if (!closed && form->exists()) {
            ui::SendMessage(form.get(), ui::WM_CLOSE);
        }
        form->AttachForms(nullptr, nullptr);
        side.reset();
        form.reset();
        m_adapter.SetForm(nullptr);
        m_driver.runUntilIdle();
    }

    const scenario::ProgramOptions& m_options;
    const std::vector<std::string>& m_commandLine;
    ui::headless::Driver m_driver;
    sim::Machine m_machine;
    std::unique_ptr<sim::UhidMirror> m_kernel;
    std::shared_ptr<sim::EmulatedHeadset> m_headset;
    std::unique_ptr<sim::PublishedMicrophone> m_microphone;
    service::SimulatedServiceManager m_services;
    PanelAdapter m_adapter;
};

}  // namespace

int RunPanelScript(const scenario::ProgramOptions& options, const std::vector<std::string>& commandLine) {
    if (StartsPanel(ParsePanelSwitches(commandLine))) {
        ui::prepareFonts();
    }
    if (std::string why = options.uhid ? sim::UhidMirror::unavailableReason() : ""; !why.empty()) {
        std::cerr << "sonvair-app: " << why << "\n";
        return 2;
    }
    PanelScriptRun run(options, commandLine);
    return run.Run();
}
