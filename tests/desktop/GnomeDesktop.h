#pragma once

// The fixture of the desktop tests on GNOME Shell: a private headless shell
// with XWayland and its tray extension (tests/support/HeadlessGnome.h), and a
// program of ours started on it natively (QUELDA_WINDOW_SYSTEM=wayland) or as
// it starts by itself (XWayland). Windows are read from the shell itself and
// the screen from its screenshot method; the pictures stay in the build
// folder's artefacts/gnome for a look.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Json.h"
#include "support/ChildProcess.h"
#include "support/HeadlessGnome.h"
#include "support/ScreenCompare.h"
#include "support/TempFolder.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace gnome_desktop {

using namespace std::chrono_literals;
namespace fs = std::filesystem;

inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;
// The shell's top bar at scale 1: nothing of ours may open under it.
inline constexpr int kTopBarHeight = 32;
inline const QColor kDesktop(HeadlessGnome::kBackground);
inline const QPoint kRestingPoint(250, 545);  // in the configurator, between its buttons and its footer
inline const QPoint kBareDesktop(kScreenWidth - 20, kScreenHeight - 20);

enum class Mode { native, xwayland };

inline std::string nameOf(Mode mode) {
    return mode == Mode::native ? "native" : "xwayland";
}

inline void PrintTo(Mode mode, std::ostream* out) {
    *out << nameOf(mode);
}

inline std::string artefact(Mode mode, const std::string& name) {
    return std::string(QUELDA_ARTEFACTS_DIR) + "/gnome/" + nameOf(mode) + "-" + name + ".png";
}

// A program's desktop entry as the build makes it, run from the build folder:
// the shell passes over entries whose program is missing.
inline HeadlessGnome::DesktopEntry desktopEntry(const std::string& name, const std::string& program) {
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
inline const char* const kWindowsScript = R"(
    global.get_window_actors().map(a => a.meta_window).filter(w => w.get_pid() === PID).map(w => {
        const r = w.get_frame_rect();
        const app = imports.gi.Shell.WindowTracker.get_default().get_window_app(w);
        return {x: r.x, y: r.y, width: r.width, height: r.height,
                client: w.get_client_type() === 0 ? 'wayland' : 'x11',
                wmClass: w.get_wm_class() || '', app: app ? app.get_id() : '',
                appName: app ? app.get_name() : '', title: w.get_title() || ''};
    }))";

// The notifications the shell shows, title and text.
inline const char* const kNotificationsScript = R"(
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

}  // namespace gnome_desktop
