#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "audio/device/DeviceIdentity.h"
#include "platform/audio/AudioSystem.h"

// The headset's microphone controls in the audio system. The capture
// endpoint is looked up for each operation and released after it, so a
// headset plugged in again is found afresh; every call fails quietly
// (nullopt or false) while it is not there.
class Microphone {
public:
    explicit Microphone(const DeviceIdentity& identity) : m_identity(identity) {}

    // 0..100, from the endpoint's volume steps.
    std::optional<int> Gain() const;
    // Writes " <gain>\n" to the debug output, as the level goes out.
    bool SetGain(int gain) const;
    // The boost is the endpoint's automatic gain control.
    std::optional<bool> Boost() const;
    bool SetBoost(bool on) const;
    std::optional<bool> Mute() const;
    // Up to three tries.
    bool SetMute(bool on) const;

private:
    std::shared_ptr<audio::CaptureEndpoint> Endpoint() const;

    const DeviceIdentity& m_identity;
};
