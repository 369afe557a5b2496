#pragma once

#include <string>
#include <vector>

#include "keyboard/commands/CommandReply.h"
#include "keyboard/commands/KeyboardCommand.h"

class CTarvikDlg;

// "macro list|export|import|delete": the library's first set, the one the G
// keys and the RECORD page use, changed by the model's own rules and written
// at once as the RECORD page writes it.
class MacroCommands {
public:
    explicit MacroCommands(CTarvikDlg& window) : m_window(window) {}

    CommandReply List(bool json);
    CommandReply Export(const KeyboardCommand& command);
    CommandReply Import(const KeyboardCommand& command);
    CommandReply Delete(const KeyboardCommand& command);

private:
    // A G key of an on-board profile that plays a macro: profile 0..2, slot 0..5.
    struct Player {
        int profile;
        int gKey;
    };
    std::vector<Player> PlayersOf(const std::string& name) const;

    CTarvikDlg& m_window;
};
