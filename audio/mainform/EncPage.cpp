/*
 * Runs the noise-cancellation page. ReadSettings takes availability and level from the registry,
 * switches noise cancellation on, reads the headset's 8-byte state and 16-byte parameter blocks,
 * writes the switch and level into them and sends the parameters. The slider changes only the
 * label while it moves; release sends the block and writes the registry only when the headset
 * accepts it. m_iHeldLevel is the level the headset last took, and every refusal falls back to it.
 */
#include "audio/mainform/EncPage.h"

#include <algorithm>
#include <cmath>

#include "audio/device/DeviceRefusals.h"
#include "audio/device/audiosdk/AudioCommandPacket.h"
#include "audio/mainform/SliderHook.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"

namespace {

constexpr std::uint8_t kOnOff = 0;
constexpr std::uint8_t kReadBlocks = 8;
constexpr std::size_t kStateReplyAt = 2;
constexpr std::size_t kParametersReplyAt = 134;
// The level is a little-endian 32-bit value at bytes 8 to 11 of the parameter block.
constexpr std::size_t kLevelAt = 8;

// Little-endian: 30 at offset 8 writes 1E 00 00 00 to bytes 8 to 11.
void putLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= static_cast<std::uint32_t>(bytes[at + i]) << (8 * i);
    }
    return value;
}

}  // namespace

EncPage::EncPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk,
                 PanelRegistry& registry)
    : m_state(state),
      m_device(device),
      m_sdk(sdk),
      m_registry(registry),
      m_pKnob(form.Find<forms::TImage>("ENCSliderImage")),
      m_pBar(form.Find<forms::TImage>("ENCBarImage")),
      m_pValue(form.Find<forms::TLabel>("ENCValueLabel")) {
    // The picture and its label both toggle noise cancellation.
    for (const char* name : {"ENCFunctionImage", "ENCFunctionLabel"}) {
        if (auto* control = form.Find<forms::TControl>(name)) {
            control->OnMouseDown = [this](forms::TObject*, forms::TMouseButton, forms::TShiftState, int,
                                          int) { FunctionClick(); };
        }
    }
}

void EncPage::HookSlider(SliderHook& hook) {
    if (m_pKnob == nullptr) {
        return;
    }
    HookedSlider slider;
    slider.m_pKnob = m_pKnob;
    if (m_pBar != nullptr) {
        slider.m_bars.push_back(m_pBar);
    }
    slider.m_travel = [this] { return Travel(); };
    slider.m_moved = [this](int top) { LevelMoved(top); };
    slider.m_released = [this] { LevelReleased(); };
    // Only availability is checked here; the device's presence is not.
    slider.m_usable = [this] { return m_bAvailable; };
    slider.m_refused = [this] {
        if (showEncWarning) {
            showEncWarning();
        }
    };
    hook.Add(std::move(slider));
}

SliderTravel EncPage::Travel() const {
    if (auto travel = skinTravel()) {
        return *travel;
    }
    if (m_pBar != nullptr && m_pKnob != nullptr) {
        // Without a skin travel the knob runs down the bar: bar height 200 and knob height 20 give
        // a length of 180, never below 0.
        return {m_pBar->Top(), std::max(m_pBar->Height() - m_pKnob->Height(), 0)};
    }
    return {};
}

bool EncPage::Usable() const {
    if (!m_device.m_bDeviceActive) {
        return false;
    }
    // An inactive device returns false without the warning; an active one without a registry level
    // shows it.
    if (!m_bAvailable && showEncWarning) {
        showEncWarning();
    }
    return m_bAvailable;
}

void EncPage::ReadSettings() {
    if (!m_device.m_bDeviceActive) {
        return;
    }
    const std::optional<int> level = m_registry.EncLevel(m_device.m_identity);
    m_bAvailable = level.has_value();
    if (!level) {
        m_state.m_iENCEN = 0;
        return;
    }
    m_state.m_iENCEN = 1;
    // A registry level past the range is cut: 45 becomes 30.
    m_state.m_iENCValue = std::clamp(*level, 0, kMaxLevel);
    const bool taken = SendOnOff();
    // The blocks are read after the switch is sent; a failed read leaves zeros, so an untaken
    // switch then reads as off.
    ReadBlocks();
    if (!taken) {
        // The headset's state block says what it kept.
        m_state.m_iENCEN = le32(m_state8, 0) != 0 ? 1 : 0;
    }
    // The headset's blocks go back with only the switch and the level replaced.
    putLe32(m_state8, 0, static_cast<std::uint32_t>(m_state.m_iENCEN));
    StoreLevelInBlock();
    SendParameters();
    if (lookChanged) {
        lookChanged();
    }
}

// Once more when the first try fails.
bool EncPage::SendOnOff() {
    const auto on = static_cast<std::uint32_t>(m_state.m_iENCEN);
    // A failed send is tried once more, and only the second status is judged.
    if (AudioCommandPacket::WithValue(AudioCommandPacket::kNoiseCancellation, kOnOff, on).Send(m_sdk) != 0) {
        return !refusals::LibraryRefused(
            AudioCommandPacket::WithValue(AudioCommandPacket::kNoiseCancellation, kOnOff, on).Send(m_sdk),
            "the noise cancellation's switch");
    }
    return true;
}

// Both blocks as the headset holds them; zeros when it does not answer.
void EncPage::ReadBlocks() {
    m_state8.fill(0);
    m_parameters.fill(0);
    AudioCommandPacket packet(AudioCommandPacket::kNoiseCancellation, kReadBlocks);
    if (packet.Send(m_sdk) != 0) {
        return;
    }
    const auto state = packet.Reply(kStateReplyAt, m_state8.size());
    std::copy(state.begin(), state.end(), m_state8.begin());
    const auto parameters = packet.Reply(kParametersReplyAt, m_parameters.size());
    std::copy(parameters.begin(), parameters.end(), m_parameters.begin());
    // The held level is capped at 30: a stored 40 counts as 30.
    m_iHeldLevel = static_cast<int>(std::min<std::uint32_t>(le32(m_parameters, kLevelAt), kMaxLevel));
}

void EncPage::StoreLevelInBlock() {
    putLe32(m_parameters, kLevelAt, static_cast<std::uint32_t>(m_state.m_iENCValue));
}

// A level the headset refused is taken back to the one it holds, in the
// block, the slider and the label, so the registry never records it.
bool EncPage::SendParameters() {
    if (refusals::LibraryRefused(m_sdk.fnDLLQ9_SetEnc_Parameters(m_parameters.data()),
                                 "the noise cancellation's level")) {
        // The refused level is replaced in the state and the block, and the knob is moved back.
        m_state.m_iENCValue = m_iHeldLevel;
        StoreLevelInBlock();
        Redraw();
        return false;
    }
    m_iHeldLevel = m_state.m_iENCValue;
    return true;
}

void EncPage::FunctionClick() {
    if (!Usable()) {
        return;
    }
    m_state.m_iENCEN = m_state.m_iENCEN != 0 ? 0 : 1;
    if (!SendOnOff()) {
        // The button shows what the headset kept; its parameters stay as they were.
        m_state.m_iENCEN = m_state.m_iENCEN != 0 ? 0 : 1;
        return;
    }
    if (lookChanged) {
        lookChanged();
    }
    // The switch and level go into the blocks only after the headset took the switch.
    putLe32(m_state8, 0, static_cast<std::uint32_t>(m_state.m_iENCEN));
    StoreLevelInBlock();  // a level set by a click on the bar goes with it
    SendParameters();
}

// Shown at once; the headset and the registry learn it on release.
void EncPage::LevelMoved(int top) {
    const SliderTravel t = Travel();
    const double step = static_cast<double>(t.m_iLength) / kMaxLevel;
    // The top of the travel is level 30 and the bottom is 0: travel top 100, length 180 gives a
    // step of 6, and a knob at 130 gives (280 - 130) / 6 = 25.
    const int level = step > 0 ? static_cast<int>((t.m_iTop + t.m_iLength - top) / step) : 0;
    m_state.m_iENCValue = std::clamp(level, 0, kMaxLevel);
    ShowLevel();
}

void EncPage::LevelReleased() {
    StoreLevelInBlock();
    if (SendParameters()) {
        m_registry.WriteEncLevel(m_device.m_identity, m_state.m_iENCValue);
    }
}

void EncPage::SetLevel(int level) {
    m_state.m_iENCValue = std::clamp(level, 0, kMaxLevel);
    ShowLevel();
    // A refusal inside LevelReleased has already moved the level back, so Redraw shows what the
    // headset holds.
    LevelReleased();
    Redraw();
}

void EncPage::ShowLevel() {
    if (m_pValue != nullptr) {
        m_pValue->SetCaption(std::to_string(m_state.m_iENCValue));
    }
}

void EncPage::Redraw() {
    if (m_pKnob != nullptr) {
        const SliderTravel t = Travel();
        // The inverse of LevelMoved: level 25 on travel top 100, length 180 gives 280 - 180 * 25 /
        // 30 = 130; multiplying before dividing keeps the remainder small.
        m_pKnob->SetTop(t.m_iTop + t.m_iLength - t.m_iLength * m_state.m_iENCValue / kMaxLevel);
    }
    ShowLevel();
}
