// Both programs on a Wayland desktop, as a user meets them: a private headless
// sway with XWayland, each program started once natively (asked for with
// QUELDA_WINDOW_SYSTEM=wayland while XWayland is there) and once as it starts
// by itself (XWayland), pointer and keys injected through the compositor, and
// the screen read back with grim. The pictures stay in the build folder's
// artefacts/wayland for a look.
#include <QColor>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "desktop/DesktopBedTest.h"
#include "keyboard/dialogs/COSDDialog.h"
#include "support/HeadlessSway.h"
#include "support/SessionBus.h"

namespace {

using namespace desktop_bed;

const QColor kDesktop(HeadlessSway::kBackground);

int occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

// A window of the layout tree: where its content is, and who shows it.
struct TreeWindow {
    QRect rect;
    std::string shell;  // "xdg_shell" (native Wayland) or "xwayland"
};

void collectWindows(const QJsonObject& node, int pid, std::vector<TreeWindow>& found) {
    if (node.value("pid").toInt() == pid && node.value("visible").toBool()) {
        const QJsonObject outer = node.value("rect").toObject();
        const QJsonObject inner = node.value("window_rect").toObject();
        found.push_back({QRect(outer.value("x").toInt() + inner.value("x").toInt(),
                               outer.value("y").toInt() + inner.value("y").toInt(), inner.value("width").toInt(),
                               inner.value("height").toInt()),
                         node.value("shell").toString().toStdString()});
    }
    for (const char* children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue& child : node.value(children).toArray()) {
            collectWindows(child.toObject(), pid, found);
        }
    }
}

class WaylandDesktopTest : public DesktopBedTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.started()) << "no session bus (is dbus-daemon installed?)";
        ASSERT_TRUE(sway.started()) << "sway did not start:\n" << sway.log();
        DesktopBedTest::SetUp();
    }

    // The program's first window once it is mapped, shown by the expected shell.
    std::optional<TreeWindow> windowOf(const ChildProcess& program) {
        std::optional<TreeWindow> window;
        waitFor([&] {
            std::vector<TreeWindow> found;
            collectWindows(QJsonDocument::fromJson(QByteArray::fromStdString(sway.tree())).object(), program.pid(),
                           found);
            if (!found.empty() && found.front().rect.width() > 0) {
                window = found.front();
            }
            return window.has_value();
        });
        if (window) {
            EXPECT_EQ(window->shell, GetParam() == Mode::native ? "xdg_shell" : "xwayland");
            std::this_thread::sleep_for(1500ms);  // its first paint
        }
        return window;
    }

    std::vector<QRect> windowsShownBy(const ChildProcess& program) override {
        std::vector<TreeWindow> found;
        collectWindows(QJsonDocument::fromJson(QByteArray::fromStdString(sway.tree())).object(), program.pid(), found);
        std::vector<QRect> rects;
        for (const TreeWindow& window : found) {
            if (window.rect.width() > 0) {
                rects.push_back(window.rect);
            }
        }
        return rects;
    }

    using DesktopBedTest::click;
    bool click(const TreeWindow& window, QPoint client) { return click(window.rect, client); }

    std::string bedName() const override { return "wayland"; }
    std::vector<std::string> desktopVariables() const override {
        return {"WAYLAND_DISPLAY=" + sway.waylandDisplay(), "DISPLAY=" + sway.xDisplay(), bus.variable()};
    }
    bool screenshot(const std::string& path) override { return sway.screenshot(path); }
    bool clickAt(QPoint at) override { return sway.click(at.x(), at.y()); }
    bool movePointerTo(QPoint at) override { return sway.movePointer(at.x(), at.y()); }
    bool typeText(const std::string& text) override { return sway.type(text); }
    bool pressKey(const std::string& name) override { return sway.key(name); }

    // The session's bus, which every program of the desktop finds; it outlives the compositor.
    SessionBus bus;
    HeadlessSway sway{kScreenWidth, kScreenHeight, VIRTUAL_POINTER_EXE};
};

// The configurator: its shaped window, a popup selector at the clicked
// control (closed by a second click on it), and keys typed while RECORD
// records (wtype makes up a keymap whose keycodes count up from the first
// one, so the hook hears Esc and 1).
TEST_P(WaylandDesktopTest, ConfiguratorShapePopupAndRecording) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<TreeWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator";
    const layout::LayoutRect combo = layout::kGKeyCombos[0].rect;
    checkConfigurator(program, window->rect, [&] { return click(*window, centreOf(combo)); }, kDesktop);
}

// A G key's selector goes on a click on the bare desktop, on Escape and on a
// second click on its button, and it is never opened twice; the desktop
// refuses the program no grab.
TEST_P(WaylandDesktopTest, SelectorClosesFromOutside) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<TreeWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator";
    const QRect r = window->rect;
    ASSERT_TRUE(click(*window, centreOf(layout::kPageTabs[2].rect)));  // MACRO
    const QImage before = screen("selector-closed");
    const layout::LayoutRect combo = layout::kGKeyCombos[0].rect;
    const QPoint desktop(kScreenWidth - 20, kScreenHeight - 20);
    ASSERT_FALSE(r.contains(desktop));
    const SelectorExit exits[] = {
        {"escape", [&] { return sway.key("Escape"); }},
        {"button", [&] { return click(*window, centreOf(combo)); }},
        {"desktop", [&] { return sway.click(desktop.x(), desktop.y()); }},
    };
    checkSelectorExits(window->rect, before, exits);
    EXPECT_EQ(logOf("quelda-keyboard").find("grabbing the mouse"), std::string::npos) << logOf("quelda-keyboard");
}

// The about form (third menu button) and the lighting form (the lighting tab
// of a skin without the lighting page), each from a panel just started:
// centred over the panel, and closed by its close box, then opened again
// and closed by Escape. Sway floats a dialog in the middle of the output,
// natively and under XWayland alike, wherever its owner is: the middle of
// the panel it has just started there.
TEST_P(WaylandDesktopTest, FormsOpenCentredOverThePanel) {
    checkFormsOfFreshPanels(QRect(0, 0, kScreenWidth, kScreenHeight),
                            [&](const ChildProcess& program) -> std::optional<QRect> {
        const std::optional<TreeWindow> panel = windowOf(program);
        return panel ? std::optional(panel->rect) : std::nullopt;
    });
}

// Cases only the native desktop has.
class WaylandNativeTest : public WaylandDesktopTest {};

// Natively the keys reach the selector, a popup of the desktop's: Tab brings
// the focus to the first G key's chooser, Space opens its menu, End walks to
// its last item and Return chooses it; opened again, Escape closes it with
// nothing chosen; and a list the menu opens beside itself is entered with Right.
TEST_P(WaylandNativeTest, SelectorWalkedWithTheKeys) {
    ChildProcess program =
        start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<TreeWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator";
    const QRect r = window->rect;
    ASSERT_TRUE(click(*window, centreOf(layout::kPageTabs[2].rect)));  // MACRO
    const layout::LayoutRect combo = layout::kGKeyCombos[0].rect;
    const QRect comboOnScreen(r.x() + combo.left, r.y() + combo.top, combo.right - combo.left,
                              combo.bottom - combo.top);
    const QRect below(comboOnScreen.left(), comboOnScreen.bottom() + 1, 169, 134);
    // The bright line of the focus mark runs two pixels outside the control.
    const QPoint markPoint(comboOnScreen.left() - 2, comboOnScreen.center().y());
    bool focused = false;
    for (int tabs = 0; tabs < 60 && !focused; ++tabs) {
        ASSERT_TRUE(sway.key("Tab"));
        focused = distance(screen("keys-tab").pixelColor(markPoint), QColor(0xFF, 0xC4, 0x00)) < 12;
    }
    ASSERT_TRUE(focused) << "Tab never brought the focus to the G1 chooser";
    const QImage before = screen("keys-chooser-focused");

    ASSERT_TRUE(sway.key("space"));
    std::this_thread::sleep_for(700ms);
    EXPECT_GT(changedPixels(before, screen("keys-menu-open"), below), 1000) << "Space did not open the menu";
    ASSERT_TRUE(sway.key("End"));
    std::this_thread::sleep_for(500ms);
    const QImage walked = screen("keys-menu-walked");
    ASSERT_TRUE(sway.key("Return"));
    std::this_thread::sleep_for(1s);
    const QImage chosen = screen("keys-menu-chosen");
    EXPECT_EQ(changedPixels(before, chosen, below), 0) << "Return left the menu open";
    EXPECT_GT(changedPixels(before, chosen, comboOnScreen), 50) << "the chooser does not show the choice";

    ASSERT_TRUE(sway.key("space"));
    std::this_thread::sleep_for(700ms);
    const QImage reopened = screen("keys-menu-reopened");
    EXPECT_GT(changedPixels(chosen, reopened, below), 1000) << "Space did not open the menu again";
    // End highlighted the last item: what the first opening showed there differs from a fresh menu's.
    EXPECT_GT(changedPixels(walked, reopened, below), 100) << "End did not walk the menu";
    ASSERT_TRUE(sway.key("Escape"));
    std::this_thread::sleep_for(1s);
    const QImage escaped = screen("keys-menu-escaped");
    EXPECT_EQ(changedPixels(chosen, escaped, below), 0) << "Escape left the menu open";
    EXPECT_EQ(changedPixels(chosen, escaped, comboOnScreen), 0) << "Escape chose something";

    // The list beside the menu's "Multimedia", a popup of the menu's here:
    // Right enters it, Down walks to "Volume+", Return chooses it.
    const QRect list(comboOnScreen.left() + 169, comboOnScreen.bottom() + 1 + 3 + 16, 158, 134);
    for (const char* key : {"space", "Down", "Down", "Right", "Down"}) {
        ASSERT_TRUE(sway.key(key));
    }
    std::this_thread::sleep_for(500ms);
    const QImage entered = screen("keys-list-entered");
    EXPECT_GT(changedPixels(escaped, entered, list), 1000) << "the list did not open";
    ASSERT_TRUE(sway.key("Return"));
    std::this_thread::sleep_for(1s);
    const QImage fromList = screen("keys-list-chosen");
    EXPECT_EQ(changedPixels(escaped, fromList, below.united(list)), 0) << "the menu or its list stayed open";
    EXPECT_GT(changedPixels(escaped, fromList, comboOnScreen), 50)
        << "the chooser does not show the list's choice";
    EXPECT_EQ(program.waitForEnd(0ms), -1) << "the configurator ended:\n" << logOf("quelda-keyboard");
}

// The panel on its first page and, after a click on its tab, the EFFECT page.
TEST_P(WaylandDesktopTest, PanelTurnsItsPages) {
    ChildProcess program = start({SONVAIR_APP_EXE, "-servicestart", "--simulate"});
    const std::optional<TreeWindow> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("sonvair-app");
    const QImage eq = screen("panel-eq");
    const QRect r = window->rect;
    EXPECT_GT(distance(eq.pixelColor(r.center()), kDesktop), 12) << "the window's middle shows the desktop";
    // Where the shipped skin puts the EFFECT tab on a 1920x1080 screen.
    const QPoint effectTab(517, 100);
    ASSERT_TRUE(sway.click(r.x() + effectTab.x(), r.y() + effectTab.y()));
    ASSERT_TRUE(sway.movePointer(0, 0));
    std::this_thread::sleep_for(1s);
    const QImage effect = screen("panel-effect");
    EXPECT_GT(changedPixels(eq, effect, r.adjusted(0, 150, 0, 0)), 5000) << "the page did not change";
    EXPECT_EQ(program.waitForEnd(0ms), -1) << "the panel ended by itself:\n" << logOf("sonvair-app");
}

// The on-screen display in a burst of four status changes. Natively it goes
// to the desktop's notification service (mako, on the session's bus),
// each change replacing the last, and away with the display; under XWayland
// it is the window in the screen's bottom-right corner.
TEST_P(WaylandDesktopTest, OnScreenDisplayAfterABurstOfChanges) {
    const std::vector<std::string> onBus = {bus.variable()};
    ChildProcess notifications({"mako"},
                               environmentWith({"WAYLAND_DISPLAY=" + sway.waylandDisplay(), "HOME=" + home.path(),
                                                "XDG_RUNTIME_DIR=" + home.path() + "/run", onBus[0]}),
                               home.path() + "/mako.log");
    const auto shownNotifications = [&] {
        return runForOutput({"makoctl", "list"}, environmentWith(onBus), home.path() + "/makoctl.out");
    };
    ASSERT_TRUE(waitFor([&] { return shownNotifications().has_value(); })) << "mako did not come up";

    ChildProcess burst = start({OSD_BURST_EXE, "4000"}, onBus);
    const std::optional<TreeWindow> window = windowOf(burst);
    ASSERT_TRUE(window) << logOf("osd_burst");
    std::this_thread::sleep_for(2s);  // the burst, a second after the window
    const QImage shown = screen("osd");
    if (GetParam() == Mode::native) {
        const std::string listed = shownNotifications().value_or("");
        EXPECT_EQ(occurrences(listed, "\"summary\""), 1) << "not one notification:\n" << listed;
        EXPECT_NE(listed.find("Current Profile:2"), std::string::npos) << listed;
        EXPECT_TRUE(waitFor([&] { return shownNotifications().value_or("summary").find("summary") == std::string::npos; }))
            << "the notification stayed after the display went";
    } else {
        const QRect osd(kScreenWidth - COSDDialog::kWidth, kScreenHeight - COSDDialog::kHeight, COSDDialog::kWidth,
                        COSDDialog::kHeight);
        EXPECT_GT(distance(shown.pixelColor(osd.right() - 4, osd.bottom() - 4), kDesktop), 40) << "no display in the corner";
        EXPECT_LE(distance(shown.pixelColor(osd.right() - 4, osd.top() - 4), kDesktop), 12) << "the display is not in the corner";
    }
    EXPECT_NE(burst.waitForEnd(10s), -1) << "the window did not close";
}

// Both programs natively on an output of 3840 x 2160 at scale 2 (a 1920 x
// 1080 desktop): each window drawn at the device pixels, not enlarged (at 2 a
// picture enlarged pixel by pixel is all 2 x 2 blocks), its corners outside
// its shape, and clicks and a drag landing where the controls are drawn.
class WaylandDenseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(bus.started()) << "no session bus";
        ASSERT_TRUE(sway.started()) << "sway did not start:\n" << sway.log();
        std::filesystem::create_directories(home.path() + "/run");
        std::filesystem::permissions(home.path() + "/run", std::filesystem::perms::owner_all);
    }
    ChildProcess start(std::vector<std::string> args, std::vector<std::string> extra = {}) {
        std::vector<std::string> set = {"WAYLAND_DISPLAY=" + sway.waylandDisplay(), "DISPLAY=" + sway.xDisplay(),
                                        "XDG_RUNTIME_DIR=" + home.path() + "/run",
                                        "XDG_CONFIG_HOME=" + home.path() + "/config", "HOME=" + home.path(),
                                        "QUELDA_WINDOW_SYSTEM=wayland", bus.variable()};
        set.insert(set.end(), extra.begin(), extra.end());
        const std::string log = home.path() + "/" + std::filesystem::path(args[0]).filename().string() + ".log";
        return ChildProcess(std::move(args),
                            environmentWith(set, {"QT_QPA_PLATFORM", "QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS"}),
                            log);
    }
    std::optional<QRect> windowOf(const ChildProcess& program) {
        std::optional<QRect> window;
        waitFor([&] {
            std::vector<TreeWindow> found;
            collectWindows(QJsonDocument::fromJson(QByteArray::fromStdString(sway.tree())).object(), program.pid(),
                           found);
            if (!found.empty() && found.front().rect.width() > 0) {
                window = found.front().rect;
            }
            return window.has_value();
        });
        std::this_thread::sleep_for(1500ms);
        return window;
    }
    QImage screen(const std::string& name) {
        const std::string path = std::string(QUELDA_ARTEFACTS_DIR) + "/wayland/dense-" + name + ".png";
        EXPECT_TRUE(sway.screenshot(path)) << path;
        return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    }
    static QRect device(const QRect& logical) {
        return QRect(logical.topLeft() * 2, logical.size() * 2);
    }
    static int mixedBlocks(const QImage& shot, const QRect& area) {
        int mixed = 0;
        for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
            for (int x = area.left(); x + 1 <= area.right(); x += 2) {
                const QRgb p = shot.pixel(x, y);
                mixed += p != shot.pixel(x + 1, y) || p != shot.pixel(x, y + 1) || p != shot.pixel(x + 1, y + 1);
            }
        }
        return mixed;
    }
    bool clickAt(const QRect& window, QPoint client) {
        const bool done = sway.click(window.x() + client.x(), window.y() + client.y()) &&
                          sway.movePointer(window.x() + kRestingPoint.x(), window.y() + kRestingPoint.y());
        std::this_thread::sleep_for(700ms);
        return done;
    }
    std::string logOf(const std::string& program) const {
        std::ifstream in(home.path() + "/" + program + ".log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    SessionBus bus;
    HeadlessSway sway{2 * kScreenWidth, 2 * kScreenHeight, VIRTUAL_POINTER_EXE, 2};
    TempFolder home;
};

TEST_F(WaylandDenseTest, ConfiguratorAtScaleTwo) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<QRect> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("quelda-keyboard");
    EXPECT_EQ(window->size(), QSize(layout::kMainWidth, layout::kMainHeight));
    const QImage shown = screen("configurator");
    const QRect r = device(*window);
    EXPECT_GT(mixedBlocks(shown, r), 2000) << "the window looks enlarged pixel by pixel";
    for (QPoint corner : {r.topLeft() + QPoint(1, 1), r.bottomRight() + QPoint(-1, -1)}) {
        EXPECT_LE(distance(shown.pixelColor(corner), kDesktop), 12) << "a corner inside the shape";
    }
    ASSERT_TRUE(clickAt(*window, centreOf(layout::kPageTabs[3].rect)));  // LIGHT
    const QImage light = screen("configurator-light");
    EXPECT_GT(changedPixels(shown, light, r.adjusted(0, 400, 0, -200)), 20000) << "the LIGHT tab's click missed";
}

TEST_F(WaylandDenseTest, PanelAtScaleTwo) {
    const std::string state = home.path() + "/headset-state";
    ChildProcess program = start({SONVAIR_APP_EXE, "-servicestart", "--simulate"}, {"SONVAIR_SIM_STATE=" + state});
    const std::optional<QRect> window = windowOf(program);
    ASSERT_TRUE(window) << logOf("sonvair-app");
    const QImage eq = screen("panel-eq");
    const QRect r = device(*window);
    EXPECT_GT(mixedBlocks(eq, r), 2000) << "the window looks enlarged pixel by pixel";
    // Where the shipped skin of a 1920 x 1080 desktop puts the EFFECT tab and the 60 Hz knob.
    ASSERT_TRUE(clickAt(*window, {517, 100}));
    const QImage effect = screen("panel-effect");
    EXPECT_GT(changedPixels(eq, effect, r.adjusted(0, 300, 0, 0)), 20000) << "the page did not change";
    ASSERT_TRUE(clickAt(*window, {433, 100}));  // back to EQ
    const QImage before = screen("panel-eq-again");
    const QPoint knob = window->topLeft() + QPoint(515, 393);
    ASSERT_TRUE(sway.press(knob.x(), knob.y()));
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(sway.movePointer(knob.x(), knob.y() - 10 * step));
        std::this_thread::sleep_for(100ms);
    }
    ASSERT_TRUE(sway.release(knob.x(), knob.y() - 40));
    std::this_thread::sleep_for(1s);
    const QImage dragged = screen("panel-eq-dragged");
    EXPECT_GT(changedPixels(before, dragged, device(QRect(knob - QPoint(20, 60), QSize(40, 80)))), 500)
        << "the knob did not follow the drag";
    EXPECT_EQ(program.waitForEnd(0ms), -1) << "the panel ended by itself:\n" << logOf("sonvair-app");
}

INSTANTIATE_TEST_SUITE_P(Modes, WaylandDesktopTest, ::testing::Values(Mode::native, Mode::xwayland),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return nameOf(mode.param); });
INSTANTIATE_TEST_SUITE_P(Modes, WaylandNativeTest, ::testing::Values(Mode::native),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return nameOf(mode.param); });

}  // namespace
