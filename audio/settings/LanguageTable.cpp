/*
 * Loads a language table: the global caption font from section GlobalFont and one CaptionSetting
 * for each entry of CaptionKeys. Load resets both parts and reads the file once. It passes each
 * key's value to ParseCaption through ReadLocated, together with the file path, section and key.
 * Caption finds an entry by key name through CaptionKeyIndex, so m_captions must keep the size and
 * order of CaptionKeys. LanguageTablePath builds the file's location from its four folder parts.
 */
#include "audio/settings/LanguageTable.h"

#include "audio/settings/CaptionKeys.h"
#include "audio/settings/ConfigValues.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/ProfileStrings.h"
#include "platform/core/Path.h"
#include "platform/core/Unicode.h"

namespace {

constexpr const char* kGlobalFontSection = "GlobalFont";

// A missing file, section or key reads as an empty string, which the callers treat as not given.
std::string readValue(const profile::ProfileReader& file, std::string_view section, std::string_view key) {
    std::string value;
    ReadIniString(file, section, key, value);
    return value;
}

// Only the first item of a global setting counts.
std::string firstItem(const std::string& value) {
    std::vector<std::string> items = SplitListItems(value);
    return items.empty() ? std::string() : items.front();
}

// An empty or missing first item gives whenEmpty without parsing. A non-empty one is parsed
// strictly, and ReadLocated is given the file path, section and key. For example, FontSize absent
// gives -1.
int globalInteger(const profile::ProfileReader& file, const std::string& path, const char* key, int whenEmpty) {
    std::string item = firstItem(readValue(file, kGlobalFontSection, key));
    return item.empty() ? whenEmpty
                        : ReadLocated(path, kGlobalFontSection, key, [&] { return StrictInteger(item); });
}

GlobalFont readGlobalFont(const profile::ProfileReader& file, const std::string& path) {
    GlobalFont global;
    global.m_iColorUp = globalInteger(file, path, "ColorUp", 0);
    global.m_iColorDown = globalInteger(file, path, "ColorDown", 0);
    // Unlike the integers, the font keeps the whole value rather than only its first item, cut to
    // kCaptionFontCharacters.
    global.m_strFont =
        core::cutToCharacters(readValue(file, kGlobalFontSection, "Font"), kCaptionFontCharacters);
    global.m_iFontSize = globalInteger(file, path, "FontSize", -1);
    return global;
}

// Sets the field and raises its flag only for an item that exists and is non-empty. A blank item
// keeps the default and reports it as not given.
void takeInteger(const std::vector<std::string>& items, std::size_t index, int& field, bool& given) {
    if (index < items.size() && !items[index].empty()) {
        field = StrictInteger(items[index]);
        given = true;
    }
}

}  // namespace

// Items in order: text, colour up, colour down, font, font size, left, top, width, height, page.
// An empty value returns a caption with only the section's page set.
CaptionSetting ParseCaption(std::string_view value, int sectionPage, int oldVersion) {
    CaptionSetting caption;
    caption.m_iPage = sectionPage;
    std::vector<std::string> items = SplitListItems(value);
    if (items.empty()) {
        return caption;
    }
    caption.m_strText = core::cutToCharacters(items[0], kCaptionTextCharacters);
    takeInteger(items, 1, caption.m_iColorUp, caption.m_bColorUp);
    takeInteger(items, 2, caption.m_iColorDown, caption.m_bColorDown);
    if (items.size() > 3 && !items[3].empty()) {
        caption.m_strFont = core::cutToCharacters(items[3], kCaptionFontCharacters);
        caption.m_bFont = true;
    }
    takeInteger(items, 4, caption.m_iFontSize, caption.m_bFontSize);
    takeInteger(items, 5, caption.m_iLeft, caption.m_bLeft);
    takeInteger(items, 6, caption.m_iTop, caption.m_bTop);
    takeInteger(items, 7, caption.m_iWidth, caption.m_bWidth);
    takeInteger(items, 8, caption.m_iHeight, caption.m_bHeight);
    // The page's given-flag goes to this local and is never stored.
    bool pageGiven = false;
    takeInteger(items, 9, caption.m_iPage, pageGiven);
    // The old scheme moves what its section places, whatever page item 10 names.
    if (oldVersion != 0 && sectionPage != PageAlways) {
        if (caption.m_bLeft) {
            caption.m_iLeft += kOldVersionLeftOffset;
        }
        if (caption.m_bTop) {
            caption.m_iTop += kOldVersionTopOffset;
        }
    }
    return caption;
}

// m_captions is sized to CaptionKeys from the start, so Caption can index it even before any Load.
LanguageTable::LanguageTable() : m_captions(CaptionKeys().size()) {}

void LanguageTable::Load(const std::string& path, int oldVersion) {
    // Both parts are reset first, so nothing from an earlier table survives a key that is missing
    // now.
    m_globalFont = GlobalFont{};
    m_captions.assign(CaptionKeys().size(), CaptionSetting{});
    const profile::ProfileReader file(path);
    m_globalFont = readGlobalFont(file, path);
    std::span<const CaptionKey> keys = CaptionKeys();
    // Index i ties m_captions to CaptionKeys, which Caption relies on.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string value = readValue(file, keys[i].m_strSection, keys[i].m_strKey);
        m_captions[i] = ReadLocated(path, keys[i].m_strSection, keys[i].m_strKey,
                                    [&] { return ParseCaption(value, keys[i].m_iPage, oldVersion); });
    }
}

const CaptionSetting& LanguageTable::Caption(std::string_view key) const {
    static const CaptionSetting kNone;
    // An unknown key gives a negative index and returns the shared default caption instead of
    // failing.
    int index = CaptionKeyIndex(key);
    return index < 0 ? kNone : m_captions[static_cast<std::size_t>(index)];
}

std::string LanguageTablePath(const std::string& programFolder, const std::string& languageFolderName,
                              const std::string& resolutionFolder, const std::string& language) {
    // For example, program folder P, folder name Lang, resolution R and language L give P, Lang,
    // R, L, Language.ini, joined by core::joinPath.
    std::string folder = core::joinPath(core::joinPath(programFolder, languageFolderName), resolutionFolder);
    return core::joinPath(core::joinPath(folder, language), "Language.ini");
}
