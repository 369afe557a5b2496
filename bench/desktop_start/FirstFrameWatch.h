#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

// One program's start on the desktop, as seen from outside.
struct DesktopRun {
    bool painted = false;       // a window of its own was mapped and then drawn into
    double toFirstFrameMs = 0;  // exec to the first drawing the X server took into that window
    double maxResidentMiB = 0;  // ru_maxrss, from wait4, once killed after its first frame
    // Its anonymous pages at the first frame: the memory no other process shares
    // and the system cannot take back without swapping (pages of mapped files,
    // which the kernel may map a large block at a time, are in the RSS only).
    double anonymousMiB = 0;
    double cpuMs = 0;           // user and system time of all its threads, to the kill
    int frameWidth = 0, frameHeight = 0;  // the area of that first drawing
};

// Watches an X server from a client of its own: every window made on the root is
// given a damage object as soon as it is announced, and a program's first frame
// is the first damage reported for one of its windows while that window is
// mapped. Nothing of the programs' own code takes part, so the three are timed
// by the same yardstick: the moment the server has the first painted pixels.
class FirstFrameWatch {
public:
    explicit FirstFrameWatch(const std::string& display);
    ~FirstFrameWatch();
    FirstFrameWatch(const FirstFrameWatch&) = delete;
    FirstFrameWatch& operator=(const FirstFrameWatch&) = delete;

    bool ready() const { return display_ != nullptr && damageEvent_ >= 0; }

    // Starts the program (in a process group of its own, stdout and stderr on
    // /dev/null, environment = ours + extra), waits for its first frame, kills
    // its group, reaps it and waits for its windows to go.
    DesktopRun Run(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment,
                   double timeoutMs = 20000);

private:
    void WaitForQuiet(double ms);

    Display* display_ = nullptr;
    int damageEvent_ = -1;
};
