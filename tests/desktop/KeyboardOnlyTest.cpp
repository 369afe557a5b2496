// Both programs used with the keyboard alone, as real windows on a virtual X
// server of the test's own: xdotool types through XTEST, the screen is read
// back to see where the focus mark is, and the emulated devices' state files
// show what reached the keyboard and the headset. Pictures of the focus mark
// stay in the build folder's artefacts/keyboard-only for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "keyboard/model/MacroFiles.h"
#include "keyboard/resources/MainWindowLayout.h"
#include "platform/ui/Image.h"
#include "sim/headset/HeadsetStateFile.h"
#include "sim/keyboard/KeyboardStateFile.h"
#include "support/ChildProcess.h"
#include "PanelSkinPictures.h"

// Last: Xlib's macros would clash with names above.
#include "support/XDesktopSession.h"
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

constexpr unsigned long kMarkColour = 0xFFC400;  // the bright line of the focus mark
constexpr int kMarkReach = 3;                    // how far the mark lies outside its control

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

class KeyboardOnlyTest : public ::testing::Test, protected XDesktopSession {
protected:
    KeyboardOnlyTest() : XDesktopSession("1920x1080x24") {}

    void SetUp() override {
        const std::optional<std::string> missing = open();
        ASSERT_FALSE(missing) << *missing;
    }


    // The program's window once it is mapped and painted, and where it is.
    std::optional<Box> windowOf(const ChildProcess& program) {
        const auto found = xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(program.pid())});
        if (!found || found->empty()) {
            return std::nullopt;
        }
        windowId = found->substr(0, found->find('\n'));
        std::this_thread::sleep_for(1500ms);  // its first paint
        xdotool({"windowfocus", "--sync", windowId});
        const auto shell = xdotool({"getwindowgeometry", "--shell", windowId});
        if (!shell) {
            return std::nullopt;
        }
        Box box;
        std::istringstream lines(*shell);
        for (std::string line; std::getline(lines, line);) {
            const std::string value = line.substr(line.find('=') + 1);
            if (line.starts_with("X=")) {
                box.left = std::stoi(value);
            } else if (line.starts_with("Y=")) {
                box.top = std::stoi(value);
            } else if (line.starts_with("WIDTH=")) {
                box.width = std::stoi(value);
            } else if (line.starts_with("HEIGHT=")) {
                box.height = std::stoi(value);
            }
        }
        return box;
    }

    // Keys as a user types them, one after the other.
    void keys(const std::vector<std::string>& names) {
        std::vector<std::string> args = {"key", "--delay", "120"};
        args.insert(args.end(), names.begin(), names.end());
        ASSERT_TRUE(xdotool(args)) << "xdotool failed";
        std::this_thread::sleep_for(400ms);
    }

    // Where the focus mark is in the window, as the control it frames (window coordinates).
    std::optional<Box> focusedBox(const Box& window) {
        XImage* shot = XGetImage(display, DefaultRootWindow(display), window.left, window.top,
                                 static_cast<unsigned>(window.width), static_cast<unsigned>(window.height), AllPlanes,
                                 ZPixmap);
        if (shot == nullptr) {
            return std::nullopt;
        }
        int left = window.width;
        int top = window.height;
        int right = -1;
        int bottom = -1;
        for (int y = 0; y < window.height; ++y) {
            for (int x = 0; x < window.width; ++x) {
                if ((XGetPixel(shot, x, y) & 0xFFFFFF) == kMarkColour) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
            }
        }
        XDestroyImage(shot);
        if (right < 0) {
            return std::nullopt;
        }
        // The bright lines lie one and two pixels outside the control.
        return Box{left + kMarkReach - 1, top + kMarkReach - 1, right - left - 2 * (kMarkReach - 1) + 1,
                   bottom - top - 2 * (kMarkReach - 1) + 1};
    }

    // Tab until the mark frames a control at `left` (and `top`, when given); false after `limit` keys.
    bool tabTo(const Box& window, int left, std::optional<int> top, int limit = 80) {
        for (int i = 0; i < limit; ++i) {
            keys({"Tab"});
            const auto box = focusedBox(window);
            if (box && box->left == left && (!top || box->top == *top)) {
                return true;
            }
        }
        return false;
    }

    void saveScreen(const std::string& name) {
        const int width = DisplayWidth(display, 0);
        const int height = DisplayHeight(display, 0);
        XImage* shot = XGetImage(display, DefaultRootWindow(display), 0, 0, static_cast<unsigned>(width),
                                 static_cast<unsigned>(height), AllPlanes, ZPixmap);
        ASSERT_NE(shot, nullptr);
        ui::Image picture(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                picture.setPixel(x, y, 0xFF000000u | static_cast<ui::Argb>(XGetPixel(shot, x, y) & 0xFFFFFF));
            }
        }
        XDestroyImage(shot);
        const std::filesystem::path folder = std::filesystem::path(QUELDA_ARTEFACTS_DIR) / "keyboard-only";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(picture.savePng((folder / (name + ".png")).string()));
    }


    std::string windowId;
};

int modeOf(const std::string& stateFile) {
    const auto firmware = sim::KeyboardStateFile(stateFile).load();
    return firmware ? firmware->profiles[0].lighting[0] & 0x0F : -1;
}

// The configurator: Ctrl+Tab to the LIGHT page, Tab to the mode chooser,
// Space opens its list, End and Return choose the last mode, Tab to APPLY and
// Space: the keyboard holds the new mode. Then the reset confirmation, once
// left with Escape and once confirmed with Return.
TEST_F(KeyboardOnlyTest, ConfiguratorLightingByKeys) {
    const std::string state = home.path() + "/keyboard-state";
    ChildProcess program({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"},
                         environment({"QUELDA_SIM_STATE=" + state}), home.path() + "/quelda-keyboard.log");
    const std::optional<Box> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("quelda-keyboard");
    ASSERT_EQ(modeOf(state), 1) << "the emulated keyboard's first mode";

    keys({"ctrl+Tab", "ctrl+Tab", "ctrl+Tab"});  // KEY MAP, RECORD, MACRO, LIGHT
    const layout::LayoutRect mode = layout::kLightCombos[0].rect;
    ASSERT_TRUE(tabTo(*window, mode.left, mode.top)) << "Tab never reached the mode chooser";
    saveScreen("configurator-light-mode-focused");
    keys({"space"});
    saveScreen("configurator-mode-list");
    keys({"Down", "End", "Return"});
    const layout::LayoutRect apply = layout::kApplyButton.rect;
    ASSERT_TRUE(tabTo(*window, apply.left, apply.top)) << "Tab never reached APPLY";
    keys({"space"});
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(modeOf(state), 15) << "the last mode did not reach the keyboard";

    const layout::LayoutRect reset = layout::kResetCurrentButton.rect;
    ASSERT_TRUE(tabTo(*window, reset.left, reset.top)) << "Tab never reached the reset button";
    keys({"space"});
    saveScreen("configurator-reset-dialog");
    keys({"Escape"});
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(modeOf(state), 15) << "Escape reset the profile";
    keys({"space"});
    keys({"Return"});
    std::this_thread::sleep_for(2s);
    EXPECT_EQ(modeOf(state), 1) << "Return did not confirm the reset";

    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << logOf("quelda-keyboard");
}

std::vector<int> gKeyOf(const std::string& stateFile, int slot) {
    const auto firmware = sim::KeyboardStateFile(stateFile).load();
    if (!firmware) {
        return {};
    }
    const auto& gKeys = firmware->profiles[0].gKeys;
    const auto at = static_cast<std::size_t>(slot * 3);
    return {gKeys[at], gKeys[at + 1], gKeys[at + 2]};
}

// The G-key menu where each popup is a window of the X server's: Ctrl+Tab
// to the MACRO page, Tab to the G1 chooser, Space opens its menu, Down twice
// reaches "Multimedia" and its list opens beside the menu, Right enters that
// list, Down and Return choose "Volume+"; APPLY by keys sends it.
TEST_F(KeyboardOnlyTest, GKeyMenuListEnteredByKeys) {
    const std::string state = home.path() + "/keyboard-state";
    ChildProcess program({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"},
                         environment({"QUELDA_SIM_STATE=" + state}), home.path() + "/quelda-keyboard.log");
    const std::optional<Box> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("quelda-keyboard");

    keys({"ctrl+Tab", "ctrl+Tab"});  // KEY MAP, RECORD, MACRO
    const layout::LayoutRect g1 = layout::kGKeyCombos[0].rect;
    ASSERT_TRUE(tabTo(*window, g1.left, g1.top)) << "Tab never reached the G1 chooser";
    keys({"space", "Down", "Down", "Right", "Down"});
    saveScreen("configurator-gkey-list-entered");
    keys({"Return"});
    const layout::LayoutRect apply = layout::kApplyButton.rect;
    ASSERT_TRUE(tabTo(*window, apply.left, apply.top)) << "Tab never reached APPLY";
    keys({"space"});
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(gKeyOf(state, 0), (std::vector<int>{0x02, 0xA1, 0x00})) << "Volume+ did not reach the G1 key";

    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << logOf("quelda-keyboard");
}

// The rows of the RECORD page's action list painted as the chosen one, counted from its first shown row.
std::vector<int> chosenActionRows(Display* display, int windowLeft, int windowTop) {
    constexpr unsigned long kChosenRow = 0x35A0DE;
    const layout::LayoutRect list = layout::kActionList.rect;
    std::vector<int> rows;
    for (int row = 0; list.top + 20 * row + 20 <= list.bottom; ++row) {
        // The row's right end, clear of its text.
        XImage* shot = XGetImage(display, DefaultRootWindow(display), windowLeft + list.right - 4,
                                 windowTop + list.top + 20 * row + 10, 1, 1, AllPlanes, ZPixmap);
        if (shot != nullptr && (XGetPixel(shot, 0, 0) & 0xFFFFFF) == kChosenRow) {
            rows.push_back(row);
        }
        if (shot != nullptr) {
            XDestroyImage(shot);
        }
    }
    return rows;
}

// The RECORD page: Ctrl+Tab to it, Tab to the actions of the first macro,
// and the keys choose among them: End the last (the list scrolled to show it
// on its last row), Page Up a page less one above, Home and Down the second.
TEST_F(KeyboardOnlyTest, RecordedActionsWalkedByKeys) {
    MacroLibrary library;
    MacroKey& macro = library.AddSet(MacroLibrary::kDefaultSetName).AddMacro("Walk");
    for (int i = 0; i < 30; ++i) {
        macro.AppendAction(MacroAction::Key(static_cast<std::uint8_t>(0x41 + i / 2), i % 2 == 1));
    }
    ASSERT_TRUE(SaveMacroLibrary(library, home.path() + "/keyboard"));
    ChildProcess program({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"},
                         environment({"QUELDA_SIM_STATE=" + home.path() + "/keyboard-state"}),
                         home.path() + "/quelda-keyboard.log");
    const std::optional<Box> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("quelda-keyboard");

    keys({"ctrl+Tab"});  // KEY MAP, RECORD
    const layout::LayoutRect actions = layout::kActionList.rect;
    ASSERT_TRUE(tabTo(*window, actions.left, actions.top)) << "Tab never reached the actions";
    EXPECT_EQ(chosenActionRows(display, window->left, window->top), std::vector<int>{})
        << "chosen before any key";
    const struct {
        const char* key;
        std::vector<int> rows;
    } steps[] = {{"End", {10}}, {"Prior", {0}}, {"Home", {0}}, {"Down", {1}}};
    for (const auto& step : steps) {
        keys({step.key});
        EXPECT_EQ(chosenActionRows(display, window->left, window->top), step.rows) << step.key;
    }
    saveScreen("configurator-action-chosen");

    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << logOf("quelda-keyboard");
}

int gainOfBand0(const std::string& stateFile) {
    const auto chip = sim::HeadsetStateKeeper(stateFile).loadChip();
    return chip ? chip->registers[288] | (chip->registers[289] & 0x0F) << 8 : -1;
}

// The panel: Ctrl+Tab away from the EQ page and back, Tab to the first band's
// knob, Up twice moves it two steps up, Tab to "EQ-EN" and Space switches the
// equalizer: the emulated headset's registers and switch show both.
TEST_F(KeyboardOnlyTest, PanelEqualizerByKeys) {
    const int width = DisplayWidth(display, 0);
    const int height = DisplayHeight(display, 0);
    const auto knob = skinPlace("EQ60HzSliderImage", width, height);
    const auto eqen = skinPlace("EQEQENImageUp", width, height);
    ASSERT_TRUE(knob && eqen) << "no places in the skin";
    const std::string state = home.path() + "/headset-state";
    ChildProcess program({SONVAIR_APP_EXE, "-servicestart", "--simulate"},
                         environment({"SONVAIR_SIM_STATE=" + state}), home.path() + "/sonvair-app.log");
    const std::optional<Box> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("sonvair-app");

    keys({"ctrl+Tab"});
    saveScreen("panel-next-page");
    keys({"ctrl+shift+Tab"});  // back to EQ

    // The knob's top follows its gain: its left alone tells it.
    ASSERT_TRUE(tabTo(*window, knob->first, std::nullopt)) << "Tab never reached the 60 Hz knob";
    const int before = gainOfBand0(state);
    keys({"Up", "Up"});
    saveScreen("panel-knob-focused");
    const int after = gainOfBand0(state);
    EXPECT_GT(after, before) << "two steps up did not raise the 60 Hz gain";

    const auto chipBefore = sim::HeadsetStateKeeper(state).loadChip();
    ASSERT_TRUE(chipBefore);
    ASSERT_TRUE(tabTo(*window, eqen->first, eqen->second)) << "Tab never reached EQ-EN";
    keys({"space"});
    saveScreen("panel-eqen-focused");
    const auto chipAfter = sim::HeadsetStateKeeper(state).loadChip();
    ASSERT_TRUE(chipAfter);
    EXPECT_NE(chipAfter->equalizerOn, chipBefore->equalizerOn) << "Space did not switch the equalizer";

    EXPECT_EQ(program.waitForEnd(0ms), -1) << "the panel ended:\n" << logOf("sonvair-app");
    program.stop();
}

}  // namespace
