// Both programs on an X server of the test's own (Xvfb), once bare and once
// with a window manager (mutter): the configurator's selectors go as a
// desktop's popups go, and the panel and its about form open where a user
// expects them. Clicks and keys come from xdotool through XTEST; the screen is
// read back with XGetImage and the pictures stay in the build folder's
// artefacts/x11 for a look.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "keyboard/resources/MainWindowLayout.h"
#include "platform/ui/Image.h"
#include "support/ChildProcess.h"
#include "PanelSkinPictures.h"

// Last: Xlib's macros would clash with names above.
#include "support/XDesktopSession.h"
#include <X11/Xutil.h>

namespace {

using namespace std::chrono_literals;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;

struct Box {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    unsigned long id = 0;
    int centreX() const { return left + width / 2; }
    int centreY() const { return top + height / 2; }
};

class X11DesktopTest : public ::testing::TestWithParam<bool>, protected XDesktopSession {
protected:
    X11DesktopTest() : XDesktopSession("1920x1080x24") {}

    void SetUp() override {
        const std::optional<std::string> missing = open();
        ASSERT_FALSE(missing) << *missing;
        if (GetParam()) {
            windowManager = ChildProcess({"mutter", "--x11", "--replace", "--sm-disable"}, environment(),
                                         home.path() + "/mutter.log");
            ASSERT_TRUE(windowManagerRuns()) << "mutter did not come up:\n" << logOf("mutter");
        }
    }

    // A window manager says so on the root window.
    bool windowManagerRuns() {
        const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
        for (int tries = 0; tries < 100; ++tries) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            if (XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                   &type, &format, &items, &after, &data) == Success &&
                data != nullptr) {
                XFree(data);
                if (items == 1) {
                    std::this_thread::sleep_for(500ms);  // its start-up past the announcement
                    return true;
                }
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }

    std::string shotName(const std::string& name) const { return (GetParam() ? "wm-" : "bare-") + name; }


    // The program's windows shown now, each with where it is.
    std::vector<Box> shownWindows(const ChildProcess& program) {
        std::vector<Box> boxes;
        const auto found = xdotool({"search", "--onlyvisible", "--pid", std::to_string(program.pid())});
        std::istringstream ids(found.value_or(""));
        for (std::string id; std::getline(ids, id);) {
            XWindowAttributes attributes;
            Window child = 0;
            int x = 0;
            int y = 0;
            const auto window = static_cast<::Window>(std::stoul(id));
            if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
                XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
                boxes.push_back({x, y, attributes.width, attributes.height, window});
            }
        }
        return boxes;
    }

    // The program's first window once it is mapped and painted.
    std::optional<Box> windowOf(const ChildProcess& program) {
        if (!xdotool({"search", "--sync", "--onlyvisible", "--pid", std::to_string(program.pid())})) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(1500ms);  // its first paint
        const std::vector<Box> shown = shownWindows(program);
        return shown.empty() ? std::nullopt : std::optional<Box>(shown.front());
    }

    bool click(int x, int y) {
        const bool done =
            xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}).has_value();
        std::this_thread::sleep_for(700ms);
        return done;
    }

    ui::Image screen(const std::string& name) {
        XImage* shot = XGetImage(display, DefaultRootWindow(display), 0, 0, kScreenWidth, kScreenHeight,
                                 AllPlanes, ZPixmap);
        ui::Image picture(kScreenWidth, kScreenHeight);
        for (int y = 0; shot != nullptr && y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                picture.setPixel(x, y, 0xFF000000u | static_cast<ui::Argb>(XGetPixel(shot, x, y) & 0xFFFFFF));
            }
        }
        if (shot != nullptr) {
            XDestroyImage(shot);
        }
        const std::filesystem::path folder = std::filesystem::path(QUELDA_ARTEFACTS_DIR) / "x11";
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(picture.savePng((folder / (shotName(name) + ".png")).string()));
        return picture;
    }

    // Another program's window on the same desktop, shown at `box`.
    ::Window foreignWindow(const Box& box) {
        const ::Window window = XCreateSimpleWindow(display, DefaultRootWindow(display), box.left, box.top,
                                                    static_cast<unsigned>(box.width),
                                                    static_cast<unsigned>(box.height), 0, 0, 0xFFFFFF);
        XSetWindowAttributes attributes;
        attributes.override_redirect = True;  // exactly where it is asked, with or without a window manager
        XChangeWindowAttributes(display, window, CWOverrideRedirect, &attributes);
        XMapRaised(display, window);
        XSync(display, False);
        return window;
    }


    ChildProcess windowManager;  // declared last: it goes first
};

Box onScreen(const Box& window, const layout::LayoutRect& r) {
    return {window.left + r.left, window.top + r.top, r.right - r.left, r.bottom - r.top};
}

// A G key's selector goes on a click on the bare desktop or on another
// program's window, on Escape, on a second click on its button (which does
// not open it again) and when another window takes the focus; each time the
// screen below the button is as before it opened, and no window of the
// configurator but its own is left on the screen.
TEST_P(X11DesktopTest, SelectorClosesFromOutside) {
    ChildProcess program({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"},
                         environment(), home.path() + "/quelda-keyboard.log");
    const std::optional<Box> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("quelda-keyboard");
    const Box other{20, 20, 300, 200};
    const ::Window otherWindow = foreignWindow(other);
    ASSERT_GT(window->left, other.left + other.width) << "the configurator lies over the other window";

    const Box tab = onScreen(*window, layout::kPageTabs[2].rect);  // MACRO
    ASSERT_TRUE(click(tab.centreX(), tab.centreY()));
    const Box combo = onScreen(*window, layout::kGKeyCombos[0].rect);
    const Box below{combo.left, combo.top + combo.height, 169, 134};
    const ui::Image before = screen("selector-closed");
    const struct {
        const char* how;
        std::function<bool()> close;
    } cases[] = {
        {"desktop", [&] { return click(kScreenWidth - 20, kScreenHeight - 20); }},
        {"other-window", [&] { return click(other.centreX(), other.centreY()); }},
        {"escape",
         [&] {
             return xdotool({"key", "Escape"}).has_value();
         }},
        {"button", [&] { return click(combo.centreX(), combo.centreY()); }},
        {"focus",
         [&] {
             return xdotool({"windowfocus", std::to_string(otherWindow)}).has_value();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(click(combo.centreX(), combo.centreY()));
        EXPECT_GT(changedPixels(before, screen(std::string("selector-open-") + c.how), below), 1000)
            << "the selector did not open";
        EXPECT_EQ(shownWindows(program).size(), 2u) << "not one popup beside the window";
        ASSERT_TRUE(c.close());
        std::this_thread::sleep_for(700ms);
        EXPECT_EQ(changedPixels(before, screen(std::string("selector-gone-") + c.how), below), 0)
            << "the selector stays open";
        EXPECT_EQ(shownWindows(program).size(), 1u) << "a popup is left on the screen";
    }
    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << logOf("quelda-keyboard");
}

// The panel opens in the middle of the screen; its about form opens over it,
// centred on it, and after the panel was moved towards the screen's corner
// (half off it on a bare server) the form stays on the screen.
TEST_P(X11DesktopTest, PanelAndAboutFormPlacement) {
    const auto about = skinPlace("Menu3ImageUp", kScreenWidth, kScreenHeight);
    ASSERT_TRUE(about) << "no place of the about button in the skin";
    ChildProcess program({SONVAIR_APP_EXE, "-servicestart", "--simulate"}, environment(),
                         home.path() + "/sonvair-app.log");
    const std::optional<Box> panel = windowOf(program);
    ASSERT_TRUE(panel) << logOf("sonvair-app");
    EXPECT_NEAR(panel->centreX(), kScreenWidth / 2, 1);
    EXPECT_NEAR(panel->centreY(), kScreenHeight / 2, 1);
    screen("panel");

    const auto openAbout = [&](const Box& at) {
        EXPECT_TRUE(click(at.left + about->first + 4, at.top + about->second + 4));
        std::this_thread::sleep_for(800ms);
        return shownWindows(program);
    };
    std::vector<Box> shown = openAbout(*panel);
    screen("panel-about");
    ASSERT_EQ(shown.size(), 2u) << "the about form did not open";
    EXPECT_NEAR(shown[1].centreX(), panel->centreX(), 1);
    EXPECT_NEAR(shown[1].centreY(), panel->centreY(), 1);
    ASSERT_TRUE(click(shown[1].left + shown[1].width - 14, shown[1].top + 14));  // its close box
    ASSERT_EQ(shownWindows(program).size(), 1u) << "the about form did not close";

    const Box moved{kScreenWidth - panel->width / 2, 20 - panel->height / 2, panel->width, panel->height};
    ASSERT_TRUE(xdotool({"windowmove", "--sync", std::to_string(panel->id), std::to_string(moved.left),
                         std::to_string(moved.top)}));
    std::this_thread::sleep_for(500ms);
    // A window manager keeps the panel on the screen; a bare server lets it lie half off.
    const Box actual = shownWindows(program).front();
    if (!GetParam()) {
        EXPECT_GT(actual.left + actual.width, kScreenWidth) << "the panel did not move past the edge";
    }
    shown = openAbout(actual);
    screen("panel-about-at-edge");
    ASSERT_EQ(shown.size(), 2u) << "the about form did not open";
    const Box& form = shown[1];
    EXPECT_NEAR(form.left, std::clamp(actual.centreX() - form.width / 2, 0, kScreenWidth - form.width), 1);
    EXPECT_NEAR(form.top, std::clamp(actual.centreY() - form.height / 2, 0, kScreenHeight - form.height), 1);
    EXPECT_LE(form.left + form.width, kScreenWidth) << "not kept on the screen";
    EXPECT_GE(form.top, 0) << "not kept on the screen";
}

INSTANTIATE_TEST_SUITE_P(WindowManager, X11DesktopTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& managed) {
                             return std::string(managed.param ? "mutter" : "bare");
                         });

}  // namespace
