/*
 * Matches a command's words against PanelCommandTable, checks their count, and lets the matched
 * entry's parser check the arguments. The resulting action is wrapped so that a refusal counted
 * during its run turns a success into an error. ParsePanelCommand yields either that PanelCommand
 * or a finished reply (usage or error); RunPanelCommand does both steps on one form.
 */
#include "audio/command/PanelCommand.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "audio/command/PanelCommandTable.h"
#include "audio/device/DeviceRefusals.h"

namespace {

bool IsPrefix(const std::vector<std::string>& path, const std::vector<std::string>& words, std::size_t from) {
    // Words are compared exactly, letter case included, unlike the arguments; `from` must not
    // exceed words.size(), which ParsePanelCommand ensures before matching.
    return words.size() - from >= path.size() && std::equal(path.begin(), path.end(), words.begin() + from);
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

std::string UsageLine(const CommandEntry& entry) {
    std::string line = Joined(entry.path) + (entry.arguments.empty() ? "" : " " + entry.arguments);
    // A long one gets its help on the next line.
    line += line.size() < 36 ? std::string(36 - line.size(), ' ') : "\n" + std::string(38, ' ');
    return "  " + line + entry.help + "\n";
}

// The longest command whose words lead `words` (from `from` on).
const CommandEntry* Match(const std::vector<std::string>& words, std::size_t from) {
    const CommandEntry* best = nullptr;
    for (const CommandEntry& entry : PanelCommandTable()) {
        // Only a strictly longer path replaces the best, so among equally long matches the first
        // in table order stays.
        if (IsPrefix(entry.path, words, from) && (best == nullptr || entry.path.size() > best->path.size())) {
            best = &entry;
        }
    }
    return best;
}

// The usage of every command that starts with `group`.
std::string GroupUsage(const std::string& group) {
    std::string out;
    for (const CommandEntry& entry : PanelCommandTable()) {
        // An empty group lists every command; otherwise only the first word of each path is
        // compared, so every path needs at least one word.
        if (group.empty() || entry.path.front() == group) {
            out += UsageLine(entry);
        }
    }
    return out;
}

// The pages pass over most refusals of the headset, its chip or the audio
// system; a command that met one says so instead of reporting done.
CommandAction ReportingRefusals(CommandAction action) {
    return [action = std::move(action)](TAudioMainForm& form, bool json) {
        // The count is taken before and after the run; only a run that reported success while the
        // count rose becomes an error, so a command that already failed keeps its own reply.
        const unsigned before = refusals::Count();
        core::CommandReply reply = action(form, json);
        if (reply.exitCode == core::kCommandOk && refusals::Count() != before) {
            return CommandError(core::kDeviceRefused, "the headset did not take the change (it refused " +
                                                          refusals::Last() +
                                                          "); try again, or plug the headset in again");
        }
        return reply;
    };
}

}  // namespace

core::CommandReply CommandError(int exitCode, const std::string& what) {
    return {exitCode, "", std::string(kPanelCommandProgram) + ": " + what + "\n"};
}

std::string PanelCommandList() {
    return GroupUsage("");
}

std::optional<PanelCommand> ParsePanelCommand(const std::vector<std::string>& words, core::CommandReply& answer) {
    // "--json" counts only as the first word, while "--help" counts anywhere, even in an
    // argument's place.
    const bool json = !words.empty() && words.front() == "--json";
    const std::size_t from = json ? 1 : 0;
    const std::string help = "see '" + std::string(kPanelCommandProgram) + " --help'";
    // Empty words, or "--json" alone, leave no command.
    if (words.size() <= from) {
        answer = CommandError(core::kBadArgument, "no command given; " + help);
        return std::nullopt;
    }
    const bool wantsHelp = std::find(words.begin(), words.end(), "--help") != words.end();
    const CommandEntry* entry = Match(words, from);
    if (entry == nullptr) {
        // Without a match, the first word is tried as a group: "eq --help" lists every command
        // whose path starts with "eq", while an unknown word without --help is an error.
        const std::string usage = GroupUsage(words[from]);
        if (wantsHelp && !usage.empty()) {
            answer = {core::kCommandOk, usage, ""};
        } else {
            answer = CommandError(core::kBadArgument, "unknown command '" + Joined({words.begin() + from, words.end()}) +
                                                          "'; " + help);
        }
        return std::nullopt;
    }
    if (wantsHelp) {
        answer = {core::kCommandOk, UsageLine(*entry), ""};
        return std::nullopt;
    }
    // The arguments are the words after the matched path, and their number must equal entry->count
    // exactly.
    const std::vector<std::string> arguments(words.begin() + static_cast<std::ptrdiff_t>(from + entry->path.size()),
                                             words.end());
    const std::string name = Joined(entry->path);
    if (arguments.size() != entry->count) {
        answer = CommandError(core::kBadArgument, "'" + name + "' takes " +
                                                      (entry->arguments.empty() ? "no arguments" : entry->arguments) +
                                                      "; see '" + kPanelCommandProgram + " " + name + " --help'");
        return std::nullopt;
    }
    std::string why;
    // The entry's parser sees exactly count words; its reason is shown with a pointer to the
    // command's help.
    auto action = entry->parse(arguments, why);
    if (!action) {
        answer = CommandError(core::kBadArgument, why + "; see '" + kPanelCommandProgram + " " + name + " --help'");
        return std::nullopt;
    }
    return PanelCommand{json, ReportingRefusals(std::move(*action)), entry->leavesSettings,
                        entry->keptOnlyByPanel};
}

core::CommandReply RunPanelCommand(TAudioMainForm& form, const std::vector<std::string>& words) {
    core::CommandReply answer;
    const auto command = ParsePanelCommand(words, answer);
    // run gets the json flag kept from parsing.
    return command ? command->run(form, command->json) : answer;
}
