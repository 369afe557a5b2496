/*
 * Runs the EQ page's five band sliders, its presets and the equalizer's side of the headset. A
 * slider move goes BandMoved → ChangeBand → SendBand, which writes that band's chip register over
 * HID; a refusal puts the old gain back, and Redraw moves the knob to match. Presets live in
 * AudioState. m_iSliderPos keeps each preset's knob offsets from the travel's top. ReadFromEeprom
 * turns the gains and switch kept in the headset's EEPROM into preset 1. m_bFlat is recomputed
 * before any on/off call, because ApplyOnOff sends "off" whenever every band is flat, whatever
 * switch state was asked for.
 */
#include "audio/mainform/EqualizerPage.h"

#include <algorithm>
#include <chrono>

#include "audio/device/ChipExchange.h"
#include "audio/device/ChipRegisters.h"
#include "audio/device/DeviceDiscovery.h"
#include "audio/device/DeviceRefusals.h"
#include "audio/device/EqualizerImage.h"
#include "audio/mainform/EqualizerMath.h"
#include "audio/mainform/SliderHook.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/ProfileStrings.h"
#include "audio/settings/SoundProfileKeys.h"
#include "audio/settings/SoundProfileReader.h"
#include "platform/core/Clock.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"

namespace {

// These names also build the form's control names: "EQ" + name + a suffix, for example
// "EQ60HzSliderImage" or "EQ60HzValueLabel".
constexpr const char* kBandNames[kEqBands] = {"60Hz", "300Hz", "1200Hz", "3600Hz", "12000Hz"};
constexpr std::uint8_t kMainBus = 0x50;
constexpr std::uint8_t kEqualizerBus = 0x51;
constexpr std::uint8_t kGainsStoredOffset = 141;  // bit 0: the EEPROM holds gains
constexpr std::uint8_t kBankSelectorOffset = 142;
// Passed as the timeout of every single-byte I2C read in ReadEeprom.
constexpr std::int32_t kEepromTimeout = 100;
constexpr int kEqualizerWriteFailed = 11;  // the end of the exchange after registers 288..297
// Space between the bottom of a value label and the travel's top, in the form's coordinates.
constexpr int kValueLabelGap = 2;

// Copies the record's gains and its flag, mode and marker fields into the image that WriteRecord
// sends as registers.
EqualizerImage imageOf(const EqualizerRecord& record) {
    EqualizerImage image;
    image.m_wGain = record.m_wEQValue;
    image.m_bFlagA = record.m_bFlagA;
    image.m_bFlagB = record.m_bFlagB;
    image.m_bFlagC = record.m_bFlagC;
    image.m_bFlagD = record.m_bFlagD;
    image.m_byMode = record.m_byMode;
    image.m_bMarker = record.m_bMarker;
    return image;
}

}  // namespace

// Any of a band's five pointers may be null; HookSliders and RedrawBand skip a band that has no
// knob, and RedrawBand skips the bar, lower-bar, label and caption parts that are missing.
EqualizerPage::EqualizerPage(forms::TForm& form, AudioState& state, HeadsetState& device, AudioSdk& sdk,
                             EqualizerSettings settings)
    : m_state(state), m_device(device), m_sdk(sdk), m_settings(std::move(settings)) {
    for (std::size_t n = 0; n < kEqBands; ++n) {
        const std::string stem = std::string("EQ") + kBandNames[n];
        m_bands[n] = {form.Find<forms::TImage>(stem + "SliderImage"), form.Find<forms::TImage>(stem + "BarImage"),
                      form.Find<forms::TImage>(stem + "BarDownImage"), form.Find<forms::TLabel>(stem + "ValueLabel"),
                      form.Find<forms::TControl>(stem + "Label")};
    }
}

// Half the travel's length is the middle of the travel, which is where flat sits. With a travel
// length of 120, every band of every preset is stored at offset 60.
void EqualizerPage::Prepare() {
    const SliderTravel t = travel();
    for (auto& preset : m_iSliderPos) {
        preset.fill(t.m_iLength / 2);
    }
    m_bFlat = eqmath::IsFlat(m_state.m_eqRecord);
}

void EqualizerPage::HookSliders(SliderHook& hook) {
    for (std::size_t n = 0; n < kEqBands; ++n) {
        const Band& band = m_bands[n];
        if (band.m_pKnob == nullptr) {
            continue;
        }
        HookedSlider slider;
        slider.m_pKnob = band.m_pKnob;
        for (forms::TImage* bar : {band.m_pBar, band.m_pLowerBar}) {
            if (bar != nullptr) {
                slider.m_bars.push_back(bar);
            }
        }
        // The travel is fetched on each use instead of being copied, so a skin that changes the
        // travel later still drives the hooked sliders correctly.
        slider.m_travel = [this] { return travel(); };
        slider.m_moved = [this, n](int top) { BandMoved(n, top); };
        hook.Add(std::move(slider));
    }
}

bool EqualizerPage::ImageMouseDown(int tag) {
    if (tag == TagEQEN) {
        EQENClick();
    } else if (tag >= TagEQS1 && tag <= TagEQS4) {
        // Tags run from TagEQS1 to TagEQS4, so tag 9 gives preset 1 and tag 12 gives preset 4.
        PresetClick(tag - TagEQS1 + 1);
    } else {
        return false;
    }
    return true;
}

void EqualizerPage::BandMoved(std::size_t band, int top) {
    const SliderTravel t = travel();
    // On refusal nothing is stored, and the redraw puts the knob back at the gain the headset
    // still holds.
    if (!ChangeBand(band, eqmath::GainAt(top, t))) {
        Redraw();
        return;
    }
    // Presets are numbered from 1. The stored value is the clamped top minus the travel's top:
    // with the travel's top at 200, a knob dropped at 250 is stored as 50.
    m_iSliderPos[m_state.m_iCurrentPreset - 1][band] = eqmath::ClampTop(top, t) - t.m_iTop;
    m_state.StorePreset(m_state.m_iCurrentPreset, m_state.m_eqRecord);
    Redraw();
}

void EqualizerPage::SetBandGain(std::size_t band, std::uint16_t gain) {
    const SliderTravel t = travel();
    if (!ChangeBand(band, gain)) {
        Redraw();
        return;
    }
    // Unlike BandMoved, the position comes from the exact gain, so the stored offset matches where
    // Redraw will put the knob.
    m_iSliderPos[m_state.m_iCurrentPreset - 1][band] = eqmath::TopFor(gain, t) - t.m_iTop;
    m_state.StorePreset(m_state.m_iCurrentPreset, m_state.m_eqRecord);
    Redraw();
}

// A gain the chip refuses is taken back, so the slider, the preset kept and
// the status say what the headset holds; the next move tries again.
bool EqualizerPage::ChangeBand(std::size_t band, std::uint16_t gain) {
    // The old gain is kept so that a refused send can restore both the record and the flat flag.
    const std::uint16_t was = m_state.m_eqRecord.m_wEQValue[band];
    m_state.m_eqRecord.m_wEQValue[band] = gain;
    m_bFlat = eqmath::IsFlat(m_state.m_eqRecord);  // all flat sends "off" with the band
    if (!SendBand(band)) {
        m_state.m_eqRecord.m_wEQValue[band] = was;
        m_bFlat = eqmath::IsFlat(m_state.m_eqRecord);
        return false;
    }
    return true;
}

// A failing register access ends the exchange at once, without its end
// report. Without the headset the gain is kept and sent when it is back.
bool EqualizerPage::SendBand(std::size_t band) {
    auto device = OpenHidInterface(m_device.m_identity);
    if (device == nullptr) {
        return true;
    }
    // Outside sync no register is written, but the exchange is still ended and the gain counts as
    // taken.
    if (m_device.m_bSync) {
        // The switch is applied first because this gain may have made the record flat, or no
        // longer flat; ApplyOnOff's result is not checked here.
        ApplyOnOff(m_state.m_iEQEN);
        if (chip::WriteBandGain(*device, band, m_state.m_eqRecord.m_wEQValue[band]) != 0) {
            return false;
        }
    }
    chip::EndExchange(*device);
    return true;
}

void EqualizerPage::EQENClick() {
    // The new state is shown and stored before the SDK is asked. If the headset refuses, the same
    // three steps run again with the old state.
    m_state.m_iEQEN = m_state.m_iEQEN != 0 ? 0 : 1;
    ShowLook();
    m_state.StorePreset(m_state.m_iCurrentPreset, m_state.m_eqRecord);
    if (!ApplyOnOff(m_state.m_iEQEN)) {
        // The button and the preset show what the headset kept.
        m_state.m_iEQEN = m_state.m_iEQEN != 0 ? 0 : 1;
        ShowLook();
        m_state.StorePreset(m_state.m_iCurrentPreset, m_state.m_eqRecord);
    }
}

void EqualizerPage::PresetClick(int preset) {
    m_state.m_iCurrentPreset = preset;
    ApplyPreset(preset, Look::shown);
}

// A flat preset reaches the headset only as "off". Callers that redraw the
// whole window afterwards leave the look to that.
void EqualizerPage::ApplyPreset(int preset, Look look) {
    // LoadPreset replaces the current record. m_bFlat must be recomputed before ApplyOnOff reads
    // it.
    m_state.LoadPreset(preset);
    m_bFlat = eqmath::IsFlat(m_state.m_eqRecord);
    // A flat record writes no registers; it reaches the headset only through ApplyOnOff turning
    // the switch off.
    if (!m_bFlat) {
        WriteRecord();
    }
    if (look == Look::shown) {
        ShowLook();
    } else {
        Redraw();
    }
    ApplyOnOff(m_state.m_iEQEN);
}

// Registers 288 to 297 from the current record, while in sync and no profile is being written.
void EqualizerPage::WriteRecord() {
    const EqualizerImage image = imageOf(m_state.m_eqRecord);
    // When send is false, the exchange still runs but writes nothing and reports 0.
    const bool send = m_device.m_bSync && !m_state.m_bSavingProfile;
    ChipExchange::Run(m_device.m_identity, kEqualizerWriteFailed, [&](hid::Device& device) {
        return send ? chip::WriteEqualizer(device, image) : 0;
    });
}

bool EqualizerPage::ApplyOnOff(int wanted) {
    if (!m_device.m_bDeviceActive) {
        return true;
    }
    static const std::string kSwitch = "the equalizer's switch";
    // Called with 0 before every switch call on this path.
    m_sdk.fnDLLQ9_ConfigEQ_ById(0);
    if (m_bFlat) {
        // Off stands for the flat gains, not for the switch: the switch stays as chosen.
        refusals::LibraryRefused(m_sdk.fnDLLQ9_SetEQ_OnOff_ById(0, 0), kSwitch);
        return true;
    }
    // The result of this first attempt is not used; what the read-back reports decides whether to
    // retry.
    m_sdk.fnDLLQ9_SetEQ_OnOff_ById(wanted, 0);
    // A state that cannot be read back counts as not taken.
    std::int32_t state = -1;
    const bool read = m_sdk.fnDLLQ9_IsEQ_Enable_ById(&state, 0) == 0;
    // States are compared as booleans, so any non-zero value counts as on. For example, wanting 1
    // and reading back 0 leads to one more attempt, and that attempt's refusal makes the call
    // return false.
    if (!read || (state != 0) != (wanted != 0)) {
        return !refusals::LibraryRefused(m_sdk.fnDLLQ9_SetEQ_OnOff_ById(wanted, 0), kSwitch);
    }
    return true;
}

void EqualizerPage::SendOnActivation() {
    m_bFlat = eqmath::IsFlat(m_state.m_eqRecord);
    if (!m_bFlat) {
        WriteRecord();
    }
    ApplyOnOff(m_state.m_iEQEN);
}

void EqualizerPage::ResetClick() {
    const int preset = m_state.m_iCurrentPreset;
    std::optional<PresetValues> values;
    // The default profile is consulted only when m_iDefaultIni is non-zero. Without an active
    // headset, sync is cleared so that later steps write no registers.
    if (m_settings.m_iDefaultIni != 0) {
        if (!m_device.m_bDeviceActive) {
            m_device.m_bSync = false;
        }
        values = DefaultPreset(preset);
    }
    if (values) {
        StorePresetValues(preset, *values);
        ApplyPreset(preset, Look::shown);
        // Applies the preset just filled, then the current one; preset holds the current preset's
        // number, read on entry.
        ApplyPreset(m_state.m_iCurrentPreset, Look::shown);
    } else {
        // Without default values, the current record falls back to a default-constructed record.
        m_state.m_eqRecord = EqualizerRecord{};
    }
    m_state.StorePreset(preset, m_state.m_eqRecord);
    Redraw();
    // Without a HID interface, the reset stops here: nothing is sent and the 3D part does not run.
    if (OpenHidInterface(m_device.m_identity) == nullptr) {
        return;
    }
    if (m_device.m_bSync) {
        // Each band is replayed from its knob's current top through BandMoved, so each gain is
        // sent and stored again before the whole record is written.
        for (std::size_t n = 0; n < kEqBands; ++n) {
            if (m_bands[n].m_pKnob != nullptr) {
                BandMoved(n, m_bands[n].m_pKnob->Top());
            }
        }
        WriteRecord();
    }
    if (apply3DState) {
        apply3DState();
    }
}

// The default profile's "S1".."S4": five gains and the switch. A value that is
// missing or malformed leaves RESET with the default record.
std::optional<EqualizerPage::PresetValues> EqualizerPage::DefaultPreset(int preset) const {
    std::string value;
    ReadIniString(m_settings.m_strDefaultProfile, kEqSection, "S" + std::to_string(preset), value);
    try {
        const std::vector<int> items = ProfileIntegerItems(value, kPresetItems);
        PresetValues values;
        for (std::size_t n = 0; n < kEqBands; ++n) {
            values.m_wGain[n] = static_cast<std::uint16_t>(items[n]);
        }
        values.m_iOn = items[kEqBands];
        return values;
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

// Only the gains replace the stored preset's record; its other fields stay as they were. The
// switch is not stored per preset but goes to m_iEQEN.
void EqualizerPage::StorePresetValues(int preset, const PresetValues& values) {
    EqualizerRecord record = m_state.Preset(preset);
    record.m_wEQValue = values.m_wGain;
    m_state.StorePreset(preset, record);
    m_state.m_iEQEN = values.m_iOn;
    StorePositions(preset);
}

void EqualizerPage::StorePositions(int preset) {
    const SliderTravel t = travel();
    const EqualizerRecord record = m_state.Preset(preset);
    for (std::size_t n = 0; n < kEqBands; ++n) {
        // With the travel's top at 200 and TopFor giving 260, the stored offset is 60.
        m_iSliderPos[preset - 1][n] = eqmath::TopFor(record.m_wEQValue[n], t) - t.m_iTop;
    }
}

// Reads one byte, trying up to tries times; with tries at 0 it returns false without reading.
bool EqualizerPage::ReadEeprom(std::uint8_t bus, std::uint8_t offset, std::uint8_t& byte, int tries) {
    for (int i = 0; i < tries; ++i) {
        if (m_sdk.fnDLLQ9_Read_I2C_ById(bus, offset, &byte, 1, kEepromTimeout, 0) == 0) {
            return true;
        }
    }
    return false;
}

void EqualizerPage::ReadFromEeprom() {
    std::int32_t ignored = 0;
    // The query is retried once after a non-zero result; the state it reports is not used.
    if (m_sdk.fnDLLQ9_IsEQ_Enable_ById(&ignored, 0) != 0) {
        m_sdk.fnDLLQ9_IsEQ_Enable_ById(&ignored, 0);
    }
    // Cleared before the reads. Only flags of 0x00 or 0xFF set it back to true before the final
    // check.
    m_bFlat = false;
    std::uint8_t byte = 0;
    // The gains count as stored only when the read succeeds and bit 0 of the byte is set.
    const bool gainsStored = ReadEeprom(kMainBus, kGainsStoredOffset, byte, 2) && (byte & 0x01) != 0;
    std::uint8_t selector = 0;
    if (!ReadEeprom(kMainBus, kBankSelectorOffset, selector, 2)) {
        selector = 0;  // bank 0, as for any selector that names none
    }
    // The selector picks the bank, and the bank gives the offset of its flag byte on bus 0x51.
    const std::size_t flagOffset = eqmath::EepromFlagOffset(selector);
    std::uint8_t flags = 0;
    // If the flag byte cannot be read, the method returns and no preset changes.
    if (!ReadEeprom(kEqualizerBus, static_cast<std::uint8_t>(flagOffset), flags, 1)) {
        return;
    }
    if (flags == 0x00 || flags == 0xFF) {
        m_bFlat = true;
        return;
    }
    PresetValues values;
    // The switch is on when bit 7 of the flags is clear; bit 4 records the 3D state for the
    // caller.
    values.m_iOn = (flags & 0x80) == 0 ? 1 : 0;
    m_bEepromThreeDOn = (flags & 0x10) != 0;
    values.m_wGain.fill(kFlatGain);
    if (gainsStored) {
        // The flag byte is byte 7 of the image, so subtracting 7 gives the image's first byte; the
        // eight bytes read include the flag byte itself.
        const std::size_t first = flagOffset - eqmath::kEepromFlagByte;
        std::array<std::uint8_t, 8> bytes{};
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            if (i > 0) {
                // The eight reads are spaced 10 ms apart. Any failed read returns and leaves every
                // preset untouched.
                core::systemClock().sleep(std::chrono::milliseconds(10));
            }
            if (!ReadEeprom(kEqualizerBus, static_cast<std::uint8_t>(first + i), bytes[i], 1)) {
                return;
            }
        }
        values.m_wGain = eqmath::UnpackGains(bytes);
        for (std::uint16_t& gain : values.m_wGain) {
            gain = eqmath::GainFromEeprom(gain);
        }
    }
    // The values go to preset 1 and preset 1 is applied, then the current preset is applied, which
    // may also be preset 1. Look::left, because the caller redraws.
    StorePresetValues(1, values);
    ApplyPreset(1, Look::left);
    ApplyPreset(m_state.m_iCurrentPreset, Look::left);
    EqualizerRecord read;
    read.m_wEQValue = values.m_wGain;
    // Flatness is taken from the gains read from the EEPROM, overriding what the last ApplyPreset
    // computed, before the switch is sent.
    m_bFlat = eqmath::IsFlat(read);
    ApplyOnOff(m_state.m_iEQEN);
}

void EqualizerPage::Close() {
    // Runs the full RESET, then clears m_iEQEN without storing it into a preset and asks the
    // headset for off.
    ResetClick();
    m_state.m_iEQEN = 0;
    ApplyOnOff(0);
}

void EqualizerPage::PresetRead(int preset) {
    // Only the knob offsets are recomputed; the gains are already in the preset buffer.
    StorePositions(preset);
}

// The profile's reading redraws the window once it is done.
void EqualizerPage::PresetSelected() {
    ApplyPreset(m_state.m_iCurrentPreset, Look::left);
}

void EqualizerPage::SwitchRead() {
    ApplyOnOff(m_state.m_iEQEN);
}

void EqualizerPage::ShowLook() {
    // When lookChanged is set, the whole window is shown again; otherwise only the sliders are
    // redrawn.
    if (lookChanged) {
        lookChanged();
    } else {
        Redraw();
    }
}

void EqualizerPage::Redraw(int page) {
    // The page is remembered so that RedrawBand shows value labels only on PageEQ.
    m_iPage = page;
    Redraw();
}

void EqualizerPage::Redraw() {
    const SliderTravel t = travel();
    for (std::size_t n = 0; n < kEqBands; ++n) {
        RedrawBand(m_bands[n], m_state.m_eqRecord.m_wEQValue[n], t);
    }
}

// The lower bar is lit from the knob's middle down to the end of the bar;
// the value sits above the bar, in the band caption's font.
void EqualizerPage::RedrawBand(const Band& band, std::uint16_t gain, const SliderTravel& travel) {
    if (band.m_pKnob == nullptr) {
        return;
    }
    forms::TImage& knob = *band.m_pKnob;
    // The knob is placed from the gain itself, not from the stored offset.
    knob.SetTop(eqmath::TopFor(gain, travel));
    const int middle = knob.Top() + knob.Height() / 2;
    if (band.m_pBar != nullptr && band.m_pLowerBar != nullptr) {
        // Example: a bar with top 200 and height 150 ends at 350. A knob with top 250 and height
        // 20 has its middle at 260, so the lower bar gets height 90. The height is floored at 0
        // when the middle lies below the bar's end.
        const int bottom = band.m_pBar->Top() + band.m_pBar->Height();
        band.m_pLowerBar->SetBounds(band.m_pLowerBar->Left(), middle, band.m_pLowerBar->Width(),
                                    std::max(bottom - middle, 0));
    }
    if (band.m_pValue == nullptr) {
        return;
    }
    forms::TLabel& value = *band.m_pValue;
    value.SetCaption(eqmath::GainLabel(gain));
    if (band.m_pCaption != nullptr) {
        value.SetFont(band.m_pCaption->Font());
    }
    // The label is centred over the bar, or over the knob when the band has no bar.
    const forms::TControl& column = band.m_pBar != nullptr ? *band.m_pBar : knob;
    // With the travel's top at 200 and a label 13 high, the label's top is 200 - 13 - 2 = 185.
    const int top = travel.m_iTop - value.Height() - kValueLabelGap;
    value.SetBounds(column.Left() + column.Width() / 2 - value.Width() / 2, top, value.Width(), value.Height());
    value.SetVisible(m_iPage == PageEQ && knob.Visible());
}
