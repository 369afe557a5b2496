#pragma once

#include <string>

#include "audio/device/DeviceIdentity.h"
#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/mainform/MicLoopback.h"

// Hearing the microphone on the headset, by the configured monitor mode:
// 2 is the software loop-back; every other mode routes it in the chip
// (registers 0x200 and 0x230 through the SDK) and turns the audio system's
// "listen to this device" on, except that mode 1 leaves the chip alone when
// switching off.
class MicMonitor {
public:
    MicMonitor(AudioSdk& sdk, const DeviceIdentity& identity, int mode, std::string recordFile)
        : m_sdk(sdk), m_identity(identity), m_iMode(mode), m_loopback(std::move(recordFile)) {}

    // False when the headset's chip refused it and kept its own: nothing else changed.
    bool Switch(bool on);
    // The timer's part while the loop-back runs.
    void Poll() { m_loopback.Poll(); }
    bool LoopbackRunning() const { return m_loopback.Running(); }
    const MicLoopback& Loopback() const { return m_loopback; }
    // The headset went away, or the panel closes: the loop-back stops and the
    // audio system stops listening; nothing is sent to the headset.
    void StopListening();
    // The audio system came back (a sound server restarted) or the headset's
    // microphone reappeared while the monitor is on: listening again where
    // it was lost. Nothing for the loop-back, which follows the default input.
    void ListenAgain();
    int Mode() const { return m_iMode; }

private:
    static constexpr int kLoopbackMode = 2;
    bool RouteInChip(bool on);
    void ListenToDevice(bool on);

    AudioSdk& m_sdk;
    const DeviceIdentity& m_identity;
    int m_iMode;
    MicLoopback m_loopback;
};
