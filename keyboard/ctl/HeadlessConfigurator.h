#pragma once

#include "keyboard/commands/KeyboardCommand.h"

class CTarvikDlg;

// The configurator's main window made headless in this process for one
// command: it starts as the configurator starts (files, keyboard, first
// read of the on-board profiles), carries the command out through the
// window's own parts, and closes as the configurator closes, so its files
// are left as the configurator would leave them.
class HeadlessConfigurator {
public:
    CommandReply Run(const KeyboardCommand& command);

private:
    static constexpr int kOnBoardProfiles = 3;

    static void ReadKeyboardIfNotRead(CTarvikDlg& window);
};
