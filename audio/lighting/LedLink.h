#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/settings/AudioState.h"

// How the panel reaches the headset's lighting chip; set once when the main
// window is made. The id, group and wait mean something to the SDK only and
// are passed unchanged.
struct LedLinkSettings {
    int m_bLEDById = 1;       // 1: the calls taking a device id, else the slave interface's
    int m_iLEDDeviceId = 58;
    int m_iLEDGroup = 0;      // 0 before every mode; colour calls send 1 for it
    int m_iLEDWait = 50;      // the last number of every lighting call
};

// The lighting calls of the SDK. A send retries a failed call once after a
// pause and ignores the second result. The window thread and the lighting
// effect thread both send and both change the group, the mode last sent and
// the flag for the palette still to send: one lock keeps those and every call
// whole. Nobody sleeps holding it, so the pauses between calls stay free.
class LedLink {
public:
    using Pause = std::chrono::milliseconds;
    static constexpr Pause kRetryPause{10};

    LedLink(AudioSdk& sdk, AudioState& state, LedLinkSettings settings = {})
        : m_sdk(sdk), m_state(state), m_settings(settings) {}

    // `change(AudioState&, LedLinkSettings&)` under the lock.
    template <typename Change>
    auto Guarded(Change&& change) {
        std::lock_guard lock(m_mutex);
        return change(m_state, m_settings);
    }
    bool ById() const { return m_settings.m_bLEDById == 1; }

    // Group 0, then the mode with its speed.
    void SendMode(int mode, int speed);
    // The mode last sent becomes `mode`; group 0 and the mode sent.
    void SendModeAsCurrent(int mode, int speed);
    // Lighting off with the group as it stands.
    void SendOff();
    // Off with group 0, as the choices send it.
    void SendOffChoice();
    void SendColour(int index, int rgb, Pause retryPause = kRetryPause);
    void SendSingleColour(int mode, int rgb);
    void SendStepCount();
    // Once, without the retry: the result.
    int CallColour(int index, int rgb);
    int CallSingleColour(int mode, int rgb);

private:
    enum class Group { keep, zero };
    template <typename Call>
    void Send(Pause retryPause, Call call);
    int Mode(Group group, int mode, int speed);
    int Colour(int index, int rgb);
    int Single(int mode, int rgb);
    int Steps();
    std::uint8_t ColourGroup() const;
    int OffSpeed() const;

    AudioSdk& m_sdk;
    AudioState& m_state;
    LedLinkSettings m_settings;
    std::mutex m_mutex;
};
