/*
 * Parses a skin description into the positions, sizes and switches the main window draws with.
 * Load resets the settings but keeps the previous virtual radius in m_iPreviousVirtualRadius. For
 * each entry of SkinKeys it chooses the skin file or the lighting file, reads the value, and lets
 * readKey store it by kind through ReadLocated, which is given the file the value came from.
 * m_images follows SkinKeys index for index, and the swatch slots follow the keys from
 * LED/Color01Shape onward.
 */
#include "audio/settings/SkinSettings.h"

#include "audio/settings/ConfigValues.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/ProfileStrings.h"
#include "audio/settings/SkinKeys.h"
#include "platform/core/Unicode.h"

namespace {

std::string readValue(const profile::ProfileReader& file, const SkinKey& key) {
    std::string value;
    ReadIniString(file, key.m_strSection, key.m_strKey, value);
    return value;
}

// A swatch is placed in window pixels, which differ from one resolution's
// skin to the next: the skin's own description gives it first, the lighting
// description (shared by every resolution) when the skin's gives none.
std::string readSwatchValue(const profile::ProfileReader& file, const profile::ProfileReader& lighting,
                            const SkinKey& key) {
    std::string value = readValue(file, key);
    return value.empty() ? readValue(lighting, key) : value;
}

// Sets the field and its flag only for a present, non-empty item; image numbers are parsed
// leniently.
void takeLenient(const std::vector<std::string>& items, std::size_t index, int& field, bool& given) {
    if (index < items.size() && !items[index].empty()) {
        field = LenientInteger(items[index]);
        given = true;
    }
}

// The n-th of a fixed number of strict integers; a missing one is as malformed as a bad one.
int strictItem(const std::vector<std::string>& items, std::size_t index) {
    return StrictInteger(index < items.size() ? std::string_view(items[index]) : std::string_view());
}

// An empty value keeps whenEmpty. A non-empty one needs two strict items, so "5" alone is
// malformed in its second item.
SliderTravel readTravel(const std::string& value, SliderTravel whenEmpty) {
    if (value.empty()) {
        return whenEmpty;
    }
    std::vector<std::string> items = SplitListItems(value);
    return {strictItem(items, 0), strictItem(items, 1)};
}

int readStrict(const std::string& value, int whenEmpty) {
    return value.empty() ? whenEmpty : StrictInteger(value);
}

// An empty value means no swatch at all, not a zeroed one. Otherwise five strict items are needed.
std::optional<SwatchShape> readSwatch(const std::string& value) {
    if (value.empty()) {
        return std::nullopt;
    }
    std::vector<std::string> items = SplitListItems(value);
    return SwatchShape{strictItem(items, 0), strictItem(items, 1), strictItem(items, 2), strictItem(items, 3),
                       strictItem(items, 4)};
}

}  // namespace

// Items: file name, left, top, width, height, page. An empty value yields only the key's page.
ImageSetting ParseImage(std::string_view value, int keyPage, int oldVersion) {
    ImageSetting image;
    image.m_iPage = keyPage;
    std::vector<std::string> items = SplitListItems(value);
    if (items.empty()) {
        return image;
    }
    image.m_strFileName = core::cutToCharacters(items[0], kImageFileNameCharacters);
    takeLenient(items, 1, image.m_iLeft, image.m_bLeft);
    takeLenient(items, 2, image.m_iTop, image.m_bTop);
    takeLenient(items, 3, image.m_iWidth, image.m_bWidth);
    takeLenient(items, 4, image.m_iHeight, image.m_bHeight);
    bool pageGiven = false;
    takeLenient(items, 5, image.m_iPage, pageGiven);
    // The old scheme moves what the key's own page places, whatever item 6 says.
    if (oldVersion != 0 && keyPage != PageAlways) {
        if (image.m_bLeft) {
            image.m_iLeft += kOldVersionLeftOffset;
        }
        if (image.m_bTop) {
            image.m_iTop += kOldVersionTopOffset;
        }
    }
    return image;
}

SkinSettings::SkinSettings() : m_images(SkinKeys().size()) {}

void SkinSettings::Load(const std::string& path, const std::string& lightingPath, int oldVersion) {
    // The reset below would lose the radius from the previous Load, so it is saved first and put
    // back as m_iPreviousVirtualRadius.
    int previousRadius = m_iVirtualRadius;
    *this = SkinSettings();
    m_iPreviousVirtualRadius = previousRadius;
    const profile::ProfileReader file(path);
    const profile::ProfileReader lighting(lightingPath);
    std::span<const SkinKey> keys = SkinKeys();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const SkinKey& key = keys[i];
        const bool shape = key.m_kind == SkinKeyKind::Shape;
        // Lighting keys are read only from the lighting file. Shape keys try the skin first and
        // fall back to lighting when the skin's value is empty.
        bool fromLighting = !shape && IsLightingSkinKey(key);
        std::string value = readValue(fromLighting ? lighting : file, key);
        if (shape && value.empty()) {
            value = readValue(lighting, key);
            fromLighting = true;
        }
        // The path given matches the file the value was read from.
        ReadLocated(fromLighting ? lightingPath : path, key.m_strSection, key.m_strKey,
                    [&] { readKey(i, value, oldVersion); });
    }
}

void SkinSettings::readKey(std::size_t index, const std::string& value, int oldVersion) {
    const SkinKey& key = SkinKeys()[index];
    // Sliders and the virtual centre get the old-scheme offsets here rather than in ParseImage.
    // For example, with oldVersion 1 an EQ top of 40 becomes 40 + kOldVersionTopOffset.
    int oldTop = oldVersion != 0 ? kOldVersionTopOffset : 0;
    switch (key.m_kind) {
        case SkinKeyKind::Picture:
            m_images[index] = ParseImage(value, key.m_iPage, oldVersion);
            break;
        case SkinKeyKind::EQSlider:
            // An empty value keeps the default travel, but the offset is still added to it.
            m_eqSlider = readTravel(value, m_eqSlider);
            m_eqSlider.m_iTop += oldTop;
            break;
        case SkinKeyKind::MicSlider:
            m_micSlider = readTravel(value, m_micSlider);
            m_micSlider.m_iTop += oldTop;
            break;
        case SkinKeyKind::MicProgressLength:
            m_iMicProgressLength = readStrict(value, m_iMicProgressLength);
            break;
        case SkinKeyKind::VirtualCenter:
            if (!value.empty()) {
                std::vector<std::string> items = SplitListItems(value);
                m_iVirtualCenterX = strictItem(items, 0) + (oldVersion != 0 ? kOldVersionLeftOffset : 0);
                m_iVirtualCenterY = strictItem(items, 1) + oldTop;
                m_iVirtualRadius = strictItem(items, 2);
            }
            break;
        case SkinKeyKind::ENCSlider:
            if (!value.empty()) {
                m_encSlider = readTravel(value, {});
            }
            break;
        case SkinKeyKind::Ignored:
            break;
        case SkinKeyKind::BevelLine:
            m_iBevelLine = readStrict(value, 0);
            break;
        case SkinKeyKind::BevelLine2:
            m_iBevelLine2 = readStrict(value, 0);
            break;
        case SkinKeyKind::BevelLine3:
            // BevelLine3 defaults to 1 when empty; the other bevel and LED values default to 0.
            m_iBevelLine3 = readStrict(value, 1);
            break;
        case SkinKeyKind::LEDPageMode:
            m_iLEDPageMode = readStrict(value, 0);
            break;
        case SkinKeyKind::LEDFastRightSide:
            m_iLEDFastRightSide = readStrict(value, 0);
            // Raised for this key even when its value is empty.
            m_bLEDColoursReset = true;
            break;
        case SkinKeyKind::Shape:
            // The slot is the key's distance from LED/Color01Shape in SkinKeys, so the shape keys
            // must be contiguous and start with that one. For example, the key two entries later
            // fills slot 2.
            m_swatches[static_cast<std::size_t>(
                index - static_cast<std::size_t>(SkinKeyIndex("LED", "Color01Shape")))] = readSwatch(value);
            break;
    }
}

const ImageSetting& SkinSettings::Image(std::string_view section, std::string_view key) const {
    static const ImageSetting kNone;
    int index = SkinKeyIndex(section, key);
    // An unknown section or key returns the shared default image.
    return index < 0 ? kNone : m_images[static_cast<std::size_t>(index)];
}

std::array<std::optional<SwatchShape>, kLightingSwatches> ReadSwatchShapes(const std::string& path,
                                                                           const std::string& lightingPath) {
    std::array<std::optional<SwatchShape>, kLightingSwatches> swatches;
    const profile::ProfileReader file(path);
    const profile::ProfileReader lighting(lightingPath);
    // Uses the same slot rule as readKey: swatch i is key first + i. Each value is read from the
    // skin first and from the lighting file when the skin's is empty.
    std::size_t first = static_cast<std::size_t>(SkinKeyIndex("LED", "Color01Shape"));
    for (std::size_t i = 0; i < kLightingSwatches; ++i) {
        swatches[i] = readSwatch(readSwatchValue(file, lighting, SkinKeys()[first + i]));
    }
    return swatches;
}
