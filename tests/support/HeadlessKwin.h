#pragma once

#include <gio/gio.h>
#include <gio/gunixfdlist.h>
#include <unistd.h>

#include <QImage>
#include <QString>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/CompositorEnvironment.h"

// A private KWin on its virtual backend (no screen, no input devices) with a
// rootless XWayland, on the session bus it is given. KWin's packaged binary
// carries a file capability that a test may not be allowed to run, so a copy
// of it runs, without one. The session program KWin starts writes down the
// X display KWin opened; it ends with KWin. Started by the object, stopped
// with it by process id.
//
// The bed reads KWin's own view of the windows through its scripting service
// (a script prints them to KWin's log) and the screen through its screenshot
// service, opened to the tests by a variable KWin has for its own tests.
// Clicks and keys go through the compositor when the tests' fake-input tool
// is given (`inputTool`, KWin's fake-input protocol); text is typed into X
// clients through XTEST (xdotool), inside XWayland, past the compositor.
class HeadlessKwin {
public:
    HeadlessKwin(int width, int height, const std::string& busAddress, std::string inputTool = {})
        : busAddress_(busAddress), inputTool_(std::move(inputTool)) {
        char pattern[] = "/tmp/quelda-kwin-XXXXXX";
        if (mkdtemp(pattern) == nullptr || busAddress.empty()) {
            return;
        }
        folder_ = pattern;
        namespace fs = std::filesystem;
        std::error_code error;
        fs::create_directories(folder_ + "/run", error);
        fs::permissions(folder_ + "/run", fs::perms::owner_all, error);
        fs::copy_file("/usr/bin/kwin_wayland", folder_ + "/kwin_wayland", error);
        fs::permissions(folder_ + "/kwin_wayland", fs::perms::owner_all, error);
        const std::string session = folder_ + "/session.sh";
        // Written to a scratch name and renamed, so the bed never reads half a line.
        std::ofstream(session) << "#!/bin/sh\necho \"$DISPLAY\" > " << folder_ << "/display.new && mv " << folder_
                               << "/display.new " << folder_ << "/display\n"
                               << "exec setpriv --pdeathsig=TERM sleep infinity\n";
        fs::permissions(session, fs::perms::owner_all, error);
        if (error) {
            return;
        }
        std::vector<std::string> environment = compositor::userEnvironment(folder_, folder_ + "/run");
        environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + busAddress_);
        environment.push_back("KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1");
        // Lets the tests' input tool bind the fake-input protocol, which KWin
        // otherwise offers only to programs whose desktop entry asks for it.
        environment.push_back("KWIN_WAYLAND_NO_PERMISSION_CHECKS=1");
        kwin_ = ChildProcess({"setpriv", "--pdeathsig=TERM", folder_ + "/kwin_wayland", "--virtual", "--xwayland",
                              "--width", std::to_string(width), "--height", std::to_string(height), "--socket",
                              "wayland-kwin", "--no-lockscreen", "--no-global-shortcuts", "--no-kactivities",
                              "--exit-with-session", session},
                             environment, folder_ + "/kwin.log");
        waitUntilReady();
    }
    ~HeadlessKwin() {
        if (connection_ != nullptr) {
            g_dbus_connection_close_sync(connection_, nullptr, nullptr);
            g_object_unref(connection_);
        }
        input_.stop();
        kwin_.stop();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    HeadlessKwin(const HeadlessKwin&) = delete;
    HeadlessKwin& operator=(const HeadlessKwin&) = delete;

    bool started() const { return !xDisplay_.empty(); }
    // What went wrong, from KWin's own log.
    std::string log() const { return compositor::readFile(folder_ + "/kwin.log"); }

    const std::string& waylandDisplay() const { return waylandDisplay_; }
    const std::string& xDisplay() const { return xDisplay_; }

    // A script run inside KWin; the line it prints after `mark`, or nothing.
    // Each run loads the script under a name of its own and unloads it after.
    std::optional<std::string> evaluate(const std::string& script) {
        const std::string name = "quelda-test-" + std::to_string(++scripts_);
        const std::string mark = "quelda-result-" + std::to_string(scripts_) + " ";
        const std::string path = folder_ + "/" + name + ".js";
        std::ofstream(path) << "print(\"" << mark << "\" + (" << script << "));\n";
        if (!callSucceeds("loadScript", g_variant_new("(ss)", path.c_str(), name.c_str())) ||
            !callSucceeds("start", nullptr)) {
            return std::nullopt;
        }
        std::optional<std::string> result;
        for (int i = 0; i < 100 && !result; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            const std::string text = log();
            const size_t at = text.find("js: " + mark);
            if (at != std::string::npos && text.find('\n', at) != std::string::npos) {
                const size_t from = at + 4 + mark.size();
                result = text.substr(from, text.find('\n', at) - from);
            }
        }
        callSucceeds("unloadScript", g_variant_new("(s)", name.c_str()));
        return result;
    }

    // The whole screen as a PNG file, from KWin's screenshot service.
    bool screenshot(const std::string& path, int width, int height) const {
        int fds[2];
        if (connection_ == nullptr || pipe2(fds, O_CLOEXEC) != 0) {
            return false;
        }
        GUnixFDList* passed = g_unix_fd_list_new_from_array(&fds[1], 1);  // takes the writing end
        GVariantBuilder options;
        g_variant_builder_init(&options, G_VARIANT_TYPE("a{sv}"));
        GVariant* reply = g_dbus_connection_call_with_unix_fd_list_sync(
            connection_, "org.kde.KWin", "/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea",
            g_variant_new("(iiuua{sv}h)", 0, 0, static_cast<guint32>(width), static_cast<guint32>(height),
                          &options, 0),
            G_VARIANT_TYPE("(a{sv})"), G_DBUS_CALL_FLAGS_NONE, 10000, passed, nullptr, nullptr, nullptr);
        g_object_unref(passed);
        std::string data;
        if (reply != nullptr) {
            char buffer[65536];
            for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) {
                data.append(buffer, static_cast<size_t>(n));
            }
        }
        close(fds[0]);
        if (reply == nullptr) {
            return false;
        }
        guint32 w = 0;
        guint32 h = 0;
        guint32 stride = 0;
        guint32 format = 0;
        GVariant* results = g_variant_get_child_value(reply, 0);
        g_variant_lookup(results, "width", "u", &w);
        g_variant_lookup(results, "height", "u", &h);
        g_variant_lookup(results, "stride", "u", &stride);
        g_variant_lookup(results, "format", "u", &format);
        g_variant_unref(results);
        g_variant_unref(reply);
        if (w == 0 || h == 0 || data.size() < static_cast<size_t>(stride) * h) {
            return false;
        }
        const QImage picture(reinterpret_cast<const uchar*>(data.data()), static_cast<int>(w), static_cast<int>(h),
                             static_cast<qsizetype>(stride), static_cast<QImage::Format>(format));
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return picture.copy().save(QString::fromStdString(path), "PNG");
    }

    // A left click at a point of the screen, and the pointer to a point, through the compositor.
    bool click(int x, int y) { return input_.ask("click " + std::to_string(x) + " " + std::to_string(y)) == "ok"; }
    bool movePointer(int x, int y) {
        return input_.ask("move " + std::to_string(x) + " " + std::to_string(y)) == "ok";
    }
    // One named key (Tab, space, Return, Escape, an arrow, Home, End), through the compositor.
    bool key(const std::string& name) { return input_.ask("key " + name) == "ok"; }
    // Text typed into the focused X window, key by key, with time between them for the program to read each.
    bool type(const std::string& text) const {
        for (char c : text) {
            const bool done = c == '\n' ? xdotool({"key", "Return"}) : xdotool({"type", std::string(1, c)});
            if (!done) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return true;
    }

private:
    bool xdotool(std::vector<std::string> args) const {
        args.insert(args.begin(), "xdotool");
        return runForOutput(args, environmentWith({"DISPLAY=" + xDisplay_}, {"WAYLAND_DISPLAY"}),
                            folder_ + "/xdotool.out")
            .has_value();
    }

    bool callSucceeds(const char* method, GVariant* arguments) const {
        if (connection_ == nullptr) {
            if (arguments != nullptr) {
                g_variant_unref(g_variant_ref_sink(arguments));
            }
            return false;
        }
        GVariant* reply =
            g_dbus_connection_call_sync(connection_, "org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting", method,
                                        arguments, nullptr, G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
        if (reply == nullptr) {
            return false;
        }
        g_variant_unref(reply);
        return true;
    }

    // Ready once the session program has named XWayland's display and the
    // scripting service answers.
    void waitUntilReady() {
        connection_ = g_dbus_connection_new_for_address_sync(
            busAddress_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        for (int i = 0; i < 300 && kwin_.started() && kwin_.waitForEnd(std::chrono::milliseconds(0)) == -1; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::string display = compositor::readFile(folder_ + "/display");
            while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) {
                display.pop_back();
            }
            if (!display.empty() && callSucceeds("isScriptLoaded", g_variant_new("(s)", "none"))) {
                waylandDisplay_ = folder_ + "/run/wayland-kwin";
                xDisplay_ = display;
                startInput();
                return;
            }
        }
    }

    void startInput() {
        if (inputTool_.empty()) {
            return;
        }
        input_ = ChildProcess({inputTool_}, environmentWith({"WAYLAND_DISPLAY=" + waylandDisplay_}, {"DISPLAY"}),
                              folder_ + "/input.log", ChildProcess::Talk::pipes);
        if (input_.readLine() != "ready") {
            xDisplay_.clear();
        }
    }

    std::string busAddress_;
    std::string inputTool_;
    ChildProcess input_;
    std::string folder_;
    ChildProcess kwin_;
    GDBusConnection* connection_ = nullptr;
    std::string waylandDisplay_;
    std::string xDisplay_;
    int scripts_ = 0;
};
