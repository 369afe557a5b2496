#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "audio/command/PanelCommandTable.h"

// The checks of the commands' arguments and the shapes their actions share.
namespace command {

// A strict integer (decimal, or hexadecimal after "0x") within lo..hi;
// nullopt with `why` set otherwise.
std::optional<int> Integer(const std::string& text, int lo, int hi, const std::string& what, std::string& why);
// The index of `text` among `names` (letter case aside); nullopt with `why` set.
std::optional<int> OneOf(const std::string& text, const std::vector<std::string>& names, const std::string& what,
                         std::string& why);
// A setting's items by their command-line word or by a name the window gives
// them (`captionKeys`, in the same order): the window's names in the panel's
// language and in English.
std::vector<std::vector<std::string>> NamedChoices(const std::vector<std::string>& words,
                                                   const std::vector<std::string>& captionKeys);
// The index of the item `text` names among `choices` (letter case aside);
// nullopt with `why` set, listing each item's names.
std::optional<int> Choice(const std::string& text, const std::vector<std::vector<std::string>>& choices,
                          const std::string& what, std::string& why);
// An equalizer gain: raw (0x200..0x9FF, or decimal) or the slider's steps from
// flat, written with their sign (-512..+512) or 0.
std::optional<std::uint16_t> EqGain(const std::string& text, std::string& why);
// "RRGGBB" or "#RRGGBB" as the panel keeps colours (0x00BBGGRR).
std::optional<int> Colour(const std::string& text, std::string& why);

enum class Wanted { on, off, toggle };
std::optional<Wanted> SwitchWord(const std::string& text, std::string& why);

core::CommandReply Done(std::string out = "");
core::CommandReply NoHeadset();

// Carried out only with an active headset; the change prints nothing.
CommandAction WithHeadset(std::function<void(TAudioMainForm&)> change);
// A switch the page toggles with `click`: clicked only when it is not as wanted.
CommandAction Switch(Wanted wanted, std::function<bool(TAudioMainForm&)> isOn,
                     std::function<void(TAudioMainForm&)> click);

// A command of one switch argument.
CommandEntry SwitchEntry(std::vector<std::string> path, std::string help, std::function<bool(TAudioMainForm&)> isOn,
                         std::function<void(TAudioMainForm&)> click);
// A command without arguments that changes something.
CommandEntry ClickEntry(std::vector<std::string> path, std::string help, std::function<void(TAudioMainForm&)> click);
// `entry` for a running panel only, as nothing else keeps it (`why`); its help says so.
CommandEntry RunningPanelOnly(CommandEntry entry, std::string why);

}  // namespace command
