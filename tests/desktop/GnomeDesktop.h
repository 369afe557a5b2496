#pragma once

// The fixture of the desktop tests on GNOME Shell: a private headless shell
// with XWayland and its tray extension (tests/support/HeadlessGnome.h), and a
// program of ours started on it natively or under XWayland (DesktopBedTest.h).
// Windows are read from the shell itself and the screen from its screenshot
// method; the pictures stay in the build folder's artefacts/gnome for a look.
#include <QColor>
#include <QRect>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "desktop/DesktopBedTest.h"
#include "platform/core/Json.h"
#include "support/HeadlessGnome.h"

namespace gnome_desktop {

using namespace desktop_bed;
namespace fs = std::filesystem;

// The shell's top bar at scale 1: nothing of ours may open under it.
inline constexpr int kTopBarHeight = 32;
inline const QColor kDesktop(HeadlessGnome::kBackground);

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

class GnomeDesktopTest : public DesktopBedTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(gnome.started()) << "GNOME Shell did not start:\n" << gnome.log();
        DesktopBedTest::SetUp();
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

    std::vector<QRect> windowsShownBy(const ChildProcess& program) override {
        std::vector<QRect> rects;
        for (const ShellWindow& window : windowsOf(program)) {
            if (window.rect.width() > 0) {
                rects.push_back(window.rect);
            }
        }
        return rects;
    }

    using DesktopBedTest::click;
    bool click(const ShellWindow& window, QPoint client) { return click(window.rect, client); }

    std::string bedName() const override { return "gnome"; }
    std::vector<std::string> desktopVariables() const override {
        return {"WAYLAND_DISPLAY=" + gnome.waylandDisplay(), "DISPLAY=" + gnome.xDisplay(),
                "XAUTHORITY=" + gnome.xAuthority(), "XDG_DATA_HOME=" + home.path() + "/data",
                "DBUS_SESSION_BUS_ADDRESS=" + gnome.sessionBusAddress()};
    }
    bool screenshot(const std::string& path) override { return gnome.screenshot(path); }
    bool clickAt(QPoint at) override { return gnome.click(at.x(), at.y()); }
    bool movePointerTo(QPoint at) override { return gnome.movePointer(at.x(), at.y()); }
    bool typeText(const std::string& text) override { return gnome.type(text); }
    bool pressKey(const std::string& name) override { return gnome.key(name); }

    HeadlessGnome gnome{kScreenWidth, kScreenHeight, GNOME_TEST_EXTENSION,
                        {desktopEntry("quelda-keyboard", QUELDA_KEYBOARD_EXE), desktopEntry("sonvair-app", SONVAIR_APP_EXE)}};
};

}  // namespace gnome_desktop
