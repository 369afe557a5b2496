#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CommandChannel.h"

class TAudioMainForm;

// What a command does once its words are checked.
using CommandAction = std::function<core::CommandReply(TAudioMainForm& form, bool json)>;

// One command: its words, its arguments as the usage shows them, a line of
// help, how many arguments it takes, and the check that turns them into its
// action (nullopt with `why` set when one is bad).
struct CommandEntry {
    std::vector<std::string> path;
    std::string arguments;
    std::string help;
    std::size_t count = 0;
    std::function<std::optional<CommandAction>(const std::vector<std::string>& arguments, std::string& why)> parse;
    // Changes none of the settings the panel's last profile keeps.
    bool leavesSettings = false;
    // Why it lasts only while a panel runs ("" when a run of its own keeps it).
    std::string keptOnlyByPanel;
};

// Every command of the panel's command line, in the order the usage lists them.
const std::vector<CommandEntry>& PanelCommandTable();
// The reads, the sound settings and the profiles; the microphone, noise
// cancellation, voice effect and lighting.
void AddSoundCommands(std::vector<CommandEntry>& table);
void AddVoiceAndLightCommands(std::vector<CommandEntry>& table);
