#pragma once

#include <string>
#include <vector>

#include "keyboard/commands/CommandReply.h"
#include "keyboard/commands/KeyboardCommand.h"
#include "keyboard/commands/LaunchTargets.h"

class CTarvikDlg;

// Carries queldactl's commands out on the configurator's main window, through
// the window's own parts and model, on the window thread: in the running
// configurator for a forwarded command, or in queldactl's own headless one.
// Everything is checked before the first report or file write.
class KeyboardCommands {
public:
    // Whether someone sits at the window: the running configurator asks
    // before it takes the programs a file's G keys would start; queldactl's
    // own headless one lists them in its reply only.
    enum class User { absent, atTheWindow };

    explicit KeyboardCommands(CTarvikDlg& window, User user = User::absent)
        : m_window(window), m_user(user) {}

    CommandReply Run(const std::vector<std::string>& words);
    CommandReply Run(const KeyboardCommand& command);

private:
    CommandReply List(bool json);
    CommandReply Status(bool json);
    CommandReply SetProfile(int profile);
    CommandReply ApplySlot(int profile, const std::string& path, bool json);
    CommandReply Export(const std::string& folder, bool json);
    CommandReply Import(const std::string& folder, bool json);

    // Lighting, key map and the G keys' macros of profile p to the keyboard,
    // its pending marks cleared; false when the keyboard refused a report.
    bool SendProfile(int profile);
    // True when there are none, nobody to ask, or the user took them.
    bool TargetsAccepted(const std::vector<LaunchTarget>& targets);

    CTarvikDlg& m_window;
    User m_user;
};
