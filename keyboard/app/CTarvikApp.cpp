#include "keyboard/app/CTarvikApp.h"

#include <cstdlib>
#include <iostream>

#include "keyboard/commands/KeyboardCommands.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/resources/KeyboardResources.h"
#include "platform/core/SingleInstanceLock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messaging.h"

bool CTarvikApp::InitInstance() {
    core::SingleInstanceLock instance(kInstanceName);
    if (instance.unavailable()) {
        // Without a private place for the lock the configurator still runs, unguarded.
        std::cerr << "quelda-keyboard: " << instance.whyUnavailable()
                  << ": starting without the single-instance guard\n";
    } else if (!instance.acquired()) {
        ui::messageBox(nullptr, kAlreadyRunning, kInstanceName);
        // The running one is most likely hidden in the tray: bring it out.
        instance.requestActivation();
        return false;
    }
    InitKeyboardResources();
    {
        CTarvikDlg dialog;
        if (m_start == StartWindow::inTray) {
            dialog.StartInTray();
        }
        bool takingCommands = false;
        dialog.onWindowCreated = [&](ui::WindowHandle window) {
            m_mainWindow = window.value;
            m_windowWasUp = m_windowWasUp || window.value != 0;
            // Commands that came while the window was being made waited for this.
            if (window.value != 0 && !takingCommands) {
                takingCommands = true;
                instance.onCommand([this, &dialog](const std::vector<std::string>& words) {
                    return RunCommand(dialog, words);
                });
            }
        };
        instance.onActivationRequest([this] {
            ui::PostMessage(ui::WindowHandle{m_mainWindow.load()}, ui::WM_COMMAND,
                            CTarvikDlg::kShowWindowCommand);
        });
        dialog.DoModal();
    }
    return false;
}

// On the lock's thread: the command runs on the window thread, which shows
// its result; a window that goes before it ran leaves the "busy" answer.
core::CommandReply CTarvikApp::RunCommand(CTarvikDlg& dialog, const std::vector<std::string>& words) {
    core::CommandReply reply{core::kProgramBusy, {}, "queldactl: the configurator is closing; try again\n"};
    std::function<void()> job = [&] {
        reply = KeyboardCommands(dialog, KeyboardCommands::User::atTheWindow).Run(words);
    };
    ui::SendMessage(ui::WindowHandle{m_mainWindow.load()}, CTarvikDlg::kRunCommandMessage, 0,
                    reinterpret_cast<ui::LPARAM>(&job));
    return reply;
}

void CTarvikApp::RequestEnd(int signal) {
    // A dialog or box open over the window is left first, as a cancel would leave it.
    // A second signal while the closing window tells the keyboard must not cut that short.
    if (!ui::postProgramEnd(ui::WindowHandle{m_mainWindow.load()}, ui::WM_CLOSE) && !m_windowWasUp) {
        std::_Exit(128 + signal);
    }
}
