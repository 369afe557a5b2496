#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/hid/sim/SimBus.h"
#include "sim/uhid/UhidDevice.h"

namespace sim {

// Presents every device plugged into a simulated bus to the kernel through
// /dev/uhid, and takes it away again on unplug, while the programs use the
// real hidraw backend: the emulated devices, their logs and the verbs that
// plug them stay as they are; only the transport is the kernel's.
class UhidMirror final : public hid::DeviceMirror {
public:
    // Installs the hidraw backend as the programs' bus while it lives.
    explicit UhidMirror(hid::SimBus& bus);
    ~UhidMirror() override;
    UhidMirror(const UhidMirror&) = delete;
    UhidMirror& operator=(const UhidMirror&) = delete;

    // "" when /dev/uhid can be used, else why not.
    static std::string unavailableReason();

    void plugged(const std::shared_ptr<hid::SimulatedDevice>& device) override;
    void unplugged(const hid::SimulatedDevice& device) override;

    // The hidraw node of a mirrored device; "" when it is not present.
    std::string devnodeOf(const hid::SimulatedDevice& device) const;

private:
    void endRetired();

    hid::SimBus& bus_;
    mutable std::mutex mutex_;
    std::map<const hid::SimulatedDevice*, std::unique_ptr<UhidDevice>> devices_;
    // Unplugged from inside one of their own answers (a device that pulls
    // itself out mid-call): gone from the kernel, ended later from elsewhere.
    std::vector<std::unique_ptr<UhidDevice>> retired_;
};

}  // namespace sim
