#include "keyboard/ctl/HeadlessConfigurator.h"

#include "keyboard/commands/KeyboardCommands.h"
#include "keyboard/dialogs/CAttentionDlg.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/resources/KeyboardResources.h"
#include "keyboard/toolkit/CStaticText.h"
#include "platform/core/Clock.h"
#include "platform/ui/headless/Driver.h"

namespace {

// The attention dialog's message, else the dialog's title.
std::string DialogText(ui::Window& dialog) {
    if (auto* skinned = dynamic_cast<CDlgBase*>(&dialog)) {
        if (auto* text = dynamic_cast<CStaticText*>(skinned->FindControl(CAttentionDlg::kMessageText))) {
            return text->m_staticText;
        }
    }
    return dialog.title();
}

}  // namespace

// The window reads the on-board profiles at start only when the keyboard
// names one of them as current; after a configurator (or this program) closed,
// it says 7. What this program prints and backs up must still be what the
// keyboard holds, so it reads them here with the same reads.
void HeadlessConfigurator::ReadKeyboardIfNotRead(CTarvikDlg& window) {
    const KeyboardLink& link = window.Link();
    if (!link.connected || (link.deviceProfile >= 0 && link.deviceProfile < kOnBoardProfiles)) {
        return;
    }
    KeyboardProtocol& protocol = window.Protocol();
    for (int profile = 0; profile < kOnBoardProfiles; ++profile) {
        protocol.ReadLighting(profile);
        protocol.ReadKeyMap(profile);
    }
    for (int profile = 0; profile < kOnBoardProfiles; ++profile) {
        for (int slot = 0; slot < ProfileRecord::kGKeys; ++slot) {
            protocol.ReadMacro(profile, slot);
        }
    }
    window.RefreshProfile();
}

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
        said += std::string(kCtlName) + ": the configurator says \"" + DialogText(dialog) + "\"\n";
        dialog.endModal(ui::IDCANCEL);
    });
    CTarvikDlg window;
    window.StartInTray();
    if (!window.Create(nullptr)) {
        return Failure(kCommandFailed, "the configurator's window could not be made", "try again");
    }
    driver.runUntilIdle();
    ReadKeyboardIfNotRead(window);
    CommandReply reply = KeyboardCommands(window).Run(command);
    driver.runUntilIdle();
    window.destroy();
    driver.runUntilIdle();
    driver.onUnansweredModal(nullptr);
    reply.err += said;
    return reply;
}
