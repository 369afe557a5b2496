#pragma once

#include <functional>
#include <optional>
#include <string>

namespace ui::qt {

// What decides the desktop's window system for the programs' windows.
struct WindowSystemRequest {
    std::optional<std::string> asked;        // QUELDA_WINDOW_SYSTEM: "x11" or "wayland"
    std::optional<std::string> qtPlatform;   // QT_QPA_PLATFORM
    bool waylandDisplay = false;             // WAYLAND_DISPLAY names a compositor
    bool xDisplay = false;                   // DISPLAY names an X server
    std::function<bool()> xServerReachable;  // asked only when it matters
};

// The Qt platform plugin to start with, or empty to leave it to Qt.
//
// An X server (XWayland included) is preferred: there the skinned windows are
// shaped and place themselves, and the keyboard hook hears every key of the
// session. Native Wayland is taken when the user asks for it, or when there is
// no X server. Without a compositor to fall back to, the X server named is
// taken without asking it first: asking costs a connection of its own at every
// start and could not change the choice. A QT_QPA_PLATFORM of "xcb" or
// "wayland" is a desktop-wide preference for every Qt program and does not
// decide for these; any other plugin it names (offscreen, vnc...) is used as
// named.
std::string chooseQtPlatform(const WindowSystemRequest& request);

// The same from the process's environment. An X server asked is kept
// connected until releaseXServerProbe(), to be called once Qt has connected.
std::string chooseQtPlatformFromEnvironment();
void releaseXServerProbe();

}  // namespace ui::qt
