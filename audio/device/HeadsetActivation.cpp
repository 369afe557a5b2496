/*
 * Finds the headset's hardware id, takes its vendor and product ids into the identity and makes it
 * the SDK's active device, with the retries each ActivationMoment allows. It also sends the
 * noise-cancellation command a newly arrived headset must accept. A failed SetActive call goes to
 * the debug output but never changes the result, which depends only on whether the search found a
 * device.
 */
#include "audio/device/HeadsetActivation.h"

#include <chrono>
#include <cstdio>

#include "audio/device/CDeviceIdMgr.h"
#include "audio/device/DeviceDiscovery.h"
#include "audio/device/audiosdk/AudioCommandPacket.h"
#include "platform/core/Clock.h"
#include "platform/core/DebugOutput.h"

namespace {

// An unbound entry point counts as status -1, so it is logged the same way as a refused call.
std::int32_t SetActiveDevice(const AudioSdk& sdk, const DeviceIdentity& identity) {
    std::int32_t status = sdk.fnDLLQ9_SetActive_Device
                              ? sdk.fnDLLQ9_SetActive_Device(identity.m_wVendorId, identity.m_wProductId)
                              : -1;
    if (status != 0) {
        char text[80];
        std::snprintf(text, sizeof text, "***** fnDLLQ9_SetActive_Device, ret = %d *****", status);
        core::debugOutput(text);
    }
    return status;
}

// Reads register 256 of device 0 only to see whether the chip responds; the byte read is
// discarded.
bool ChipAnswers(const AudioSdk& sdk) {
    std::uint8_t value = 0;
    return sdk.fnDLLQ9_Read_Register_ById != nullptr && sdk.fnDLLQ9_Read_Register_ById(256, &value, 0) == 0;
}

}  // namespace

bool MakeHeadsetActive(const AudioSdk& sdk, const std::string& programFolder, ActivationMoment moment,
                       DeviceIdentity& identity) {
    std::string hardwareId;
    {
        CDeviceIdMgr list;
        list.LoadFromConfig(programFolder);  // an empty list simply finds nothing
        hardwareId = FindDevice(list.Identities());
        // At start-up a search that finds nothing is tried once more at once, with the same loaded
        // list.
        if (hardwareId.empty() && moment == ActivationMoment::StartUp) {
            hardwareId = FindDevice(list.Identities());
        }
    }
    if (hardwareId.empty() && moment != ActivationMoment::StartUp) {
        return false;
    }
    ParseIds(hardwareId, identity.m_wVendorId, identity.m_wProductId);
    // Found anew: its interface is looked for again by the first open.
    identity.m_strHidPath.clear();
    // The retry's status is ignored, since the return value is decided by the search alone.
    if (SetActiveDevice(sdk, identity) != 0) {
        if (moment == ActivationMoment::StartUp) {
            core::systemClock().sleep(std::chrono::milliseconds(10));
            SetActiveDevice(sdk, identity);
        } else if (moment == ActivationMoment::Poll) {
            SetActiveDevice(sdk, identity);
        }
    }
    return !hardwareId.empty();
}

bool SendNoiseCancellationOff(const AudioSdk& sdk, int tries) {
    for (int i = 0; i < tries; ++i) {
        AudioCommandPacket packet =
            AudioCommandPacket::WithValue(AudioCommandPacket::kNoiseCancellation, 0, 0);
        const std::int32_t status = packet.Send(sdk);
        if (status == 0) {
            return true;
        }
        // A headset without the maker's firmware has no noise cancellation to
        // switch off; that it answers is what counts, and its chip does.
        if (status == kSdkCallUnsupported) {
            return ChipAnswers(sdk);
        }
    }
    return false;
}
