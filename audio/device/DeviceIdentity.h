#pragma once

#include <cstdint>
#include <string>

// The headset the panel works with, until a device has been found.
struct DeviceIdentity {
    std::uint16_t m_wVendorId = 0x0C76;
    std::uint16_t m_wProductId = 0x161F;
    // Its HID interface once a search found it, so that each operation opens
    // that one node instead of walking every HID device; "" before, after a
    // failed open and after removal.
    std::string m_strHidPath;

    // The same headset whatever node it was last reached at.
    bool operator==(const DeviceIdentity& other) const {
        return m_wVendorId == other.m_wVendorId && m_wProductId == other.m_wProductId;
    }
};
