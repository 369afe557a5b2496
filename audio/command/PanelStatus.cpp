/*
 * Builds the JSON that the command program's reads print. PanelStatus takes the headset identity,
 * equalizer, 3D, surround, room effect, microphone, noise cancellation, voice effect and lighting
 * from the form's AudioState and HeadsetState, and nests them in one object, one helper per
 * section. PresentHeadsets lists the present hardware ids that match the identity list loaded from
 * the panel's program folder. NameOf and ShownName turn the state's one-based numbers into
 * command-line names, or into the captions the window shows, with a fallback when either is
 * missing. ColourText turns the panel's stored colours into "#RRGGBB".
 */
#include "audio/command/PanelStatus.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "audio/command/WindowNames.h"
#include "audio/device/CDeviceIdMgr.h"
#include "audio/device/DeviceDiscovery.h"
#include "audio/mainform/EqualizerMath.h"
#include "audio/mainform/TAudioMainForm.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/SoundProfileKeys.h"
#include "platform/hid/Bus.h"

namespace {

// The mask keeps the value to at most four hex digits, so the text plus its terminator fits the
// 8-byte buffer. For example, 0xAB gives "00AB".
std::string Hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04X", value & 0xFFFF);
    return text;
}

// A profile file may hold any number: shown as it is rather than read past the names.
template <std::size_t N>
std::string NameOf(const char* const (&names)[N], int oneBased) {
    // With four names, 2 gives names[1] "S2". Out-of-range values come back as their own digits: 0
    // gives "0" and 5 gives "5".
    return oneBased >= 1 && oneBased <= static_cast<int>(N) ? names[oneBased - 1] : std::to_string(oneBased);
}

// The name the window shows for item `oneBased`, or the command line's own.
template <std::size_t N>
std::string ShownName(const WindowNames& names, const char* const (&keys)[N], int oneBased, std::string fallback) {
    // An empty caption falls back to the command-line name, whether the item is out of range or
    // Shown found nothing for the key.
    const std::string shown = oneBased >= 1 && oneBased <= static_cast<int>(N) ? names.Shown(keys[oneBased - 1]) : "";
    return shown.empty() ? fallback : shown;
}

// Each stored gain goes into "gains" as it is and into "steps" as its distance from flat, so the
// two arrays line up index by index.
core::Json Equalizer(const AudioState& s, const WindowNames& names) {
    core::Json gains = core::Json::array();
    core::Json steps = core::Json::array();
    for (std::uint16_t gain : s.m_eqRecord.m_wEQValue) {
        gains.push_back(gain);
        steps.push_back(eqmath::StepsFromFlat(gain));
    }
    // The name is computed once and reused as the fallback for "preset-name".
    const std::string preset = NameOf(kPresetNames, s.m_iCurrentPreset);
    return {{"on", s.m_iEQEN != 0},
            {"preset", preset},
            {"preset-name", ShownName(names, kPresetCaptionKeys, s.m_iCurrentPreset, preset)},
            {"bands", kBandFrequencies},
            {"gains", std::move(gains)},
            {"steps", std::move(steps)}};
}

// Any non-zero switch prints as true; the four 3D values print as stored.
core::Json ThreeD(const AudioState& s) {
    return {{"on", s.m_i3DEN != 0},         {"fbm", s.m_iFBM != 0},
            {"left-alpha", s.m_byLeftAlpha}, {"left-beta", s.m_byLeftBeta},
            {"right-alpha", s.m_byRightAlpha}, {"right-beta", s.m_byRightBeta}};
}

// Four decimals say more than a pixel's worth; an angle that rounds up to a
// full turn is the same direction as 0.
double Rounded(double value) {
    // Example: 1.234567 becomes 12345.67, which rounds to 12346 and divides back to 1.2346.
    return std::round(value * 1e4) / 1e4;
}

double RoundedAngle(double radians) {
    const double rounded = Rounded(radians);
    // Both sides are rounded, so an angle just below a full turn that rounds up to 6.2832 compares
    // equal and prints as 0.
    return rounded >= Rounded(2 * std::numbers::pi) ? 0.0 : rounded;
}

// For each speaker, the pixel position comes from the state and the angle and distance come from
// the surround page's rotation of the same index. Direction and reach are derived from that
// rotation and the page's circle. The results are keyed by kSpeakerKeys.
core::Json Surround(TAudioMainForm& form) {
    core::Json speakers = core::Json::object();
    // The circle is read once, before the loop, and used for every speaker's reach.
    const surround::Circle circle = form.Surround().circle();
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        const SpeakerPosition& at = form.State().m_speakerPositions[n];
        const surround::Rotation& r = form.Surround().Rotations()[n];
        speakers[kSpeakerKeys[n]] = {{"left", at.m_iLeft},
                                     {"top", at.m_iTop},
                                     {"angle", RoundedAngle(r.m_dAngle)},
                                     {"distance", Rounded(r.m_dDistance)},
                                     {"direction", surround::DirectionOf(r)},
                                     {"reach", surround::ReachOf(r, circle)}};
    }
    return {{"on", form.State().m_i7ch1EN != 0}, {"speakers", std::move(speakers)}};
}

core::Json MicrophoneStatus(const HeadsetState& d) {
    // These values come from the headset's state, not the sound settings.
    return {{"gain", d.m_iMicGain}, {"boost", d.m_bMicBoost}, {"mute", d.m_bMicMute}, {"monitor", d.m_bMicMonitor}};
}

// Off wins over any effect mode. Modes 1 to 3 map to choices 2 to 4, so mode 2 gives
// kLightingChoices[3], "rainbow". Any other mode, 0 included, reads as "single".
const char* LightingChoice(const AudioState& s) {
    if (s.m_iLEDOff != 0) {
        return kLightingChoices[0];
    }
    if (s.m_iLEDEffectMode >= 1 && s.m_iLEDEffectMode <= 3) {
        return kLightingChoices[1 + s.m_iLEDEffectMode];
    }
    return kLightingChoices[1];
}

core::Json Lighting(const AudioState& s, LedPage& led) {
    core::Json palette = core::Json::array();
    for (int colour : s.m_iLEDColorRGB) {
        palette.push_back(ColourText(colour));
    }
    // "speeds" are the stored values; "knobs" are where each speed knob sits, as a percent of its
    // track on the lighting page.
    return {{"in-use", s.m_iLEDPageMode != 0},
            {"choice", LightingChoice(s)},
            {"colours",
             {{"single", ColourText(s.m_iLEDSingleColorRGB)},
              {"breathe", ColourText(s.m_iLEDBreatheColorRGB)},
              {"palette", std::move(palette)}}},
            {"speeds",
             {{"breathe", s.m_iLEDBreatheSpeed},
              {"rainbow", s.m_iLEDRainbowSpeed},
              {"multi-breathe", s.m_iLEDMultiBreatheSpeed}}},
            {"knobs",
             {{"breathe", led.Knobs().Percent(LedEffect::breathe)},
              {"rainbow", led.Knobs().Percent(LedEffect::rainbow)},
              {"multi-breathe", led.Knobs().Percent(LedEffect::multiBreathe)}}}};
}

// The ids start at 0 before ParseIds. With no capture endpoint for the pair, the name is empty.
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
    // The low byte is red, then green, then blue. For example, 0x00332211 gives "#112233". "#"
    // plus six digits plus the terminator fills the 8-byte buffer exactly.
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    return text;
}

core::Json PanelStatus(TAudioMainForm& form) {
    const AudioState& s = form.State();
    const HeadsetState& d = form.Device();
    // The window's captions are read afresh from the panel's program folder on every call.
    const WindowNames names = WindowNames::OfPanel(PanelProgramFolder());
    const std::string effect = NameOf(kRoomEffectNames, s.m_iCurrentEffect);
    return {{"headset",
             {{"vendor-id", Hex4(d.m_identity.m_wVendorId)},
              {"product-id", Hex4(d.m_identity.m_wProductId)},
              {"active", d.m_bDeviceActive}}},
            {"equalizer", Equalizer(s, names)},
            {"3d", ThreeD(s)},
            {"surround", Surround(form)},
            {"room-effect", effect},
            {"room-effect-name", ShownName(names, kRoomEffectCaptionKeys, s.m_iCurrentEffect, effect)},
            {"microphone", MicrophoneStatus(d)},
            {"noise-cancellation",
             {{"available", form.Enc().Available()}, {"on", s.m_iENCEN != 0}, {"level", s.m_iENCValue}}},
            {"voice-effect",
             {{"on", s.m_iVoiceMagicEN != 0},
              {"effect", s.m_iVoiceMagicMode},
              {"effect-name", ShownName(names, kVoiceEffectCaptionKeys, s.m_iVoiceMagicMode + 1,
                                        NameOf(kVoiceEffectNames, s.m_iVoiceMagicMode + 1))}}},
            {"lighting", Lighting(s, form.Led())}};
}

core::Json PresentHeadsets(TAudioMainForm& form) {
    CDeviceIdMgr identities;
    // The identity list is loaded again on each call, so the list follows the config file as it is
    // now.
    identities.LoadFromConfig(PanelProgramFolder());
    const DeviceIdentity& active = form.Device().m_identity;
    core::Json list = core::Json::array();
    for (const std::string& hardwareId : FindDevices(identities.Identities(), hid::hardwareIds())) {
        std::uint16_t vendorId = 0;
        std::uint16_t productId = 0;
        ParseIds(hardwareId, vendorId, productId);
        // A present headset is marked active only when the form's device is active and both ids
        // match. Two present hardware ids with the same pair would both show as active.
        const bool isActive = form.Device().m_bDeviceActive && vendorId == active.m_wVendorId &&
                              productId == active.m_wProductId;
        list.push_back({{"vendor-id", Hex4(vendorId)},
                        {"product-id", Hex4(productId)},
                        {"hardware-id", hardwareId},
                        {"name", CaptureName(hardwareId)},
                        {"active", isActive}});
    }
    return {{"headsets", std::move(list)}};
}
