/*
 * Turns the words of a command line into a KeyboardCommand or a failure reply, and turns a command
 * back into words. ParseKeyboardCommand strips --json from anywhere and treats --help or -h after
 * the verb as a help request. It then checks each verb's arguments, storing profiles 0-based and
 * paths made absolute. The lighting, key, G-key and macro words go to the parsers of
 * EditCommandWords. CommandWords writes the same form back from the stored fields and args, with
 * profiles 1-based again. Failure and CommandHelp build the text the user sees on an error or a
 * help request.
 */
#include "keyboard/commands/KeyboardCommand.h"

#include <filesystem>
#include <map>

#include "keyboard/commands/EditCommandWords.h"

namespace {

using Verb = KeyboardCommand::Verb;

// CommandHelp shows this text for any topic without its own entry.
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
    "  light N SETTING VALUE... lighting of profile N: mode, brightness, speed, colour AREA\n"
    "  key N KEY CODE           what a key of profile N sends\n"
    "  gkey N G1..G6 FUNCTION   what a G key of profile N does\n"
    "  macro list|export|import|delete   the macro library\n"
    "\n"
    "Options:\n"
    "  --json       one JSON object on standard output;\n"
    "               an error as {\"error\": ..., \"exit\": N} on standard error. Before or\n"
    "               after the command\n"
    "  --simulate   use the emulated keyboard (QUELDA_SIM_STATE names a file that keeps it)\n"
    "  --help       this text; COMMAND --help: that command's\n"
    "  --version    the version\n"
    "\n"
    "Exit codes: 0 done, 1 failed, 2 bad argument, 3 no keyboard, 4 the keyboard refused,\n"
    "5 the configurator did not answer in time. See 'man queldactl'.\n";

const std::map<std::string, std::string>& commandUsages() {
    // Built once on first call. Its keys are the verbs as typed, which is what CommandHelp looks
    // up.
    static const std::map<std::string, std::string> usages = {
        {"list",
         "Usage: queldactl [--json] list\n\nLists the keyboards present (their command and event "
         "interfaces).\n"},
        {"status",
         "Usage: queldactl [--json] status\n\nPrints the current profile, the lock lights (as the keyboard "
         "last "
         "reported them)\nand the three on-board profiles: name, lighting, changed keys and G keys.\n"},
        {"profile",
         "Usage: queldactl profile set N\n\nMakes on-board profile N (1..3) the keyboard's current profile "
         "and the\n"
         "configurator's; changes not yet applied in the configurator stay pending.\n"},
        {"slot",
         "Usage: queldactl slot apply N FILE.psf\n\nReads the profile file (as the configurator writes "
         "them), puts it on "
         "on-board\nprofile N (1..3) and keeps it as that profile's file. A file that does not\nparse "
         "changes "
         "nothing. G keys that would start a program or an address are\nlisted; a running configurator asks "
         "in its window first.\n"},
        {"export",
         "Usage: queldactl [--json] export DIR\n\nWrites profile1.psf, profile2.psf, profile3.psf and "
         "MacroLibraryFile.mlf into\nDIR (made with its missing parents; files of those names are "
         "replaced).\n"},
        {"import",
         "Usage: queldactl [--json] import DIR\n\nReads the four files of an export from DIR and, only when "
         "all of them "
         "parse,\nputs the profiles on the keyboard and replaces the macro library. G keys that\n"
         "would start a program or an address are listed; a running configurator asks\nin its window "
         "first.\n"},
        {"light",
         "Usage: queldactl [--json] light N SETTING VALUE [SETTING VALUE]...\n\n"
         "Sets the lighting of on-board profile N (1..3) and sends it to the keyboard:\n"
         "  mode MODE          0..15 or its name: \"Light Off\", \"RGB Full\", \"RGB Breath\",\n"
         "                     \"Flow Right\", \"Flow Left\", \"Red Full\", \"Orange Full\",\n"
         "                     \"Yellow Full\", \"Green Full\", \"Cyan Full\", \"Blue Full\",\n"
         "                     \"Purple Full\", \"White Full\", \"Cycle Breath\", Neon, \"User Define\"\n"
         "  brightness B       0..4 or 0%, 25%, 50%, 75%, 100%\n"
         "  speed S            0..2 or Slow, Normal, Fast\n"
         "  colour AREA C      area 1..5; colour 0..6 or Red, Purple, Blue, Cyan, Green,\n"
         "                     Yellow, White\n"
         "Example: queldactl light 2 mode Neon brightness 75% speed Fast\n"},
        {"key",
         "Usage: queldactl [--json] key N KEY CODE\n\n"
         "Gives KEY of on-board profile N (1..3), named as on the configurator's keyboard\n"
         "picture (\"Caps Lock\", F1, \"Keypad 7\"), another function and sends the key map:\n"
         "  a key's name       A, F5, Ctrl_L, \"Page Up\", \"Keypad Eenter\" (as the window\n"
         "                     names it)\n"
         "  a mouse function   Click, Menu, \"Middle Button\", \"IE Backward\", \"IE Forward\",\n"
         "                     Double-click, Fire\n"
         "  0xNN               a key-map code\n"
         "  default            the key's printed function\n"
         "Example: queldactl key 1 \"Caps Lock\" Ctrl_L\n"},
        {"gkey",
         "Usage: queldactl [--json] gkey N G1..G6 FUNCTION [VALUE]\n\n"
         "Gives a G key of on-board profile N (1..3) a function and sends it:\n"
         "  macro NAME             a macro of the library ('queldactl macro list')\n"
         "  multimedia NAME        Mute, Volume+, Volume-, \"Open Media\", PreTrack, NextTrack,\n"
         "                         Play/Pause, Stop\n"
         "  window-manage NAME     \"WWW Search\", \"WWW Home\", \"WWW Back\", \"WWW Forward\",\n"
         "                         \"WWW Stop\", \"WWW Refresh\", \"WWW Favorite\", Email,\n"
         "                         \"My Computer\", Calculator\n"
         "  mouse NAME             Click, Menu, \"Middle Button\", \"IE Backward\",\n"
         "                         \"IE Forward\", Double-click, Fire\n"
         "  combination KEYS       modifiers and a key: Ctrl+Shift+A, Alt+F4, \"Win+Page Up\"\n"
         "  launch PROGRAM         start PROGRAM when the G key is pressed\n"
         "  default                Ctrl and the G key's digit\n"
         "  none                   nothing\n"
         "Example: queldactl gkey 1 G2 multimedia Volume+\n"},
        {"macro",
         "Usage: queldactl [--json] macro list\n"
         "       queldactl [--json] macro export NAME FILE.mkf\n"
         "       queldactl [--json] macro import NAME FILE.mkf\n"
         "       queldactl [--json] macro delete NAME\n\n"
         "The macros of the configurator's library: list them with the G keys that play\n"
         "them; export one as a macro key file; import one (a new macro when NAME is\n"
         "not in the library; G keys that play it get it on the keyboard too); delete\n"
         "one that no G key of the three on-board profiles plays. Names: 1..12 characters.\n"},
    };
    return usages;
}

std::optional<int> parseProfile(const std::string& word) {
    // Only the single characters 1, 2 and 3 pass; "2" gives 1, so stored profiles are 0-based.
    // "02" and "4" are refused.
    if (word.size() == 1 && word[0] >= '1' && word[0] <= '3') {
        return word[0] - '1';
    }
    return std::nullopt;
}

std::string absolute(const std::string& path) {
    std::error_code error;
    // If the path cannot be made absolute, it is kept as typed instead of failing the command.
    const auto full = std::filesystem::absolute(path, error);
    return error ? path : full.lexically_normal().string();
}

CommandReply badArgument(const std::string& what, const std::string& command) {
    return Failure(kBadArgument, what, "see 'queldactl " + command + " --help'");
}

// "light N ...", "key N ...", "gkey N ...": the profile, then the command's own words.
std::variant<KeyboardCommand, CommandReply> ParseProfileEdit(const std::string& verb,
                                                             const std::vector<std::string>& args,
                                                             KeyboardCommand& command) {
    // A missing profile word gets a message with nothing quoted; a wrong one is quoted back to the
    // user.
    auto profile = args.empty() ? std::nullopt : parseProfile(args[0]);
    if (!profile) {
        const std::string given = args.empty() ? "" : " '" + args[0] + "'";
        return badArgument("profile" + given + " does not exist: the keyboard has profiles 1, 2 and 3", verb);
    }
    command.profile = *profile;
    // command.args keeps the words after the profile for CommandWords; the G-key parser may
    // rewrite the program path among them.
    command.args.assign(args.begin() + 1, args.end());
    const std::vector<std::string> rest(args.begin() + 1, args.end());
    // Only light, key and gkey reach this function, so anything that is neither light nor key is
    // gkey.
    auto problem = verb == "light" ? ParseLightWords(rest, command)
                   : verb == "key" ? ParseKeyWords(rest, command)
                                   : ParseGKeyWords(rest, command);
    if (problem) {
        return *problem;
    }
    // The verb is set only after the words parse; a failure returns before this line.
    command.verb = verb == "light" ? Verb::light : verb == "key" ? Verb::key : Verb::gKey;
    return command;
}

}  // namespace

CommandReply Failure(int exitCode, const std::string& what, const std::string& whatToDo) {
    // The reply holds the exit code, an empty second member, and a message of the program name,
    // what went wrong and what to do, ended by a newline.
    return {exitCode, {}, std::string(kCtlName) + ": " + what + "; " + whatToDo + "\n"};
}

std::string CommandHelp(const std::string& topic) {
    const auto& usages = commandUsages();
    const auto found = usages.find(topic);
    // An empty or unknown topic gets the general usage.
    return found == usages.end() ? kUsage : found->second;
}

std::variant<KeyboardCommand, CommandReply> ParseKeyboardCommand(const std::vector<std::string>& words) {
    KeyboardCommand command;
    std::vector<std::string> rest;
    // --json is the only option taken out here; every other word keeps its order.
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
    // A help flag anywhere after the verb wins over checking the verb's arguments. This holds even
    // for an unknown verb, which then gets the general text.
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            command.verb = Verb::help;
            command.helpTopic = verb;
            return command;
        }
    }
    // These two verbs take no arguments; any extra word is refused.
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
            return badArgument(
                "profile '" + args[1] + "' does not exist: the keyboard has profiles 1, 2 and 3", verb);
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
            return badArgument("slot '" + args[1] + "' does not exist: the keyboard has slots 1, 2 and 3",
                               verb);
        }
        command.verb = Verb::slotApply;
        command.profile = *profile;
        // Made absolute now, so the path keeps meaning the file as seen from the folder the
        // command was typed in.
        command.path = absolute(args[2]);
        return command;
    }
    if (verb == "export" || verb == "import") {
        // An empty folder word is refused instead of being read as the current folder.
        if (args.size() != 1 || args[0].empty()) {
            return badArgument("'" + verb + "' needs a folder", verb);
        }
        command.verb = verb == "export" ? Verb::exportBackup : Verb::importBackup;
        command.path = absolute(args[0]);
        return command;
    }
    // The macro and profile-edit parsers start from all the words after the verb; ParseProfileEdit
    // reassigns them without the profile number.
    command.args = args;
    if (verb == "macro") {
        if (auto problem = ParseMacroWords(args, command)) {
            return *problem;
        }
        return command;
    }
    if (verb == "light" || verb == "key" || verb == "gkey") {
        return ParseProfileEdit(verb, args, command);
    }
    return Failure(kBadArgument, "unknown command '" + verb + "'", "see 'queldactl --help'");
}

std::vector<std::string> CommandWords(const KeyboardCommand& command) {
    std::vector<std::string> words;
    // --json goes first, since the parser accepts it anywhere.
    if (command.json) {
        words.push_back("--json");
    }
    // Back to 1-based, so stored profile 0 gives "1". It is computed for every verb but used only
    // by those that take a profile.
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
        case Verb::light:
        case Verb::key:
        case Verb::gKey:
            words.push_back(command.verb == Verb::light ? "light"
                            : command.verb == Verb::key ? "key"
                                                        : "gkey");
            words.push_back(profile);
            // command.args starts after the profile number, so it follows the profile word
            // directly.
            words.insert(words.end(), command.args.begin(), command.args.end());
            break;
        case Verb::macroList:
        case Verb::macroExport:
        case Verb::macroImport:
        case Verb::macroDelete:
            words.push_back("macro");
            // For the macro verbs, command.args begins with the action word itself: list, delete,
            // export or import.
            words.insert(words.end(), command.args.begin(), command.args.end());
            break;
        case Verb::help:
            // The topic comes first, then --help, which the parser reads as a help request for
            // that topic.
            words.insert(words.end(), {command.helpTopic, "--help"});
            break;
    }
    return words;
}
