/*
 * Turns the words of a command's arguments into checked values (integers, named choices, equalizer
 * gains, colours, switch words), each failing with a reason in `why`, and builds the actions and
 * table entries the panel's commands share. Parsers run while ParsePanelCommand checks a command's
 * words; the actions they return run later on a main form, where WithHeadset checks for an active
 * headset before any change. SwitchEntry and ClickEntry join the two steps: the word is checked at
 * parse time, the click happens only when the action runs.
 */
#include "audio/command/CommandArguments.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "audio/command/PanelCommand.h"
#include "audio/command/WindowNames.h"
#include "audio/mainform/EqualizerMath.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/PanelConfigFile.h"

namespace command {

namespace {

// Compares byte by byte through std::tolower; strings of different length never match, so a prefix
// of a name is not enough.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// No sign is accepted, so "-1" and "+1" fail even when lo is negative; "0x" alone is too short to
// be hex and then fails as decimal. Example: "0x200" reads the digits "200" in base 16, giving
// 512.
std::optional<int> Integer(const std::string& text, int lo, int hi, const std::string& what, std::string& why) {
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const std::string digits = hex ? text.substr(2) : text;
    // At most nine digits, so text padded with leading zeros fails even when its value is small,
    // as "0000000001" does.
    const bool wellFormed = !digits.empty() && digits.size() <= 9 &&
                            std::all_of(digits.begin(), digits.end(), [hex](unsigned char c) {
                                return hex ? std::isxdigit(c) != 0 : std::isdigit(c) != 0;
                            });
    const long value = wellFormed ? std::strtol(digits.c_str(), nullptr, hex ? 16 : 10) : 0;
    // One message covers both malformed text and a value outside lo..hi.
    if (!wellFormed || value < lo || value > hi) {
        why = what + " '" + text + "' is not a number from " + std::to_string(lo) + " to " + std::to_string(hi);
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The first matching name wins, so with repeated names the earlier index is returned; the message
// lists every name, as in "unknown switch 'x' (one of on, off, toggle)".
std::optional<int> OneOf(const std::string& text, const std::vector<std::string>& names, const std::string& what,
                         std::string& why) {
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (SameIgnoringCase(text, names[i])) {
            return static_cast<int>(i);
        }
    }
    std::string choices;
    for (const std::string& name : names) {
        choices += (choices.empty() ? "" : ", ") + name;
    }
    why = "unknown " + what + " '" + text + "' (one of " + choices + ")";
    return std::nullopt;
}

// Each item's list starts with its command-line word, followed by the window's names for its
// caption key, skipping any equal to the word apart from case; items past the end of captionKeys
// keep only their word. The names are read from the program folder on every call.
std::vector<std::vector<std::string>> NamedChoices(const std::vector<std::string>& words,
                                                   const std::vector<std::string>& captionKeys) {
    const WindowNames names = WindowNames::OfPanel(PanelProgramFolder());
    std::vector<std::vector<std::string>> choices;
    for (std::size_t i = 0; i < words.size(); ++i) {
        choices.push_back({words[i]});
        if (i < captionKeys.size()) {
            for (const std::string& name : names.Names(captionKeys[i])) {
                if (!SameIgnoringCase(name, words[i])) {
                    choices.back().push_back(name);
                }
            }
        }
    }
    return choices;
}

// Items are scanned in order, so a name two items share selects the earlier one; the message joins
// each item's names with "/" and the items with ", ".
std::optional<int> Choice(const std::string& text, const std::vector<std::vector<std::string>>& choices,
                          const std::string& what, std::string& why) {
    for (std::size_t i = 0; i < choices.size(); ++i) {
        for (const std::string& name : choices[i]) {
            if (SameIgnoringCase(text, name)) {
                return static_cast<int>(i);
            }
        }
    }
    std::string listed;
    for (const std::vector<std::string>& names : choices) {
        std::string item;
        for (const std::string& name : names) {
            item += (item.empty() ? "" : "/") + name;
        }
        listed += (listed.empty() ? "" : ", ") + item;
    }
    why = "unknown " + what + " '" + text + "' (one of " + listed + ")";
    return std::nullopt;
}

std::optional<std::uint16_t> EqGain(const std::string& text, std::string& why) {
    // A leading sign, or the bare "0", means steps from flat; any other text is read as a raw
    // gain, so "0" means flat rather than a raw zero.
    const bool signedSteps = !text.empty() && (text[0] == '+' || text[0] == '-');
    if (signedSteps || text == "0") {
        const std::string digits = signedSteps ? text.substr(1) : text;
        std::string unused;
        // Integer only checks the range of the digits after the sign; its message is dropped
        // because it would show the unsigned text.
        const auto steps = Integer(digits, 0, eqmath::kStepsFromFlat, "steps", unused);
        // Hex is ruled out for steps: "+0x10" passes Integer but is rejected here.
        if (!steps || digits.starts_with("0x") || digits.starts_with("0X")) {
            why = "steps '" + text + "' are not a number from -512 to +512";
            return std::nullopt;
        }
        // The sign is put back after the check: "-3" gives GainAtSteps(-3), and "-0" gives the
        // same as "0".
        return eqmath::GainAtSteps(text[0] == '-' ? -*steps : *steps);
    }
    std::string unused;
    // Unsigned text is a raw gain in decimal or hex, such as "512" or "0x200".
    if (const auto gain = Integer(text, kLowestEqGain, kHighestEqGain, "gain", unused)) {
        return static_cast<std::uint16_t>(*gain);
    }
    why = "gain '" + text + "' is neither a gain from 0x200 to 0x9FF (512 to 2559) nor steps from flat, -512 to +512";
    return std::nullopt;
}

std::optional<int> Colour(const std::string& text, std::string& why) {
    const std::string digits = !text.empty() && text[0] == '#' ? text.substr(1) : text;
    if (digits.size() != 6 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        why = "colour '" + text + "' is not RRGGBB in hexadecimal";
        return std::nullopt;
    }
    // The stored value swaps red and blue: "FF8000" reads as 0xFF8000 and is returned as 0x0080FF.
    const long rgb = std::strtol(digits.c_str(), nullptr, 16);
    return static_cast<int>(((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF));
}

std::optional<Wanted> SwitchWord(const std::string& text, std::string& why) {
    // The enumerators of Wanted follow the order of these words, so the index converts directly.
    const auto index = OneOf(text, {"on", "off", "toggle"}, "switch", why);
    return index ? std::optional(static_cast<Wanted>(*index)) : std::nullopt;
}

core::CommandReply Done(std::string out) {
    return {core::kCommandOk, std::move(out), ""};
}

core::CommandReply NoHeadset() {
    return CommandError(core::kNoDevice, std::string("no headset found; plug it in or check the udev rule (see 'man ") +
                                             kPanelCommandProgram + "')");
}

CommandAction WithHeadset(std::function<void(TAudioMainForm&)> change) {
    // The json flag is ignored. The headset is checked when the action runs, not when the words
    // are parsed, so a command parsed while it was present still answers NoHeadset if it has gone.
    return [change = std::move(change)](TAudioMainForm& form, bool) {
        if (!form.Device().m_bDeviceActive) {
            return NoHeadset();
        }
        change(form);
        return Done();
    };
}

CommandAction Switch(Wanted wanted, std::function<bool(TAudioMainForm&)> isOn,
                     std::function<void(TAudioMainForm&)> click) {
    return WithHeadset([=](TAudioMainForm& form) {
        // Toggle always clicks; on or off clicks only when the state differs, so asking "on" of a
        // switch already on changes nothing and still reports done.
        if (wanted == Wanted::toggle || isOn(form) != (wanted == Wanted::on)) {
            click(form);
        }
    });
}

CommandEntry SwitchEntry(std::vector<std::string> path, std::string help, std::function<bool(TAudioMainForm&)> isOn,
                         std::function<void(TAudioMainForm&)> click) {
    return {std::move(path), "on|off|toggle", std::move(help), 1,
            [isOn, click](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                // arguments[0] exists because ParsePanelCommand calls parse only when the word
                // count equals the entry's count of 1.
                const auto wanted = SwitchWord(arguments[0], why);
                return wanted ? std::optional(Switch(*wanted, isOn, click)) : std::nullopt;
            }};
}

CommandEntry ClickEntry(std::vector<std::string> path, std::string help, std::function<void(TAudioMainForm&)> click) {
    return {std::move(path), "", std::move(help), 0,
            [click](const std::vector<std::string>&, std::string&) -> std::optional<CommandAction> {
                // With nothing to check the action is always built; the headset check waits until
                // it runs.
                return WithHeadset(click);
            }};
}

CommandEntry RunningPanelOnly(CommandEntry entry, std::string why) {
    // The help and keptOnlyByPanel change together, so the command list shows which commands only
    // a running panel keeps.
    entry.help += " (a running panel only)";
    entry.keptOnlyByPanel = std::move(why);
    return entry;
}

}  // namespace command
