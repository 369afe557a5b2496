/*
 * Keeps the 3D effect's switch, FBM bit and four alpha/beta parameters in step between the knobs,
 * the shared AudioState and its preset buffer, and the headset. Knob tops in m_iTop are the source
 * for the parameters (TakeParameters), and the parameters are the source for the tops
 * (TopsFromRecord). PackRecord folds FBM and the parameters into the preset buffer after each
 * change. The switch goes through the SDK (ApplyState), while FBM and the parameters go through
 * ChipExchange register writes. Whatever the headset refuses is rolled back, and ShowLook asks the
 * window to redraw.
 */
#include "audio/mainform/ThreeDPage.h"

#include <algorithm>

#include "audio/device/ChipExchange.h"
#include "audio/device/ChipRegisters.h"
#include "audio/device/DeviceRefusals.h"
#include "audio/mainform/SliderHook.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"

namespace {

constexpr std::size_t kFbmByte = 161;        // bit 6: FBM
constexpr std::size_t kLeftByte = 231;       // alpha << 4 | beta
constexpr std::size_t kRightByte = 232;
constexpr std::uint8_t kFbmByteDefault = 0x7B;
constexpr std::uint8_t kDefaultAlpha = 10;
constexpr std::uint8_t kDefaultBeta = 3;
constexpr std::uint8_t kFbmBit = 0x01;       // of register 394
constexpr std::uint8_t kThreeDOnBit = 0x40;  // of register 394
constexpr int kWriteFailed = 6;              // the end of the exchange after Write3D's steps

constexpr const char* kKnobNames[ThreeDPage::kSliders] = {"D3LAlphaSliderImage", "D3LBetaSliderImage",
                                                          "D3RAlphaSliderImage", "D3RBetaSliderImage"};
constexpr const char* kBarNames[ThreeDPage::kSliders] = {"D3LAlphaBarImage", "D3LBetaBarImage",
                                                         "D3RAlphaBarImage", "D3RBetaBarImage"};

// Unset starts at Independent, then the mode cycles 0, 1, 2, 0.
int nextMode(int mode) {
    return mode == ThreeDPage::Unset ? ThreeDPage::Independent : (mode + 1) % 3;
}

}  // namespace

ThreeDPage::ThreeDPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk,
                       bool mutuallyExclusive)
    : m_state(state), m_device(device), m_sdk(sdk), m_bMutuallyExclusive(mutuallyExclusive) {
    for (std::size_t n = 0; n < kSliders; ++n) {
        // A control the skin lacks stays null, and every later use skips nulls.
        m_knobs[n] = form.Find<forms::TImage>(kKnobNames[n]);
        m_bars[n] = form.Find<forms::TImage>(kBarNames[n]);
    }
    m_switches = {form.Find<forms::TControl>("EQ3DENImage"), form.Find<forms::TControl>("EQ3DENLabel"),
                  form.Find<forms::TControl>("D33DENImage"), form.Find<forms::TControl>("D33DENLabel")};
    TopsFromRecord();
}

std::uint8_t ThreeDPage::ParameterAt(int top) {
    top = std::clamp(top, kTopmost, kTopmost + kTravel);
    // Top 105 gives 15 and top 225 gives 0. Each step spans eight rows: top 112 still gives 15,
    // while 113 gives 15 - 8*15/120 = 14.
    return static_cast<std::uint8_t>(15 - (top - kTopmost) * 15 / kTravel);
}

int ThreeDPage::TopFor(std::uint8_t parameter) {
    // This is the inverse of ParameterAt. For example, 10 gives 105 + 5*120/15 = 145, and
    // ParameterAt(145) is 10 again. Values above 15 are treated as 15.
    return kTopmost + (15 - std::min<int>(parameter, 15)) * kTravel / 15;
}

void ThreeDPage::TakeDefaults() {
    m_state.m_byLeftAlpha = m_state.m_byRightAlpha = kDefaultAlpha;
    m_state.m_byLeftBeta = m_state.m_byRightBeta = kDefaultBeta;
    m_state.m_iFBM = 1;
    // PackRecord then rewrites bit 6 of this byte from m_iFBM, along with the two parameter bytes.
    m_state.m_byPresetBuffer[kFbmByte] = kFbmByteDefault;
    PackRecord();
    TopsFromRecord();
}

void ThreeDPage::HookSliders(SliderHook& hook) {
    for (std::size_t n = 0; n < kSliders; ++n) {
        if (m_knobs[n] == nullptr) {
            continue;
        }
        HookedSlider slider;
        slider.m_pKnob = m_knobs[n];
        if (m_bars[n] != nullptr) {
            slider.m_bars.push_back(m_bars[n]);
        }
        slider.m_travel = [] { return SliderTravel{kTopmost, kTravel}; };
        // n is captured by value, so each knob reports its own slider.
        slider.m_moved = [this, n](int top) { SliderMoved(static_cast<Slider>(n), top); };
        hook.Add(std::move(slider));
    }
}

bool ThreeDPage::ImageMouseDown(int tag) {
    switch (tag) {
        case Tag3DEN:
            ENClick();
            return true;
        case Tag3DFBM:
            FBMClick();
            return true;
        case Tag3DAlphaLink:
        case Tag3DBetaLink:
            LinkClick(tag);
            return true;
        default:
            return false;
    }
}

void ThreeDPage::ENClick() {
    m_state.m_i3DEN = m_state.m_i3DEN != 0 ? 0 : 1;
    // The surround effect is told to switch off before the headset is asked, and it stays off even
    // if the 3D switch is then refused.
    if (m_bMutuallyExclusive && m_state.m_i3DEN != 0 && excludeSurround) {
        excludeSurround();
    }
    if (!ApplyState(m_state.m_i3DEN)) {
        // The button shows what the headset kept, and its chip goes on as it was.
        m_state.m_i3DEN = m_state.m_i3DEN != 0 ? 0 : 1;
        ShowLook();
        return;
    }
    Switch3DProcessing(m_device.m_identity, m_state.m_i3DEN != 0);
    ShowLook();
}

void ThreeDPage::SwitchOffForSurround() {
    m_state.m_i3DEN = 0;
    ApplyState(0);
    Switch3DProcessing(m_device.m_identity, false);
    // The result of ApplyState is not checked here.
    HideSwitch();
}

// "3D-EN" stays hidden until its page is drawn again.
void ThreeDPage::HideSwitch() {
    for (forms::TControl* control : m_switches) {
        if (control != nullptr) {
            control->Hide();
        }
    }
}

bool ThreeDPage::ApplyState(int wanted) {
    if (!m_device.m_bDeviceActive) {
        // With no headset the wanted state simply stands, so the button still toggles.
        return true;
    }
    static const std::string kSwitch = "the 3D effect's switch";
    // The switch is sent, then read back. A read that matches what was wanted counts as success
    // even if the first set reported a refusal.
    m_sdk.fnDLLQ9_Config3D_ById(0);
    const std::int32_t set = m_sdk.fnDLLQ9_Set3D_OnOff_ById(wanted, 0);
    // Only a state read back that differs is sent again: a failed read tells nothing.
    std::int32_t state = 0;
    const bool read = m_sdk.fnDLLQ9_Is3D_Enable_ById(&state, 0) == 0;
    if (read && (state != 0) != (wanted != 0)) {
        return !refusals::LibraryRefused(m_sdk.fnDLLQ9_Set3D_OnOff_ById(wanted, 0), kSwitch);
    }
    // Unread, the first answer is all there is.
    return read || !refusals::LibraryRefused(set, kSwitch);
}

// A switch the chip refuses is taken back, so the button and the status say
// what the headset holds.
void ThreeDPage::FBMClick() {
    m_state.m_iFBM = m_state.m_iFBM != 0 ? 0 : 1;
    const bool fbm = m_state.m_iFBM != 0;
    bool refused = false;
    ChipExchange::Run(m_device.m_identity, 3, [fbm, &refused](hid::Device& device) {
        std::uint8_t value = 0;
        int result = 0;
        if (chip::ReadRegister(device, chip::kThreeD, value) != 0) {
            result = 1;
        } else {
            // Only the FBM bit of the register changes; the other bits are written back as read. A
            // result of 1 means the read failed and 2 means the write failed.
            value = static_cast<std::uint8_t>(fbm ? value | kFbmBit : value & ~kFbmBit);
            result = chip::WriteRegister(device, chip::kThreeD, value) != 0 ? 2 : 0;
        }
        refused = result != 0;
        return result;
    });
    if (refused) {
        m_state.m_iFBM = fbm ? 0 : 1;
    }
    // This packs after the rollback, so the record holds the FBM state the headset kept.
    PackRecord();
    ShowLook();
}

void ThreeDPage::LinkClick(int tag) {
    // The reference makes the one statement below advance whichever mode the tag names.
    int& mode = tag == Tag3DAlphaLink ? m_iAlphaMode : m_iBetaMode;
    mode = nextMode(mode);
    ShowLook();
}

void ThreeDPage::SliderMoved(Slider slider, int top) {
    // All four tops are saved, because a linked move changes two of them and a refusal must
    // restore both.
    const std::array<int, kSliders> before = m_iTop;
    top = std::clamp(top, kTopmost, kTopmost + kTravel);
    m_iTop[slider] = top;
    const int mode = (slider == LeftAlpha || slider == RightAlpha) ? m_iAlphaMode : m_iBetaMode;
    // XOR with 2 pairs LeftAlpha(0) with RightAlpha(2) and LeftBeta(1) with RightBeta(3).
    const auto other = static_cast<Slider>(slider ^ 2u);  // the same parameter of the other channel
    if (mode == Follow) {
        m_iTop[other] = top;
    } else if (mode == Mirror) {
        // The clamp above keeps this within range, since 330 - top also lies in 105..225. For
        // example, top 145 (parameter 10) mirrors to 185 (parameter 5).
        m_iTop[other] = kMirrorSum - top;
    }
    // The short-circuit means the headset is written only when a step boundary was crossed.
    if (TakeParameters() && !WriteParameters()) {
        // Refused: the knobs go back to the values the headset holds.
        m_iTop = before;
        TakeParameters();
        PackRecord();
    }
    Redraw();
}

// The parameters the knobs' tops stand for; false when none of them changed,
// as most mouse moves over a knob's eight rows per step leave them.
bool ThreeDPage::TakeParameters() {
    const std::array<std::uint8_t, kSliders> before = {m_state.m_byLeftAlpha, m_state.m_byLeftBeta,
                                                       m_state.m_byRightAlpha, m_state.m_byRightBeta};
    m_state.m_byLeftAlpha = ParameterAt(m_iTop[LeftAlpha]);
    m_state.m_byLeftBeta = ParameterAt(m_iTop[LeftBeta]);
    m_state.m_byRightAlpha = ParameterAt(m_iTop[RightAlpha]);
    m_state.m_byRightBeta = ParameterAt(m_iTop[RightBeta]);
    return before != std::array<std::uint8_t, kSliders>{m_state.m_byLeftAlpha, m_state.m_byLeftBeta,
                                                         m_state.m_byRightAlpha, m_state.m_byRightBeta};
}

// Registers 394 (FBM bit), 395 and 396 while in sync; the record is packed
// and the exchange ended in any case once the interface is open.
bool ThreeDPage::WriteParameters() {
    const bool send = m_device.m_bSync;
    bool refused = false;
    ChipExchange::Run(m_device.m_identity, kWriteFailed, [&](hid::Device& device) {
        // Out of sync, the result is 0: the record is still packed, and the values count as kept.
        const int result = send ? chip::Write3D(device, m_state.m_iFBM != 0, m_state.m_byLeftAlpha,
                                                m_state.m_byLeftBeta, m_state.m_byRightAlpha, m_state.m_byRightBeta)
                                : 0;
        PackRecord();
        refused = result != 0;
        return result;
    });
    return !refused;
}

void ThreeDPage::ResetClick() {
    m_state.m_byLeftAlpha = m_state.m_byRightAlpha = kDefaultAlpha;
    m_state.m_byLeftBeta = m_state.m_byRightBeta = kDefaultBeta;
    m_state.m_iFBM = 1;
    PackRecord();
    TopsFromRecord();
    if (m_device.m_bSync) {
        // WriteParameters also checks sync itself.
        WriteParameters();
    }
    ShowLook();
}

void ThreeDPage::ReadFromHeadset(bool eepromOn) {
    std::int32_t state = 0;
    bool read = m_sdk.fnDLLQ9_Is3D_Enable_ById(&state, 0) == 0;
    if (!read) {
        read = m_sdk.fnDLLQ9_Is3D_Enable_ById(&state, 0) == 0;
    }
    // This can switch 3D on but never off; a failed read leaves it to the EEPROM flag.
    if ((read && state != 0) || eepromOn) {
        m_state.m_i3DEN = 1;
    }
    m_state.m_iFBM = 1;
    const bool on = m_state.m_i3DEN != 0;
    ChipExchange::Run(m_device.m_identity, kWriteFailed, [&](hid::Device& device) {
        std::uint8_t value = 0;
        if (chip::ReadRegister(device, chip::kThreeD, value) != 0) {
            return 1;
        }
        // The on bit of the register is set to match, and then the parameters are written with FBM
        // forced on to match m_iFBM.
        value = static_cast<std::uint8_t>(on ? value | kThreeDOnBit : value & ~kThreeDOnBit);
        if (chip::WriteRegister(device, chip::kThreeD, value) != 0) {
            return 2;
        }
        return chip::Write3D(device, true, m_state.m_byLeftAlpha, m_state.m_byLeftBeta, m_state.m_byRightAlpha,
                             m_state.m_byRightBeta);
    });
    PackRecord();
    // The switch is applied once before and once after the window redraws.
    ApplyState(m_state.m_i3DEN);
    ShowLook();
    ApplyState(m_state.m_i3DEN);
}

void ThreeDPage::SwitchRead() {
    ApplyState(m_state.m_i3DEN);
}

void ThreeDPage::Close() {
    // ResetClick writes the defaults when in sync and redraws before 3D is switched off. The SDK's
    // answer is not checked.
    ResetClick();
    m_state.m_i3DEN = 0;
    m_sdk.fnDLLQ9_Set3D_OnOff_ById(0, 0);
}

void ThreeDPage::PackRecord() {
    auto& buffer = m_state.m_byPresetBuffer;
    buffer[kFbmByte] = static_cast<std::uint8_t>((buffer[kFbmByte] & ~0x40) | (m_state.m_iFBM != 0 ? 0x40 : 0));
    // Alpha takes the high nibble and beta the low one. For example, alpha 10 and beta 3 give
    // 0xA3.
    buffer[kLeftByte] = static_cast<std::uint8_t>(m_state.m_byLeftAlpha << 4 | (m_state.m_byLeftBeta & 0x0F));
    buffer[kRightByte] = static_cast<std::uint8_t>(m_state.m_byRightAlpha << 4 | (m_state.m_byRightBeta & 0x0F));
}

void ThreeDPage::TopsFromRecord() {
    m_iTop[LeftAlpha] = TopFor(m_state.m_byLeftAlpha);
    m_iTop[LeftBeta] = TopFor(m_state.m_byLeftBeta);
    m_iTop[RightAlpha] = TopFor(m_state.m_byRightAlpha);
    m_iTop[RightBeta] = TopFor(m_state.m_byRightBeta);
}

void ThreeDPage::ShowLook() {
    if (lookChanged) {
        lookChanged();
    } else {
        // With no window callback, only the knobs are moved.
        Redraw();
    }
}

void ThreeDPage::Redraw() {
    for (std::size_t n = 0; n < kSliders; ++n) {
        if (m_knobs[n] != nullptr) {
            m_knobs[n]->SetTop(m_iTop[n]);
        }
    }
}
