#include "FirstFrameWatch.h"

#include <X11/extensions/Xdamage.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "bench/support/ExecArguments.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Milliseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1000.0 + static_cast<double>(time.tv_usec) / 1000.0;
}

// A window can be gone before its damage object is asked for; that is no fault.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// Waits up to ms for the X connection to have something to read.
bool WaitReadable(Display* display, double ms) {
    if (XPending(display) > 0) {
        return true;
    }
    pollfd wait{ConnectionNumber(display), POLLIN, 0};
    return ::poll(&wait, 1, static_cast<int>(ms < 0 ? 0 : ms)) > 0 && XPending(display) > 0;
}

pid_t Start(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment) {
    const ExecArguments exec(arguments, extraEnvironment);
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setpgid(0, 0);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execve(exec.argv()[0], exec.argv(), exec.envp());
        ::_exit(127);
    }
    ::close(null);
    return pid;
}

}  // namespace

FirstFrameWatch::FirstFrameWatch(const std::string& display) {
    display_ = XOpenDisplay(display.c_str());
    if (!display_) {
        return;
    }
    XSetErrorHandler(IgnoreXError);
    int errorBase = 0;
    int eventBase = 0;
    if (XDamageQueryExtension(display_, &eventBase, &errorBase)) {
        damageEvent_ = eventBase + XDamageNotify;
    }
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    XSync(display_, False);
}

FirstFrameWatch::~FirstFrameWatch() {
    if (display_) {
        XCloseDisplay(display_);
    }
}

// The "Anonymous:" line of the process's memory summary, in MiB.
static double AnonymousMiB(pid_t pid) {
    std::ifstream summary("/proc/" + std::to_string(pid) + "/smaps_rollup");
    std::string line;
    while (std::getline(summary, line)) {
        if (line.starts_with("Anonymous:")) {
            return std::strtod(line.c_str() + 10, nullptr) / 1024.0;  // kB
        }
    }
    return 0;
}

DesktopRun FirstFrameWatch::Run(const std::vector<std::string>& arguments,
                                const std::vector<std::string>& extraEnvironment, double timeoutMs) {
    WaitForQuiet(0);
    DesktopRun run;
    std::map<Window, bool> mapped;  // the program's windows on the root
    const Clock::time_point start = Clock::now();
    const pid_t pid = Start(arguments, extraEnvironment);
    while (pid > 0 && !run.painted && MillisecondsSince(start) < timeoutMs) {
        if (!WaitReadable(display_, timeoutMs - MillisecondsSince(start))) {
            continue;
        }
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display_)) {
            // Asked for at once: the program cannot draw before its window is
            // mapped and it has answered the server's first exposure.
            XDamageCreate(display_, event.xcreatewindow.window, XDamageReportNonEmpty);
            mapped[event.xcreatewindow.window] = false;
            XFlush(display_);
        } else if (event.type == MapNotify && mapped.count(event.xmap.window)) {
            mapped[event.xmap.window] = true;
        } else if (event.type == UnmapNotify && mapped.count(event.xunmap.window)) {
            mapped[event.xunmap.window] = false;
        } else if (event.type == damageEvent_) {
            const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
            auto window = mapped.find(damage.drawable);
            if (window != mapped.end() && window->second) {
                run.toFirstFrameMs = MillisecondsSince(start);
                run.painted = true;
                run.frameWidth = damage.area.width;
                run.frameHeight = damage.area.height;
            }
        }
    }
    if (pid <= 0) {
        return {};
    }
    run.anonymousMiB = AnonymousMiB(pid);
    ::kill(-pid, SIGKILL);  // the group this run started, and only it
    int status = 0;
    rusage usage{};
    if (::wait4(pid, &status, 0, &usage) == pid) {
        run.maxResidentMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
        run.cpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime);
    }
    WaitForQuiet(200);  // its windows' destruction, before the next run starts
    return run;
}

// Reads and drops events until none has come for ms.
void FirstFrameWatch::WaitForQuiet(double ms) {
    XSync(display_, False);
    while (WaitReadable(display_, ms)) {
        XEvent event;
        XNextEvent(display_, &event);
    }
}
