// The microphone, noise cancellation, the voice effect and the lighting.
#include "audio/command/CommandArguments.h"
#include "audio/command/PanelCommand.h"
#include "audio/command/PanelStatus.h"
#include "audio/command/WindowNames.h"
#include "audio/device/DeviceRefusals.h"
#include "audio/lighting/LedSwatches.h"
#include "audio/mainform/TAudioMainForm.h"
#include "platform/core/JsonText.h"

namespace {

using command::SwitchEntry;

// The sound system keeps the gain in steps of its own: the nearest one is
// taken, and a gain that came out other than asked is said so.
CommandEntry MicGainEntry() {
    return {{"mic", "gain"}, "0..100", "the microphone's gain in percent (the sound system's nearest step)", 1,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                // The percent range is checked here; the step the sound system takes is known only
                // after the change.
                auto gain = command::Integer(arguments[0], 0, 100, "gain", why);
                if (!gain) {
                    return std::nullopt;
                }
                return [g = *gain](TAudioMainForm& form, bool json) {
                    if (!form.Device().m_bDeviceActive) {
                        return command::NoHeadset();
                    }
                    form.Mic().SetGain(g);
                    // The gain is read back from the headset state after SetGain, because the
                    // sound system may have taken a nearby step.
                    const int taken = form.Device().m_iMicGain;
                    if (taken == g) {
                        return command::Done();
                    }
                    // Asking 33 and getting 32 prints "microphone.gain: 32 (the sound system's
                    // nearest step to 33)". In JSON it is {"microphone":{"gain":32,"asked":33}}.
                    return command::Done(
                        json ? core::jsonText({{"microphone", {{"gain", taken}, {"asked", g}}}}) + "\n"
                             : "microphone.gain: " + std::to_string(taken) + " (the sound system's nearest step to " +
                                   std::to_string(g) + ")\n");
                };
            }};
}

// The mute is what a shortcut counts on: a sound system that did not take it is said so.
CommandEntry MuteEntry() {
    CommandEntry entry = SwitchEntry({"mic", "mute"}, "the microphone muted or not",
                                     [](TAudioMainForm& f) { return f.Device().m_bMicMute; },
                                     [](TAudioMainForm& f) { f.Mic().MuteClick(); });
    // The switch's own parse is moved out first so the replacement can own it and call it.
    auto parse = std::move(entry.parse);
    entry.parse = [parse](const std::vector<std::string>& arguments,
                          std::string& why) -> std::optional<CommandAction> {
        auto action = parse(arguments, why);
        if (!action) {
            return std::nullopt;
        }
        return [action = std::move(*action)](TAudioMainForm& form, bool json) {
            // The refusal count is taken before the switch, so any refusal during it shows up as a
            // change in the count.
            const unsigned refusedBefore = refusals::Count();
            core::CommandReply reply = action(form, json);
            // The page shows what the sound system holds after a refusal.
            const std::optional<bool> taken = form.Mic().SystemMute();
            // When the sound system gives no mute state, the headset state stands in, and only the
            // refusal count can flag a failure.
            const bool held = taken.value_or(form.Device().m_bMicMute);
            // Only a switch that reported success is checked; an error reply from the switch
            // passes through unchanged.
            if (reply.exitCode == core::kCommandOk &&
                (refusals::Count() != refusedBefore || held != form.Device().m_bMicMute)) {
                return CommandError(core::kDeviceRefused,
                                    std::string("the sound system did not ") + (held ? "unmute" : "mute") +
                                        " the microphone; try again or look at the sound settings");
            }
            return reply;
        };
    };
    return entry;
}

// Noise cancellation and the voice effect need a stored level for the headset;
// without one the panel shows its warning and changes nothing.
CommandAction WhenNoiseCancellation(CommandAction action) {
    return [action = std::move(action)](TAudioMainForm& form, bool json) {
        // The refusal applies only with an active headset; without one, the wrapped action runs
        // and gives its own reply.
        if (form.Device().m_bDeviceActive && !form.Enc().Available()) {
            return CommandError(core::kDeviceRefused,
                                "noise cancellation is not available for this headset; its level was never stored");
        }
        return action(form, json);
    };
}

CommandEntry NeedingNoiseCancellation(CommandEntry entry) {
    auto parse = std::move(entry.parse);
    entry.parse = [parse](const std::vector<std::string>& arguments,
                          std::string& why) -> std::optional<CommandAction> {
        auto action = parse(arguments, why);
        // A failed parse passes through with its `why`; only a good action is wrapped.
        return action ? std::optional(WhenNoiseCancellation(std::move(*action))) : std::nullopt;
    };
    return entry;
}

CommandEntry EncLevelEntry() {
    return {{"enc", "level"}, "0..30", "the noise cancellation's level", 1,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                // The upper bound comes from the page's kMaxLevel, not from the usage text.
                auto level = command::Integer(arguments[0], 0, EncPage::kMaxLevel, "level", why);
                if (!level) {
                    return std::nullopt;
                }
                return command::WithHeadset([l = *level](TAudioMainForm& form) { form.Enc().SetLevel(l); });
            }};
}

const char* const kVoiceEffectOff = "it starts with the voice effect off and at none every time";

CommandEntry VoiceEffectEntry() {
    return {{"voice", "effect"}, "none|1|2|3|4|NAME", "choose the voice effect, also by its name in the window", 1,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                auto effect = command::Choice(
                    arguments[0],
                    command::NamedChoices({std::begin(kVoiceEffectNames), std::end(kVoiceEffectNames)},
                                          {std::begin(kVoiceEffectCaptionKeys), std::end(kVoiceEffectCaptionKeys)}),
                    "voice effect", why);
                if (!effect) {
                    return std::nullopt;
                }
                // The zero-based index goes in as it is, so "none" is 0. This matches the status,
                // which adds one to the mode only to look up names.
                return command::WithHeadset([e = *effect](TAudioMainForm& form) { form.VoiceEffect().EffectClick(e); });
            }};
}

// The lighting page is not in use with every skin; then nothing reaches the lights.
CommandAction WhenLightingInUse(std::function<void(TAudioMainForm&)> change) {
    // The change is wrapped by WithHeadset first. The lighting check below runs only with an
    // active headset, so without one WithHeadset's reply stands.
    return [action = command::WithHeadset(std::move(change))](TAudioMainForm& form, bool json) {
        if (form.Device().m_bDeviceActive && form.State().m_iLEDPageMode == 0) {
            return CommandError(core::kCommandFailed, "the panel's skin does not use the lighting; choose another skin");
        }
        return action(form, json);
    };
}

CommandEntry LightingEntry() {
    return {{"led"}, "off|single|breathe|rainbow|multi-breathe", "choose the lighting", 1,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                auto choice = command::OneOf(arguments[0], {std::begin(kLightingChoices), std::end(kLightingChoices)},
                                             "lighting", why);
                if (!choice) {
                    return std::nullopt;
                }
                return WhenLightingInUse([c = *choice](TAudioMainForm& form) {
                    LedPage& led = form.Led();
                    // The cases follow the order of kLightingChoices: 0 is off and 4, the default,
                    // is multi-breathe.
                    switch (c) {
                        case 0: led.OffClick(); break;
                        case 1: led.SingleClick(); break;
                        case 2: led.BreatheClick(); break;
                        case 3: led.RainbowClick(); break;
                        default: led.MultiBreatheClick(); break;
                    }
                });
            }};
}

CommandEntry ColourEntry() {
    return {{"led", "colour"}, "single|breathe|1..7 RRGGBB", "a colour: the single one, breathe's, or the palette's", 2,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                auto which = command::OneOf(arguments[0], {"single", "breathe", "1", "2", "3", "4", "5", "6", "7"},
                                            "colour", why);
                auto colour = which ? command::Colour(arguments[1], why) : std::nullopt;
                if (!colour) {
                    return std::nullopt;
                }
                // Index 0 is the single colour and 1 is breathe's. Palette entries 1 to 7 (indexes
                // 2 to 8) count on from TagColor01Shape, so "3" (index 4) gives TagColor01Shape +
                // 2.
                const int tag = *which == 0   ? TagColorSingleShape
                                : *which == 1 ? TagColorBreatheShape
                                              : TagColor01Shape + *which - 2;
                return WhenLightingInUse(
                    [tag, rgb = *colour](TAudioMainForm& form) { form.Led().SetSwatchColour(tag, rgb); });
            }};
}

CommandEntry SpeedEntry() {
    return {{"led", "speed"}, "breathe|rainbow|multi-breathe 0..100",
            "an effect's speed knob, in percent of its track (as the status's knobs show)", 2,
            [](const std::vector<std::string>& arguments, std::string& why) -> std::optional<CommandAction> {
                auto effect = command::OneOf(arguments[0], {"breathe", "rainbow", "multi-breathe"}, "effect", why);
                auto percent = effect ? command::Integer(arguments[1], 0, 100, "speed", why) : std::nullopt;
                if (!percent) {
                    return std::nullopt;
                }
                // The effect's index picks its kLedEffects entry, and the knob is slid to that
                // percent of its track.
                return WhenLightingInUse([e = kLedEffects[static_cast<std::size_t>(*effect)], p = *percent](
                                             TAudioMainForm& form) { form.Led().Knobs().Slide(e, p); });
            }};
}

}  // namespace

void AddVoiceAndLightCommands(std::vector<CommandEntry>& table) {
    // The push order here continues the usage after the sound commands.
    table.push_back(MicGainEntry());
    table.push_back(SwitchEntry({"mic", "boost"}, "the microphone boost on or off",
                                [](TAudioMainForm& f) { return f.Device().m_bMicBoost; },
                                [](TAudioMainForm& f) { f.Mic().BoostClick(); }));
    table.push_back(MuteEntry());
    // The panel's close switches these off (and its start noise cancellation
    // on): nothing but a running panel keeps them.
    table.push_back(command::RunningPanelOnly(SwitchEntry({"mic", "monitor"}, "hear the microphone or not",
                                                          [](TAudioMainForm& f) { return f.Device().m_bMicMonitor; },
                                                          [](TAudioMainForm& f) { f.Mic().MonitorClick(); }),
                                              "it starts with the monitor off every time"));
    table.push_back(command::RunningPanelOnly(
        NeedingNoiseCancellation(SwitchEntry({"enc"}, "the noise cancellation on or off",
                                             [](TAudioMainForm& f) { return f.State().m_iENCEN != 0; },
                                             [](TAudioMainForm& f) { f.Enc().FunctionClick(); })),
        "it switches noise cancellation on at every start"));
    // The level still needs a stored noise cancellation level for the headset, like the switch.
    table.push_back(NeedingNoiseCancellation(EncLevelEntry()));
    table.push_back(command::RunningPanelOnly(
        NeedingNoiseCancellation(SwitchEntry({"voice"}, "the voice effect on or off",
                                             [](TAudioMainForm& f) { return f.State().m_iVoiceMagicEN != 0; },
                                             [](TAudioMainForm& f) { f.VoiceEffect().FunctionClick(); })),
        kVoiceEffectOff));
    // The voice effect choice shares the voice switch's reason and its need for noise
    // cancellation.
    table.push_back(command::RunningPanelOnly(NeedingNoiseCancellation(VoiceEffectEntry()), kVoiceEffectOff));
    table.push_back(LightingEntry());
    table.push_back(ColourEntry());
    table.push_back(SpeedEntry());
}
