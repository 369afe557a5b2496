/*
 * Reads a sound profile INI file into AudioState in a fixed order: the equalizer presets, then the
 * switches and room effect, the virtual 7.1 surround, the LED button and the lighting fields.
 * After each step it tells the view, so the screen follows what was read. Every read goes through
 * Value, which first records the section and key it asks for. A conversion error thrown anywhere
 * in ReadProfile or ReadDefaultSwitches is then tagged with that key and rethrown, and earlier
 * steps stay applied. ReadDefaultSwitches touches only the four default switch fields and never
 * the view.
 */
#include "audio/settings/SoundProfileReader.h"

#include <algorithm>

#include "audio/settings/ConfigValues.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/ProfileStrings.h"
#include "audio/settings/SoundProfileKeys.h"
#include "platform/core/Unicode.h"

namespace {

constexpr int kFirstEffect = 1;               // Nothing
constexpr int kLastEffect = 5;                // StoneGallery
constexpr std::size_t kFirstLightingKey = 1;  // after LEDON

// True when cutting the item to kListItemCharacters characters makes its byte size shrink, that is
// when anything past that limit would be lost.
bool tooLong(const std::string& item) {
    return core::cutToCharacters(item, kListItemCharacters).size() != item.size();
}

}  // namespace

// The item count is checked before any item is parsed. With count 6, a preset value holding only
// five items throws naming the whole value. Otherwise each item is length-checked, then converted
// strictly, in list order.
std::vector<int> ProfileIntegerItems(const std::string& value, std::size_t count) {
    std::vector<std::string> items = SplitAllListItems(value);
    if (items.size() != count) {
        throw EConvertError(value);
    }
    std::vector<int> numbers;
    for (const std::string& item : items) {
        if (tooLong(item)) {
            throw EConvertError(item);
        }
        numbers.push_back(StrictInteger(item));
    }
    return numbers;
}

SoundProfileReader::SoundProfileReader(AudioState& state, SoundProfileView& view, int mutuallyExclusive)
    : m_state(state), m_view(view), m_iMutuallyExclusive(mutuallyExclusive) {}

// Section and key are stored before the read, so that if the caller's later conversion of the
// returned text throws, the handler in ReadProfile can name this key. The members are mutable so
// this const method can record them. The value starts empty before ReadIniString fills it.
std::string SoundProfileReader::Value(const char* section, const std::string& key) const {
    m_strLastSection = section;
    m_strLastKey = key;
    std::string value;
    ReadIniString(m_strPath, section, key, value);
    return value;
}

// Empty text reads as 0, so an absent optional key is not an error. Any non-empty text must still
// convert strictly.
int SoundProfileReader::OptionalInteger(const char* section, const std::string& key) const {
    std::string value = Value(section, key);
    return value.empty() ? 0 : StrictInteger(value);
}

int SoundProfileReader::ReadProfile(const std::string& path) {
    // Set before the try block because every Value call reads from this path.
    m_strPath = path;
    try {
        // Without an active headset the view keeps presets to the screen and the
        // preset buffer; it knows the device state, the reader does not.
        m_state.m_iEQFromEEPROM = OptionalInteger(kEqSection, "EQFromEEPROM");
        ReadPresets();
        ReadSwitchesAndEffect();
        ReadSurround();
        // The profile path is recorded only after the presets, switches and surround have been
        // read. An error in the LED or lighting steps therefore leaves it already set.
        m_state.m_strProfilePath = path;
        ReadLedButton();
        ReadLighting();
    } catch (EConvertError& error) {
        // Locate attaches the file and the last key requested, and the bare throw rethrows that
        // same error object.
        error.Locate(m_strPath, m_strLastSection, m_strLastKey);
        throw;
    }
    // Reached only when every step succeeded; a thrown error skips both refreshes.
    m_view.RefreshNoiseAndVoice();
    m_view.RedrawPage();
    return 0;
}

void SoundProfileReader::ReadPresets() {
    for (int preset = 1; preset <= kEqPresets; ++preset) {
        // Keys run "S1" up to "S<kEqPresets>", and each must hold kPresetItems items: kEqBands
        // gains followed by the equalizer switch.
        auto items = ProfileIntegerItems(Value(kEqSection, "S" + std::to_string(preset)), kPresetItems);
        EqualizerRecord record = m_state.Preset(preset);
        for (std::size_t band = 0; band < kEqBands; ++band) {
            // A hand-edited gain the sliders cannot show would reach the chip's
            // 12-bit registers wrapped (-1 as 0xFFF): it is held to their range.
            record.m_wEQValue[band] =
                static_cast<std::uint16_t>(std::clamp<int>(items[band], kLowestEqGain, kHighestEqGain));
        }
        m_state.StorePreset(preset, record);
        // Each preset's last item overwrites the switch, so the last preset's value stands until
        // ReadSwitchesAndEffect reads EQEN.
        m_state.m_iEQEN = items[kEqBands];
        m_view.EqPresetRead(preset);
        // The selected preset is reloaded after each store, so the page keeps showing it rather
        // than the preset just read.
        m_state.LoadPreset(m_state.m_iCurrentPreset);
        m_view.EqPresetSelected();
    }
}

void SoundProfileReader::ReadSwitchesAndEffect() {
    // This overwrites the switch value taken from the presets; an absent key makes it 0.
    m_state.m_iEQEN = OptionalInteger(kEqSection, "EQEN");
    m_view.EqSwitchRead();
    m_state.m_i3DEN = OptionalInteger(k3DSection, "3DEN");
    m_view.D3SwitchRead();
    m_state.m_i3DFromEEPROM = OptionalInteger(k3DSection, "3DFromEEPROM");

    // Unlike the switches, this key has no empty-means-0 rule, so it is one of the required
    // values. A stored 7 falls outside 1..5 and becomes 1.
    int effect = StrictInteger(Value(kEffectSection, "CurrentEffect"));
    // The effect picks one of five buttons and the headset's effect index 0..4:
    // anything else would reach past both, so it reads as Nothing.
    m_state.m_iCurrentEffect = (effect >= kFirstEffect && effect <= kLastEffect) ? effect : kFirstEffect;
    m_view.EffectRead();
}

void SoundProfileReader::ReadSurround() {
    m_state.m_i7ch1EN = StrictInteger(Value(kVirtual7ch1Section, "7ch1EN"));
    // Uses the 3D switch read in the previous step, so ReadSwitchesAndEffect must run before this
    // method.
    if (m_iMutuallyExclusive == 1 && m_state.m_i3DEN == 1) {
        m_state.m_i7ch1EN = 0;
    }
    for (std::size_t speaker = 0; speaker < kSpeakers; ++speaker) {
        // Each speaker's value must hold exactly two items, left then top.
        auto items = ProfileIntegerItems(Value(kVirtual7ch1Section, kSpeakerKeys[speaker]), kPositionItems);
        m_state.m_speakerPositions[speaker] = SpeakerPosition{items[0], items[1]};
    }
    m_view.SurroundRead();
}

void SoundProfileReader::ReadLedButton() {
    std::string value = Value(kLedSection, "LEDON");
    // An absent LEDON keeps the current value, and then the view is not told.
    if (!value.empty()) {
        m_state.m_iLEDON = StrictInteger(value);
        m_view.LedButtonRead();
    }
}

// Lighting keys are optional one by one: an absent key keeps its field.
void SoundProfileReader::ReadLighting() {
    auto fields = LedFields(m_state);
    for (std::size_t i = kFirstLightingKey; i < fields.size(); ++i) {
        std::string value = Value(kLedSection, fields[i].first);
        if (!value.empty()) {
            *fields[i].second = StrictInteger(value);
        }
    }
    // The view is told even when no lighting key was present.
    m_view.LedSettingsRead();
    m_view.ApplyLedState();
}

void SoundProfileReader::ReadDefaultSwitches(const std::string& path) {
    // Only the default fields are written; the view and the live switches are left as they were.
    m_strPath = path;
    try {
        m_state.m_iDefaultEQEN = OptionalInteger(kEqSection, "EQEN");
        m_state.m_iDefault3DEN = OptionalInteger(k3DSection, "3DEN");
        m_state.m_iDefault7ch1EN = OptionalInteger(kVirtual7ch1Section, "7ch1EN");
        m_state.m_iDefaultENCEN = OptionalInteger(kEncSection, "ENCEN");
    } catch (EConvertError& error) {
        error.Locate(m_strPath, m_strLastSection, m_strLastKey);
        throw;
    }
}
