// Both programs on GNOME Shell, as a user meets them there: a private headless
// shell with XWayland and its tray extension, each program started once
// natively (QUELDA_WINDOW_SYSTEM=wayland) and once as it starts by itself
// (XWayland), pointer and keys sent through the compositor, windows read
// from the shell itself and the screen from its screenshot method. The
// pictures stay in the build folder's artefacts/gnome for a look.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>

#include "keyboard/dialogs/COSDDialog.h"
#include "keyboard/resources/MainWindowLayout.h"
#include "platform/core/Json.h"
#include "support/ChildProcess.h"
#include "support/HeadlessGnome.h"
#include "support/ScreenCompare.h"
#include "support/TempFolder.h"

QT_BEGIN_NAMESPACE
void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
const QColor kDesktop(HeadlessGnome::kBackground);
const QPoint kRestingPoint(250, 545);  // in the configurator, between its buttons and its footer
const QPoint kBareDesktop(kScreenWidth - 20, kScreenHeight - 20);

enum class Mode { native, xwayland };

std::string nameOf(Mode mode) {
    return mode == Mode::native ? "native" : "xwayland";
}

void PrintTo(Mode mode, std::ostream* out) {
    *out << nameOf(mode);
}

std::string artefact(Mode mode, const std::string& name) {
    return std::string(QUELDA_ARTEFACTS_DIR) + "/gnome/" + nameOf(mode) + "-" + name + ".png";
}

QPoint centreOf(const layout::LayoutRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A program's desktop entry as the build makes it, run from the build folder:
// the shell passes over entries whose program is missing.
HeadlessGnome::DesktopEntry desktopEntry(const std::string& name, const std::string& program) {
    std::ifstream in(std::string(QUELDA_DESKTOP_ENTRIES) + "/" + name + ".desktop");
    std::string text;
    for (std::string line; std::getline(in, line);) {
        text += (line.starts_with("Exec=") ? "Exec=" + program : line) + "\n";
    }
    return {name + ".desktop", text};
}

// A window as the shell manages it.
struct ShellWindow {
    QRect rect;
    std::string client;    // "wayland" or "x11"
    std::string wmClass;   // the X window class, or the Wayland app id
    std::string app;       // the desktop entry the shell matched it to
    std::string appName;   // the name the top bar shows
    std::string title;
};

// Every window of a process that the shell shows, in stacking order.
const char* const kWindowsScript = R"(
    global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() === PID).map(w => {
        const r = w.get_frame_rect();
        const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
        return {x: r.x, y: r.y, width: r.width, height: r.height,
                client: w.get_client_type() === 0 ? 'wayland' : 'x11',
                wmClass: w.get_wm_class() || '', app: app ? app.get_id() : '',
                appName: app ? app.get_name() : '', title: w.get_title() || ''};
    }))";

// The notifications the shell shows, title and text.
const char* const kNotificationsScript = R"(
    Main.messageTray.getSources().flatMap(s => s.notifications.map(n => n.title + ' ' + n.bannerBodyText)))";

class GnomeDesktopTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        ASSERT_TRUE(gnome.started()) << "GNOME Shell did not start:\n" << gnome.log();
        fs::create_directories(home.path() + "/run");
        fs::permissions(home.path() + "/run", fs::perms::owner_all);
    }

    // A program of ours on the desktop, with folders of its own.
    ChildProcess start(std::vector<std::string> args, std::vector<std::string> extra = {}) {
        std::vector<std::string> set = {"WAYLAND_DISPLAY=" + gnome.waylandDisplay(), "DISPLAY=" + gnome.xDisplay(),
                                        "XAUTHORITY=" + gnome.xAuthority(), "XDG_RUNTIME_DIR=" + home.path() + "/run",
                                        "XDG_CONFIG_HOME=" + home.path() + "/config",
                                        "XDG_DATA_HOME=" + home.path() + "/data", "HOME=" + home.path(),
                                        "DBUS_SESSION_BUS_ADDRESS=" + gnome.sessionBusAddress()};
        if (GetParam() == Mode::native) {
            set.push_back("QUELDA_WINDOW_SYSTEM=wayland");
        }
        set.insert(set.end(), extra.begin(), extra.end());
        const std::string log = home.path() + "/" + fs::path(args[0]).filename().string() + ".log";
        return ChildProcess(std::move(args), environmentWith(set, {"QT_QPA_PLATFORM", "QUELDA_WINDOW_SYSTEM"}), log);
    }

    std::vector<ShellWindow> windowsOf(const ChildProcess& program) const {
        std::string script = kWindowsScript;
        script.replace(script.find("PID"), 3, std::to_string(program.pid()));
        std::vector<ShellWindow> found;
        const core::Json list = core::Json::parse(gnome.eval(script).value_or("[]"), nullptr, false);
        for (const core::Json& w : list.is_array() ? list : core::Json::array()) {
            found.push_back({QRect(w["x"].get<int>(), w["y"].get<int>(), w["width"].get<int>(), w["height"].get<int>()),
                             w["client"].get<std::string>(), w["wmClass"].get<std::string>(),
                             w["app"].get<std::string>(), w["appName"].get<std::string>(),
                             w["title"].get<std::string>()});
        }
        return found;
    }

    // The program's first window once it is mapped, shown by the expected client side.
    std::optional<ShellWindow> windowOf(const ChildProcess& program) {
        std::optional<ShellWindow> window;
        waitFor([&] {
            const std::vector<ShellWindow> found = windowsOf(program);
            if (!found.empty() && found.front().rect.width() > 0) {
                window = found.front();
            }
            return window.has_value();
        });
        if (window) {
            EXPECT_EQ(window->client, GetParam() == Mode::native ? "wayland" : "x11");
            // Its first paint; the shell places it meanwhile.
            std::this_thread::sleep_for(1500ms);
            const std::vector<ShellWindow> placed = windowsOf(program);
            window = placed.empty() ? std::nullopt : std::optional(placed.front());
        }
        return window;
    }

    // A window of the program beside `main` once one opens.
    std::optional<ShellWindow> nextWindowOf(const ChildProcess& program, const ShellWindow& main) {
        std::optional<ShellWindow> window;
        waitFor([&] {
            for (const ShellWindow& w : windowsOf(program)) {
                if (w.rect != main.rect && w.rect.width() > 0) {
                    window = w;
                }
            }
            return window.has_value();
        });
        return window;
    }

    std::string logOf(const std::string& program) const {
        std::ifstream in(home.path() + "/" + program + ".log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QImage screen(const std::string& name) {
        const std::string path = artefact(GetParam(), name);
        EXPECT_TRUE(gnome.screenshot(path)) << path;
        return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    }

    // A click at a point of the window; the pointer then rests on a bare
    // spot of it (leaving the window would close a popup), the same in every picture.
    bool click(const ShellWindow& window, QPoint client) {
        const bool done = gnome.click(window.rect.x() + client.x(), window.rect.y() + client.y()) &&
                          gnome.movePointer(window.rect.x() + kRestingPoint.x(), window.rect.y() + kRestingPoint.y());
        std::this_thread::sleep_for(700ms);
        return done;
    }

    HeadlessGnome gnome{kScreenWidth, kScreenHeight, GNOME_TEST_EXTENSION,
                        {desktopEntry("quelda-keyboard", QUELDA_KEYBOARD_EXE), desktopEntry("sonvair-app", SONVAIR_APP_EXE)}};
    TempFolder home;
};

// The configurator: its shaped window, a popup selector at the clicked
// control, and keys typed while RECORD records.
TEST_P(GnomeDesktopTest, ConfiguratorShapePopupAndRecording) {
    ChildProcess program = start({QUELDA_KEYBOARD_EXE, "--simulate", "--program-folder", home.path() + "/keyboard"});
    const std::optional<ShellWindow> window = windowOf(program);
    ASSERT_TRUE(window) << "no window of the configurator\n" << logOf("quelda-keyboard");
    EXPECT_EQ(window->rect.size(), QSize(layout::kMainWidth, layout::kMainHeight));
    const QImage shown = screen("configurator");

    // The corners lie outside the window's shape: the desktop shows there, not the colour key.
    const QRect r = window->rect;
    for (QPoint corner : {r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1), r.bottomLeft() + QPoint(1, -1),
                          r.bottomRight() + QPoint(-1, -1)}) {
        EXPECT_LE(distance(shown.pixelColor(corner), kDesktop), 12)
            << "corner " << corner.x() << "," << corner.y() << " is " << shown.pixelColor(corner).name().toStdString();
    }
    EXPECT_GT(distance(shown.pixelColor(r.center()), kDesktop), 12) << "the window's middle shows the desktop";

    // The first G key's selector opens right below its button.
    ASSERT_TRUE(click(*window, centreOf(layout::kPageTabs[2].rect)));  // MACRO
    const QImage before = screen("configurator-macro");
    const layout::LayoutRect combo = layout::kGKeyCombos[0].rect;
    ASSERT_TRUE(click(*window, centreOf(combo)));
    const QImage withPopup = screen("configurator-popup");
    const QRect comboOnScreen(r.x() + combo.left, r.y() + combo.top, combo.right - combo.left,
                              combo.bottom - combo.top);
    const QRect popup = changedArea(before, withPopup, comboOnScreen);
    ASSERT_FALSE(popup.isEmpty()) << "no popup appeared";
    EXPECT_EQ(popup, QRect(comboOnScreen.left(), comboOnScreen.bottom() + 1, 169, 134));
    ASSERT_TRUE(gnome.key("Escape"));
    std::this_thread::sleep_for(1s);

    // RECORD: a new macro named through its edit field, the recorder started,
    // two keys typed into the window, the recorder stopped.
    ASSERT_TRUE(click(*window, centreOf(layout::kPageTabs[1].rect)));
    const QImage recordPage = screen("configurator-record-page");
    ASSERT_TRUE(click(*window, centreOf(layout::kRecordButtons[0].rect)));  // NEW
    ASSERT_TRUE(gnome.type("wave\n"));
    const layout::LayoutRect names = layout::kMacroNameList.rect;
    ASSERT_TRUE(click(*window, {names.left + 30, names.top + 8}));  // the new name, chosen
    ASSERT_TRUE(click(*window, centreOf(layout::kRecordCheck.rect)));
    const QImage recording = screen("configurator-recording");
    ASSERT_TRUE(gnome.type("ab"));
    std::this_thread::sleep_for(700ms);
    ASSERT_TRUE(click(*window, centreOf(layout::kRecordCheck.rect)));
    const QImage recorded = screen("configurator-recorded");
    EXPECT_GT(changedPixels(recordPage, recorded,
                            QRect(r.x() + names.left, r.y() + names.top, names.width(), names.height())),
              50)
        << "the typed name is not in the macro list";
    // Four rows of about 20 pixels: a press and a release of each key, each heard once.
    const layout::LayoutRect list = layout::kActionList.rect;
    for (int row = 0; row < 5; ++row) {
        const QRect band(r.x() + list.left, r.y() + list.top + 2 + 20 * row, list.width(), 16);
        const int changed = changedPixels(recording, recorded, band);
        if (row < 4) {
            EXPECT_GT(changed, 20) << "no action in row " << row;
        } else {
            EXPECT_EQ(changed, 0) << "more than four actions";
        }
    }

    const int status = program.stop();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status << "\n"
                                                               << logOf("quelda-keyboard");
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
    const QRect below(r.x() + combo.left, r.y() + combo.bottom, 169, 134);
    const struct {
        const char* how;
        std::function<bool()> close;
    } cases[] = {
        {"desktop", [&] { return gnome.click(kBareDesktop.x(), kBareDesktop.y()); }},
        {"escape", [&] { return gnome.key("Escape"); }},
        {"button", [&] { return click(*window, centreOf(combo)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        ASSERT_TRUE(click(*window, centreOf(combo)));
        EXPECT_GT(changedPixels(before, screen(std::string("selector-open-") + c.how), below), 1000)
            << "the selector did not open";
        ASSERT_TRUE(c.close());
        std::this_thread::sleep_for(1s);
        EXPECT_EQ(changedPixels(before, screen(std::string("selector-gone-") + c.how), below), 0)
            << "the selector stays open";
        EXPECT_EQ(windowsOf(program).size(), 1u) << "a popup window is left";
    }
    EXPECT_EQ(logOf("quelda-keyboard").find("grabbing the mouse"), std::string::npos) << logOf("quelda-keyboard");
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

INSTANTIATE_TEST_SUITE_P(Modes, GnomeDesktopTest, ::testing::Values(Mode::native, Mode::xwayland),
                         [](const ::testing::TestParamInfo<Mode>& mode) { return nameOf(mode.param); });

}  // namespace
