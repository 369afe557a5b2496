#pragma once

#include <string>

#include "keyboard/commands/CommandReply.h"
#include "keyboard/commands/KeyboardCommand.h"
#include "platform/core/Json.h"

class CTarvikDlg;

// "light", "key" and "gkey": an edit of one on-board profile made as the
// window's pages make it (into the profile record, marked pending), then
// that profile's marked parts sent as Apply sends them and its file written.
// The keyboard's active profile stays as it is.
class ProfileEditCommands {
public:
    explicit ProfileEditCommands(CTarvikDlg& window) : m_window(window) {}

    CommandReply Light(const KeyboardCommand& command);
    CommandReply Key(const KeyboardCommand& command);
    CommandReply GKey(const KeyboardCommand& command);

private:
    // Sends the profile's marked parts and writes its file; the reply says
    // `text` or gives `json` when both went through. `before`: the profile
    // as it was, for a refusal.
    CommandReply ApplyProfile(const KeyboardCommand& command, const ProfileRecord& before,
                              const std::string& text, core::Json json);

    CTarvikDlg& m_window;
};
