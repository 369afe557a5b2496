// Both programs on GNOME Shell, as a user meets them there: the configurator's
// shaped window, its selectors and its recorder, the panel's pages, and each
// program under its own name, natively and under XWayland.
#include <QImage>
#include <QRect>

#include <functional>

// Before GLib's headers, which make TRUE and FALSE macros.
#include "keyboard/dialogs/COSDDialog.h"
#include "keyboard/resources/MainWindowLayout.h"

#include "desktop/GnomeDesktop.h"

namespace {

using namespace gnome_desktop;

// The configurator: its shaped window, a popup selector at the clicked
// control (closed with Escape), and keys typed while RECORD records.
TEST_P(GnomeDesktopTest, ConfiguratorShapePopupAndRecording) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<ShellWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator\n" << logOf("quelda-keyboard");
    const auto escape = [&] {
        const bool done = gnome.key("Escape");
        std::this_thread::sleep_for(1s);
        return done;
    };
    checkConfigurator(program, window->rect, escape, kDesktop);
}

// A G key's selector goes on a click on the bare desktop, on Escape and on a
// second click on its button, and it is never opened twice.
TEST_P(GnomeDesktopTest, SelectorClosesFromOutside) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<ShellWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator\n" << logOf("quelda-keyboard");
    const QRect r = window->rect;
    ASSERT_FALSE(r.contains(kBareDesktop));
    ASSERT_TRUE(click(*window, centreOf(layout::kPageTabs[2].rect)));  // MACRO
    const QImage before = screen("selector-closed");
    const layout::LayoutRect combo = layout::kGKeyCombos[0].rect;
    const SelectorExit exits[] = {
        {"desktop", [&] { return gnome.click(kBareDesktop.x(), kBareDesktop.y()); }},
        {"escape", [&] { return gnome.key("Escape"); }},
        {"button", [&] { return click(*window, centreOf(combo)); }},
    };
    checkSelectorExits(window->rect, before, exits, [&] {
        EXPECT_EQ(windowsOf(program).size(), 1u) << "a popup window is left";
    });
    // No warning either: natively Qt would say a grab was refused.
    EXPECT_EQ(logOf("quelda-keyboard"), "");
}

// Each program under its own name: the window class (XWayland) or app id
// (natively) of its desktop entry, so the shell shows the entry's name.
TEST_P(GnomeDesktopTest, EachProgramUnderItsOwnName) {
    const struct {
        std::vector<std::string> args;
        const char* id;
        const char* name;
    } programs[] = {
        {{QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"}, "quelda-keyboard",
         "Quelda Keyboard"},
        {{SONVAIR_APP_EXE, "-servicestart", "--simulate"}, "sonvair-app", "SonvairApp"},
    };
    for (const auto& p : programs) {
        SCOPED_TRACE(p.id);
        ChildProcess program = start(p.args);
        const std::optional<ShellWindow> window = windowOf(program);
        ASSERT_TRUE(window) << "no window\n" << gnome.log();
        EXPECT_EQ(window->wmClass, p.id);
        EXPECT_EQ(window->app, std::string(p.id) + ".desktop");
        EXPECT_EQ(window->appName, p.name);
        screen(std::string(p.id) + "-named");
    }
}

// The panel on its first page and, after a click on its tab, the EFFECT page.
TEST_P(GnomeDesktopTest, PanelTurnsItsPages) {
    ChildProcess program = start({SONVAIR_APP_EXE, "-servicestart", "--simulate"});
    const std::optional<ShellWindow> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("sonvair-app");
    const QImage eq = screen("panel-eq");
    const QRect r = window->rect;
    EXPECT_GE(r.top(), 0) << "the panel is off the screen";
    EXPECT_GT(distance(eq.pixelColor(r.center()), kDesktop), 12) << "the window's middle shows the desktop";
    // Where the shipped skin puts the EFFECT tab on a 1920x1080 screen.
    const QPoint effectTab(517, 100);
    ASSERT_TRUE(gnome.click(r.x() + effectTab.x(), r.y() + effectTab.y()));
    ASSERT_TRUE(gnome.movePointer(kBareDesktop.x(), kBareDesktop.y()));
    std::this_thread::sleep_for(1s);
    const QImage effect = screen("panel-effect");
    EXPECT_GT(changedPixels(eq, effect, r.adjusted(0, 150, 0, 0)), 5000) << "the page did not change";
    EXPECT_EQ(program.waitForEnd(0ms), -1) << "the panel ended by itself:\n" << logOf("sonvair-app");
}

// The on-screen display in a burst of four status changes. Natively it is
// one notification of the shell, each change replacing the last, gone with
// the display; under XWayland it is the window in the screen's bottom-right corner.
TEST_P(GnomeDesktopTest, OnScreenDisplayAfterABurstOfChanges) {
    const auto notifications = [&] {
        return core::Json::parse(gnome.eval(kNotificationsScript).value_or("[\"(the shell did not answer)\"]"));
    };
    ChildProcess burst = start({OSD_BURST_EXE, "4000"});
    const std::optional<ShellWindow> window = windowOf(burst);
    ASSERT_TRUE(window) << logOf("osd_burst");
    if (GetParam() == Mode::native) {
        ASSERT_TRUE(waitFor([&] { return !notifications().empty(); })) << "no notification";
    }
    std::this_thread::sleep_for(2s);  // the rest of the burst
    const QImage shown = screen("osd");
    if (GetParam() == Mode::native) {
        const core::Json listed = notifications();
        ASSERT_TRUE(listed.is_array()) << listed.dump();
        ASSERT_EQ(listed.size(), 1u) << "not one notification: " << listed.dump();
        EXPECT_NE(listed[0].get<std::string>().find("Current Profile:2"), std::string::npos) << listed.dump();
        EXPECT_TRUE(waitFor([&] { return notifications().empty(); }, 15s))
            << "the notification stayed after the display went: " << notifications().dump();
    } else {
        const QRect osd(kScreenWidth - COSDDialog::kWidth, kScreenHeight - COSDDialog::kHeight, COSDDialog::kWidth,
                        COSDDialog::kHeight);
        EXPECT_GT(distance(shown.pixelColor(osd.right() - 4, osd.bottom() - 4), kDesktop), 40)
            << "no display in the corner";
        EXPECT_LE(distance(shown.pixelColor(osd.right() - 4, osd.top() - 4), kDesktop), 12)
            << "the display is not in the corner";
    }
    EXPECT_NE(burst.waitForEnd(10s), -1) << "the window did not close";
}

INSTANTIATE_TEST_SUITE_P(Modes, GnomeDesktopTest, ::testing::Values(Mode::native, Mode::xwayland),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return nameOf(mode.param); });

}  // namespace
