// Which window system the programs start on: an X server when one answers
// (XWayland included), native Wayland when asked for or when it is alone.
#include <gtest/gtest.h>

#include "platform/ui/qt/WindowSystemChoice.h"

namespace {

struct Case {
    const char* what;
    std::optional<std::string> asked;
    std::optional<std::string> qtPlatform;
    bool waylandDisplay;
    bool xDisplay;  // DISPLAY is set
    bool xServer;   // and its server answers
    std::string expected;
};

TEST(WindowSystemChoiceTest, PrefersAReachableXServerUnlessAskedOtherwise) {
    const Case cases[] = {
        {"X11 session", {}, {}, false, true, true, "xcb"},
        {"Wayland with XWayland", {}, {}, true, true, true, "xcb"},
        {"Wayland alone", {}, {}, true, false, false, "wayland"},
        {"DISPLAY set but nobody answers", {}, {}, true, true, false, "wayland"},
        {"nothing: Qt decides and says why", {}, {}, false, false, false, ""},
        {"DISPLAY set, no Wayland: X is the only choice", {}, {}, false, true, false, "xcb"},
        {"the user asks for Wayland", "wayland", {}, true, true, true, "wayland"},
        {"the user asks for X11", "x11", {}, true, true, true, "xcb"},
        {"a desktop-wide QT_QPA_PLATFORM=wayland", {}, "wayland", true, true, true, "xcb"},
        {"a desktop-wide QT_QPA_PLATFORM=wayland;xcb", {}, "wayland;xcb", true, true, false, "wayland"},
        {"another plugin named in QT_QPA_PLATFORM", {}, "offscreen", true, true, true, "offscreen"},
        {"an unknown wish is no wish", "mir", {}, true, true, true, "xcb"},
    };
    for (const Case& c : cases) {
        int asks = 0;
        ui::qt::WindowSystemRequest request{c.asked, c.qtPlatform, c.waylandDisplay, c.xDisplay, [&] {
                                                ++asks;
                                                return c.xServer;
                                            }};
        EXPECT_EQ(ui::qt::chooseQtPlatform(request), c.expected) << c.what;
        // Asking opens a connection of its own: only worth it when Wayland is there to fall back to.
        if (c.asked == "wayland" || c.asked == "x11" || !c.waylandDisplay || !c.xDisplay) {
            EXPECT_EQ(asks, 0) << c.what << ": the X server need not be asked";
        }
    }
}

}  // namespace
