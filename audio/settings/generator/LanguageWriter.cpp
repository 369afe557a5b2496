/*
 * Builds one Language.ini text per language at a resolution's scale and writes it under the
 * languages folder. table() walks the caption keys in the readers' order and looks up each key's
 * text. When the layout has a place for the key, it appends a scaled font size and a position,
 * centred by measuring the text in the language's measure font. Picture names follow in their own
 * section. A key without text makes table() return an empty string, which WriteLanguages treats as
 * failure.
 */
#include <QFont>
#include <QFontMetrics>

#include <cmath>
#include <cstdio>
#include <map>

#include "LanguageTexts.h"
#include "ShippedFiles.h"
#include "SkinArt.h"
#include "SkinLayout.h"
#include "audio/settings/CaptionKeys.h"
#include "audio/settings/PictureNameKeys.h"

namespace shipped {

namespace {

// `folder` is both the language name passed to CaptionText and PictureName and the subfolder the
// table is written to.
struct Language {
    const char* folder;
    const char* tableFont;    // what the table names; the layer finds the face
    const char* measureFont;  // the face that face becomes, to centre texts
};
constexpr Language kLanguages[] = {{"English", "DejaVu Sans", "DejaVu Sans"},
                                   {"Chinese", "宋体", "WenQuanYi Micro Hei"}};
constexpr int kBasePoints = 9;

// 0x00BBGGRR, as the tables store colours.
int tableColour(const QColor& colour) {
    // Example: red 0x12, green 0x34, blue 0x56 gives 0x563412.
    return colour.red() | (colour.green() << 8) | (colour.blue() << 16);
}

int scaledPoints(int points, double scale) {
    // lround rounds halves away from zero: 9 points at 1.25 is 11.25, giving 11; at 1.5 it is
    // 13.5, giving 14.
    return static_cast<int>(std::lround(points * scale));
}

QString quoted(const QString& text) {
    // A text containing a comma is wrapped in quotes so it stays the first field of the
    // comma-separated value.
    return text.contains(',') ? "\"" + text + "\"" : text;
}

// text,,,,size,left,top: colours and font come from GlobalFont.
std::string captionValue(const QString& text, const layout::CaptionPlace* place, const Language& language,
                         double scale) {
    // Keys with no layout place, and the literal "(null)" text, get the bare text with no size or
    // position.
    if (place == nullptr || text == "(null)") {
        return quoted(text).toStdString();
    }
    const int points = scaledPoints(place->points, scale);
    QFont font(language.measureFont);
    // Points become pixels at 96 per inch: 11 points gives lround(14.67) = 15 pixels.
    font.setPixelSize(static_cast<int>(std::lround(points * 96.0 / 72.0)));
    QFontMetrics metrics(font);
    const QRect rect = layout::Scaled(place->rect, scale);
    const int width = metrics.horizontalAdvance(text);
    // Centring example: a rect at x 40 and 100 wide, with text 60 wide, gives left 40 + 20 = 60.
    const int left = place->leftAligned ? rect.x() : rect.x() + (rect.width() - width) / 2;
    const int top = rect.y() + (rect.height() - metrics.height()) / 2;
    return QString("%1,,,,%2,%3,%4").arg(quoted(text)).arg(points).arg(left).arg(top).toStdString();
}

std::string table(const Language& language, double scale) {
    std::map<std::string, const layout::CaptionPlace*> places;
    // The layout is read once for the whole run; the map is rebuilt on each call and points into
    // this static vector, so its pointers stay valid.
    static const std::vector<layout::CaptionPlace> kPlaces = layout::CaptionPlaces();
    for (const layout::CaptionPlace& place : kPlaces) {
        places[place.key] = &place;
    }
    std::string ini = "[GlobalFont]\r\n";
    ini += "ColorUp=" + std::to_string(tableColour(skinart::CaptionNormal())) + "\r\n";
    ini += "ColorDown=" + std::to_string(tableColour(skinart::CaptionSelected())) + "\r\n";
    ini += std::string("Font=") + language.tableFont + "\r\n";
    ini += "FontSize=" + std::to_string(scaledPoints(kBasePoints, scale)) + "\r\n";
    // Section by section in the readers' order; a section met again is continued.
    std::map<std::string, std::string> sections;
    std::vector<std::string> order;
    for (const CaptionKey& key : CaptionKeys()) {
        const std::string section(key.m_strSection);
        const char* text = CaptionText(key.m_strKey, language.folder);
        if (text == nullptr) {
            std::fprintf(stderr, "no %s text for %s\n", language.folder, std::string(key.m_strKey).c_str());
            return {};
        }
        // A section is recorded in `order` the first time one of its keys appears, so later keys
        // of the same section join it there.
        if (!sections.count(section)) {
            order.push_back(section);
        }
        auto place = places.find(std::string(key.m_strKey));
        sections[section] += std::string(key.m_strKey) + "=" +
                             captionValue(QString::fromUtf8(text),
                                          place == places.end() ? nullptr : place->second, language, scale) +
                             "\r\n";
    }
    for (const std::string& section : order) {
        ini += "[" + section + "]\r\n" + sections[section];
    }
    ini += "[" + std::string(kPictureNamesSection) + "]\r\n";
    for (std::string_view key : PictureNameKeys()) {
        const char* name = PictureName(key, language.folder);
        if (name == nullptr) {
            std::fprintf(stderr, "no %s name for %s\n", language.folder, std::string(key).c_str());
            return {};
        }
        ini += std::string(key) + "=" + name + "\r\n";
    }
    return ini;
}

}  // namespace

bool WriteLanguages(const QString& programFolder, const Resolution& resolution) {
    QString folder = programFolder + "/" + kLanguageFolder;
    // An empty folder string means the resolution writes directly into the languages folder.
    if (*resolution.folder) {
        folder += QString("/") + resolution.folder;
    }
    for (const Language& language : kLanguages) {
        std::string text = table(language, resolution.scale);
        if (text.empty() || !WriteText(folder + "/" + language.folder + "/Language.ini", text)) {
            return false;
        }
        // Without a chosen language the table lies in the languages folder itself.
        if (QString(language.folder) == "English" && !WriteText(folder + "/Language.ini", text)) {
            return false;
        }
    }
    return true;
}

}  // namespace shipped
