/*
 * Drives the headset microphone's gain, automatic-gain boost and mute through a capture endpoint
 * that is found by vendor and product id and cached in m_endpoint. Each method fetches the
 * endpoint through Endpoint(), which searches only while the cache is empty. The gain and mute
 * results pass through Kept(), which drops the cache on failure so that a later call searches
 * again. Gain maps the endpoint's volume steps onto 0..100, and refused gain and mute writes are
 * reported through refusals::Note.
 */
#include "audio/mainform/Microphone.h"

#include "audio/device/DeviceDiscovery.h"
#include "audio/device/DeviceRefusals.h"
#include "platform/core/DebugOutput.h"

namespace {

// Number of attempts SetMute makes before it forgets the endpoint and notes a refusal.
constexpr int kMuteTries = 3;

// Kept() judges a bool result by its value and an optional result by whether it holds one, so one
// template serves both.
bool Succeeded(bool result) {
    return result;
}

template <typename T>
bool Succeeded(const std::optional<T>& result) {
    return result.has_value();
}

}  // namespace

std::shared_ptr<audio::CaptureEndpoint> Microphone::Endpoint() const {
    // Only an empty cache starts a search. A search that finds nothing leaves the cache null, so
    // the next call searches again.
    if (m_endpoint == nullptr) {
        m_endpoint = FindCaptureEndpoint(m_identity.m_wVendorId, m_identity.m_wProductId);
    }
    return m_endpoint;
}

// A failed call may mean the endpoint went: the next call looks it up again.
template <typename Result>
Result Microphone::Kept(Result result) const {
    if (!Succeeded(result)) {
        Forget();
    }
    return result;
}

std::optional<int> Microphone::Gain() const {
    auto endpoint = Endpoint();
    const auto steps = endpoint != nullptr ? Kept(endpoint->volumeSteps()) : std::nullopt;
    // With fewer than two steps there is no range to scale over, and the division below would be
    // by zero.
    if (!steps || steps->count < 2) {
        return std::nullopt;
    }
    // Example: count 11 and current 5 give 5*100/10 = 50, and the top step 10 gives 100. Integer
    // division truncates the result.
    return static_cast<int>(steps->current * 100 / (steps->count - 1));
}

bool Microphone::SetGain(int gain) const {
    auto endpoint = Endpoint();
    if (endpoint == nullptr) {
        return false;
    }
    core::debugOutput(" " + std::to_string(gain) + "\n");
    // A gain of 75 becomes the scalar 0.75. A failed write forgets the endpoint through Kept
    // before the refusal is noted.
    if (!Kept(endpoint->setMasterVolumeScalar(static_cast<float>(gain) * 0.01f))) {
        refusals::Note("the microphone's gain");
        return false;
    }
    return true;
}

std::optional<bool> Microphone::Boost() const {
    auto endpoint = Endpoint();
    // nullopt here is also a microphone without the control: it stays known.
    return endpoint != nullptr ? endpoint->automaticGain() : std::nullopt;
}

bool Microphone::SetBoost(bool on) const {
    auto endpoint = Endpoint();
    return endpoint != nullptr && endpoint->setAutomaticGain(on);
}

std::optional<bool> Microphone::Mute() const {
    auto endpoint = Endpoint();
    return endpoint != nullptr ? Kept(endpoint->mute()) : std::nullopt;
}

bool Microphone::SetMute(bool on) const {
    auto endpoint = Endpoint();
    if (endpoint == nullptr) {
        return false;
    }
    // Failures inside the loop keep the endpoint. The cache is dropped only after all three tries
    // have failed.
    for (int i = 0; i < kMuteTries; ++i) {
        if (endpoint->setMute(on)) {
            return true;
        }
    }
    Forget();
    refusals::Note("the microphone's mute");
    return false;
}
