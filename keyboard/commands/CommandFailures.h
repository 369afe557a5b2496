#pragma once

#include <string>

#include "keyboard/commands/CommandReply.h"

// The failures the commands share, each with what to do.
CommandReply NoKeyboard();
CommandReply Refused(const std::string& what);
// The keyboard took the change but the configurator's file of it was not
// written: its next start would show the old one.
CommandReply Unsaved(const std::string& what);
// A macro being recorded fills the library a command would change.
CommandReply RecordingMacro();
// A macro key file that cannot be read or does not parse.
CommandReply NotAMacroKeyFile(const std::string& path);
