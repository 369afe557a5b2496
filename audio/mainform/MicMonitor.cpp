/*
 * Switches microphone monitoring by mode. Mode 2 starts or stops the MicLoopback on the system's
 * default devices. Other modes write the SDK's route and monitor registers, then set the audio
 * system's listen-to-device for the headset's vendor and product ids. StopListening and
 * ListenAgain change only the listening, or stop the loop-back, and never write registers.
 */
#include "audio/mainform/MicMonitor.h"

#include "audio/device/DeviceRefusals.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/DebugOutput.h"

namespace {

constexpr std::uint16_t kRouteRegister = 0x200;
constexpr std::uint16_t kMonitorRegister = 0x230;
constexpr std::uint8_t kRouteValue = 4;
constexpr std::uint8_t kMonitorOn = 0x20;

}  // namespace

// For the loop-back, a failed start is only logged and true is still returned.
bool MicMonitor::Switch(bool on) {
    if (m_iMode == kLoopbackMode) {
        if (!on) {
            m_loopback.Stop();
        } else if (!m_loopback.Start(audio::system())) {
            core::debugOutput("***** monitor loop-back: no default input or output *****");
        }
        return true;
    }
    // Mode 1 switching off skips the chip and only stops listening. Any other switch routes first,
    // and a refusal returns before listening changes.
    if ((on || m_iMode != 1) && !RouteInChip(on)) {
        // The chip kept its monitor: the audio system's listening stays with it.
        return false;
    }
    ListenToDevice(on);
    return true;
}

// Each call once more when it fails. A refused route leaves the monitor
// register alone, as the chip would not carry it.
bool MicMonitor::RouteInChip(bool on) {
    std::uint8_t ignored = 0;
    // A failed read is tried once more; the value read is not used either way.
    if (m_sdk.fnDLLQ9_Read_Register_ById(kRouteRegister, &ignored, 0) != 0) {
        m_sdk.fnDLLQ9_Read_Register_ById(kRouteRegister, &ignored, 0);
    }
    // The retried write's result goes to LibraryRefused, and only a refusal it confirms stops
    // here.
    if (m_sdk.fnDLLQ9_Write_Register_ById(kRouteRegister, kRouteValue, 0) != 0 &&
        refusals::LibraryRefused(m_sdk.fnDLLQ9_Write_Register_ById(kRouteRegister, kRouteValue, 0),
                                 "the microphone's route")) {
        return false;
    }
    const std::uint8_t monitor = on ? kMonitorOn : 0;
    // Written only after the route took, with the same one-retry rule; this result is the
    // method's.
    return m_sdk.fnDLLQ9_Write_Register_ById(kMonitorRegister, monitor, 0) == 0 ||
           !refusals::LibraryRefused(m_sdk.fnDLLQ9_Write_Register_ById(kMonitorRegister, monitor, 0),
                                     "the microphone's monitor");
}

void MicMonitor::ListenToDevice(bool on) {
    if (!audio::system().setListenToDevice(m_identity.m_wVendorId, m_identity.m_wProductId, on)) {
        core::debugOutput("***** listen to device failed *****");
    }
}

void MicMonitor::StopListening() {
    if (m_iMode == kLoopbackMode) {
        m_loopback.Stop();
        return;
    }
    ListenToDevice(false);
}

void MicMonitor::ListenAgain() {
    if (m_iMode == kLoopbackMode) {
        return;
    }
    audio::AudioSystem& system = audio::system();
    // Listening is set again only when the audio system reports it off, so a listen that survived
    // is left alone.
    if (system.listenToDevice(m_identity.m_wVendorId, m_identity.m_wProductId) == false) {
        ListenToDevice(true);
    }
}
