#include "audio/command/PanelStatus.h"

#include <cstdio>

#include "audio/device/CDeviceIdMgr.h"
#include "audio/device/DeviceDiscovery.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/SoundProfileKeys.h"
#include "platform/hid/Bus.h"

namespace {

std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// A profile file may hold any number: shown as it is rather than read past the names.
template <std::size_t N>
std::string NameOf(const char* const (&names)[N], int oneBased) {
    return oneBased >= 1 && oneBased <= static_cast<int>(N) ? names[oneBased - 1] : std::to_string(oneBased);
}

JsonValue Equalizer(const AudioState& s) {
    JsonValue gains = JsonValue::Array();
    for (std::uint16_t gain : s.m_eqRecord.m_wEQValue) {
        gains.Push(static_cast<int>(gain));
    }
    JsonValue bands = JsonValue::Array();
    for (int hz : kBandFrequencies) {
        bands.Push(hz);
    }
    return JsonValue::Object()
        .Set("on", s.m_iEQEN != 0)
        .Set("preset", NameOf(kPresetNames, s.m_iCurrentPreset))
        .Set("bands", std::move(bands))
        .Set("gains", std::move(gains));
}

JsonValue ThreeD(const AudioState& s) {
    return JsonValue::Object()
        .Set("on", s.m_i3DEN != 0)
        .Set("fbm", s.m_iFBM != 0)
        .Set("left-alpha", int(s.m_byLeftAlpha))
        .Set("left-beta", int(s.m_byLeftBeta))
        .Set("right-alpha", int(s.m_byRightAlpha))
        .Set("right-beta", int(s.m_byRightBeta));
}

JsonValue Surround(TAudioMainForm& form) {
    JsonValue speakers = JsonValue::Object();
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        const SpeakerPosition& at = form.State().m_speakerPositions[n];
        const surround::Rotation& r = form.Surround().Rotations()[n];
        speakers.Set(kSpeakerKeys[n], JsonValue::Object()
                                          .Set("left", at.m_iLeft)
                                          .Set("top", at.m_iTop)
                                          .Set("angle", r.m_dAngle)
                                          .Set("distance", r.m_dDistance));
    }
    return JsonValue::Object().Set("on", form.State().m_i7ch1EN != 0).Set("speakers", std::move(speakers));
}

JsonValue MicrophoneStatus(const HeadsetState& d) {
    return JsonValue::Object()
        .Set("gain", d.m_iMicGain)
        .Set("boost", d.m_bMicBoost)
        .Set("mute", d.m_bMicMute)
        .Set("monitor", d.m_bMicMonitor);
}

const char* LightingChoice(const AudioState& s) {
    if (s.m_iLEDOff != 0) {
        return kLightingChoices[0];
    }
    if (s.m_iLEDEffectMode >= 1 && s.m_iLEDEffectMode <= 3) {
        return kLightingChoices[1 + s.m_iLEDEffectMode];
    }
    return kLightingChoices[1];
}

JsonValue Lighting(const AudioState& s, LedPage& led) {
    JsonValue palette = JsonValue::Array();
    for (int colour : s.m_iLEDColorRGB) {
        palette.Push(ColourText(colour));
    }
    return JsonValue::Object()
        .Set("in-use", s.m_iLEDPageMode != 0)
        .Set("choice", LightingChoice(s))
        .Set("colours", JsonValue::Object()
                            .Set("single", ColourText(s.m_iLEDSingleColorRGB))
                            .Set("breathe", ColourText(s.m_iLEDBreatheColorRGB))
                            .Set("palette", std::move(palette)))
        .Set("speeds", JsonValue::Object()
                           .Set("breathe", s.m_iLEDBreatheSpeed)
                           .Set("rainbow", s.m_iLEDRainbowSpeed)
                           .Set("multi-breathe", s.m_iLEDMultiBreatheSpeed))
        .Set("knobs", JsonValue::Object()
                          .Set("breathe", led.Knobs().Percent(LedEffect::breathe))
                          .Set("rainbow", led.Knobs().Percent(LedEffect::rainbow))
                          .Set("multi-breathe", led.Knobs().Percent(LedEffect::multiBreathe)));
}

std::string CaptureName(const std::string& hardwareId) {
    std::uint16_t vendorId = 0;
    std::uint16_t productId = 0;
    ParseIds(hardwareId, vendorId, productId);
    auto endpoint = FindCaptureEndpoint(vendorId, productId);
    return endpoint != nullptr ? endpoint->friendlyName() : "";
}

}  // namespace

std::string ColourText(int bgr) {
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return text;
}

JsonValue PanelStatus(TAudioMainForm& form) {
    const AudioState& s = form.State();
    const HeadsetState& d = form.Device();
    return JsonValue::Object()
        .Set("headset", JsonValue::Object()
                            .Set("vendor-id", Hex4(d.m_identity.m_wVendorId))
                            .Set("product-id", Hex4(d.m_identity.m_wProductId))
                            .Set("active", d.m_bDeviceActive))
        .Set("equalizer", Equalizer(s))
        .Set("3d", ThreeD(s))
        .Set("surround", Surround(form))
        .Set("room-effect", NameOf(kRoomEffectNames, s.m_iCurrentEffect))
        .Set("microphone", MicrophoneStatus(d))
        .Set("noise-cancellation", JsonValue::Object()
                                       .Set("available", form.Enc().Available())
                                       .Set("on", s.m_iENCEN != 0)
                                       .Set("level", s.m_iENCValue))
        .Set("voice-effect", JsonValue::Object().Set("on", s.m_iVoiceMagicEN != 0).Set("effect", s.m_iVoiceMagicMode))
        .Set("lighting", Lighting(s, form.Led()));
}

JsonValue PresentHeadsets(TAudioMainForm& form) {
    CDeviceIdMgr identities;
    identities.LoadFromConfig(PanelProgramFolder());
    const DeviceIdentity& active = form.Device().m_identity;
    JsonValue list = JsonValue::Array();
    for (const std::string& hardwareId : FindDevices(identities.Identities(), hid::hardwareIds())) {
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        ParseIds(hardwareId, vendorId, productId);
        const bool isActive = form.Device().m_bDeviceActive && vendorId == active.m_wVendorId &&
                              productId == active.m_wProductId;
        list.Push(JsonValue::Object()
                      .Set("vendor-id", Hex4(vendorId))
                      .Set("product-id", Hex4(productId))
                      .Set("hardware-id", hardwareId)
                      .Set("name", CaptureName(hardwareId))
                      .Set("active", isActive));
    }
    return JsonValue::Object().Set("headsets", std::move(list));
}
