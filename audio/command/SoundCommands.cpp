// The reads, the equalizer, the 3D effect, the surround, the room effect and
// the sound profile files.
#include "audio/command/CommandArguments.h"
#include "audio/command/PanelCommand.h"
#include "audio/command/PanelStatus.h"
#include "audio/command/ProfileCheck.h"
#include "audio/command/WindowNames.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/SoundProfileKeys.h"
#include "platform/core/JsonText.h"

namespace {

using command::ClickEntry;
using command::SwitchEntry;

// A read: the JSON or the lines.
core::CommandReply Print(const core::Json& value, bool json) {
    // JSON replies get a trailing newline; otherwise the value is printed as key-value lines.
    return command::Done(json ? core::jsonText(value) + "\n" : core::keyValueLines(value));
}

// Copies a name array into strings, as OneOf and NamedChoices take them.
std::vector<std::string> Names(const auto& names) {
    return {std::begin(names), std::end(names)};
}

// This command does not check for an active headset, so it answers with none present.
CommandEntry ListEntry() {
    return {{"list"}, "", "the headsets of the identity list that are present", 0,
            [](const std::vector<std::string>&, std::string&) -> std::optional<CommandAction> {
                return [](TAudioMainForm& form, bool json) { return Print(PresentHeadsets(form), json); };
            },
            /*leavesSettings=*/true};
}

CommandEntry StatusEntry() {
    return {{"status"}, "", "every sound, microphone and lighting setting", 0,
            [](const std::vector<std::string>&, std::string&) -> std::optional<CommandAction> {
                return [](TAudioMainForm& form, bool json) {
                    // Without an active headset, the reply is NoHeadset instead of a status.
                    return form.Device().m_bDeviceActive ? Print(PanelStatus(form), json) : command::NoHeadset();
                };
            },
            /*leavesSettings=*/true};
}

// The panel starts at the first preset every time and keeps no other: a
// preset chosen without a running panel would be gone when the command ends.
CommandEntry PresetEntry() {
    CommandEntry entry{{"eq", "preset"}, "S1|S2|S3|S4|NAME",
                       "choose the equalizer preset, also by its name in the window", 1,
                       [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                           // Choice matches either the command-line names or the window's captions
                           // and yields a zero-based index. PresetClick takes one-based numbers,
                           // so "S3" gives 2 and then 3.
                           auto preset = command::Choice(
                               arguments[0], command::NamedChoices(Names(kPresetNames), Names(kPresetCaptionKeys)),
                               "preset", why);
                           if (!preset) {
                               return std::nullopt;
                           }
                           return command::WithHeadset(
                               [n = *preset + 1](TAudioMainForm& form) { form.Equalizer().PresetClick(n); });
                       }};
    // The reason is kept with the entry, so the command can be limited to a running panel.
    return command::RunningPanelOnly(std::move(entry), "it starts at the first preset every time");
}

CommandEntry BandEntry() {
    return {{"eq", "band"}, "60|300|1200|3600|12000 GAIN|STEPS",
            "a band's gain in the current preset, 0x200 to 0x9FF (0x400 flat), or steps from flat, -512 to +512",
            2,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                // The band words are the frequencies as text, so "1200" matches index 2.
                std::vector<std::string> bands;
                for (int hz : kBandFrequencies) {
                    bands.push_back(std::to_string(hz));
                }
                auto band = command::OneOf(arguments[0], bands, "band", why);
                // Each argument is parsed only when the one before it passed, so `why` keeps the
                // first failure and one check of the last optional covers both.
                auto gain = band ? command::EqGain(arguments[1], why) : std::nullopt;
                if (!gain) {
                    return std::nullopt;
                }
                return command::WithHeadset([b = static_cast<std::size_t>(*band), g = *gain](TAudioMainForm& form) {
                    form.Equalizer().SetBandGain(b, g);
                });
            }};
}

// The panel's last profile keeps the 3D switch but none of its values.
const char* const kThreeDValuesReset = "it starts with the 3D values and FBM at their defaults every time";

CommandEntry ThreeDValueEntry(const char* name, ThreeDPage::Slider slider) {
    // The slider is captured by value because the entry outlives this call.
    return {{"3d", name}, "0..15", std::string("the 3D effect's ") + name + " (linked sliders follow)", 1,
            [slider](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                auto value = command::Integer(arguments[0], 0, 15, "value", why);
                if (!value) {
                    return std::nullopt;
                }
                return command::WithHeadset([slider, v = *value](TAudioMainForm& form) {
                    // The 0..15 value is turned into a slider top and fed in as if the slider had
                    // moved, so the page's linked sliders follow as they would in the window.
                    form.ThreeD().SliderMoved(slider, ThreeDPage::TopFor(static_cast<std::uint8_t>(v)));
                });
            }};
}

// Where a speaker may go depends on the skin's circle: the page says so when it is carried out.
CommandEntry SpeakerEntry() {
    return {{"surround", "speaker"}, "L|R|C|SUB|LS|RS|LB|RB LEFT TOP",
            "place a speaker's icon (its left and top, as the status shows them)", 3,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                auto speaker = command::OneOf(arguments[0], Names(kSpeakerKeys), "speaker", why);
                // The 0..10000 bounds only weed out wild numbers; whether the spot fits is decided
                // when the command runs.
                auto left = speaker ? command::Integer(arguments[1], 0, 10000, "left", why) : std::nullopt;
                auto top = left ? command::Integer(arguments[2], 0, 10000, "top", why) : std::nullopt;
                if (!top) {
                    return std::nullopt;
                }
                // The headset check is written out here, not done through WithHeadset, because a
                // refused place must come back as its own error.
                return [n = static_cast<std::size_t>(*speaker), place = SpeakerPosition{*left, *top}](
                           TAudioMainForm& form, bool) {
                    if (!form.Device().m_bDeviceActive) {
                        return command::NoHeadset();
                    }
                    // PlaceSpeaker returns false when the spot lies outside the skin's circle, and
                    // nothing is moved.
                    if (!form.Surround().PlaceSpeaker(n, place)) {
                        return CommandError(core::kBadArgument,
                                            "a speaker cannot stand at " + std::to_string(place.m_iLeft) + "," +
                                                std::to_string(place.m_iTop) + "; keep it inside the circle");
                    }
                    return command::Done();
                };
            }};
}

// The same drop as a listener would say it: where the speaker stands seen
// from the listener's head, and how far out in the circle.
CommandEntry PlaceEntry() {
    return {{"surround", "place"}, "L|R|C|SUB|LS|RS|LB|RB DEGREES PERCENT",
            "place a speaker by direction (degrees clockwise from ahead) and reach (% of the radius)",
            3,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                auto speaker = command::OneOf(arguments[0], Names(kSpeakerKeys), "speaker", why);
                // Direction is 0..359 degrees and reach is 0..100 percent; each is parsed only
                // when the one before it passed.
                auto direction = speaker ? command::Integer(arguments[1], 0, 359, "direction", why) : std::nullopt;
                auto reach = direction ? command::Integer(arguments[2], 0, 100, "reach", why) : std::nullopt;
                if (!reach) {
                    return std::nullopt;
                }
                return [n = static_cast<std::size_t>(*speaker), d = *direction, r = *reach](TAudioMainForm& form,
                                                                                           bool) {
                    if (!form.Device().m_bDeviceActive) {
                        return command::NoHeadset();
                    }
                    // The circle depends on the skin, so it is read at run time, not at parse
                    // time.
                    const surround::Circle circle = form.Surround().circle();
                    // The direction and reach become a rotation on this circle and then the pixel
                    // position the drop would give. That position goes through the same check as a
                    // direct placement.
                    const SpeakerPosition place = surround::PositionOf(surround::RotationAt(d, r, circle), circle);
                    if (!form.Surround().PlaceSpeaker(n, place)) {
                        return CommandError(core::kBadArgument, "the panel's window has no room for a speaker at " +
                                                                    std::to_string(d) + " degrees, " +
                                                                    std::to_string(r) + "%; bring it nearer");
                    }
                    return command::Done();
                };
            }};
}

CommandEntry EffectEntry() {
    return {{"effect"}, "nothing|theater|bathroom|living-room|stone-gallery|NAME",
            "choose the room effect, also by its name in the window", 1,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                auto effect = command::Choice(
                    arguments[0], command::NamedChoices(Names(kRoomEffectNames), Names(kRoomEffectCaptionKeys)),
                    "room effect", why);
                if (!effect) {
                    return std::nullopt;
                }
                // The zero-based choice is made one-based, so "theater" (index 1) selects 2, the
                // same number the status names "theater".
                return command::WithHeadset([n = *effect + 1](TAudioMainForm& form) { form.Effect().Select(n); });
            }};
}

// The file is checked before the panel is touched; a file changed in between still fails cleanly.
CommandEntry LoadEntry() {
    return {{"profile", "load"}, "FILE", "load a sound profile file", 1,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                // The parse-time check reads the file into a scratch state, so a bad file is
                // refused before the panel changes.
                if (auto problem = ProfileProblem(arguments[0])) {
                    why = *problem;
                    return std::nullopt;
                }
                return [path = arguments[0]](TAudioMainForm& form, bool) {
                    if (!form.Device().m_bDeviceActive) {
                        return command::NoHeadset();
                    }
                    try {
                        // The file is read again into the panel's own state at run time; a parse
                        // failure here still comes back as an error reply.
                        form.Profiles().ReadProfile(path);
                    } catch (const EConvertError& error) {
                        return CommandError(core::kBadArgument, std::string("the profile does not parse: ") + error.what());
                    }
                    // The page is redrawn so it shows what the profile loaded.
                    form.RefreshPage();
                    return command::Done();
                };
            }};
}

CommandEntry SaveEntry() {
    return {{"profile", "save"}, "FILE", "save the settings as a sound profile file (.ini added)", 1,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                // Only the folder is checked at parse time; the write itself is checked when the
                // command runs.
                if (auto problem = ProfileSaveProblem(arguments[0])) {
                    why = *problem;
                    return std::nullopt;
                }
                return [path = arguments[0]](TAudioMainForm& form, bool) {
                    if (!form.Device().m_bDeviceActive) {
                        return command::NoHeadset();
                    }
                    // On success, the path actually written is printed.
                    if (auto written = form.Profiles().SaveProfileTo(path)) {
                        return command::Done(*written + "\n");
                    }
                    return CommandError(core::kCommandFailed,
                                        "could not write the profile '" + ProfileSavePath(path) +
                                            "' (a full disk, or a file or folder that takes no writes); "
                                            "free some space or choose another file");
                };
            },
            /*leavesSettings=*/true};
}

}  // namespace

void AddSoundCommands(std::vector<CommandEntry>& table) {
    // The order of the pushes is the order the usage lists.
    table.push_back(ListEntry());
    table.push_back(StatusEntry());
    table.push_back(SwitchEntry({"eq"}, "the equalizer on or off",
                                [](TAudioMainForm& f) { return f.State().m_iEQEN != 0; },
                                [](TAudioMainForm& f) { f.Equalizer().EQENClick(); }));
    table.push_back(PresetEntry());
    table.push_back(BandEntry());
    table.push_back(ClickEntry({"eq", "reset"}, "the current preset back to its default",
                               [](TAudioMainForm& f) { f.Equalizer().ResetClick(); }));
    table.push_back(SwitchEntry({"3d"}, "the 3D effect on or off",
                                [](TAudioMainForm& f) { return f.State().m_i3DEN != 0; },
                                [](TAudioMainForm& f) { f.ThreeD().ENClick(); }));
    // FBM and the four 3D values share one reason: the panel resets them at every start.
    table.push_back(command::RunningPanelOnly(SwitchEntry({"3d", "fbm"}, "the 3D effect's FBM on or off",
                                                          [](TAudioMainForm& f) { return f.State().m_iFBM != 0; },
                                                          [](TAudioMainForm& f) { f.ThreeD().FBMClick(); }),
                                              kThreeDValuesReset));
    // Each of the four sliders gets its own entry built from one template, with the same reason.
    for (auto [name, slider] :
         {std::pair{"left-alpha", ThreeDPage::LeftAlpha}, std::pair{"left-beta", ThreeDPage::LeftBeta},
          std::pair{"right-alpha", ThreeDPage::RightAlpha}, std::pair{"right-beta", ThreeDPage::RightBeta}}) {
        table.push_back(command::RunningPanelOnly(ThreeDValueEntry(name, slider), kThreeDValuesReset));
    }
    table.push_back(ClickEntry({"3d", "reset"}, "the 3D values back to their defaults",
                               [](TAudioMainForm& f) { f.ThreeD().ResetClick(); }));
    table.push_back(SwitchEntry({"surround"}, "the virtual 7.1 surround on or off",
                                [](TAudioMainForm& f) { return f.State().m_i7ch1EN != 0; },
                                [](TAudioMainForm& f) { f.Surround().ENClick(); }));
    table.push_back(ClickEntry({"surround", "reset"}, "the eight speakers back to their default places",
                               [](TAudioMainForm& f) { f.Surround().ResetClick(); }));
    table.push_back(SpeakerEntry());
    table.push_back(PlaceEntry());
    table.push_back(EffectEntry());
    table.push_back(LoadEntry());
    table.push_back(SaveEntry());
}

const std::vector<CommandEntry>& PanelCommandTable() {
    // The table is built once, on the first call. C++ guarantees a function-local static is
    // initialised only once, even when calls come from several threads. Sound commands come first,
    // then voice and lighting, in usage order.
    static const std::vector<CommandEntry> table = [] {
        std::vector<CommandEntry> entries;
        AddSoundCommands(entries);
        AddVoiceAndLightCommands(entries);
        return entries;
    }();
    return table;
}
