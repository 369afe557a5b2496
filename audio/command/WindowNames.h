#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "audio/settings/LanguageTable.h"

// The names the panel's window gives presets, room effects and voice effects,
// in the panel's current language and in English, from the language tables
// the window reads them from, so the command line and the window agree.
class WindowNames {
public:
    // The tables of the panel in `programFolder`, for the user's language.
    static WindowNames OfPanel(const std::string& programFolder);
    WindowNames(LanguageTable current, LanguageTable english);

    // The window's names for a caption key: the current language's, then the
    // English one when it differs; none for a hidden or empty caption.
    std::vector<std::string> Names(std::string_view key) const;
    // The name the window shows now ("" when it shows none).
    std::string Shown(std::string_view key) const;

private:
    LanguageTable m_current;
    LanguageTable m_english;
};

// The caption keys of the window's names, in the order of the settings' values.
inline constexpr const char* kPresetCaptionKeys[] = {"LabelEQS1", "LabelEQS2", "LabelEQS3", "LabelEQS4"};
inline constexpr const char* kRoomEffectCaptionKeys[] = {"LabelEffectNothing", "LabelEffectTheater",
                                                         "LabelEffectBathroom", "LabelEffectLivingroom",
                                                         "LabelEffectStoneGallery"};
inline constexpr const char* kVoiceEffectCaptionKeys[] = {
    "VMEffectNoneLabel", "VMEffect1Label", "VMEffect2Label", "VMEffect3Label", "VMEffect4Label"};
