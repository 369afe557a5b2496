// sonvairctl: the headset panel's settings from a shell.
//
//   sonvairctl [--json] [--simulate] COMMAND [ARGUMENTS...] [--json]
//
// A running panel carries the command out and shows it; without one the
// command runs here on the panel's own main form, headless. Exit codes: 0 done,
// 1 failed, 2 bad argument, 3 no headset, 4 the headset refused, 5 the panel
// did not answer in time.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "audio/command/PanelCommand.h"
#include "audio/ctl/HeadlessCommandRun.h"
#include "audio/startup/PanelInstance.h"
#include "platform/core/CommandChannel.h"
#include "platform/core/CommandLine.h"
#include "platform/core/CommandSignals.h"
#include "platform/core/WriterLock.h"

namespace {

std::string Usage() {
    return "usage: sonvairctl [--json] [--simulate] COMMAND [ARGUMENTS...]\n"
           "\n"
           "  --json        reads print one JSON object, errors one on stderr\n"
           "                (before or after the command)\n"
           "  --simulate    the emulated headset instead of the real one (when no panel runs)\n"
           "  --help        this text; COMMAND --help: the command's own\n"
           "  --version     the version\n"
           "\n"
           "commands:\n" +
           PanelCommandList() +
           "\n"
           "A running sonvair-app carries the command out; without it the change is kept\n"
           "in the panel's last profile (what lasts so, units and ranges: 'man sonvairctl').\n";
}

bool g_json = false;

int Print(const core::CommandReply& reply) {
    return core::printReply(reply, g_json, kPanelCommandProgram);
}

// The running panel works in its own folder: a file named relative to ours
// must reach it whole.
void MakeFileArgumentAbsolute(std::vector<std::string>& words) {
    const std::size_t at = !words.empty() && words[0] == "--json" ? 1 : 0;
    if (words.size() != at + 3 || words[at] != "profile" ||
        (words[at + 1] != "load" && words[at + 1] != "save")) {
        return;
    }
    std::error_code error;
    const std::filesystem::path full = std::filesystem::absolute(words[at + 2], error);
    if (!error) {
        words[at + 2] = full.string();
    }
}

}  // namespace

int main(int argc, char** argv) {
    core::CommandSignals signals;
    const core::CommandLine line = core::splitCommandLine({argv + 1, argv + argc});
    g_json = line.json;
    std::vector<std::string> words;
    bool simulate = false;
    std::size_t at = 0;
    for (; at < line.words.size() && line.words[at].starts_with("--"); ++at) {
        const std::string& option = line.words[at];
        if (option == "--help") {
            std::cout << Usage();
            return core::kCommandOk;
        }
        if (option == "--version") {
            std::cout << "sonvairctl " << SONVAIRCTL_VERSION << "\n";
            return core::kCommandOk;
        }
        if (option == "--simulate") {
            simulate = true;
        } else {
            return Print(CommandError(core::kBadArgument, "unknown option '" + option + "'; see 'sonvairctl --help'"));
        }
    }
    if (line.json) {
        words.emplace_back("--json");
    }
    words.insert(words.end(), line.words.begin() + static_cast<std::ptrdiff_t>(at), line.words.end());
    core::CommandReply answer;
    const auto command = ParsePanelCommand(words, answer);
    if (!command) {
        return Print(answer);
    }
    MakeFileArgumentAbsolute(words);
    core::WriterLock writer;
    if (auto reply = core::forwardCommand(kPanelInstanceName, words, writer)) {
        return Print(*reply);
    }
    if (!command->keptOnlyByPanel.empty()) {
        return Print(CommandError(core::kCommandFailed, "no panel runs, and only a running panel keeps this: " +
                                                            command->keptOnlyByPanel +
                                                            "; start sonvair-app first (nothing was changed)"));
    }
    return signals.carryOut([&] { return Print(RunCommandHeadless(*command, simulate)); });
}
