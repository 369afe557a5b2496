// The configurator's window on the emulated keyboard, on whatever desktop the
// environment names, and a burst of status changes from the keyboard once it
// is up: the Windows key locked and unlocked, all keys locked, and a profile
// key, so the on-screen display changes its text four times in a row. Prints
// "burst" when the last change is sent and holds the window for HOLD_MS, for
// a test to look at the desktop meanwhile.
//
//   osd_burst HOLD_MS
#include <QTimer>

#include <cstdio>
#include <cstdlib>

#include "keyboard/app/EmulatedKeyboardBus.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/resources/KeyboardResources.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Session.h"
#include "sim/keyboard/EmulatedKeyboard.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: osd_burst HOLD_MS\n");
        return 2;
    }
    const int hold = std::atoi(argv[1]);
    // The configurator's window, under the configurator's name on the desktop.
    ui::setProgramName("quelda-keyboard");
    ui::Session session(ui::Backend::qt);
    InitKeyboardResources();
    EmulatedKeyboardBus emulated;
    emulated.Attach();

    CTarvikDlg dialog;
    dialog.onWindowCreated = [&](ui::WindowHandle window) {
        if (!window) {
            return;
        }
        QTimer::singleShot(1000, [&, window] {
            sim::EmulatedKeyboard& keyboard = emulated.Keyboard();
            keyboard.sendEvent(3, 0);  // "Windows Key Status:Disable"
            keyboard.sendEvent(3, 1);
            keyboard.sendEvent(9, 0);  // "All Key Status:Disable"
            keyboard.pressProfileKey(1);  // "Current Profile:2", the last word
            std::printf("burst\n");
            std::fflush(stdout);
            QTimer::singleShot(hold, [window] { ui::PostMessage(window, ui::WM_CLOSE); });
        });
    };
    dialog.DoModal();
    return 0;
}
