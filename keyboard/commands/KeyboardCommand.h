#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "keyboard/commands/CommandReply.h"
#include "keyboard/model/KeyMap.h"
#include "keyboard/model/ProfileRecord.h"

// One command of queldactl, checked: what to do, on which profile, with which
// file or folder (absolute, so the configurator finds it from its own folder).
struct KeyboardCommand {
    enum class Verb {
        list,
        status,
        profileSet,
        slotApply,
        exportBackup,
        importBackup,
        light,
        key,
        gKey,
        macroList,
        macroExport,
        macroImport,
        macroDelete,
        help
    };

    // One lighting value: its setting position in the profile and the value.
    struct LightingValue {
        int setting = 0;
        int value = 0;
    };

    Verb verb = Verb::status;
    bool json = false;
    int profile = 0;   // 0..2: the on-board profile of "profile set", "slot apply", "light", "key", "gkey"
    std::string path;  // the profile file, the backup folder or the macro key file
    std::string helpTopic;

    std::vector<LightingValue> lighting;  // "light"
    int keyButton = 0;                    // "key": the key of the window's picture, 0..103
    KeyMapCode keyCode = 0;               // before the key's own substitution
    int gKey = 0;                         // "gkey": 0..5
    GKeySlot gKeySlot;                    // "gkey": what the G key gets
    std::string macroName;                // "gkey ... macro" and the "macro" commands
    // The words after the verb as given, files made absolute: what a running configurator reads again.
    std::vector<std::string> args;
};

// The program's name in every message.
inline constexpr const char* kCtlName = "queldactl";

// Parses the words after the program's own options ("--json" may stand
// before the command). A reply (exit code 2, the reason) when they are wrong.
// Relative paths are made absolute against the current folder.
std::variant<KeyboardCommand, CommandReply> ParseKeyboardCommand(const std::vector<std::string>& words);

// The words again, with absolute paths: what goes to a running configurator.
std::vector<std::string> CommandWords(const KeyboardCommand& command);

// The usage of the program, or of one command ("" for all).
std::string CommandHelp(const std::string& topic);

// "queldactl: WHAT; WHAT TO DO\n" with its exit code.
CommandReply Failure(int exitCode, const std::string& what, const std::string& whatToDo);
