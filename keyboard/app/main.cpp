// quelda-keyboard: the keyboard configurator.
//
//   quelda-keyboard [--tray] [--simulate] [--uhid] [--headless] [--script FILE] [--program-folder DIR]
//
// --tray            start in the tray: the window stays hidden until the tray icon brings it
// --simulate        use the emulated keyboard, attached at start, instead of real devices
// --uhid            (with --script) the emulated keyboard is a kernel device
//                   through /dev/uhid and the program uses its hidraw backend
// --headless        no windows on the desktop (with --script: a scripted run)
// --script FILE     run the scenario FILE headless; the exit code tells whether it held
// --program-folder  where config/ lives (also QUELDA_KEYBOARD_HOME)
#include <iostream>
#include <memory>

#include "keyboard/app/CTarvikApp.h"
#include "keyboard/app/ConfiguratorAdapter.h"
#include "keyboard/app/EmulatedKeyboardBus.h"
#include "platform/core/TerminationSignals.h"
#include "platform/scenario/ProgramOptions.h"
#include "platform/ui/Session.h"
#include "platform/ui/headless/Driver.h"
#include "sim/uhid/UhidMirror.h"

namespace {

int RunScripted(const scenario::ProgramOptions& options, CTarvikApp& app) {
    ui::headless::Driver driver;
    EmulatedKeyboardBus emulated;
    std::unique_ptr<sim::UhidMirror> kernel;
    if (options.uhid) {
        if (std::string why = sim::UhidMirror::unavailableReason(); !why.empty()) {
            std::cerr << "quelda-keyboard: " << why << "\n";
            return 2;
        }
        kernel = std::make_unique<sim::UhidMirror>(emulated.Bus());
    }
    if (options.simulate) {
        emulated.Attach();
    }
    ConfiguratorAdapter adapter(emulated, driver);
    return scenario::runScriptFile(options.script, adapter, driver, [&app] { app.InitInstance(); });
}

int RunInteractive(const scenario::ProgramOptions& options, CTarvikApp& app) {
    ui::Session session(options.headless ? ui::Backend::headless : ui::backendFromEnvironment());
    std::unique_ptr<EmulatedKeyboardBus> emulated;
    if (options.simulate) {
        emulated = std::make_unique<EmulatedKeyboardBus>();
        emulated->Attach();
    }
    app.InitInstance();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ui::setProgramName("quelda-keyboard");
    auto options = scenario::parseProgramOptions(argc, argv, "quelda-keyboard", {"--tray"});
    if (!options) {
        return 2;
    }
    scenario::useProgramFolder(*options);
    CTarvikApp app(options->has("--tray") ? CTarvikApp::StartWindow::inTray : CTarvikApp::StartWindow::shown);
    // A logout, kill or Ctrl+C closes the window, so the keyboard still hears
    // that the configurator is gone and the tray icon goes with it.
    core::TerminationSignals signals([&app](int signal) { app.RequestEnd(signal); });
    return options->script.empty() ? RunInteractive(*options, app) : RunScripted(*options, app);
}
