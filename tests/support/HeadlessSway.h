#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/ChildProcess.h"
#include "support/CompositorEnvironment.h"

// A private sway on the headless backend (no screen, no input devices, the
// pixman renderer), with XWayland, a plain background of one colour and no
// borders. Started by the object, stopped with it by its process id.
//
// Sway refuses to run as root: as root it is started as the user "nobody",
// in a runtime folder of that user; root's clients reach it all the same.
class HeadlessSway {
    // XWayland, started by "nobody", lets in that user alone.
    static constexpr const char* kLetRootIn = "xhost +si:localuser:root >/dev/null; ";

public:
    static constexpr const char* kBackground = "#336699";

    // POINTER_TOOL: the tests' virtual_pointer program, for click(). SCALE:
    // the output's, which makes the desktop width / scale x height / scale
    // logical pixels, the unit of the layout tree and the pointer.
    HeadlessSway(int width, int height, std::string pointerTool = {}, int scale = 1)
        : width_(width / scale), height_(height / scale), pointerTool_(std::move(pointerTool)) {
        char pattern[] = "/tmp/quelda-sway-XXXXXX";
        if (mkdtemp(pattern) == nullptr) {
            return;
        }
        folder_ = pattern;
        const std::string config = folder_ + "/config";
        std::ofstream(config) << "output HEADLESS-1 resolution " << width << "x" << height << " scale " << scale
                              << " position 0 0 bg " << kBackground << " solid_color\n"
                              << "xwayland force\n"
                              << "default_border none\n"
                              << "default_floating_border none\n"
                              << "focus_follows_mouse no\n"
                              << "exec sh -c '" << (geteuid() == 0 ? kLetRootIn : "") << "echo \"$DISPLAY\" > "
                              << folder_ << "/display'\n";
        std::vector<std::string> args = {"sway", "-c", config};
        if (geteuid() == 0) {
            constexpr uid_t nobody = 65534;
            if (chown(folder_.c_str(), nobody, nobody) != 0) {
                return;
            }
            args.insert(args.begin(), {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"});
        }
        chmod(folder_.c_str(), 0700);
        std::vector<std::string> environment = {
            "PATH=" + std::string(getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin"),
            "HOME=" + folder_,
            "XDG_RUNTIME_DIR=" + folder_,
            "WLR_BACKENDS=headless",
            "WLR_RENDERER=pixman",
            "WLR_LIBINPUT_NO_DEVICES=1",
        };
        // The mark of a checked run (scripts/no-leftovers.sh), so a compositor left behind is found.
        if (const char* mark = getenv("QUELDA_RUN_MARK")) {
            environment.push_back("QUELDA_RUN_MARK=" + std::string(mark));
        }
        sway_ = ChildProcess(args, environment, folder_ + "/sway.log");
        waitUntilReady();
    }
    ~HeadlessSway() {
        pointer_.stop();
        sway_.stop();
        if (!folder_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(folder_, ignored);
        }
    }
    HeadlessSway(const HeadlessSway&) = delete;
    HeadlessSway& operator=(const HeadlessSway&) = delete;

    bool started() const { return !waylandDisplay_.empty() && !xDisplay_.empty(); }
    // What went wrong, from sway's own log.
    std::string log() const { return compositor::readFile(folder_ + "/sway.log"); }

    // The compositor's socket as an absolute path: clients keep runtime folders of their own.
    const std::string& waylandDisplay() const { return waylandDisplay_; }
    const std::string& xDisplay() const { return xDisplay_; }

    // A client command run to its end against this compositor; its output, or nothing on failure.
    std::optional<std::string> run(const std::vector<std::string>& args) const {
        return runForOutput(args, clientEnvironment(), folder_ + "/command.out");
    }
    std::optional<std::string> swaymsg(std::vector<std::string> args) const {
        args.insert(args.begin(), {"swaymsg", "-s", ipcSocket_});
        return run(args);
    }
    // The layout tree as swaymsg prints it (JSON).
    std::string tree() const { return swaymsg({"-t", "get_tree"}).value_or(""); }

    // A left click at a point of the screen, and the pointer to a point.
    bool click(int x, int y) { return pointer_.ask("click " + std::to_string(x) + " " + std::to_string(y)) == "ok"; }
    bool movePointer(int x, int y) {
        return pointer_.ask("move " + std::to_string(x) + " " + std::to_string(y)) == "ok";
    }
    // The left button pressed at a point, or let go there: a drag between.
    bool press(int x, int y) { return pointer_.ask("press " + std::to_string(x) + " " + std::to_string(y)) == "ok"; }
    bool release(int x, int y) {
        return pointer_.ask("release " + std::to_string(x) + " " + std::to_string(y)) == "ok";
    }
    // Text typed with the compositor's virtual keyboard, into the focused
    // window. wtype gives the compositor a keymap of its own first; a key
    // sent at once may be read with the previous one (XWayland loses it).
    bool type(const std::string& text) const { return run({"wtype", "-s", "300", text}).has_value(); }
    // One named key (Tab, space, Return, Escape, an arrow, Home, End) pressed
    // and let go on the pointer tool's keyboard, which keeps one keymap for
    // its whole life: a wtype of its own per key would hand the client a new
    // keymap each time, read late, and take the keyboard away again after it.
    bool key(const std::string& name) { return pointer_.ask("key " + name) == "ok"; }
    // The whole screen as a PNG file.
    bool screenshot(const std::string& path) const {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return run({"grim", path}).has_value();
    }

private:
    std::vector<std::string> clientEnvironment() const {
        return environmentWith({"WAYLAND_DISPLAY=" + waylandDisplay_, "DISPLAY=" + xDisplay_,
                                "XDG_RUNTIME_DIR=" + folder_});
    }

    // The desktop has no input devices, so its seat has no pointer until this
    // one is made: before any client starts, so each sees a pointer from the first.
    void startPointer() {
        if (pointerTool_.empty()) {
            return;
        }
        pointer_ = ChildProcess({pointerTool_, std::to_string(width_), std::to_string(height_)}, clientEnvironment(),
                                folder_ + "/pointer.log", ChildProcess::Talk::pipes);
        if (pointer_.readLine() != "ready") {
            waylandDisplay_.clear();
        }
    }

    void waitUntilReady() {
        for (int i = 0; i < 200 && sway_.started(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
                const std::string name = entry.path().filename();
                if (name.starts_with("sway-ipc.") && name.ends_with(".sock")) {
                    ipcSocket_ = entry.path();
                } else if (name.starts_with("wayland-") && !name.ends_with(".lock")) {
                    waylandDisplay_ = entry.path();
                }
            }
            std::string display = compositor::readFile(folder_ + "/display");
            while (!display.empty() && (display.back() == '\n' || display.back() == ' ')) {
                display.pop_back();
            }
            if (!ipcSocket_.empty() && !waylandDisplay_.empty() && !display.empty()) {
                xDisplay_ = display;
                startPointer();
                return;
            }
        }
        waylandDisplay_.clear();
    }

    int width_;
    int height_;
    std::string pointerTool_;
    std::string folder_;
    ChildProcess sway_;
    ChildProcess pointer_;
    std::string ipcSocket_;
    std::string waylandDisplay_;
    std::string xDisplay_;
};
