/*
 * Drives the voice effect's switch and its choice of effect from the page's buttons. Each choice
 * is written to the registry and sent to the headset as an audio command. Clicks toggle or set the
 * state in AudioState first, show it, then send. A refusal restores both the state and the
 * registry value. ReadState rebuilds the state from the registry and sends it again. Every action
 * needs an active device and available noise cancellation, which Usable checks.
 */
#include "audio/mainform/VoiceEffectPage.h"

#include <array>
#include <string>

#include "audio/device/DeviceRefusals.h"
#include "audio/device/audiosdk/AudioCommandPacket.h"
#include "platform/forms/TForm.h"

namespace {

constexpr std::uint8_t kOnOff = 0;
constexpr std::uint8_t kEffect = 2;
constexpr int kStoredLevelOffset = 12;

void onMouseDown(forms::TForm& form, const std::string& name, std::function<void()> action) {
    if (auto* control = form.Find<forms::TControl>(name)) {
        // The mouse button, shift and position are ignored; any press runs the action. A control
        // that the form lacks gets no handler.
        control->OnMouseDown = [action = std::move(action)](forms::TObject*, forms::TMouseButton,
                                                            forms::TShiftState, int, int) { action(); };
    }
}

}  // namespace

VoiceEffectPage::VoiceEffectPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk,
                                 PanelRegistry& registry)
    : m_state(state), m_device(device), m_sdk(sdk), m_registry(registry) {
    // The picture and the caption of each button are wired to the same action.
    for (const char* suffix : {"Image", "Label"}) {
        onMouseDown(form, std::string("VMFunction") + suffix, [this] { FunctionClick(); });
        onMouseDown(form, std::string("VMEffectNone") + suffix, [this] { EffectClick(0); });
        for (int effect = 1; effect <= 4; ++effect) {
            onMouseDown(form, "VMEffect" + std::to_string(effect) + suffix,
                        [this, effect] { EffectClick(effect); });
        }
    }
}

bool VoiceEffectPage::Usable() const {
    if (!m_device.m_bDeviceActive) {
        return false;
    }
    // An inactive device fails silently, while a missing noise cancellation shows the warning, if
    // one is set.
    if (!encAvailable() && showEncWarning) {
        showEncWarning();
    }
    return encAvailable();
}

void VoiceEffectPage::ReadState() {
    if (!m_device.m_bDeviceActive || !encAvailable()) {
        return;
    }
    m_state.m_iVoiceMagicEN = m_registry.VoiceMagicEnable().value_or(0) != 0 ? 1 : 0;
    // A missing registry value reads as off and as the stored level 12, that is, effect value 0
    // plus the offset.
    m_state.m_iVoiceMagicMode = VoiceEffectOfLevel(m_registry.VoiceMagicLevel().value_or(kStoredLevelOffset));
    ApplyOnOff(m_state.m_iVoiceMagicEN, true);
    ShowLook();
}

// A choice the headset refused is taken back: the buttons and the registry
// say what it kept, so the next click goes the right way.
void VoiceEffectPage::FunctionClick() {
    if (!Usable()) {
        return;
    }
    const int was = m_state.m_iVoiceMagicEN;
    m_state.m_iVoiceMagicEN = was != 0 ? 0 : 1;
    // The new state is shown before sending, so the button reacts at once even if the send fails.
    ShowLook();
    if (!ApplyOnOff(m_state.m_iVoiceMagicEN, true)) {
        m_state.m_iVoiceMagicEN = was;
        // ApplyOnOff already stored the new value, so the registry is set back too.
        m_registry.WriteVoiceMagicEnable(was);
        ShowLook();
    }
}

void VoiceEffectPage::EffectClick(int effect) {
    if (!Usable()) {
        return;
    }
    const int was = m_state.m_iVoiceMagicMode;
    m_state.m_iVoiceMagicMode = effect;
    ShowLook();
    if (!ApplyEffect()) {
        m_state.m_iVoiceMagicMode = was;
        m_registry.WriteVoiceMagicLevel(VoiceEffectValue(was) + kStoredLevelOffset);
        ShowLook();
    }
}

// A refused switch sends no effect: the headset keeps both as they were.
bool VoiceEffectPage::ApplyOnOff(int on, bool send) {
    m_registry.WriteVoiceMagicEnable(on);
    if (send && refusals::LibraryRefused(AudioCommandPacket::WithValue(AudioCommandPacket::kVoiceEffect, kOnOff,
                                                                       static_cast<std::uint32_t>(on))
                                             .Send(m_sdk),
                                         "the voice effect's switch")) {
        return false;
    }
    // Once the switch is accepted, the result is true whatever ApplyEffect returns.
    ApplyEffect();
    return true;
}

// The payload: on (32-bit), the effect's value (16-bit signed), four zero bytes.
bool VoiceEffectPage::ApplyEffect() {
    const int value = VoiceEffectValue(m_state.m_iVoiceMagicMode);
    // The level is stored before sending; EffectClick rewrites the old level on a refusal.
    m_registry.WriteVoiceMagicLevel(value + kStoredLevelOffset);
    std::array<std::uint8_t, 10> payload{};
    const auto on = static_cast<std::uint32_t>(m_state.m_iVoiceMagicEN);
    for (std::size_t i = 0; i < 4; ++i) {
        payload[i] = static_cast<std::uint8_t>(on >> (8 * i));
    }
    // The value is sent as a little-endian two's-complement number. For example, on = 1 and value
    // -3 give the bytes 01 00 00 00 FD FF followed by four zeros.
    const auto bits = static_cast<std::uint16_t>(static_cast<std::int16_t>(value));
    payload[4] = static_cast<std::uint8_t>(bits & 0xFF);
    payload[5] = static_cast<std::uint8_t>(bits >> 8);
    return !refusals::LibraryRefused(
        AudioCommandPacket::WithData(AudioCommandPacket::kVoiceEffect, kEffect, payload).Send(m_sdk),
        "the voice effect");
}

void VoiceEffectPage::ShowLook() {
    if (lookChanged) {
        lookChanged();
    }
}
