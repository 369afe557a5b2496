#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/CommandChannel.h"

class TAudioMainForm;

inline constexpr const char* kPanelCommandProgram = "sonvairctl";

// One command of the panel's command line with its words checked. It is
// carried out on a main form (the running panel's, or one made headless for
// the command), on its window thread, through the pages' own handlers.
struct PanelCommand {
    bool json = false;
    std::function<core::CommandReply(TAudioMainForm& form, bool json)> run;
    // A read, or a save of its own: the panel's last profile need not keep anything of it.
    bool leavesSettings = false;
    // Why nothing but a running panel keeps it; "" when a run of its own does.
    std::string keptOnlyByPanel;
};

// `words`: the command and its arguments, "--json" possibly first. nullopt with
// `answer` set when they are no command to carry out: the command's usage
// (exit 0) for --help, a bad argument (exit 2) otherwise. Nothing is touched.
std::optional<PanelCommand> ParsePanelCommand(const std::vector<std::string>& words, core::CommandReply& answer);
// Both steps, as the running panel answers a command program.
core::CommandReply RunPanelCommand(TAudioMainForm& form, const std::vector<std::string>& words);
// Every command with its arguments, one a line.
std::string PanelCommandList();
// "PROGRAM: WHAT" on a line, with the exit code.
core::CommandReply CommandError(int exitCode, const std::string& what);
