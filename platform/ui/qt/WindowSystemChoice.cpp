#include "platform/ui/qt/WindowSystemChoice.h"

#include "platform/core/Environment.h"

// Last: Xlib's macros would clash with names above.
#include <X11/Xlib.h>

namespace ui::qt {

namespace {

bool isWindowSystemPlugin(const std::string& plugin) {
    return plugin.starts_with("xcb") || plugin.starts_with("wayland");
}

// Kept open until the toolkit has its own connection: an X server started
// with -terminate (Xvfb for tests, an XWayland started on demand) ends when
// its last client goes, and the probe must not be that client.
Display* probe = nullptr;

bool xServerAnswers() {
    if (probe == nullptr) {
        probe = XOpenDisplay(nullptr);
    }
    return probe != nullptr;
}

}  // namespace

std::string chooseQtPlatform(const WindowSystemRequest& request) {
    if (request.asked == "wayland") {
        return "wayland";
    }
    if (request.asked == "x11") {
        return "xcb";
    }
    if (request.qtPlatform && !request.qtPlatform->empty() && !isWindowSystemPlugin(*request.qtPlatform)) {
        return *request.qtPlatform;
    }
    if (!request.waylandDisplay) {
        return request.xDisplay ? "xcb" : std::string{};
    }
    if (request.xDisplay && request.xServerReachable && request.xServerReachable()) {
        return "xcb";
    }
    return "wayland";
}

void releaseXServerProbe() {
    if (probe != nullptr) {
        XCloseDisplay(probe);
        probe = nullptr;
    }
}

std::string chooseQtPlatformFromEnvironment() {
    WindowSystemRequest request;
    request.asked = core::environmentVariable("QUELDA_WINDOW_SYSTEM");
    request.qtPlatform = core::environmentVariable("QT_QPA_PLATFORM");
    request.waylandDisplay = !core::environmentVariable("WAYLAND_DISPLAY").value_or("").empty();
    request.xDisplay = !core::environmentVariable("DISPLAY").value_or("").empty();
    request.xServerReachable = xServerAnswers;
    return chooseQtPlatform(request);
}

}  // namespace ui::qt
