#pragma once

#include <gio/gio.h>
#include <sys/stat.h>
#include <unistd.h>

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

// A private GNOME Shell on its headless backend with one virtual monitor and
// XWayland, as a user's session runs it: its own session bus and a second bus
// in place of the system bus (the shell's login code stops without one where
// the machine has seats), settings in a key file of its own (a plain
// background, no lock, the extensions below), the status-notifier host of the
// tray extension and the tests' own extension (EXTENSION_FOLDER), which opens
// the shell's screenshot and script methods and gives them a virtual pointer
// and keyboard. Started by the object, stopped with it by process id.
//
// As root, the shell and its buses run as the user "nobody" in a folder of
// that user; the buses also let root in, so root's programs reach them.
class HeadlessGnome {
    static constexpr uid_t kNobody = 65534;

public:
    static constexpr const char* kBackground = "#336699";
    static constexpr const char* kTrayExtension = "ubuntu-appindicators@ubuntu.com";

    // A desktop entry the shell finds as an installed application: file name and text.
    struct DesktopEntry {
        std::string fileName;
        std::string text;
    };

    HeadlessGnome(int width, int height, const std::string& extensionFolder,
                  const std::vector<DesktopEntry>& desktopEntries = {}) {
        char pattern[] = "/tmp/quelda-gnome-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        folder_ = pattern;
        if (!prepareFolder(extensionFolder, desktopEntries)) {
            return;
        }
        systemBus_ = startBus("system", systemBusAddress_);
        sessionBus_ = startBus("session", sessionBusAddress_);
        if (systemBusAddress_.empty() || sessionBusAddress_.empty()) {
            return;
        }
        std::vector<std::string> environment = userEnvironment();
        environment.push_back("DBUS_SESSION_BUS_ADDRESS=" + sessionBusAddress_);
        environment.push_back("DBUS_SYSTEM_BUS_ADDRESS=" + systemBusAddress_);
        shell_ = ChildProcess(asUser({"gnome-shell", "--headless", "--wayland", "--virtual-monitor",
                                      std::to_string(width) + "x" + std::to_string(height), "--wayland-display",
                                      "wayland-gnome"}),
                              environment, folder_ + "/shell.log");
        waitUntilReady();
    }
    ~HeadlessGnome() {
        if (connection_ != nullptr) {
            g_dbus_connection_close_sync(connection_, nullptr, nullptr);
            g_object_unref(connection_);
        }
        shell_.stop();
        sessionBus_.stop();
        systemBus_.stop();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    HeadlessGnome(const HeadlessGnome&) = delete;
    HeadlessGnome& operator=(const HeadlessGnome&) = delete;

    bool started() const { return !xDisplay_.empty(); }
    // What went wrong, from the shell's own log.
    std::string log() const { return compositor::readFile(folder_ + "/shell.log"); }

    const std::string& waylandDisplay() const { return waylandDisplay_; }
    const std::string& xDisplay() const { return xDisplay_; }
    // The cookie XWayland asks its clients for.
    const std::string& xAuthority() const { return xAuthority_; }
    // The session's bus, on which the shell serves notifications and the tray.
    const std::string& sessionBusAddress() const { return sessionBusAddress_; }

    // A script run inside the shell; its value as JSON, or nothing when it failed.
    std::optional<std::string> eval(const std::string& script) const {
        GVariant* reply = call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                               g_variant_new("(s)", script.c_str()));
        if (reply == nullptr) {
            return std::nullopt;
        }
        gboolean success = FALSE;
        const gchar* value = nullptr;
        g_variant_get(reply, "(b&s)", &success, &value);
        std::optional<std::string> result;
        if (success) {
            result = value;
        }
        g_variant_unref(reply);
        return result;
    }

    // The whole screen as a PNG file, written by the shell.
    bool screenshot(const std::string& path) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        const std::string scratch = folder_ + "/run/screenshot.png";
        GVariant* reply = call("org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot",
                               "org.gnome.Shell.Screenshot", "Screenshot",
                               g_variant_new("(bbs)", FALSE, FALSE, scratch.c_str()));
        if (reply == nullptr) {
            return false;
        }
        gboolean success = FALSE;
        g_variant_get(reply, "(b&s)", &success, nullptr);
        g_variant_unref(reply);
        std::error_code error;
        std::filesystem::copy_file(scratch, path, std::filesystem::copy_options::overwrite_existing, error);
        return success && !error;
    }

    // The pointer through the compositor, as a mouse would move it; a left click.
    bool movePointer(int x, int y) const { return input("move(" + point(x, y) + ")"); }
    // As from a hand: the button a moment after the move (a window the pointer
    // has only just entered, an XWayland one above all, may not know yet that
    // the pointer is over it), and let go a moment after it was pressed.
    bool click(int x, int y) const {
        if (!movePointer(x, y)) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        if (!input("press()")) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        return input("release()");
    }
    // One key by its keysym name (Escape, Return, a), pressed and let go.
    bool key(const std::string& name) const { return input("key(imports.gi.Clutter.KEY_" + name + ")"); }
    // Text typed key by key, with time between them for the clients to read each.
    bool type(const std::string& text) const {
        for (char c : text) {
            const std::string keyval = c == '\n' ? "imports.gi.Clutter.KEY_Return"
                                                 : "imports.gi.Clutter.unicode_to_keysym(" +
                                                       std::to_string(static_cast<unsigned char>(c)) + ")";
            if (!input("key(" + keyval + ")")) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
        }
        return true;
    }

    // A method call on the session's bus; its reply, or null on failure.
    GVariant* call(const char* destination, const char* path, const char* interface, const char* method,
                   GVariant* arguments) const {
        if (connection_ == nullptr) {
            g_variant_unref(g_variant_ref_sink(arguments));
            return nullptr;
        }
        return g_dbus_connection_call_sync(connection_, destination, path, interface, method, arguments, nullptr,
                                           G_DBUS_CALL_FLAGS_NONE, 10000, nullptr, nullptr);
    }

private:
    static std::string point(int x, int y) { return std::to_string(x) + ", " + std::to_string(y); }

    bool input(const std::string& call) const {
        return eval("queldaTest." + call + ", true").value_or("") == "true";
    }

    bool asRoot() const { return geteuid() == 0; }

    // Also ended when the test's thread ends, so a test that crashes leaves no shell behind.
    std::vector<std::string> asUser(std::vector<std::string> args) const {
        if (asRoot()) {
            args.insert(args.begin(), {"--reuid=65534", "--regid=65534", "--clear-groups"});
        }
        args.insert(args.begin(), {"setpriv", "--pdeathsig=TERM"});
        return args;
    }

    // What the shell and its buses run with: nothing of the desktop around the test.
    std::vector<std::string> userEnvironment() const {
        std::vector<std::string> environment = compositor::userEnvironment(folder_, folder_ + "/run");
        environment.push_back("GSETTINGS_BACKEND=keyfile");
        // As a GNOME session has it: the shell's own defaults for its
        // compositor (modal dialogs attached to their parent) hold only there.
        environment.push_back("XDG_CURRENT_DESKTOP=GNOME");
        return environment;
    }

    bool prepareFolder(const std::string& extensionFolder, const std::vector<DesktopEntry>& desktopEntries) {
        namespace fs = std::filesystem;
        std::error_code error;
        const std::string extensions = folder_ + "/data/gnome-shell/extensions/";
        fs::create_directories(extensions, error);
        fs::create_directories(folder_ + "/data/applications", error);
        fs::create_directories(folder_ + "/config/glib-2.0/settings", error);
        fs::create_directories(folder_ + "/run", error);
        const std::string ownExtension = fs::path(extensionFolder).filename();
        fs::copy(extensionFolder, extensions + ownExtension, fs::copy_options::recursive, error);
        // Told once already that it cannot lock the screen: no notice in the tests' pictures.
        std::ofstream(folder_ + "/data/gnome-shell/lock-warning-shown");
        for (const DesktopEntry& entry : desktopEntries) {
            std::ofstream(folder_ + "/data/applications/" + entry.fileName) << entry.text;
        }
        std::ofstream(folder_ + "/config/glib-2.0/settings/keyfile")
            << "[org/gnome/shell]\n"
            << "enabled-extensions=['" << kTrayExtension << "', '" << ownExtension << "']\n"
            << "welcome-dialog-last-shown-version='999'\n\n"
            << "[org/gnome/desktop/background]\n"
            << "picture-options='none'\nprimary-color='" << kBackground << "'\ncolor-shading-type='solid'\n\n"
            << "[org/gnome/desktop/session]\nidle-delay=uint32 0\n\n"
            << "[org/gnome/desktop/interface]\nenable-hot-corners=false\n\n"
            << "[org/gnome/desktop/screensaver]\nlock-enabled=false\n";
        // A bus that lets in its owner and root, so root's programs reach the shell that nobody runs.
        std::ofstream(folder_ + "/bus.conf")
            << "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN\"\n"
            << " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
            << "<busconfig>\n  <type>session</type>\n  <listen>unix:dir=" << folder_ << "/run</listen>\n"
            << "  <auth>EXTERNAL</auth>\n  <standard_session_servicedirs/>\n"
            << "  <policy context=\"default\">\n    <allow user=\"root\"/>\n"
            << "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n    <allow eavesdrop=\"true\"/>\n"
            << "    <allow own=\"*\"/>\n  </policy>\n</busconfig>\n";
        if (error) {
            return false;
        }
        if (asRoot()) {
            for (const auto& entry : fs::recursive_directory_iterator(folder_)) {
                if (lchown(entry.path().c_str(), kNobody, kNobody) != 0) {
                    return false;
                }
            }
            if (chown(folder_.c_str(), kNobody, kNobody) != 0) {
                return false;
            }
        }
        chmod(folder_.c_str(), 0700);
        chmod((folder_ + "/run").c_str(), 0700);
        return true;
    }

    ChildProcess startBus(const std::string& name, std::string& address) const {
        ChildProcess bus(asUser({"dbus-daemon", "--config-file=" + folder_ + "/bus.conf", "--nofork",
                                 "--nopidfile", "--print-address=1"}),
                         userEnvironment(), folder_ + "/" + name + "-bus.log", ChildProcess::Talk::pipes);
        address = bus.readLine();
        return bus;
    }

    // XWayland's display as the shell's log names it ("Using public X11 display :0, ...").
    std::string displayFromLog() const {
        const std::string text = log();
        const std::string marker = "Using public X11 display ";
        const size_t at = text.find(marker);
        if (at == std::string::npos) {
            return {};
        }
        const size_t end = text.find_first_of(", \n", at + marker.size());
        return text.substr(at + marker.size(), end - at - marker.size());
    }

    std::string authorityFile() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ + "/run", error)) {
            if (entry.path().filename().string().starts_with(".mutter-Xwaylandauth.")) {
                return entry.path();
            }
        }
        return {};
    }

    // Ready once its extensions run (the tests' one answers, the tray host is
    // on the bus) and the start-up animation is over.
    bool shellReady() const {
        if (connection_ == nullptr) {
            return false;
        }
        const std::optional<std::string> ready =
            eval("typeof queldaTest === 'object' && !Main.layoutManager._startingUp");
        GVariant* owner = call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                               "NameHasOwner", g_variant_new("(s)", "org.kde.StatusNotifierWatcher"));
        gboolean trayHost = FALSE;
        if (owner != nullptr) {
            g_variant_get(owner, "(b)", &trayHost);
            g_variant_unref(owner);
        }
        return ready.value_or("") == "true" && trayHost;
    }

    void waitUntilReady() {
        connection_ = g_dbus_connection_new_for_address_sync(
            sessionBusAddress_.c_str(),
            static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                              G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
            nullptr, nullptr, nullptr);
        for (int i = 0; i < 300 && shell_.started() && shell_.waitForEnd(std::chrono::milliseconds(0)) == -1; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            const std::string display = displayFromLog();
            const std::string authority = authorityFile();
            if (!display.empty() && !authority.empty() && shellReady()) {
                waylandDisplay_ = folder_ + "/run/wayland-gnome";
                xAuthority_ = authority;
                xDisplay_ = display;
                return;
            }
        }
    }

    std::string folder_;
    ChildProcess systemBus_;
    ChildProcess sessionBus_;
    ChildProcess shell_;
    std::string systemBusAddress_;
    std::string sessionBusAddress_;
    GDBusConnection* connection_ = nullptr;
    std::string waylandDisplay_;
    std::string xDisplay_;
    std::string xAuthority_;
};
