/*
 * Connects the scenario runner to the configurator. The runner asks it which window is the main
 * one, what each skinned window's controls and dialogs show, how to dump state and take pictures,
 * and which extra verbs a script may use. isMainWindow keeps the recognised CTarvikDlg in window_,
 * and the dumps, the waits and the status verb read the configurator through that pointer, so it
 * must have run first. Verbs that act on the emulated keyboard change it through
 * EmulatedKeyboardBus. They then pump the headless driver's posted work, polling in real time
 * where the link's threads take part, so the window has reacted before the script's next line.
 */
#include "keyboard/app/ConfiguratorAdapter.h"

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "keyboard/app/HeldProfiles.h"
#include "keyboard/app/PopupTargets.h"
#include "keyboard/app/StateDump.h"
#include "keyboard/dialogs/CAttentionDlg.h"
#include "keyboard/dialogs/CFirmwareResetDlg.h"
#include "keyboard/dialogs/COSDDialog.h"
#include "keyboard/link/ModelBinding.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/toolkit/CCheckButton.h"
#include "keyboard/toolkit/CComboButton.h"
#include "keyboard/toolkit/CRadioButton.h"
#include "keyboard/toolkit/CStaticText.h"
#include "platform/scenario/Runner.h"
#include "platform/scenario/Values.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/headless/Driver.h"

namespace {

// How long keyboardEvent lets the headless driver wait for posted work after it makes the keyboard
// send something.
constexpr auto kEventWait = std::chrono::milliseconds(3000);

// "040001020485": the pairs (04,00) (01,02) (04,85).
std::optional<std::vector<std::pair<std::uint8_t, std::uint8_t>>> MacroPairs(const std::string& hex) {
    // Rejects an empty string, any length not a multiple of four (each pair takes four hex digits)
    // and any non-hex character, so the stoul calls below always get two valid hex digits.
    if (hex.empty() || hex.size() % 4 != 0 ||
        hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        return std::nullopt;
    }
    std::vector<std::pair<std::uint8_t, std::uint8_t>> pairs;
    // Each step of four digits yields one pair: digits i and i+1 make the first byte, i+2 and i+3
    // the second; "04850102" gives (04,85) then (01,02).
    for (std::size_t i = 0; i < hex.size(); i += 4) {
        pairs.emplace_back(static_cast<std::uint8_t>(std::stoul(hex.substr(i, 2), nullptr, 16)),
                           static_cast<std::uint8_t>(std::stoul(hex.substr(i + 2, 2), nullptr, 16)));
    }
    return pairs;
}

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// What a control shows beyond its place: its text, caption, tick or choice.
std::string ControlWords(const CControlBase& control) {
    // The casts are tried in order and the first match wins; a control of none of these types adds
    // nothing, so its entry carries only its group and focus.
    if (auto* text = dynamic_cast<const CStaticText*>(&control)) {
        return " text=" + Quoted(text->m_staticText);
    }
    if (auto* combo = dynamic_cast<const CComboButton*>(&control)) {
        // std::to_string of a bool gives 1 or 0, so each flag reads as open=1 or open=0.
        return " caption=" + Quoted(combo->m_displayText) + " open=" + std::to_string(combo->m_open != 0);
    }
    if (auto* check = dynamic_cast<const CCheckButton*>(&control)) {
        return " checked=" + std::to_string(check->m_checked != 0);
    }
    if (auto* radio = dynamic_cast<const CRadioButton*>(&control)) {
        return " selected=" + std::to_string(radio->IsSelected());
    }
    return {};
}

}  // namespace

ConfiguratorAdapter::ConfiguratorAdapter(EmulatedKeyboardBus& emulated, ui::headless::Driver& driver)
    : emulated_(emulated), driver_(driver) {}

bool ConfiguratorAdapter::isMainWindow(ui::Window& window) {
    // Each call overwrites window_, so a window that is not a CTarvikDlg resets it to null and the
    // adapter loses the main window until it is given again.
    window_ = dynamic_cast<CTarvikDlg*>(&window);
    return window_ != nullptr;
}

std::vector<scenario::Control> ConfiguratorAdapter::controls(ui::Window& window) {
    std::vector<scenario::Control> result;
    // Only skinned windows have grouped controls; any other window reports an empty list.
    auto* skinned = dynamic_cast<CDlgBase*>(&window);
    if (!skinned) {
        return result;
    }
    // Groups run from 1 to kGroups inclusive; a control listed in two groups appears twice, once
    // under each group number.
    for (int group = 1; group <= CDlgBase::kGroups; ++group) {
        for (const auto& control : skinned->Group(group)) {
            std::string words = "group=" + std::to_string(group) + ControlWords(*control);
            if (control.get() == skinned->FocusedControl()) {
                words += " focused=1";
            }
            // The entry holds the id, rectangle, visibility, enabled state (the inverse of
            // IsDisabled) and the words built above.
            result.push_back({control->GetId(), control->GetRect(), control->IsVisible() != 0,
                              !control->IsDisabled(), words});
        }
    }
    return result;
}

// The title and text a dialog shows: those of the attention dialog's two
// texts when it has them; for the reset confirmation, which shows only its
// picture, its class and the picture's id; else the window's title alone.
std::pair<std::string, std::string> ConfiguratorAdapter::describeDialog(ui::Window& dialog) {
    // Checked before the skinned case, so the reset dialog always reports its class name and
    // picture id, never texts.
    if (auto* reset = dynamic_cast<CFirmwareResetDlg*>(&dialog)) {
        return {"CFirmwareResetDlg", std::to_string(reset->m_backgroundId)};
    }
    if (auto* skinned = dynamic_cast<CDlgBase*>(&dialog)) {
        // Any skinned dialog that has static texts under both of the attention dialog's ids is
        // described by them; with either one missing it falls through to the window title.
        auto* title = dynamic_cast<CStaticText*>(skinned->FindControl(CAttentionDlg::kTitleText));
        auto* text = dynamic_cast<CStaticText*>(skinned->FindControl(CAttentionDlg::kMessageText));
        if (title && text) {
            return {title->m_staticText, text->m_staticText};
        }
    }
    return {dialog.title(), {}};
}

std::string ConfiguratorAdapter::dumpMainWindow(ui::Window&) {
    // The window argument is not used: the dump is of the window remembered by isMainWindow, and
    // empty when there is none.
    return window_ ? DumpWindow(*window_, driver_) : std::string{};
}

std::vector<scenario::DumpPart> ConfiguratorAdapter::dumpParts() const {
    // Each name must match a branch of dump; the flag is true exactly for the parts that dump
    // leaves empty without a main window.
    return {{"model", true}, {"dialogs", true}, {"held", true}, {"keyboard", false}};
}

std::string ConfiguratorAdapter::dump(const std::string& part, ui::Window* mainWindow) {
    if (part == "model") {
        return mainWindow && window_ ? DumpModel(*window_) : std::string{};
    }
    if (part == "dialogs") {
        return mainWindow ? DumpDialogChoices(driver_) : std::string{};
    }
    if (part == "held") {
        return mainWindow && window_ ? HeldLine() : std::string{};
    }
    // Any other name, "keyboard" included, dumps the emulated keyboard, with or without a window.
    return DumpKeyboard(emulated_.Keyboard());
}

// While the keyboard is connected: whether it holds the profiles the window's data says.
std::string ConfiguratorAdapter::HeldLine() {
    // Without a connection the line is empty, so no comparison is made against a keyboard the
    // window is not linked to.
    if (!window_->Link().connected) {
        return {};
    }
    ConfiguratorData& data = window_->Data();
    // The binding views the window's settings, profiles and macro library as the model that
    // HeldDifferences compares with a copy of the emulated firmware.
    ModelBinding model(data.settings, data.profiles, data.library);
    const std::string differs = HeldDifferences(model, emulated_.Keyboard().firmware());
    // With no difference the line is "held same=1"; otherwise the list, e.g. "profile 0 key map;
    // ", is quoted after same=0.
    return differs.empty() ? "held same=1\n" : "held same=0 differs=\"" + differs + "\"\n";
}

std::vector<std::string> ConfiguratorAdapter::windowNames() const {
    // The only name offered; namedWindow accordingly answers with the OSD whatever name it gets.
    return {"osd"};
}

ui::Window* ConfiguratorAdapter::namedWindow(const std::string&, std::string& whyNot) {
    // Null both without a main window and while the OSD is not shown, and whyNot is written only
    // in that case.
    ui::Window* osd = window_ ? window_->OsdWindow() : nullptr;
    if (osd == nullptr) {
        whyNot = "the on-screen display is not up";
    }
    return osd;
}

// Open popups lie over the main window and beyond it: its picture takes them in.
bool ConfiguratorAdapter::saveWindowPicture(ui::headless::Driver& driver, ui::Window& window,
                                            const std::string& path) {
    // Only the main window is composited with popups, and only while at least one is open; every
    // other case saves the window's own surface.
    if (&window == window_ && !OpenPopups(driver).empty()) {
        return SaveWindowWithPopups(driver, window.windowRect(), path);
    }
    return driver.saveSurface(window, path);
}

ui::UINT ConfiguratorAdapter::trayIconId() const {
    return CTarvikDlg::kTrayIconId;
}

void ConfiguratorAdapter::addVerbs(scenario::VerbTable& verbs) {
    using scenario::Phase;
    // Plugs the keyboard in (nothing when it is already in) and runs posted work, so the
    // configurator's reaction to the arrival is done before the next line.
    verbs.add({"attach", 0, 0, Phase::anytime, false, false, [this](scenario::Runner& runner, const auto&) {
                   emulated_.Attach();
                   runner.driver().runUntilIdle();
                   return true;
               }});
    verbs.add({"detach", 0, 2, Phase::anytime, false, false,
               [this](scenario::Runner& runner, const scenario::Line& line) {
                   // A bare detach unplugs now and waits until the window has seen the keyboard
                   // go.
                   if (line.words.empty()) {
                       emulated_.Detach();
                       waitUntilUnplugNoticed(runner);
                       return true;
                   }
                   // "detach after N": pulled out in the middle of the configurator's exchange.
                   const auto calls = line.words.size() == 2 ? scenario::parseNumber(line.words[1]) : std::nullopt;
                   if (line.words[0] != "after" || !calls) {
                       return runner.fail(line, "detach or detach after N expected");
                   }
                   // The unplug happens later, after that many more feature calls, so no wait
                   // follows here.
                   emulated_.DetachAfter(static_cast<int>(*calls));
                   return true;
               }});
    verbs.add({"keyboard-profile", 1, 1, Phase::anytime, false, false,
               [this](scenario::Runner& runner, const scenario::Line& line) {
                   auto profile = scenario::parseNumber(line.words[0]);
                   // The number is stored as the firmware's current profile through change, with
                   // no event sent and no posted work run.
                   if (!profile || *profile > 7) {
                       return runner.fail(line, "a profile 0..7 is needed");
                   }
                   emulated_.Keyboard().change([&](sim::KeyboardFirmware& f) {
                       f.currentProfile = static_cast<std::uint8_t>(*profile);
                   });
                   return true;
               }});
    // One handler serves event, profile-key and keyboard-macro; keyboardEvent tells them apart by
    // the verb.
    const auto event = [this](scenario::Runner& runner, const scenario::Line& line) {
        return keyboardEvent(runner, line);
    };
    verbs.add({"event", 2, 2, Phase::window, false, false, event});
    verbs.add({"status", 1, 1, Phase::window, false, false,
               [this](scenario::Runner& runner, const scenario::Line& line) {
                   auto code = scenario::parseNumber(line.words[0]);
                   // Anything wider than 32 bits is refused before it is narrowed to a WPARAM.
                   if (!code || *code > 0xFFFFFFFFu) {
                       return runner.fail(line, "a status code is needed");
                   }
                   // As the link's thread posts it.
                   ui::PostMessage(window_->handle(), CTarvikDlg::kStatusMessage,
                                   static_cast<ui::WPARAM>(*code));
                   // The posted message is handled before the verb returns.
                   runner.driver().runUntilIdle();
                   return true;
               }});
    verbs.add({"popup", 2, 2, Phase::window, false, false,
               [this](scenario::Runner& runner, const scenario::Line& line) {
                   // ActOnPopupItem returns an empty string on success and the reason otherwise,
                   // which becomes the line's failure.
                   const std::string problem = ActOnPopupItem(driver_, line.words[0], line.words[1]);
                   return problem.empty() ? true : runner.fail(line, problem);
               }});
    verbs.add({"profile-key", 1, 1, Phase::window, false, false, event});
    verbs.add({"keyboard-macro", 2, 2, Phase::window, false, false, event});
}

// Runs the window's posted work until `done` holds, for up to 5 s of real time:
// work from the link's threads and from the kernel comes in its own time.
bool ConfiguratorAdapter::runUntil(scenario::Runner& runner, const std::function<bool()>& done) {
    runner.driver().runUntilIdle();
    // 500 rounds of 10 ms give the 5 s, with the driver's work pumped before each check so the
    // condition sees what the window did; the check after the loop covers the last sleep.
    for (int i = 0; i < 500; ++i) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        runner.driver().runUntilIdle();
    }
    return done();
}

// A keyboard on the simulated bus is gone once the posted work has run; one
// behind the kernel's devices is reported by the kernel a moment later. Either
// way the configurator has noticed (and said so) before the next line.
void ConfiguratorAdapter::waitUntilUnplugNoticed(scenario::Runner& runner) {
    // A missing main window also counts as noticed, so the wait ends at once when there is none.
    runUntil(runner, [this] { return !window_ || !window_->Link().connected; });
}

bool ConfiguratorAdapter::waitUntilListening(scenario::Runner& runner) {
    // Succeeds only once a main window exists and its link's listening flag is set; otherwise
    // false after the time runs out.
    return runUntil(runner, [this] { return window_ && window_->Link().listening; });
}

// The keyboard's events travel through the link's listener thread; the run
// waits (in real time) for the work it hands to the window.
bool ConfiguratorAdapter::keyboardEvent(scenario::Runner& runner, const scenario::Line& line) {
    // Both checks come before the keyboard is touched, so a failed line leaves the firmware as it
    // was.
    if (!emulated_.Attached()) {
        return runner.fail(line, "the keyboard is not attached");
    }
    if (!waitUntilListening(runner)) {
        return runner.fail(line, "the configurator does not listen to the keyboard");
    }
    if (line.verb == "profile-key") {
        auto profile = scenario::parseNumber(line.words[0]);
        // The script numbers profile keys 1 to 3 and the keyboard's call takes them from 0, so key
        // 1 is passed as 0.
        if (!profile || *profile < 1 || *profile > 3) {
            return runner.fail(line, "profile 1..3 expected");
        }
        emulated_.Keyboard().pressProfileKey(static_cast<std::uint8_t>(*profile - 1));
    } else if (line.verb == "keyboard-macro") {
        auto gKey = scenario::parseNumber(line.words[0]);
        auto pairs = MacroPairs(line.words[1]);
        // G keys 1..6 are passed unchanged, unlike profile keys; a malformed hex string leaves
        // pairs empty and fails the same line.
        if (!gKey || *gKey < 1 || *gKey > 6 || !pairs) {
            return runner.fail(line, "a G key 1..6 and the pairs' bytes in hex expected");
        }
        emulated_.Keyboard().recordMacro(static_cast<std::uint8_t>(*gKey), *pairs);
    } else {
        // A plain event: a code and a value, each 0..255, sent as one event.
        auto code = scenario::parseNumber(line.words[0]);
        auto value = scenario::parseNumber(line.words[1]);
        if (!code || !value || *code > 255 || *value > 255) {
            return runner.fail(line, "two bytes expected");
        }
        emulated_.Keyboard().sendEvent(static_cast<std::uint8_t>(*code), static_cast<std::uint8_t>(*value));
    }
    // Gives the window up to kEventWait to handle the work that follows from the keyboard's event.
    runner.driver().waitForPosted(kEventWait);
    return true;
}
