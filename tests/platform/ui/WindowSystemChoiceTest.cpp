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
    bool xServer;
    std::string expected;
};

TEST(WindowSystemChoiceTest, PrefersAReachableXServerUnlessAskedOtherwise) {
    const Case cases[] = {
        {"X11 session", {}, {}, false, true, "xcb"},
        {"Wayland with XWayland", {}, {}, true, true, "xcb"},
        {"Wayland alone", {}, {}, true, false, "wayland"},
        {"DISPLAY set but nobody answers", {}, {}, true, false, "wayland"},
        {"nothing: Qt decides and says why", {}, {}, false, false, ""},
        {"the user asks for Wayland", "wayland", {}, true, true, "wayland"},
        {"the user asks for X11", "x11", {}, true, true, "xcb"},
        {"a desktop-wide QT_QPA_PLATFORM=wayland", {}, "wayland", true, true, "xcb"},
        {"a desktop-wide QT_QPA_PLATFORM=wayland;xcb", {}, "wayland;xcb", true, false, "wayland"},
        {"another plugin named in QT_QPA_PLATFORM", {}, "offscreen", true, true, "offscreen"},
        {"an unknown wish is no wish", "mir", {}, true, true, "xcb"},
    };
    for (const Case& c : cases) {
        int asks = 0;
        ui::qt::WindowSystemRequest request{c.asked, c.qtPlatform, c.waylandDisplay, [&] {
                                                ++asks;
                                                return c.xServer;
                                            }};
        EXPECT_EQ(ui::qt::chooseQtPlatform(request), c.expected) << c.what;
        if (c.asked == "wayland" || c.asked == "x11") {
            EXPECT_EQ(asks, 0) << c.what << ": the X server need not be asked";
        }
    }
}

}  // namespace
