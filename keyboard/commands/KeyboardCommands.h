#pragma once

#include <string>
#include <vector>

#include "keyboard/commands/CommandReply.h"
#include "keyboard/commands/KeyboardCommand.h"

class CTarvikDlg;

// Carries queldactl's commands out on the configurator's main window, through
// the window's own parts and model, on the window thread: in the running
// configurator for a forwarded command, or in queldactl's own headless one.
// Everything is checked before the first report or file write.
class KeyboardCommands {
public:
    explicit KeyboardCommands(CTarvikDlg& window) : m_window(window) {}

    CommandReply Run(const std::vector<std::string>& words);
    CommandReply Run(const KeyboardCommand& command);

private:
    CommandReply List(bool json);
    CommandReply Status(bool json);
    CommandReply SetProfile(int profile);
    CommandReply ApplySlot(int profile, const std::string& path);
    CommandReply Export(const std::string& folder, bool json);
    CommandReply Import(const std::string& folder, bool json);

    bool KeyboardReady() const;
    // Lighting, key map and the G keys' macros of profile p to the keyboard,
    // its pending marks cleared; false when the keyboard refused a report.
    bool SendProfile(int profile);

    CTarvikDlg& m_window;
};
