#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "keyboard/commands/CommandReply.h"
#include "keyboard/model/KeyMap.h"

struct KeyboardCommand;

// The words of the commands that edit a profile or the macro library, read
// into the command (after its verb and profile number): every name as the
// configurator's window shows it, every number within the keyboard's range.
// A reply with exit code 2 that says what is wrong, else nothing.
std::optional<CommandReply> ParseLightWords(const std::vector<std::string>& args, KeyboardCommand& command);
std::optional<CommandReply> ParseKeyWords(const std::vector<std::string>& args, KeyboardCommand& command);
std::optional<CommandReply> ParseGKeyWords(const std::vector<std::string>& args, KeyboardCommand& command);
std::optional<CommandReply> ParseMacroWords(const std::vector<std::string>& args, KeyboardCommand& command);

// The name of a key-map code as the key-map dialog shows it: the key's name,
// or the mouse or keyboard function a key position can carry.
std::string KeyCodeName(KeyMapCode code);

// A macro name as the library can keep it: 1..12 characters, no control characters.
std::optional<std::string> MacroNameProblem(const std::string& name);
