/*
 * Builds the profile's entries from AudioState in a fixed order and hands them to
 * profile::writeStrings in one call. The order is the equalizer presets, then the switches, 3D
 * coefficients, effect and speaker positions, then every lighting field and the noise-cancellation
 * and voice values. m_bSavingProfile is set for the whole build because building the presets loads
 * each one into the current record. WriteProfile discards the result that WriteProfileFile
 * returns.
 */
#include "audio/settings/SoundProfileWriter.h"

#include <cstdio>
#include <vector>

#include "audio/settings/ProfileStrings.h"
#include "audio/settings/SoundProfileKeys.h"

namespace {

// Speakers as the file lists them.
constexpr std::array<Speaker, kSpeakers> kSpeakerWriteOrder{SpeakerC,  SpeakerL,  SpeakerLS,  SpeakerLB,
                                                            SpeakerRB, SpeakerRS, SpeakerSUB, SpeakerR};

std::string decimal(int value) {
    return std::to_string(value);
}

// Gains are written as uppercase hexadecimal and the switch as decimal. Gains 16, 32, 48, 64 and
// 80 with the equalizer on give "0x10,0x20,0x30,0x40,0x50,1". Five 16-bit gains need at most 4 hex
// digits each, well inside the 96-byte buffer.
std::string presetText(const EqualizerRecord& record, int eqOn) {
    const auto& g = record.m_wEQValue;
    char text[96];
    std::snprintf(text, sizeof text, "0x%X,0x%X,0x%X,0x%X,0x%X,%d", g[0], g[1], g[2], g[3], g[4], eqOn);
    return text;
}

std::string positionText(const SpeakerPosition& position) {
    // Left then top, the two items the reader expects for each speaker key.
    return decimal(position.m_iLeft) + "," + decimal(position.m_iTop);
}

class EntryList {
public:
    void add(const char* section, const std::string& key, const std::string& value) {
        entries_.push_back({section, key, value});
    }
    const std::vector<profile::Entry>& entries() const { return entries_; }

private:
    std::vector<profile::Entry> entries_;
};

// Each preset passes through the current record, as the page shows it; the
// headset hears nothing of it while m_bSavingProfile is set.
void addPresets(AudioState& state, EntryList& list) {
    for (int preset = 1; preset <= kEqPresets; ++preset) {
        // Loading the preset puts its gains into m_eqRecord, which is what gets written. Every
        // preset line carries the same current m_iEQEN.
        state.LoadPreset(preset);
        list.add(kEqSection, "S" + decimal(preset), presetText(state.m_eqRecord, state.m_iEQEN));
    }
    // Restores the selected preset so the record ends as it began.
    state.LoadPreset(state.m_iCurrentPreset);
}

void addSwitchesAndEffects(const AudioState& state, EntryList& list) {
    list.add(kEqSection, "EQEN", decimal(state.m_iEQEN));
    list.add(kEqSection, "EQFromEEPROM", decimal(state.m_iEQFromEEPROM));
    list.add(k3DSection, "LeftAlpha", decimal(state.m_byLeftAlpha));
    list.add(k3DSection, "LeftBeta", decimal(state.m_byLeftBeta));
    list.add(k3DSection, "RightAlpha", decimal(state.m_byRightAlpha));
    list.add(k3DSection, "RightBeta", decimal(state.m_byRightBeta));
    list.add(k3DSection, "FBM", decimal(state.m_iFBM));
    list.add(k3DSection, "3DEN", decimal(state.m_i3DEN));
    list.add(k3DSection, "3DFromEEPROM", decimal(state.m_i3DFromEEPROM));
    list.add(kEffectSection, "CurrentEffect", decimal(state.m_iCurrentEffect));
    // The file order follows kSpeakerWriteOrder, while each key and position is still looked up by
    // the speaker's own index.
    for (Speaker speaker : kSpeakerWriteOrder) {
        list.add(kVirtual7ch1Section, kSpeakerKeys[speaker], positionText(state.m_speakerPositions[speaker]));
    }
    list.add(kVirtual7ch1Section, "7ch1EN", decimal(state.m_i7ch1EN));
}

void addLightingAndVoice(AudioState& state, EntryList& list) {
    // Writes every LedFields entry, including the first one, which the reader reads separately
    // through ReadLedButton.
    for (const auto& [key, field] : LedFields(state)) {
        list.add(kLedSection, key, decimal(*field));
    }
    list.add(kEncSection, "ENCEN", decimal(state.m_iENCEN));
    list.add(kEncSection, "ENCValue", decimal(state.m_iENCValue));
    list.add(kVoiceMagicSection, "VoiceMagicEN", decimal(state.m_iVoiceMagicEN));
    list.add(kVoiceMagicSection, "VoiceMagicMode", decimal(state.m_iVoiceMagicMode));
}

}  // namespace

int WriteProfile(AudioState& state, const std::string& path) {
    WriteProfileFile(state, path);
    return 0;
}

bool WriteProfileFile(AudioState& state, const std::string& path) {
    state.m_bSavingProfile = true;
    EntryList list;
    addPresets(state, list);
    addSwitchesAndEffects(state, list);
    addLightingAndVoice(state, list);
    const bool written = profile::writeStrings(path, list.entries());
    // Cleared whatever writeStrings returned.
    state.m_bSavingProfile = false;
    return written;
}
