#include "keyboard/ctl/HeadlessConfigurator.h"

#include "keyboard/commands/KeyboardCommands.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/resources/KeyboardResources.h"
#include "platform/core/Clock.h"
#include "platform/ui/headless/Driver.h"

CommandReply HeadlessConfigurator::Run(const KeyboardCommand& command) {
    ui::headless::Driver driver;
    // The keyboard needs its pauses in real time; nothing here waits on a timer.
    core::installClock(nullptr);
    if (!InitKeyboardResources()) {
        return Failure(kCommandFailed, "the configurator's resources are missing", "reinstall the package");
    }
    // The configurator says what went wrong in its attention dialog; here it goes to stderr.
    std::string said;
    driver.onUnansweredModal([&said](ui::Window& dialog) {
        said += std::string(kCtlName) + ": the configurator says: " + dialog.title() + "\n";
        dialog.endModal(ui::IDCANCEL);
    });
    CTarvikDlg window;
    window.StartInTray();
    if (!window.Create(nullptr)) {
        return Failure(kCommandFailed, "the configurator's window could not be made", "try again");
    }
    driver.runUntilIdle();
    CommandReply reply = KeyboardCommands(window).Run(command);
    driver.runUntilIdle();
    window.destroy();
    driver.runUntilIdle();
    driver.onUnansweredModal(nullptr);
    reply.err += said;
    return reply;
}
