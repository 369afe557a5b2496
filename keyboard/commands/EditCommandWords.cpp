/*
 * Reads the words after a command's verb and profile number into a KeyboardCommand for the
 * lighting, key, G-key and macro commands. It also names key-map codes the way the key-map dialog
 * does. Each Parse function checks its words in order and returns a bad-argument reply at the
 * first problem, pointing at that command's help. On success it returns nothing, having filled
 * fields such as lighting, keyButton and keyCode, gKey and gKeySlot, or macroName and path. Names
 * match regardless of case, numbers are short unsigned decimals, and file paths are made absolute
 * and written back into the command's words.
 */
#include "keyboard/commands/EditCommandWords.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <type_traits>

#include "keyboard/commands/KeyboardCommand.h"
#include "keyboard/model/KeyButtons.h"
#include "keyboard/model/KeyFunction.h"
#include "keyboard/model/KeyNames.h"
#include "keyboard/model/LightingNames.h"
#include "keyboard/model/MacroRules.h"
#include "platform/core/HexText.h"

namespace {

using Verb = KeyboardCommand::Verb;

// Areas are numbered 1..5 as the user types them; colours 0..6 index kColourNames.
constexpr int kColourAreas = 5;
constexpr int kNamedColours = 7;
constexpr const char* kColourNames[kNamedColours] = {"Red",   "Purple", "Blue", "Cyan",
                                                     "Green", "Yellow", "White"};
// Has no range check of its own: NamedValue and NameList only ask for indices below kNamedColours.
std::string ColourName(int colour) {
    return kColourNames[colour];
}

// Codes 0xD0..0xD6 are the seven mouse functions in the order of MouseFunctions(), so 0xD2 names
// its third entry.
constexpr KeyMapCode kFirstMouseCode = 0xD0;
constexpr KeyMapCode kLastMouseCode = 0xD6;
// The longest program path ReadLaunch accepts, in bytes; its error text repeats the number 4096.
constexpr std::size_t kPathLimit = 4096;

// Every parse error in this file exits with the bad-argument code and points the user to the help
// of the command named.
CommandReply Bad(const std::string& what, const std::string& command) {
    return Failure(kBadArgument, what, "see 'queldactl " + command + " --help'");
}

// The sizes must match, then bytes are compared after std::tolower. So "ctrl" equals "Ctrl" but
// not "Ctrl ".
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Bytes 0x00..0x1F and DEL count as control characters; bytes of 0x80 and up, as in UTF-8 text, do
// not.
bool HasControlCharacter(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
}

// A small decimal number: digits only, no sign or spaces.
std::optional<int> SmallNumber(const std::string& word, int first, int last) {
    const auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    // Allowing at most three digits keeps std::stoi from overflowing or throwing. Leading zeros
    // pass, so "007" reads as 7.
    if (word.empty() || word.size() > 3 || !std::all_of(word.begin(), word.end(), digit)) {
        return std::nullopt;
    }
    const int value = std::stoi(word);
    // Both ends are inclusive: SmallNumber("5", 1, 5) gives 5 and SmallNumber("0", 1, 5) gives
    // nothing.
    return value >= first && value <= last ? std::optional<int>(value) : std::nullopt;
}

// A value by its name in the window's list (any case) or by its number.
template <typename NameOf>
std::optional<int> NamedValue(const std::string& word, int count, NameOf nameOf) {
    // Names are tried before digits, so a word is read as a number only when no name matches it.
    // With count 16, "neon" matches by name and "3" gives 3, while "16" is refused.
    for (int value = 0; value < count; ++value) {
        if (SameName(word, nameOf(value))) {
            return value;
        }
    }
    return SmallNumber(word, 0, count - 1);
}

std::string NameList(int count, const std::function<std::string(int)>& nameOf) {
    std::string list;
    for (int value = 0; value < count; ++value) {
        // Three names a, b, c come out as "a", "b", "c": each quoted, separated by commas, with no
        // comma at the end.
        list += (value == 0 ? "\"" : ", \"") + nameOf(value) + "\"";
    }
    return list;
}

std::optional<CommandReply> ReadLightingValue(const std::string& setting, const std::string& word,
                                              KeyboardCommand& command) {
    // Ties a setting word to its position in the profile's lighting, how many values it takes and
    // the function naming those values.
    struct Setting {
        const char* name;
        int position;
        int count;
        std::string (*nameOf)(int);
    };
    static const Setting kSettings[] = {
        {"mode", kLightMode, kLightModeCount, LightModeName},
        {"brightness", kLightBrightness, kLightBrightnessCount, LightBrightnessName},
        {"speed", kLightSpeed, kLightSpeedCount, LightSpeedName},
    };
    // An unknown setting word falls through the loop to the error below. A known one either
    // appends one (position, value) pair or reports its value as bad.
    for (const Setting& known : kSettings) {
        if (setting != known.name) {
            continue;
        }
        auto value = NamedValue(word, known.count, known.nameOf);
        if (!value) {
            return Bad("'" + word + "' is no lighting " + setting + ": give 0.." +
                           std::to_string(known.count - 1) + " or one of " +
                           NameList(known.count, known.nameOf),
                       "light");
        }
        // Pairs are only appended here; ParseLightWords rejects repeated settings after all words
        // are read.
        command.lighting.push_back({known.position, *value});
        return std::nullopt;
    }
    return Bad("unknown lighting setting '" + setting + "': give mode, brightness, speed or colour", "light");
}

std::optional<CommandReply> ReadColour(const std::string& areaWord, const std::string& colourWord,
                                       KeyboardCommand& command) {
    auto area = SmallNumber(areaWord, 1, kColourAreas);
    if (!area) {
        return Bad("lighting area '" + areaWord + "' does not exist: the keyboard has areas 1..5", "light");
    }
    auto colour = NamedValue(colourWord, kNamedColours, ColourName);
    if (!colour) {
        return Bad(
            "'" + colourWord + "' is no colour: give 0..6 or one of " + NameList(kNamedColours, ColourName),
            "light");
    }
    // Each area has its own position counted from kLightArea1Color, so area 3 goes to
    // kLightArea1Color + 2. Two different areas therefore never count as a repeat.
    command.lighting.push_back({kLightArea1Color + *area - 1, *colour});
    return std::nullopt;
}

std::optional<int> KeyButtonNamed(const std::string& word) {
    for (int button = 0; button < kKeyButtonCount; ++button) {
        // The first picture label that matches wins. The result is the button's index, not a
        // key-map code.
        if (SameName(word, KeyButtonAt(button)->label)) {
            return button;
        }
    }
    return std::nullopt;
}

bool IsKeyOwnCode(KeyMapCode code) {
    // The ranges of codes that KeyCodeNamed never returns for a name.
    return (code >= 0xC0 && code <= 0xCF) || (code >= 0xE8 && code <= 0xF5);
}

bool IsMouseCode(KeyMapCode code) {
    return code >= kFirstMouseCode && code <= kLastMouseCode;
}

// A key by its name, as the dialog shows the key it caught; a mouse function
// by its name in the dialog's list. The keys' own codes are not named here:
// the key's own substitution puts them in.
std::optional<KeyMapCode> KeyCodeNamed(const std::string& word) {
    // Refusing the word "Undefined" first keeps it from matching any code that carries that name.
    if (SameName(word, "Undefined")) {
        return std::nullopt;
    }
    // All 256 codes are searched in order, so the lowest code whose HID name matches wins. Mouse
    // names are tried only after that.
    for (int code = 0; code < 256; ++code) {
        const auto byte = static_cast<KeyMapCode>(code);
        if (!IsKeyOwnCode(byte) && SameName(word, HidKeyNames()[byte])) {
            return byte;
        }
    }
    for (KeyMapCode code = kFirstMouseCode; code <= kLastMouseCode; ++code) {
        if (SameName(word, KeyCodeName(code))) {
            return code;
        }
    }
    return std::nullopt;
}

// "0x04": a code the keyboard knows a meaning of, or 0 for nothing.
std::optional<KeyMapCode> KeyCodeInHex(const std::string& word) {
    // The word must be exactly "0x" or "0X" followed by two hex digits, so "0x4" and "0x004" are
    // refused.
    if (word.size() != 4 || word[0] != '0' || (word[1] != 'x' && word[1] != 'X') ||
        !std::isxdigit(static_cast<unsigned char>(word[2])) ||
        !std::isxdigit(static_cast<unsigned char>(word[3]))) {
        return std::nullopt;
    }
    const auto code = static_cast<KeyMapCode>(std::stoi(word.substr(2), nullptr, 16));
    // "0x00" is kept as the code for nothing. Any other code must have a name other than
    // "Undefined".
    if (code != 0 && KeyCodeName(code) == "Undefined") {
        return std::nullopt;
    }
    return code;
}

std::optional<std::uint8_t> ModifierNamed(const std::string& word) {
    const std::pair<const char*, std::uint8_t> modifiers[] = {
        {"Ctrl", kModifierCtrl}, {"Shift", kModifierShift}, {"Alt", kModifierAlt}, {"Win", kModifierWin}};
    for (const auto& [name, bit] : modifiers) {
        if (SameName(word, name)) {
            return bit;
        }
    }
    return std::nullopt;
}

// "Ctrl+Shift+A", "Keypad +": the modifiers before the last "+" that names
// one, then a key as the shortcut dialog names the key it caught.
std::optional<CommandReply> ReadCombination(const std::string& text, GKeySlot& slot) {
    std::uint8_t modifiers = 0;
    std::string rest = text;
    // Peels modifiers off the front. For "Ctrl+Shift+A" the bits of Ctrl and Shift are ORed in and
    // rest ends as "A". For "Keypad +" the text before the + is no modifier, so the loop stops and
    // the whole text stays the key name. A leading + ends the loop at once.
    for (std::size_t plus = rest.find('+'); plus != std::string::npos && plus > 0; plus = rest.find('+')) {
        auto bit = ModifierNamed(rest.substr(0, plus));
        if (!bit) {
            break;
        }
        modifiers |= *bit;
        rest.erase(0, plus + 1);
    }
    for (int vk = 0; vk < 256; ++vk) {
        const auto virtualKey = static_cast<std::uint8_t>(vk);
        // The key needs both a matching virtual-key name and a non-zero usage. The slot then keeps
        // the table's spelling of the name, not the user's.
        if (SameName(rest, VkKeyNames()[virtualKey]) && VirtualKeyToUsage(virtualKey) != 0) {
            slot = {CombinationText(modifiers, VkKeyNames()[virtualKey]),
                    {},
                    KeyCombinationOf(modifiers, VirtualKeyToUsage(virtualKey))};
            return std::nullopt;
        }
    }
    return Bad("'" + rest + "' in '" + text +
                   "' is no key the keyboard can send: give modifiers Ctrl, Shift, "
                   "Alt, Win and one key, as in \"Ctrl+Shift+A\"",
               "gkey");
}

std::optional<CommandReply> ReadLaunch(const std::string& word, GKeySlot& slot) {
    // Empty, overlong or control-character paths are refused before the filesystem is touched.
    if (word.empty() || word.size() > kPathLimit || HasControlCharacter(word)) {
        return Bad("the program to start must be a path of at most 4096 bytes without control characters",
                   "gkey");
    }
    std::error_code error;
    // A relative word is resolved against the current folder and tidied, so "./bin/../x" typed in
    // /home/u becomes "/home/u/x".
    const std::filesystem::path path = std::filesystem::absolute(word, error).lexically_normal();
    // If the path cannot be resolved, does not exist or is not a regular file, the same message is
    // given.
    if (error || !std::filesystem::is_regular_file(path, error)) {
        return Bad("there is no program " + word, "gkey");
    }
    // The slot shows only the file name, while the full path is kept as what gets started.
    slot = {path.filename().string(), path.string(), QuickLaunchFunction()};
    return std::nullopt;
}

template <typename List>
std::optional<CommandReply> ReadListed(const std::string& kind, const std::string& word, const List& list,
                                       GKeySlot& slot) {
    std::string names;
    for (const auto& entry : list) {
        if (SameName(word, entry.name)) {
            // Entries of the mouse list carry a ready function; entries of the other lists carry a
            // key code that is turned into one.
            if constexpr (std::is_same_v<typename List::value_type, MouseFunction>) {
                slot = {entry.name, {}, entry.function};
            } else {
                slot = {entry.name, {}, KeyboardFunctionOf(entry.code)};
            }
            return std::nullopt;
        }
        // Names are gathered as the loop goes, so on no match the message lists every entry.
        names += (names.empty() ? "\"" : ", \"") + std::string(entry.name) + "\"";
    }
    return Bad("'" + word + "' is not in the " + kind + " list: give one of " + names, "gkey");
}

std::optional<CommandReply> ReadGKeyFunction(const std::string& function,
                                             const std::vector<std::string>& rest, KeyboardCommand& command) {
    GKeySlot& slot = command.gKeySlot;
    // These two functions take no value; "default" gives the G key its own function, looked up by
    // the key's index.
    if (function == "default" || function == "none") {
        if (!rest.empty()) {
            return Bad("'" + function + "' takes nothing after it", "gkey");
        }
        slot = function == "default"
                   ? GKeySlot{DefaultGKeyName(command.gKey), {}, DefaultGKeyFunction(command.gKey)}
                   : GKeySlot{"No Function", {}, NoFunction()};
        return std::nullopt;
    }
    // Every other function takes exactly one word, so a name with spaces has to arrive as one
    // quoted argument.
    if (rest.size() != 1) {
        return Bad("'" + function + "' needs one word after it (quote a name with spaces)", "gkey");
    }
    const std::string& word = rest.front();
    if (function == "macro") {
        // Only the name is checked here; the macro need not be in the library yet.
        if (auto problem = MacroNameProblem(word)) {
            return Bad(*problem, "gkey");
        }
        command.macroName = word;
        slot = {word, {}, MacroFunction()};
        return std::nullopt;
    }
    if (function == "multimedia") {
        return ReadListed("Multimedia", word, MultimediaFunctions(), slot);
    }
    if (function == "window-manage") {
        return ReadListed("Window Manage", word, WindowManageFunctions(), slot);
    }
    if (function == "mouse") {
        return ReadListed("Mouse Function", word, MouseFunctions(), slot);
    }
    if (function == "combination") {
        return ReadCombination(word, slot);
    }
    if (function == "launch") {
        return ReadLaunch(word, slot);
    }
    return Bad("unknown G-key function '" + function +
                   "': give macro, multimedia, window-manage, mouse, combination, launch, default or none",
               "gkey");
}

std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const auto full = std::filesystem::absolute(path, error);
    // A path that std::filesystem cannot make absolute is kept as typed.
    return error ? path : full.lexically_normal().string();
}

}  // namespace

std::string KeyCodeName(KeyMapCode code) {
    // Mouse codes are named from the mouse list by offset, so 0xD3 names index 3. Other codes get
    // their keyboard-function name when there is one, else their HID key name.
    if (IsMouseCode(code)) {
        return MouseFunctions().at(code - kFirstMouseCode).name;
    }
    const std::string function = KeyboardFunctionName(code);
    return function.empty() ? HidKeyNames()[code] : function;
}

std::optional<std::string> MacroNameProblem(const std::string& name) {
    if (name.empty() || HasControlCharacter(name)) {
        return "a macro name must not be empty nor hold control characters";
    }
    // Length is measured by NameLength, not by bytes, against kMacroNameLimit.
    if (NameLength(name) > kMacroNameLimit) {
        return "the macro name '" + name + "' is longer than 12 characters";
    }
    return std::nullopt;
}

std::optional<CommandReply> ParseLightWords(const std::vector<std::string>& args, KeyboardCommand& command) {
    if (args.empty()) {
        return Bad("'light' needs at least one setting and its value", "light");
    }
    // Each step reads one setting: two words, or three for colour, whose value is an area and a
    // colour.
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const bool colour = args[i] == "colour" || args[i] == "color";
        const std::size_t words = colour ? 3 : 2;
        if (i + words > args.size()) {
            return Bad("'" + args[i] + "' needs " + (colour ? "an area and a colour" : "a value"), "light");
        }
        auto problem = colour ? ReadColour(args[i + 1], args[i + 2], command)
                              : ReadLightingValue(args[i], args[i + 1], command);
        if (problem) {
            return problem;
        }
        // Together with the loop's own +2, this moves i by 2 for a setting and by 3 for colour.
        // For "colour 2 Red speed Fast", i goes from 0 to 3, which reads speed.
        i += words - 2;
    }
    // Checked after all pairs are read: "mode Neon mode 3", or two colours for one area, are
    // refused.
    for (std::size_t a = 0; a < command.lighting.size(); ++a) {
        for (std::size_t b = a + 1; b < command.lighting.size(); ++b) {
            if (command.lighting[a].setting == command.lighting[b].setting) {
                return Bad("a lighting setting is given twice", "light");
            }
        }
    }
    return std::nullopt;
}

std::optional<CommandReply> ParseKeyWords(const std::vector<std::string>& args, KeyboardCommand& command) {
    if (args.size() != 2) {
        return Bad("'key' needs a key and what it does (quote names with spaces: \"Caps Lock\")", "key");
    }
    auto button = KeyButtonNamed(args[0]);
    if (!button) {
        return Bad("there is no key '" + args[0] + "' on the keyboard picture", "key");
    }
    command.keyButton = *button;
    // "default" restores the code the button carries by default.
    if (args[1] == "default") {
        command.keyCode = KeyButtonAt(*button)->defaultCode;
        return std::nullopt;
    }
    // Names are tried before hex, so a word that reads as both is taken as a name.
    auto code = KeyCodeNamed(args[1]);
    if (!code) {
        code = KeyCodeInHex(args[1]);
    }
    if (!code) {
        return Bad("'" + args[1] +
                       "' is no key or mouse function: give a key's name (\"A\", \"Ctrl_L\", \"F5\"), "
                       "a mouse function (\"Click\" .. \"Fire\"), a code as 0xNN, or default",
                   "key");
    }
    command.keyCode = *code;
    return std::nullopt;
}

std::optional<CommandReply> ParseGKeyWords(const std::vector<std::string>& args, KeyboardCommand& command) {
    if (args.size() < 2) {
        return Bad("'gkey' needs a G key (G1..G6) and its function", "gkey");
    }
    const std::string& key = args[0];
    // Only G1..G6 are accepted, in either case. The digit sets gKey to 0..5, so G3 gives 2.
    if (key.size() != 2 || (key[0] != 'G' && key[0] != 'g') || key[1] < '1' || key[1] > '6') {
        return Bad("G key '" + key + "' does not exist: the keyboard has G1..G6", "gkey");
    }
    command.gKey = key[1] - '1';
    if (auto problem = ReadGKeyFunction(args[1], {args.begin() + 2, args.end()}, command)) {
        return problem;
    }
    // Only launch rewrites the words. command.args holds the G key, the function and the program,
    // so index 2 swaps the user's word for the resolved path.
    if (args[1] == "launch") {
        command.args[2] = command.gKeySlot.launchPath;  // found from this folder, not the configurator's
    }
    return std::nullopt;
}

std::optional<CommandReply> ParseMacroWords(const std::vector<std::string>& args, KeyboardCommand& command) {
    const std::string action = args.empty() ? "" : args[0];
    // The word count each action needs, the action included: list 1, delete 2, export and import
    // 3. An empty or unknown action fails the check below anyway.
    const std::size_t wanted = action == "list" ? 1 : action == "delete" ? 2 : 3;
    if ((action != "list" && action != "delete" && action != "export" && action != "import") ||
        args.size() != wanted) {
        return Bad("'macro' needs 'list', 'delete NAME', 'export NAME FILE.mkf' or 'import NAME FILE.mkf'",
                   "macro");
    }
    command.verb = action == "list"     ? Verb::macroList
                   : action == "delete" ? Verb::macroDelete
                   : action == "export" ? Verb::macroExport
                                        : Verb::macroImport;
    // Every action but list names a macro, and that name must fit the library's rules.
    if (wanted >= 2) {
        if (auto problem = MacroNameProblem(args[1])) {
            return Bad(*problem, "macro");
        }
        command.macroName = args[1];
    }
    if (wanted == 3) {
        if (args[2].empty()) {
            return Bad("'macro " + action + "' needs a file", "macro");
        }
        // ParseKeyboardCommand set command.args to these words before this call, so index 2 is the
        // file word, rewritten to its absolute form.
        command.path = AbsolutePath(args[2]);
        command.args[2] = command.path;
    }
    return std::nullopt;
}
