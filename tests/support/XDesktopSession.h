#pragma once

// An X11 desktop of the test's own: an Xvfb of the size asked for, a home
// folder, a private session bus and the test's own connection to the server.
// Programs started with environment() run there as on a user's X11 session,
// whatever the machine's own desktop is.
//
// Include it after every other header: it brings Xlib, whose macros clash
// with names of the toolkit and the test framework.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "support/ChildProcess.h"
#include "support/SessionBus.h"
#include "support/TempFolder.h"
#include "support/VirtualXServer.h"

#include <X11/Xlib.h>

class XDesktopSession {
public:
    explicit XDesktopSession(const std::string& screen)
        : server(VirtualXServer::Ending::withObject, screen) {}
    ~XDesktopSession() {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
    XDesktopSession(const XDesktopSession&) = delete;
    XDesktopSession& operator=(const XDesktopSession&) = delete;

    // What is missing for the desktop to be used, or nothing when it is ready.
    std::optional<std::string> open() {
        if (!server.started()) {
            return "Xvfb did not start";
        }
        std::filesystem::create_directories(home.path() + "/run");
        std::filesystem::permissions(home.path() + "/run", std::filesystem::perms::owner_all);
        if (!bus.started()) {
            return "no private session bus";
        }
        display = XOpenDisplay(server.display().c_str());
        if (display == nullptr) {
            return "no connection to " + server.display();
        }
        return std::nullopt;
    }

    // The environment of a program on this desktop: X11 whatever else the
    // machine offers, and none of the host's scaling.
    std::vector<std::string> environment(const std::vector<std::string>& extra = {}) const {
        std::vector<std::string> set = {"DISPLAY=" + server.display(),
                                        "QT_QPA_PLATFORM=xcb",
                                        "XDG_RUNTIME_DIR=" + home.path() + "/run",
                                        "XDG_CONFIG_HOME=" + home.path() + "/config",
                                        "HOME=" + home.path(),
                                        bus.variable()};
        set.insert(set.end(), extra.begin(), extra.end());
        return environmentWith(set, {"WAYLAND_DISPLAY", "QUELDA_WINDOW_SYSTEM", "QUELDA_UI_BACKEND",
                                     "QT_SCREEN_SCALE_FACTORS", "QT_ENABLE_HIGHDPI_SCALING"});
    }

    std::optional<std::string> xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        return runForOutput(args, environment(), home.path() + "/xdotool.out");
    }

    // What a program started with its log in the home folder wrote there.
    std::string logOf(const std::string& name) const {
        std::ifstream in(home.path() + "/" + name + ".log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    VirtualXServer server;
    TempFolder home;
    SessionBus bus;
    Display* display = nullptr;
};
