/*
 * Drives the lighting page: form clicks, knob releases and swatch choices become changes of the
 * sound state and calls through LedLink. Each choice runs inside Change. Change takes a snapshot
 * of the shown state and lets the choice send. If refusals::Kept moved meanwhile, it restores the
 * snapshot, redraws, and can send the restored choice again. Sending choices pass through
 * ApplyLedState, which ends any start-up palette hand-over so none of its colours reach the chip
 * after the choice's calls. The mode last sent is read and written under the link's lock, because
 * the effect thread changes it too.
 */
#include "audio/lighting/LedPage.h"

#include <chrono>

#include "audio/device/DeviceRefusals.h"
#include "platform/core/Clock.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"

namespace {

// Mode numbers as the SDK's mode calls take them; kOff is the same off mode LedLink sends.
constexpr int kOff = 1;
constexpr int kSingle = 2;
constexpr int kBreathe = 4;
constexpr int kRainbow = 5;
constexpr int kMultiBreathe = 6;
constexpr int kSingleSpeed = 0;

// The rainbow's seven colours, 0x00BBGGRR.
constexpr std::array<int, kLedPaletteColors> kRainbowColours = {0xF7F009, 0x09F7A9, 0xF50AF5, 0x09F7A9,
                                                                0xF7F009, 0xF50AF5, 0x09F7A9};
constexpr std::chrono::milliseconds kPaletteStepPause{8};
const std::string kLighting = "the lighting";

void Sleep(int ms) {
    core::systemClock().sleep(std::chrono::milliseconds(ms));
}

int ModeOf(LedEffect effect) {
    switch (effect) {
        case LedEffect::breathe: return kBreathe;
        case LedEffect::rainbow: return kRainbow;
        default: return kMultiBreathe;
    }
}

}  // namespace

LedPage::LedPage(forms::TForm& form, AudioState& state, AudioSdk& sdk, LedLinkSettings link)
    : m_state(state),
      m_knobs(form, state),
      m_swatches(form, state),
      m_link(sdk, state, link),
      m_thread(m_link),
      m_handOver(m_link, m_thread) {
    m_knobs.released = [this](LedEffect effect) { KnobReleased(effect); };
}

void LedPage::Wire() {
    m_knobs.Wire();
}

// True when the tag belongs to this page, so the caller knows the click was handled.
bool LedPage::ImageMouseDown(int tag) {
    switch (tag) {
        case TagColorBreatheCheck: BreatheClick(); return true;
        case TagColorRainbowCheck: RainbowClick(); return true;
        case TagColorPulsatingCheck: MultiBreatheClick(); return true;
        case TagColorLEDOffCheck: OffClick(); return true;
        case TagColorSingleCheck: SingleClick(); return true;
        default: break;
    }
    if (LedSwatches::IsSwatch(tag)) {
        SwatchClick(tag);
        return true;
    }
    return false;
}

// While the page is not in use its tab does nothing, from its picture or its caption.
void LedPage::TabClick() {
    // Page mode 1 shows the page, unless a showPage handler refuses, and sends the state again.
    // Any other nonzero mode opens the lighting form instead.
    if (m_state.m_iLEDPageMode == 1) {
        if (!showPage || showPage()) {
            ApplyLedState();
        }
    } else if (m_state.m_iLEDPageMode != 0 && openLightingForm) {
        openLightingForm();
    }
}

void LedPage::BreatheClick() {
    EffectClick(LedEffect::breathe);
}

void LedPage::RainbowClick() {
    EffectClick(LedEffect::rainbow);
}

void LedPage::MultiBreatheClick() {
    EffectClick(LedEffect::multiBreathe);
}

void LedPage::EffectClick(LedEffect effect) {
    if (!InUse()) {
        return;
    }
    Change(Resend::yes, [&] { ChooseEffect(effect); });
}

void LedPage::ChooseEffect(LedEffect effect) {
    m_state.m_iLEDEffectMode = static_cast<int>(effect);
    m_state.m_iLEDOff = 0;
    // ApplyLedState already sends the effect's mode through SendChoice; SendEffect then adds the
    // palette and sends the mode once more.
    ApplyLedState();
    SendEffect(effect);
    Sleep(10);
}

// The choice's own send, after ApplyLedState: rainbow and multi-breathe send
// their seven colours first.
void LedPage::SendEffect(LedEffect effect) {
    // Stored under the lock before any send, because the effect thread also changes the mode last
    // sent.
    m_link.Guarded([&](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = ModeOf(effect); });
    if (effect == LedEffect::rainbow) {
        SendPalette(kRainbowColours);
    } else if (effect == LedEffect::multiBreathe) {
        SendPalette(m_state.m_iLEDColorRGB);
    }
    const int speed = effect == LedEffect::breathe   ? m_state.m_iLEDBreatheSpeed
                      : effect == LedEffect::rainbow ? m_state.m_iLEDRainbowSpeed
                                                     : m_state.m_iLEDMultiBreatheSpeed;
    m_link.SendMode(ModeOf(effect), speed);
}

// The device-id calls pause after every colour; the slave interface only
// before its retry.
void LedPage::SendPalette(const std::array<int, kLedPaletteColors>& palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Colour indices count from 1: palette[0] goes to index 1.
        const int index = static_cast<int>(i + 1);
        if (m_link.ById()) {
            m_link.SendColour(index, palette[i]);
            core::systemClock().sleep(kPaletteStepPause);
        } else {
            m_link.SendColour(index, palette[i], kPaletteStepPause);
        }
    }
}

void LedPage::OffClick() {
    if (!InUse()) {
        return;
    }
    Change(Resend::yes, [this] {
        // With off set, ApplyLedState sends off with the group it has just reset to 0 and clears
        // effect and single, so SendChoice sends nothing; SendOffChoice then sends off once more.
        m_state.m_iLEDOff = 1;
        ShowLook();
        ApplyLedState();
        m_link.Guarded([](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = kOff; });
        m_link.SendOffChoice();
    });
}

void LedPage::SingleClick() {
    if (!InUse()) {
        return;
    }
    Change(Resend::yes, [this] {
        m_state.m_iLEDSingleColor = 1;
        m_state.m_iLEDOff = 0;
        // Effect mode 0 leaves SendChoice only its single-colour branch: mode 2 at speed 0, then
        // the colour.
        m_state.m_iLEDEffectMode = 0;
        ShowLook();
        ApplyLedState();
    });
}

// Every choice comes here before it sends: a start-up palette still on its
// way ends first, so the chip gets the choice's calls last.
void LedPage::ApplyLedState() {
    if (!InUse()) {
        return;
    }
    // This must run first: it stops the hand-over and clears the pending palette flag, so no
    // palette colour follows the calls below.
    m_handOver.End();
    m_link.Guarded([](AudioState&, LedLinkSettings& link) { link.m_iLEDGroup = 0; });
    if (m_state.m_iLEDOff == 1) {
        m_link.Guarded([](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = kOff; });
        m_link.SendOff();
        m_state.m_iLEDEffectMode = 0;
        m_state.m_iLEDSingleColor = 0;
    }
    forms::Application->ProcessMessages();
    // After the off branch, effect and single cannot both be set, so SendChoice sends at most one
    // choice. Effect 2, for example, stores mode 5 as the mode last sent.
    if (m_state.m_iLEDEffectMode >= 1 && m_state.m_iLEDEffectMode <= 3) {
        m_state.m_iLEDSingleColor = 0;
        const int mode = ModeOf(static_cast<LedEffect>(m_state.m_iLEDEffectMode));
        m_link.Guarded([&](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = mode; });
    }
    ShowLook();
    PauseAndProcess(10);
    SendChoice();
    forms::Application->ProcessMessages();
}

// What the ticked choice needs on the chip beyond its mode.
void LedPage::SendChoice() {
    // Single and breathe follow their mode with a colour 10 ms later; rainbow and multi-breathe
    // send only the mode.
    if (m_state.m_iLEDSingleColor == 1) {
        m_link.SendModeAsCurrent(kSingle, kSingleSpeed);
        Sleep(10);
        m_link.SendSingleColour(kSingle, m_state.m_iLEDSingleColorRGB);
    }
    switch (m_state.m_iLEDEffectMode) {
        case 1:
            m_link.SendModeAsCurrent(kBreathe, m_state.m_iLEDBreatheSpeed);
            Sleep(10);
            m_link.SendSingleColour(kBreathe, m_state.m_iLEDBreatheColorRGB);
            break;
        case 2: m_link.SendModeAsCurrent(kRainbow, m_state.m_iLEDRainbowSpeed); break;
        case 3: m_link.SendModeAsCurrent(kMultiBreathe, m_state.m_iLEDMultiBreatheSpeed); break;
        default: break;
    }
}

void LedPage::KnobReleased(LedEffect effect) {
    // Only the knob of the running effect sends; the other knobs just keep their new speed in the
    // state.
    if (!InUse() || m_state.m_iLEDEffectMode != static_cast<int>(effect)) {
        return;
    }
    Change(
        Resend::yes,
        [&] {
            // The effect thread gets the new speed before the effect is sent again. After a
            // refusal, TakeBack returns the knob to where the drag began.
            m_thread.Signal(m_state);
            Sleep(10);
            ChooseEffect(effect);
        },
        [&] { m_knobs.TakeBack(effect); });
}

void LedPage::SwatchClick(int tag) {
    if (!InUse()) {
        return;
    }
    // Nothing happens when Choose gives no colour.
    if (const std::optional<int> chosen = m_swatches.Choose(tag)) {
        SetSwatchColour(tag, *chosen);
    }
}

// A colour is one call: refused, the headset kept the colour it had, and
// nothing needs sending again.
void LedPage::SetSwatchColour(int tag, int rgb) {
    if (!InUse()) {
        return;
    }
    Change(Resend::no, [&] {
        if (tag >= TagColor01Shape && tag <= TagColor07Shape) {
            StorePaletteColour(tag, rgb);
        } else if (tag == TagColorBreatheShape) {
            m_link.Guarded([](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = kBreathe; });
            m_swatches.Paint(tag, rgb);
            m_state.m_iLEDBreatheColorRGB = rgb;
            // Sent once and reported here; after a refusal the pause is 100 ms with the device-id
            // calls and 10 ms with the slave calls.
            const int status = m_link.CallSingleColour(kBreathe, rgb);
            refusals::LibraryRefused(status, kLighting);
            if (status != 0) {
                Sleep(m_link.ById() ? 100 : 10);
            }
        } else if (tag == TagColorSingleShape) {
            m_link.Guarded([](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = kSingle; });
            m_swatches.Paint(tag, rgb);
            m_state.m_iLEDSingleColorRGB = rgb;
            m_link.SendSingleColour(kSingle, rgb);
        }
    });
}

// Only a running multi-breathe shows a palette change at once.
void LedPage::StorePaletteColour(int tag, int rgb) {
    // TagColor01Shape is colour 1, so the third palette tag gives index 3 and array slot 2.
    const int index = tag - TagColor01Shape + 1;
    m_swatches.Paint(tag, rgb);
    m_state.m_iLEDColorRGB[static_cast<std::size_t>(index - 1)] = rgb;
    // Published before the mode check, so the effect thread has the new colour whatever effect is
    // running.
    m_thread.Publish(m_state);
    if (m_state.m_iLEDEffectMode != 3) {
        return;
    }
    const int status = m_link.CallColour(index, rgb);
    refusals::LibraryRefused(status, kLighting);
    if (status != 0) {
        Sleep(10);
    }
}

LedPage::Shown LedPage::Current() {
    const int mode = m_link.Guarded([](AudioState& state, LedLinkSettings&) { return state.m_iRGBMode; });
    return {m_state.m_iLEDOff,         m_state.m_iLEDSingleColor,     m_state.m_iLEDEffectMode,
            m_state.m_iLEDSingleColorRGB, m_state.m_iLEDBreatheColorRGB, m_state.m_iLEDColorRGB,
            mode};
}

void LedPage::Restore(const Shown& shown) {
    m_state.m_iLEDOff = shown.m_iOff;
    m_state.m_iLEDSingleColor = shown.m_iSingle;
    m_state.m_iLEDEffectMode = shown.m_iEffect;
    m_state.m_iLEDSingleColorRGB = shown.m_iSingleRgb;
    m_state.m_iLEDBreatheColorRGB = shown.m_iBreatheRgb;
    m_state.m_iLEDColorRGB = shown.m_palette;
    m_link.Guarded([&](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = shown.m_iRGBMode; });
}

void LedPage::Change(Resend resend, const std::function<void()>& change, const std::function<void()>& takeBack) {
    // When refusals::Kept differs after the change, a call within it was refused.
    const unsigned kept = refusals::Kept();
    const Shown shown = Current();
    change();
    if (refusals::Kept() == kept) {
        return;
    }
    // Restore first, then takeBack, then Publish, so the effect thread gets the restored state,
    // knob speed included.
    Restore(shown);
    if (takeBack) {
        takeBack();
    }
    m_thread.Publish(m_state);
    ShowLook();
    // Swatch colours pass Resend::no and skip this step.
    if (resend == Resend::yes) {
        ResendChoice();
    }
}

// As the choice's click sends it.
void LedPage::ResendChoice() {
    const int effect = m_state.m_iLEDEffectMode;
    // An effect that is not off is chosen again in full; off, single or nothing goes through
    // ApplyLedState.
    if (m_state.m_iLEDOff != 1 && effect >= 1 && effect <= 3) {
        ChooseEffect(static_cast<LedEffect>(effect));
    } else {
        ApplyLedState();
    }
}

void LedPage::ReadLedSettings() {
    ShowLook();
    // Signals only while the device is active and the page is in use.
    if (deviceActive() && m_state.m_iLEDPageMode == 1) {
        m_thread.Signal(m_state);
    }
}

// The palette goes once per program run, by the hand-over after the step
// count, while the effect thread's first wake finds it sent and only sends the
// mode. The speeds are worked out first, for that wake.
void LedPage::StartLedEffectThread() {
    // The palette flag is read under the lock, because the hand-over clears it from its own
    // thread.
    const bool due = m_link.Guarded([](AudioState& state, LedLinkSettings&) { return state.m_bInitMultiColorLED; });
    if (m_state.m_iLEDPageMode != 1 || !due) {
        return;
    }
    // The order matters: the step count goes out, then the speeds are worked out and published,
    // and only then does the hand-over start, its first alarm counting from this moment.
    m_thread.Start();
    m_link.SendStepCount();
    m_knobs.ComputeSpeeds();
    m_thread.Publish(m_state);
    m_handOver.Start();
}

void LedPage::ApplyOnActivation() {
    const bool due = m_link.Guarded([](AudioState& state, LedLinkSettings&) { return state.m_bInitMultiColorLED; });
    // Both cases go to StartLedEffectThread, which returns at once when the page is not in use. A
    // page in use whose palette was already sent gets its choice again.
    if (due || m_state.m_iLEDPageMode != 1) {
        StartLedEffectThread();
        return;
    }
    ResendChoice();
}

void LedPage::StopLedEffects() {
    if (!m_thread.HandleOpen()) {
        return;
    }
    // The hand-over stops before the thread it wakes is closed, and then off goes out with the
    // group as it stands.
    m_handOver.Stop();
    m_thread.CloseHandle();
    m_link.Guarded([](AudioState& state, LedLinkSettings&) { state.m_iRGBMode = kOff; });
    m_link.SendOff();
    Sleep(10);
}

void LedPage::Redraw() {
    m_knobs.Place();
    m_swatches.Paint();
}

void LedPage::ShowLook() {
    // A lookChanged handler takes the place of the direct Redraw.
    if (lookChanged) {
        lookChanged();
    } else {
        Redraw();
    }
}

void LedPage::PauseAndProcess(int ms) {
    forms::Application->ProcessMessages();
    Sleep(ms);
}
