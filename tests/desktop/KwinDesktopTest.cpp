// Both programs on KWin, as a user of KDE Plasma meets them: a private KWin on
// its virtual backend with XWayland (tests/support/HeadlessKwin.h). Windows
// are read from KWin itself (its scripting service), the screen from its
// screenshot service; the pictures stay in the build folder's artefacts/kwin.
//
// Clicks and keys go through the compositor, natively and under XWayland
// alike, with the tests' own fake-input tool (KWin's fake-input protocol);
// typed text goes to X programs through XTEST, inside XWayland.
#include <QColor>
#include <QImage>
#include <QRect>

#include <optional>
#include <string>
#include <vector>

// Before GLib's headers, which make TRUE and FALSE macros.
#include "keyboard/resources/MainWindowLayout.h"

#include "desktop/DesktopBedTest.h"
#include "platform/core/Json.h"
#include "support/HeadlessKwin.h"
#include "support/SessionBus.h"

namespace {

using namespace desktop_bed;

// KWin without a desktop shell shows a black screen.
const QColor kDesktop(0, 0, 0);

// A window as KWin manages it.
struct KwinWindow {
    QRect rect;
    bool wayland = false;
    std::string resourceClass;  // the X window class, or the Wayland app id
    std::string resourceName;
    std::string desktopFile;  // the desktop entry it names (natively its app id)
};

// Every managed window of a process, in stacking order.
const char* const kWindowsScript = R"(JSON.stringify(workspace.clientList().filter(c => c.pid === PID).map(c => ({
    x: c.frameGeometry.x, y: c.frameGeometry.y, width: c.frameGeometry.width, height: c.frameGeometry.height,
    wayland: typeof c.windowId !== 'number', resourceClass: String(c.resourceClass), resourceName: String(c.resourceName),
    desktopFile: String(c.desktopFileName || '')}))))";

class KwinDesktopTest : public DesktopBedTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.started()) << "no session bus (is dbus-daemon installed?)";
        ASSERT_TRUE(kwin.started()) << "KWin did not start:\n" << kwin.log();
        DesktopBedTest::SetUp();
    }

    std::vector<KwinWindow> windowsOf(const ChildProcess& program) {
        std::string script = kWindowsScript;
        script.replace(script.find("PID"), 3, std::to_string(program.pid()));
        std::vector<KwinWindow> found;
        const core::Json list = core::Json::parse(kwin.evaluate(script).value_or("[]"), nullptr, false);
        for (const core::Json& w : list.is_array() ? list : core::Json::array()) {
            found.push_back({QRect(w["x"].get<int>(), w["y"].get<int>(), w["width"].get<int>(), w["height"].get<int>()),
                             w["wayland"].get<bool>(), w["resourceClass"].get<std::string>(),
                             w["resourceName"].get<std::string>(), w["desktopFile"].get<std::string>()});
        }
        return found;
    }

    // The program's first window once it is mapped, shown by the expected client side.
    std::optional<KwinWindow> windowOf(const ChildProcess& program) {
        std::optional<KwinWindow> window;
        waitFor([&] {
            const std::vector<KwinWindow> found = windowsOf(program);
            if (!found.empty() && found.front().rect.width() > 0) {
                window = found.front();
            }
            return window.has_value();
        });
        if (window) {
            EXPECT_EQ(window->wayland, GetParam() == Mode::native);
            std::this_thread::sleep_for(1500ms);  // its first paint; KWin places it meanwhile
            const std::vector<KwinWindow> placed = windowsOf(program);
            window = placed.empty() ? std::nullopt : std::optional(placed.front());
        }
        return window;
    }

    std::vector<QRect> windowsShownBy(const ChildProcess& program) override {
        std::vector<QRect> rects;
        for (const KwinWindow& window : windowsOf(program)) {
            if (window.rect.width() > 0) {
                rects.push_back(window.rect);
            }
        }
        return rects;
    }

    // The program's windows that are shown: under XWayland its mapped X
    // windows, managed or not (popups pass the window manager by).
    int windowsLeftOf(const ChildProcess& program) {
        if (GetParam() == Mode::native) {
            return static_cast<int>(windowsShownBy(program).size());
        }
        const std::optional<std::string> ids =
            runForOutput({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(program.pid())},
                         environmentWith({"DISPLAY=" + kwin.xDisplay()}), home.path() + "/search.out");
        const std::string text = ids.value_or("");
        return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    }

    std::string bedName() const override { return "kwin"; }
    std::vector<std::string> desktopVariables() const override {
        return {"WAYLAND_DISPLAY=" + kwin.waylandDisplay(), "DISPLAY=" + kwin.xDisplay(), bus.variable()};
    }
    bool screenshot(const std::string& path) override { return kwin.screenshot(path, kScreenWidth, kScreenHeight); }
    bool clickAt(QPoint at) override { return kwin.click(at.x(), at.y()); }
    bool movePointerTo(QPoint at) override { return kwin.movePointer(at.x(), at.y()); }
    bool typeText(const std::string& text) override { return kwin.type(text); }
    bool pressKey(const std::string& name) override { return kwin.key(name); }

    // The session's bus, which KWin serves on; it outlives the compositor.
    SessionBus bus;
    HeadlessKwin kwin{kScreenWidth, kScreenHeight, bus.address(), KWIN_FAKE_INPUT_EXE};
};

// Each program under its own name: the window class, instance and class both
// (XWayland), or the app id (natively) of its desktop entry, which KWin's
// task manager goes by.
TEST_P(KwinDesktopTest, EachProgramUnderItsOwnName) {
    const struct {
        std::vector<std::string> args;
        const char* id;
    } programs[] = {
        {{QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"}, "quelda-keyboard"},
        {{SONVAIR_APP_EXE, "-servicestart", "--simulate"}, "sonvair-app"},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.id);
        ChildProcess program = start(p.args);
        const std::optional<KwinWindow> window = windowOf(program);
        ASSERT_TRUE(window) << "no window\n" << kwin.log();
        EXPECT_EQ(window->resourceClass, p.id);
        if (GetParam() == Mode::native) {
            EXPECT_EQ(window->desktopFile, p.id);
        } else {
            EXPECT_EQ(window->resourceName, p.id);
        }
        screen(std::string(p.id) + "-named");
    }
}

// A G key's selector goes on a click on the bare desktop, on Escape and on a
// second click on its button, and it is never opened twice: once it is gone,
// the configurator shows its one window alone.
TEST_P(KwinDesktopTest, SelectorClosesFromOutside) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<KwinWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator\n" << logOf("quelda-keyboard");
    ASSERT_FALSE(window->rect.contains(kBareDesktop));
    ASSERT_TRUE(click(window->rect, centreOf(layout::kPageTabs[2].rect)));  // MACRO
    const QImage before = screen("selector-closed");
    const layout::LayoutRect combo = layout::kGKeyCombos[0].rect;
    const SelectorExit exits[] = {
        {"desktop", [&] { return kwin.click(kBareDesktop.x(), kBareDesktop.y()); }},
        {"escape", [&] { return kwin.key("Escape"); }},
        {"button", [&] { return click(window->rect, centreOf(combo)); }},
    };
    checkSelectorExits(window->rect, before, exits, [&] {
        EXPECT_EQ(windowsLeftOf(program), 1) << "a popup window is left";
    });
    // Natively Qt would say a grab was refused.
    EXPECT_EQ(logOf("quelda-keyboard").find("grabbing the mouse"), std::string::npos) << logOf("quelda-keyboard");
}

// The about form (third menu button) and the lighting form (the lighting tab
// of a skin without the lighting page), each from a panel just started:
// centred over the panel (natively KWin places a dialog over its owner; under
// XWayland the program places them itself), closed by the close box and,
// opened again, by Escape.
TEST_P(KwinDesktopTest, FormsOpenCentredOverThePanel) {
    checkFormsOfFreshPanels(QRect(0, 0, kScreenWidth, kScreenHeight),
                            [&](const ChildProcess& program) -> std::optional<QRect> {
        const std::optional<KwinWindow> panel = windowOf(program);
        return panel ? std::optional(panel->rect) : std::nullopt;
    });
}

INSTANTIATE_TEST_SUITE_P(Modes, KwinDesktopTest, ::testing::Values(Mode::native, Mode::xwayland),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return nameOf(mode.param); });

// Natively, what needs no input (under XWayland the configurator's test below checks it too).
class KwinNativeTest : public KwinDesktopTest {};

// The configurator's shaped window, as KWin shows it, where it opens it.
TEST_P(KwinNativeTest, ConfiguratorIsShaped) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<KwinWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator\n" << logOf("quelda-keyboard");
    checkConfiguratorShape(window->rect, kDesktop);
}

INSTANTIATE_TEST_SUITE_P(Modes, KwinNativeTest, ::testing::Values(Mode::native),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return nameOf(mode.param); });

// What needs typed text: under XWayland alone.
class KwinXwaylandTest : public KwinDesktopTest {};

// The configurator: its shaped window, a popup selector at the clicked
// control (closed with Escape), and keys typed while RECORD records.
TEST_P(KwinXwaylandTest, ConfiguratorShapePopupAndRecording) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<KwinWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator\n" << logOf("quelda-keyboard");
    const auto escape = [&] {
        const bool done = kwin.key("Escape");
        std::this_thread::sleep_for(1s);
        return done;
    };
    checkConfigurator(program, window->rect, escape, kDesktop);
}

INSTANTIATE_TEST_SUITE_P(Modes, KwinXwaylandTest, ::testing::Values(Mode::xwayland),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return nameOf(mode.param); });

}  // namespace
