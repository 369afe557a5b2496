#include "keyboard/commands/KeyboardCommand.h"

#include <filesystem>
#include <map>

namespace {

using Verb = KeyboardCommand::Verb;

const char* const kUsage =
    "Usage: queldactl [--json] [--simulate] COMMAND [ARGS...]\n"
    "\n"
    "Controls the keyboard from a shell. While the configurator runs, it carries the\n"
    "command out and shows the result; otherwise queldactl does the same work itself.\n"
    "\n"
    "Commands:\n"
    "  list                     the keyboards present\n"
    "  status                   current profile, lock lights, the three on-board profiles\n"
    "  profile set N            make on-board profile N (1..3) the keyboard's current one\n"
    "  slot apply N FILE.psf    put a profile file on on-board profile N (1..3)\n"
    "  export DIR               save the three on-board profiles and the macro library in DIR\n"
    "  import DIR               put a folder made by export back on the keyboard\n"
    "\n"
    "Options:\n"
    "  --json       one JSON object on standard output (list, status, export, import);\n"
    "               an error as {\"error\": ..., \"exit\": N} on standard error. Before or\n"
    "               after the command\n"
    "  --simulate   use the emulated keyboard (QUELDA_SIM_STATE names a file that keeps it)\n"
    "  --help       this text; COMMAND --help: that command's\n"
    "  --version    the version\n"
    "\n"
    "Exit codes: 0 done, 1 failed, 2 bad argument, 3 no keyboard, 4 the keyboard refused,\n"
    "5 the configurator did not answer in time. See 'man queldactl'.\n";

const std::map<std::string, std::string>& commandUsages() {
    static const std::map<std::string, std::string> usages = {
        {"list", "Usage: queldactl [--json] list\n\nLists the keyboards present (their command and event interfaces).\n"},
        {"status",
         "Usage: queldactl [--json] status\n\nPrints the current profile, the lock lights (as the keyboard last "
         "reported them)\nand the three on-board profiles: name, lighting, changed keys and G keys.\n"},
        {"profile",
         "Usage: queldactl profile set N\n\nMakes on-board profile N (1..3) the keyboard's current profile and the\n"
         "configurator's; changes not yet applied in the configurator stay pending.\n"},
        {"slot",
         "Usage: queldactl slot apply N FILE.psf\n\nReads the profile file (as the configurator writes them), puts it on "
         "on-board\nprofile N (1..3) and keeps it as that profile's file. A file that does not\nparse changes "
         "nothing. G keys that would start a program or an address are\nlisted; a running configurator asks "
         "in its window first.\n"},
        {"export",
         "Usage: queldactl [--json] export DIR\n\nWrites profile1.psf, profile2.psf, profile3.psf and "
         "MacroLibraryFile.mlf into\nDIR (made when missing; files of those names are replaced).\n"},
        {"import",
         "Usage: queldactl [--json] import DIR\n\nReads the four files of an export from DIR and, only when all of them "
         "parse,\nputs the profiles on the keyboard and replaces the macro library. G keys that\n"
         "would start a program or an address are listed; a running configurator asks\nin its window first.\n"},
    };
    return usages;
}

std::optional<int> parseProfile(const std::string& word) {
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '3') {
        return word[0] - '1';
    }
    return std::nullopt;
}

std::string absolute(const std::string& path) {
    std::error_code error;
    const auto full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

CommandReply badArgument(const std::string& what, const std::string& command) {
    return Failure(kBadArgument, what, "see 'queldactl " + command + " --help'");
}

}  // namespace

CommandReply Failure(int exitCode, const std::string& what, const std::string& whatToDo) {
    return {exitCode, {}, std::string(kCtlName) + ": " + what + "; " + whatToDo + "\n"};
}

std::string CommandHelp(const std::string& topic) {
    const auto& usages = commandUsages();
    const auto found = usages.find(topic);
    return found == usages.end() ? kUsage : found->second;
}

std::variant<KeyboardCommand, CommandReply> ParseKeyboardCommand(const std::vector<std::string>& words) {
    KeyboardCommand command;
    std::vector<std::string> rest;
    for (const std::string& word : words) {
        if (word == "--json") {
            command.json = true;  // before the command or after it, as a user types it
        } else {
            rest.push_back(word);
        }
    }
    if (rest.empty()) {
        return Failure(kBadArgument, "no command given", "see 'queldactl --help'");
    }
    const std::string verb = rest.front();
    std::vector<std::string> args(rest.begin() + 1, rest.end());
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            command.verb = Verb::help;
            command.helpTopic = verb;
            return command;
        }
    }
    if (verb == "list" || verb == "status") {
        if (!args.empty()) {
            return badArgument("'" + verb + "' takes no arguments", verb);
        }
        command.verb = verb == "list" ? Verb::list : Verb::status;
        return command;
    }
    if (verb == "profile") {
        if (args.size() != 2 || args[0] != "set") {
            return badArgument("'profile' needs 'set N'", verb);
        }
        auto profile = parseProfile(args[1]);
        if (!profile) {
            return badArgument("profile '" + args[1] + "' does not exist: the keyboard has profiles 1, 2 and 3",
                               verb);
        }
        command.verb = Verb::profileSet;
        command.profile = *profile;
        return command;
    }
    if (verb == "slot") {
        if (args.size() != 3 || args[0] != "apply") {
            return badArgument("'slot' needs 'apply N FILE.psf'", verb);
        }
        auto profile = parseProfile(args[1]);
        if (!profile) {
            return badArgument("slot '" + args[1] + "' does not exist: the keyboard has slots 1, 2 and 3", verb);
        }
        command.verb = Verb::slotApply;
        command.profile = *profile;
        command.path = absolute(args[2]);
        return command;
    }
    if (verb == "export" || verb == "import") {
        if (args.size() != 1 || args[0].empty()) {
            return badArgument("'" + verb + "' needs a folder", verb);
        }
        command.verb = verb == "export" ? Verb::exportBackup : Verb::importBackup;
        command.path = absolute(args[0]);
        return command;
    }
    return Failure(kBadArgument, "unknown command '" + verb + "'", "see 'queldactl --help'");
}

std::vector<std::string> CommandWords(const KeyboardCommand& command) {
    std::vector<std::string> words;
    if (command.json) {
        words.push_back("--json");
    }
    const std::string profile = std::to_string(command.profile + 1);
    switch (command.verb) {
        case Verb::list:
            words.push_back("list");
            break;
        case Verb::status:
            words.push_back("status");
            break;
        case Verb::profileSet:
            words.insert(words.end(), {"profile", "set", profile});
            break;
        case Verb::slotApply:
            words.insert(words.end(), {"slot", "apply", profile, command.path});
            break;
        case Verb::exportBackup:
            words.insert(words.end(), {"export", command.path});
            break;
        case Verb::importBackup:
            words.insert(words.end(), {"import", command.path});
            break;
        case Verb::help:
            words.insert(words.end(), {command.helpTopic, "--help"});
            break;
    }
    return words;
}
