/*
 * Watches a libudev netlink monitor filtered to hidraw on its own thread and turns each add or
 * remove into DeviceChange calls, one per device interface. The constructor takes udevd's events
 * when udevd's control socket exists, and the kernel's otherwise. It records the interfaces of the
 * nodes already present and only then starts the thread. An eventfd wakes the thread's poll, so
 * the destructor can stop and join it before freeing the monitor. pathsByNode_ carries each node's
 * interface paths from its arrival to its removal.
 */
#include "platform/hid/hidraw/HidrawMonitor.h"

#include <fcntl.h>
#include <libudev.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include "platform/core/Clock.h"
#include "platform/core/DebugOutput.h"
#include "platform/hid/hidraw/HidrawNode.h"

namespace hid {

namespace {

// Without udevd a kernel "add" can come before the node exists or has its
// permissions; give it this long to become openable.
constexpr auto kNodeWait = std::chrono::milliseconds(1000);
constexpr auto kNodeRetry = std::chrono::milliseconds(50);

// The presence of udevd's control socket is taken to mean that udevd runs.
bool udevdRunning() {
    return ::access("/run/udev/control", F_OK) == 0;
}

void waitUntilOpenable(const std::string& devnode) {
    // Tries 1000 / 50 = 20 times, sleeping after each failure. It returns either way, so a node
    // that never opens is still reported as arrived.
    for (auto waited = core::Duration::zero(); waited < kNodeWait; waited += kNodeRetry) {
        int fd = ::open(devnode.c_str(), O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            ::close(fd);
            return;
        }
        core::systemClock().sleep(kNodeRetry);
    }
}

}  // namespace

HidrawMonitor::HidrawMonitor(std::function<void(const DeviceChange&)> notify) : notify_(std::move(notify)) {
    udev_ = udev_new();
    kernelEvents_ = !udevdRunning();
    if (udev_) {
        // Any failure from here leaves monitor_ null, so running() is false and no thread starts.
        monitor_ = udev_monitor_new_from_netlink(udev_, kernelEvents_ ? "kernel" : "udev");
    }
    if (monitor_ && (udev_monitor_filter_add_match_subsystem_devtype(monitor_, "hidraw", nullptr) < 0 ||
                     udev_monitor_enable_receiving(monitor_) < 0)) {
        udev_monitor_unref(monitor_);
        monitor_ = nullptr;
    }
    // Non-blocking; a single write makes it readable for poll.
    stopFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (!monitor_ || stopFd_ < 0) {
        if (monitor_) {
            udev_monitor_unref(monitor_);
            monitor_ = nullptr;
        }
        return;
    }
    rememberPresentNodes();
    // Started last, so the thread finds pathsByNode_ and both descriptors fully set up.
    thread_ = std::thread([this] { run(); });
}

// A node that was there before the monitor started is removed all the same:
// know the interfaces of every present node, or its removal could not name them
// (by then its parents and their ids are gone from sysfs).
void HidrawMonitor::rememberPresentNodes() {
    udev_enumerate* enumeration = udev_enumerate_new(udev_);
    if (enumeration && udev_enumerate_add_match_subsystem(enumeration, "hidraw") >= 0 &&
        udev_enumerate_scan_devices(enumeration) >= 0) {
        udev_list_entry* entry = nullptr;
        udev_list_entry_foreach(entry, udev_enumerate_get_list_entry(enumeration)) {
            if (udev_device* device = udev_device_new_from_syspath(udev_, udev_list_entry_get_name(entry))) {
                if (auto node = describeHidrawNode(device)) {
                    remember(*node);
                }
                udev_device_unref(device);
            }
        }
    }
    if (enumeration) {
        udev_enumerate_unref(enumeration);
    }
}

void HidrawMonitor::remember(const HidrawNode& node) {
    std::vector<std::string>& paths = pathsByNode_[node.devnode];
    // A node seen again, such as one present at start and then added, keeps only its latest
    // interface paths.
    paths.clear();
    for (const DeviceInterface& interface : node.interfaces) {
        paths.push_back(interface.path);
    }
}

HidrawMonitor::~HidrawMonitor() {
    if (thread_.joinable()) {
        // Wakes the thread's poll. The thread must be joined before the descriptors and the
        // monitor it reads are freed.
        std::uint64_t one = 1;
        [[maybe_unused]] ssize_t ignored = ::write(stopFd_, &one, sizeof one);
        thread_.join();
    }
    if (stopFd_ >= 0) {
        ::close(stopFd_);
    }
    if (monitor_) {
        udev_monitor_unref(monitor_);
    }
    if (udev_) {
        udev_unref(udev_);
    }
}

void HidrawMonitor::run() {
    int monitorFd = udev_monitor_get_fd(monitor_);
    for (;;) {
        pollfd fds[2] = {{monitorFd, POLLIN, 0}, {stopFd_, POLLIN, 0}};
        // Waits with no timeout. A signal makes it retry, and any other poll error ends the thread
        // without notice.
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Stop is checked before events, so events still pending then are dropped.
        if (fds[1].revents) {
            return;
        }
        if (fds[0].revents & POLLIN) {
            handleEvent();
        }
    }
}

void HidrawMonitor::handleEvent() {
    udev_device* device = udev_monitor_receive_device(monitor_);
    if (!device) {
        return;
    }
    const char* action = udev_device_get_action(device);
    const char* devnode = udev_device_get_devnode(device);
    const char* syspath = udev_device_get_syspath(device);
    // Events missing any of these fields, and actions other than add and remove, are ignored.
    if (action && devnode && syspath) {
        if (std::strcmp(action, "add") == 0) {
            arrived(devnode, syspath);
        } else if (std::strcmp(action, "remove") == 0) {
            removed(devnode);
        }
    }
    udev_device_unref(device);
}

void HidrawMonitor::arrived(const std::string& devnode, const std::string& syspath) {
    if (kernelEvents_) {
        // Blocks the monitor thread for up to a second, which delays the events that follow.
        waitUntilOpenable(devnode);
    }
    // The event's own device lacks the parents' properties; read it anew.
    udev_device* device = udev_device_new_from_syspath(udev_, syspath.c_str());
    if (!device) {
        return;
    }
    auto node = describeHidrawNode(device);
    udev_device_unref(device);
    if (!node) {
        return;
    }
    remember(*node);
    for (const DeviceInterface& interface : node->interfaces) {
        // Called on the monitor thread, once for each interface of the node.
        notify_(DeviceChange{DeviceChangeKind::Arrival, interface.path});
    }
}

void HidrawMonitor::removed(const std::string& devnode) {
    std::vector<std::string> paths;
    auto known = pathsByNode_.find(devnode);
    if (known == pathsByNode_.end()) {
        // Seen neither at start nor on arrival: its ids are unknown, but a
        // listener that rediscovers on any removal still wants to hear of it.
        paths.push_back(devnode);
    } else {
        // Erased, so a second remove of the same node reports only its devnode.
        paths = std::move(known->second);
        pathsByNode_.erase(known);
    }
    for (const std::string& path : paths) {
        notify_(DeviceChange{DeviceChangeKind::Removal, path});
    }
}

}  // namespace hid
