#pragma once

// What the desktop tests on a Wayland compositor share, whichever compositor
// runs them (sway, GNOME Shell): a program of ours started natively (asked
// for with QUELDA_WINDOW_SYSTEM=wayland while XWayland is there) or as it
// starts by itself (XWayland), with folders of its own; pictures of the
// screen kept in the build folder's artefacts/<bed>; clicks after which the
// pointer rests on a bare spot; and the configurator's shape, selector and
// recorder, checked the same way on each.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QRect>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "keyboard/resources/MainWindowLayout.h"
#include "support/ChildProcess.h"
#include "support/ScreenCompare.h"
#include "support/TempFolder.h"

QT_BEGIN_NAMESPACE
inline void PrintTo(const QRect& r, std::ostream* out) {
    *out << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
}
QT_END_NAMESPACE

namespace desktop_bed {

using namespace std::chrono_literals;

inline constexpr int kScreenWidth = 1920;
inline constexpr int kScreenHeight = 1080;
inline const QPoint kRestingPoint(250, 545);  // in the configurator, between its buttons and its footer
inline const QPoint kBareDesktop(kScreenWidth - 20, kScreenHeight - 20);
// Where the skin the panel takes on a 1920x1080 screen puts the about button
// (the third menu button) and the lighting tab, inside each.
inline const QPoint kAboutButton(305, 570);
inline const QPoint kLightingTab(931, 100);

enum class Mode { native, xwayland };

inline std::string nameOf(Mode mode) {
    return mode == Mode::native ? "native" : "xwayland";
}

inline void PrintTo(Mode mode, std::ostream* out) {
    *out << nameOf(mode);
}

inline QPoint centreOf(const layout::LayoutRect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

// A way out of an open selector, named for its pictures.
struct SelectorExit {
    const char* how;
    std::function<bool()> close;
};

class DesktopBedTest : public ::testing::TestWithParam<Mode> {
protected:
    void SetUp() override {
        std::filesystem::create_directories(home.path() + "/run");
        std::filesystem::permissions(home.path() + "/run", std::filesystem::perms::owner_all);
    }

    // A program of ours on the desktop, with folders of its own.
    ChildProcess start(std::vector<std::string> args, std::vector<std::string> extra = {}) {
        std::vector<std::string> set = desktopVariables();
        set.insert(set.end(), {"XDG_RUNTIME_DIR=" + home.path() + "/run",
                               "XDG_CONFIG_HOME=" + home.path() + "/config", "HOME=" + home.path()});
        if (GetParam() == Mode::native) {
            set.push_back("QUELDA_WINDOW_SYSTEM=wayland");
        }
        set.insert(set.end(), extra.begin(), extra.end());
        const std::string log = home.path() + "/" + std::filesystem::path(args[0]).filename().string() + ".log";
        return ChildProcess(std::move(args), environmentWith(set, {"QT_QPA_PLATFORM", "QUELDA_WINDOW_SYSTEM"}),
                            log);
    }

    std::string logOf(const std::string& program) const {
        std::ifstream in(home.path() + "/" + program + ".log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    QImage screen(const std::string& name) {
        const std::string path =
            std::string(QUELDA_ARTEFACTS_DIR) + "/" + bedName() + "/" + nameOf(GetParam()) + "-" + name + ".png";
        EXPECT_TRUE(screenshot(path)) << path;
        return QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    }

    // A click at a point of the window; the pointer then rests on a bare
    // spot of it (leaving the window would close a popup), the same in every picture.
    bool click(const QRect& window, QPoint client) {
        const bool done = clickAt(window.topLeft() + client) && movePointerTo(window.topLeft() + kRestingPoint);
        std::this_thread::sleep_for(700ms);
        return done;
    }

    // The configurator's window at `r` on the screen, in its size, with the
    // desktop showing at its corners, outside its shape, and not in its middle.
    void checkConfiguratorShape(const QRect& r, QColor desktop) {
        EXPECT_EQ(r.size(), QSize(layout::kMainWidth, layout::kMainHeight));
        const QImage shown = screen("configurator");
        // Not the colour key either.
        for (QPoint corner : {r.topLeft() + QPoint(1, 1), r.topRight() + QPoint(-1, 1),
                              r.bottomLeft() + QPoint(1, -1), r.bottomRight() + QPoint(-1, -1)}) {
            EXPECT_LE(distance(shown.pixelColor(corner), desktop), 12)
                << "corner " << corner.x() << "," << corner.y() << " is "
                << shown.pixelColor(corner).name().toStdString();
        }
        EXPECT_GT(distance(shown.pixelColor(r.center()), desktop), 12) << "the window's middle shows the desktop";
    }

    // The configurator at `r` on the screen: its shaped window, a popup
    // selector at the clicked control (closed again by `closePopup`), and
    // keys typed while RECORD records. The keyboard hook names keys by their
    // place on the keyboard, so a desktop whose typing tool makes up a keymap
    // of its own may have it hear other keys: only the number of actions counts.
    void checkConfigurator(ChildProcess& program, const QRect& r, const std::function<bool()>& closePopup,
                           QColor desktop) {
        checkConfiguratorShape(r, desktop);

        // The first G key's selector opens right below its button.
        ASSERT_TRUE(click(r, centreOf(layout::kPageTabs[2].rect)));  // MACRO
        const QImage before = screen("configurator-macro");
        const layout::LayoutRect combo = layout::kGKeyCombos[0].rect;
        ASSERT_TRUE(click(r, centreOf(combo)));
        const QImage withPopup = screen("configurator-popup");
        const QRect comboOnScreen(r.x() + combo.left, r.y() + combo.top, combo.right - combo.left,
                                  combo.bottom - combo.top);
        const QRect popup = changedArea(before, withPopup, comboOnScreen);
        ASSERT_FALSE(popup.isEmpty()) << "no popup appeared";
        EXPECT_EQ(popup, QRect(comboOnScreen.left(), comboOnScreen.bottom() + 1, 169, 134));
        ASSERT_TRUE(closePopup());

        // RECORD: a new macro named through its edit field, the recorder
        // started, two keys typed into the window, the recorder stopped.
        ASSERT_TRUE(click(r, centreOf(layout::kPageTabs[1].rect)));
        const QImage recordPage = screen("configurator-record-page");
        ASSERT_TRUE(click(r, centreOf(layout::kRecordButtons[0].rect)));  // NEW
        ASSERT_TRUE(typeText("wave\n"));
        const layout::LayoutRect names = layout::kMacroNameList.rect;
        ASSERT_TRUE(click(r, {names.left + 30, names.top + 8}));  // the new name, chosen
        ASSERT_TRUE(click(r, centreOf(layout::kRecordCheck.rect)));
        const QImage recording = screen("configurator-recording");
        ASSERT_TRUE(typeText("ab"));
        std::this_thread::sleep_for(700ms);
        ASSERT_TRUE(click(r, centreOf(layout::kRecordCheck.rect)));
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

    // The configurator at `window` on its MACRO page (pictured as `before`):
    // the first G key's selector opened by its button and closed each way,
    // with pictures of both; `afterEach` checks what the bed can see besides.
    void checkSelectorExits(const QRect& window, const QImage& before, std::span<const SelectorExit> exits,
                            const std::function<void()>& afterEach = {}) {
        const layout::LayoutRect combo = layout::kGKeyCombos[0].rect;
        const QRect below(window.x() + combo.left, window.y() + combo.bottom, 169, 134);
        for (const SelectorExit& exit : exits) {
            SCOPED_TRACE(exit.how);
            ASSERT_TRUE(click(window, centreOf(combo)));
            EXPECT_GT(changedPixels(before, screen(std::string("selector-open-") + exit.how), below), 1000)
                << "the selector did not open";
            ASSERT_TRUE(exit.close());
            std::this_thread::sleep_for(1s);
            EXPECT_EQ(changedPixels(before, screen(std::string("selector-gone-") + exit.how), below), 0)
                << "the selector stays open";
            if (afterEach) {
                afterEach();
            }
        }
    }

    // The shipped program folder of the panel with a skin that leaves the
    // lighting page out, so that its tab opens the lighting form.
    std::string programFolderWithLightingForm() {
        namespace fs = std::filesystem;
        const std::string folder = home.path() + "/panel";
        fs::create_directories(folder);
        for (const auto& entry : fs::directory_iterator(SONVAIR_PROGRAM_FOLDER)) {
            if (entry.path().filename() != "Skin") {
                fs::create_symlink(entry.path(), folder + "/" + entry.path().filename().string());
            }
        }
        fs::copy(std::string(SONVAIR_PROGRAM_FOLDER) + "/Skin", folder + "/Skin", fs::copy_options::recursive);
        // The lighting keys come from the skin folder without a screen size.
        for (const char* setting : {"/Skin/SkinSetting.ini", "/Skin/Default/SkinSetting.ini"}) {
            std::ifstream in(folder + setting);
            std::string text;
            for (std::string line; std::getline(in, line);) {
                if (line.starts_with("LEDPageMode=")) {
                    line = line.ends_with('\r') ? "LEDPageMode=2\r" : "LEDPageMode=2";
                }
                text += line + "\n";
            }
            in.close();
            std::ofstream(folder + setting, std::ios::trunc) << text;
        }
        return folder;
    }

    // A form of the panel at `panel` opened by a click at `button` (inside the
    // panel), on the first click: centred over the panel and whole inside
    // `area`, closed by its close box; and again so once opened anew, closed
    // by Escape.
    void checkFormCentred(ChildProcess& program, const QRect& panel, QPoint button, const std::string& name,
                          const QRect& area) {
        for (const char* opening : {"first", "again"}) {
            SCOPED_TRACE(opening);
            const bool first = opening == std::string("first");
            ASSERT_TRUE(clickAt(panel.topLeft() + button) && movePointerTo(kBareDesktop));
            ASSERT_TRUE(waitFor([&] { return windowsShownBy(program).size() == 2; }))
                << "the form did not open on the click\n" << logOf("sonvair-app");
            std::this_thread::sleep_for(1s);  // placed and painted
            QRect form;
            for (const QRect& shown : windowsShownBy(program)) {
                form = shown != panel ? shown : form;
            }
            screen("panel-" + name + (first ? "" : "-again"));
            EXPECT_TRUE(area.contains(form)) << "the form is not whole in " << ::testing::PrintToString(area);
            EXPECT_LE((form.center() - panel.center()).manhattanLength(), 2)
                << "the form at " << ::testing::PrintToString(form) << ", the panel at "
                << ::testing::PrintToString(panel);
            if (first) {
                // The close box at the right end of its caption.
                ASSERT_TRUE(clickAt({form.right() - 8, form.top() + 10}) && movePointerTo(kBareDesktop));
            } else {
                ASSERT_TRUE(pressKey("Escape"));
            }
            ASSERT_TRUE(waitFor([&] { return windowsShownBy(program).size() == 1; }))
                << "the form did not close by " << (first ? "its close box" : "Escape");
            screen("panel-" + name + (first ? "-closed" : "-escaped"));
        }
        EXPECT_EQ(program.waitForEnd(0ms), -1) << "the panel ended by itself:\n" << logOf("sonvair-app");
    }

    // The about form (third menu button) and the lighting form (the lighting
    // tab of a skin without the lighting page), each from a panel just
    // started, as checkFormCentred checks them; `panelOf` finds the panel's
    // window as the bed sees it.
    void checkFormsOfFreshPanels(const QRect& area,
                                 const std::function<std::optional<QRect>(const ChildProcess&)>& panelOf) {
        const std::string folder = programFolderWithLightingForm();
        const struct {
            const char* form;
            QPoint button;
        } cases[] = {
            {"about", kAboutButton},
            {"lighting", kLightingTab},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.form);
            ChildProcess program =
                start({SONVAIR_APP_EXE, "-servicestart", "--simulate", "--program-folder", folder});
            const std::optional<QRect> panel = panelOf(program);
            ASSERT_TRUE(panel) << logOf("sonvair-app");
            checkFormCentred(program, *panel, c.button, c.form, area);
        }
    }

    // What the compositor of the bed gives.
    // Where the program's windows are, as the compositor shows them.
    virtual std::vector<QRect> windowsShownBy(const ChildProcess& program) = 0;
    virtual std::string bedName() const = 0;  // the artefacts' folder
    virtual std::vector<std::string> desktopVariables() const = 0;
    virtual bool screenshot(const std::string& path) = 0;
    virtual bool clickAt(QPoint at) = 0;
    virtual bool movePointerTo(QPoint at) = 0;
    virtual bool typeText(const std::string& text) = 0;
    virtual bool pressKey(const std::string& name) = 0;  // by its keysym name: Escape, Return

    TempFolder home;
};

}  // namespace desktop_bed
