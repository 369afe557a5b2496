#include "audio/mainform/Microphone.h"

#include "audio/device/DeviceDiscovery.h"
#include "platform/core/DebugOutput.h"

namespace {

constexpr int kMuteTries = 3;

}  // namespace

std::shared_ptr<audio::CaptureEndpoint> Microphone::Endpoint() const {
    return FindCaptureEndpoint(m_identity.m_wVendorId, m_identity.m_wProductId);
}

std::optional<int> Microphone::Gain() const {
    auto endpoint = Endpoint();
    const auto steps = endpoint != nullptr ? endpoint->volumeSteps() : std::nullopt;
    if (!steps || steps->count < 2) {
        return std::nullopt;
    }
    return static_cast<int>(steps->current * 100 / (steps->count - 1));
}

bool Microphone::SetGain(int gain) const {
    auto endpoint = Endpoint();
    if (endpoint == nullptr) {
        return false;
    }
    core::debugOutput(" " + std::to_string(gain) + "\n");
    return endpoint->setMasterVolumeScalar(static_cast<float>(gain) * 0.01f);
}

std::optional<bool> Microphone::Boost() const {
    auto endpoint = Endpoint();
    return endpoint != nullptr ? endpoint->automaticGain() : std::nullopt;
}

bool Microphone::SetBoost(bool on) const {
    auto endpoint = Endpoint();
    return endpoint != nullptr && endpoint->setAutomaticGain(on);
}

std::optional<bool> Microphone::Mute() const {
    auto endpoint = Endpoint();
    return endpoint != nullptr ? endpoint->mute() : std::nullopt;
}

bool Microphone::SetMute(bool on) const {
    auto endpoint = Endpoint();
    if (endpoint == nullptr) {
        return false;
    }
    for (int i = 0; i < kMuteTries; ++i) {
        if (endpoint->setMute(on)) {
            return true;
        }
    }
    return false;
}
