/*
 * Mirrors a SimBus's devices into the kernel. The constructor calls installBus(nullptr) and
 * registers itself as the bus's mirror; then plugged creates one UhidDevice per device and
 * unplugged ends it. devices_ maps each simulated device to its UhidDevice, guarded by mutex_. A
 * device unplugged from its own uhid thread cannot end there, because its destructor joins that
 * thread. It is withdrawn, parked in retired_, and destroyed later by endRetired from another
 * thread.
 */
#include "sim/uhid/UhidMirror.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <iostream>

#include "platform/hid/Bus.h"

namespace sim {

UhidMirror::UhidMirror(hid::SimBus& bus) : bus_(bus) {
    hid::installBus(nullptr);
    bus_.setMirror(this);
}

UhidMirror::~UhidMirror() {
    bus_.setMirror(nullptr);
    // Ended outside the lock: a device's thread may be on its way into unplugged().
    std::map<const hid::SimulatedDevice*, std::unique_ptr<UhidDevice>> devices;
    std::vector<std::unique_ptr<UhidDevice>> retired;
    {
        std::lock_guard lock(mutex_);
        // The locals take the devices and destroy them after the lock is released, since each
        // destruction joins a thread.
        std::swap(devices, devices_);
        std::swap(retired, retired_);
    }
}

std::string UhidMirror::unavailableReason() {
    int fd = ::open("/dev/uhid", O_RDWR | O_CLOEXEC);
    if (fd < 0) {
        return std::string("cannot open /dev/uhid (") + std::strerror(errno) +
               "): it needs the uhid module and the rights to use it";
    }
    ::close(fd);
    return {};
}

void UhidMirror::plugged(const std::shared_ptr<hid::SimulatedDevice>& device) {
    // Parked devices are ended on each plug, from the caller's thread.
    endRetired();
    std::string error;
    auto uhid = UhidDevice::create(device, error);
    if (!uhid) {
        // The run goes on without the device; its expectations will say so.
        std::cerr << "uhid: " << error << "\n";
        return;
    }
    std::lock_guard lock(mutex_);
    // A second plug of the same device replaces, and so destroys, its earlier UhidDevice.
    devices_[device.get()] = std::move(uhid);
}

void UhidMirror::unplugged(const hid::SimulatedDevice& device) {
    std::unique_ptr<UhidDevice> gone;
    {
        std::lock_guard lock(mutex_);
        auto found = devices_.find(&device);
        if (found == devices_.end()) {
            return;
        }
        gone = std::move(found->second);
        devices_.erase(found);
        if (gone->onOwnThread()) {
            gone->withdraw();
            retired_.push_back(std::move(gone));
            return;
        }
    }
    // gone is destroyed at the end of this call, outside the lock.
    endRetired();
}

void UhidMirror::endRetired() {
    std::vector<std::unique_ptr<UhidDevice>> ending;
    {
        std::lock_guard lock(mutex_);
        std::erase_if(retired_, [&ending](std::unique_ptr<UhidDevice>& device) {
            // A parked device whose own thread is the caller stays parked until another thread
            // gets here.
            if (device->onOwnThread()) {
                return false;
            }
            ending.push_back(std::move(device));
            return true;
        });
    }
}

std::string UhidMirror::devnodeOf(const hid::SimulatedDevice& device) const {
    std::lock_guard lock(mutex_);
    auto found = devices_.find(&device);
    return found == devices_.end() ? std::string() : found->second->devnode();
}

}  // namespace sim
