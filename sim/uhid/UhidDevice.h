#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "platform/hid/ReportDescriptor.h"
#include "platform/hid/sim/SimulatedDevice.h"

struct uhid_event;

namespace sim {

// One emulated device presented to the running kernel through /dev/uhid, with
// its own ids and report descriptor. The kernel's requests (GET_REPORT,
// SET_REPORT, output reports) are answered by the same device object the
// simulated bus uses, on a thread of this object; the device's input reports
// go to the kernel. The kernel device lives as long as this object.
class UhidDevice {
public:
    // The device once its hidraw node exists; nullptr with `error` set when
    // /dev/uhid cannot be opened, the kernel refuses the device or no node
    // appears in time.
    static std::unique_ptr<UhidDevice> create(std::shared_ptr<hid::SimulatedDevice> device, std::string& error);
    ~UhidDevice();
    UhidDevice(const UhidDevice&) = delete;
    UhidDevice& operator=(const UhidDevice&) = delete;

    // Takes the device out of the kernel now (its node goes, open handles
    // fail); the object may be destroyed later. Safe from the object's own
    // thread, i.e. from inside an answer of the device.
    void withdraw();
    bool onOwnThread() const { return std::this_thread::get_id() == thread_.get_id(); }

    const hid::SimulatedDevice& device() const { return *device_; }
    // "/dev/hidrawN"
    const std::string& devnode() const { return devnode_; }

private:
    UhidDevice(std::shared_ptr<hid::SimulatedDevice> device, int fd, int stopFd);
    bool announce(std::string& error);
    void run();
    void answer(const uhid_event& request);
    void answerGetReport(std::uint32_t id, std::uint8_t number, std::uint8_t type);
    void answerSetReport(std::uint32_t id, std::uint8_t number, std::uint8_t type,
                         std::span<const std::uint8_t> data);
    void sendInput(std::size_t collection, const std::vector<std::uint8_t>& report);
    std::size_t collectionOf(std::uint8_t type, std::uint8_t number) const;
    std::size_t reportLength(std::size_t collection, std::uint8_t type) const;
    bool send(const uhid_event& event);

    std::shared_ptr<hid::SimulatedDevice> device_;
    hid::ParsedDescriptor descriptor_;
    int fd_;
    int stopFd_;
    std::string uniq_;
    std::string devnode_;
    std::atomic<bool> withdrawn_{false};
    std::thread thread_;
};

// The hidraw node whose HID device carries this unique text; "" when none.
std::string hidrawNodeWithUniq(const std::string& uniq);

}  // namespace sim
