#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "audio/device/DeviceIdentity.h"
#include "platform/audio/AudioSystem.h"

// The headset's microphone controls in the audio system. The capture
// endpoint is looked up on the first call after Forget() and kept: each
// look-up is several questions to the sound server, and a gain drag makes a
// call per mouse move. Whoever hears that the headset or the audio system's
// devices changed calls Forget(). A call that fails forgets too, so the next
// one looks again; every call fails quietly (nullopt or false) while the
// microphone is not there.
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

    void Forget() const { m_endpoint.reset(); }
    // The endpoint a search just found, so the next call need not look again.
    void Use(std::shared_ptr<audio::CaptureEndpoint> endpoint) const { m_endpoint = std::move(endpoint); }

private:
    std::shared_ptr<audio::CaptureEndpoint> Endpoint() const;
    template <typename Result>
    Result Kept(Result result) const;

    const DeviceIdentity& m_identity;
    mutable std::shared_ptr<audio::CaptureEndpoint> m_endpoint;
};
