#include "audio/command/WindowNames.h"

#include "audio/settings/EConvertError.h"
#include "audio/settings/PanelConfiguration.h"
#include "platform/core/Path.h"

namespace {

// A language's texts are the same for every screen size (the sizes differ in
// places and fonts), so the first table found serves.
constexpr const char* kResolutionFolders[] = {"", "1920x1080", "1366x768", "960x540"};

LanguageTable TableOf(const std::string& programFolder, const std::string& languageFolderName,
                      const std::string& language) {
    LanguageTable table;
    for (const char* resolution : kResolutionFolders) {
        const std::string path = LanguageTablePath(programFolder, languageFolderName, resolution, language);
        if (core::fileExists(path)) {
            try {
                table.Load(path, 0);
            } catch (const EConvertError&) {
                // A malformed place or colour; the texts read before it serve.
            }
            break;
        }
    }
    return table;
}

bool Named(const std::string& text) {
    return !text.empty() && text != "(null)";
}

}  // namespace

WindowNames WindowNames::OfPanel(const std::string& programFolder) {
    PanelConfiguration config;
    try {
        config.ReadStartUpSettings(programFolder);
    } catch (const EConvertError&) {
        // The panel would not start with it; the names of English still serve.
    }
    const std::string& folder = config.m_install.m_strLanguageFolderName;
    return WindowNames(TableOf(programFolder, folder, config.m_strLanguage),
                       TableOf(programFolder, folder, "English"));
}

WindowNames::WindowNames(LanguageTable current, LanguageTable english)
    : m_current(std::move(current)), m_english(std::move(english)) {}

std::vector<std::string> WindowNames::Names(std::string_view key) const {
    std::vector<std::string> names;
    const std::string& current = m_current.Caption(key).m_strText;
    const std::string& english = m_english.Caption(key).m_strText;
    if (Named(current)) {
        names.push_back(current);
    }
    if (Named(english) && english != current) {
        names.push_back(english);
    }
    return names;
}

std::string WindowNames::Shown(std::string_view key) const {
    const std::string& current = m_current.Caption(key).m_strText;
    return Named(current) ? current : "";
}
