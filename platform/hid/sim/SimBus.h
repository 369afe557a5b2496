#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hid/Bus.h"
#include "platform/hid/ListenerList.h"
#include "platform/hid/sim/SimulatedDevice.h"

namespace hid {

class SimHandleState;

// Presents what is plugged into a simulated bus somewhere else as well (to
// the kernel, through uhid), so one device logic serves two transports. The
// mirror takes the device's input reports over while it is plugged.
class DeviceMirror {
public:
    virtual ~DeviceMirror() = default;
    virtual void plugged(const std::shared_ptr<SimulatedDevice>& device) = 0;
    virtual void unplugged(const SimulatedDevice& device) = 0;
};

// A bus of emulated devices. Interfaces are listed in plug order, so a test
// chooses a device's member index by what it plugs before it. Plugging and
// unplugging notify the listeners on the calling thread, one change per
// interface, as the real monitor does.
class SimBus final : public Bus {
public:
    SimBus();
    ~SimBus() override;

    void plug(std::shared_ptr<SimulatedDevice> device);
    // Handles open on the device fail from now on; blocked reads return -1.
    void unplug(const SimulatedDevice& device);
    // Whether the device is plugged (it may have pulled itself out).
    bool holds(const SimulatedDevice& device);

    // Plugs and unplugs from now on are also handed to `mirror` (nullptr: no
    // longer); it must outlive its use.
    void setMirror(DeviceMirror* mirror);

    std::vector<DeviceInterface> enumerate() override;
    std::unique_ptr<Device> open(const std::string& path) override;
    // One id per plugged device, in plug order.
    std::vector<std::string> hardwareIds() override;
    int addListener(DeviceChangeListener listener) override;
    void removeListener(int id) override;

    // What the programs asked of the bus so far: searches walk its listings,
    // an operation on a known device opens it alone.
    struct Traffic {
        std::size_t listings = 0;  // enumerate() and hardwareIds()
        std::size_t opens = 0;     // open(), found or not
    };
    Traffic traffic() const { return {listings_.load(), opens_.load()}; }

private:
    struct Plugged;
    void deliver(const SimulatedDevice* device, std::size_t collection,
                 const std::vector<std::uint8_t>& report);

    std::mutex mutex_;
    std::vector<std::unique_ptr<Plugged>> plugged_;
    int nextSerial_ = 0;
    ListenerList listeners_;
    std::atomic<DeviceMirror*> mirror_{nullptr};
    std::atomic<std::size_t> listings_{0};
    std::atomic<std::size_t> opens_{0};
};

}  // namespace hid
