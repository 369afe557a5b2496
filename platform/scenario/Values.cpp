/*
 * Turns script words into values: unsigned and signed numbers, "x,y" points, control ids with an
 * optional occurrence, virtual-key codes and dialog answers. Each returns nullopt for a word it
 * cannot read whole, and the point and control parsers build on the two number parsers.
 */
#include "platform/scenario/Values.h"

#include <cctype>
#include <charconv>
#include <map>

#include "platform/ui/Messages.h"

namespace {

template <typename Number>
std::optional<Number> FromChars(const std::string& text, int base) {
    // The whole text must be read: "12x" stops early and "" is refused; from_chars takes no
    // leading spaces and no minus on unsigned types.
    Number value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value, base);
    if (text.empty() || error != std::errc() || stop != end) {
        return std::nullopt;
    }
    return value;
}

std::string Upper(std::string word) {
    for (char& c : word) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return word;
}

}  // namespace

namespace scenario {

std::optional<unsigned long> parseNumber(const std::string& word) {
    // "0x1F" reads as hex 31; a bare "0x" is too short for this branch and fails as decimal.
    if (word.size() > 2 && word[0] == '0' && (word[1] == 'x' || word[1] == 'X')) {
        return FromChars<unsigned long>(word.substr(2), 16);
    }
    return FromChars<unsigned long>(word, 10);
}

std::optional<int> parseSigned(const std::string& word) {
    return FromChars<int>(word, 10);
}

std::optional<ui::Point> parsePoint(const std::string& word) {
    // Split at the first comma, so "-3,10" gives (-3, 10) while "1,2,3" fails because "2,3" is no
    // number.
    const auto comma = word.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    auto x = parseSigned(word.substr(0, comma));
    auto y = parseSigned(word.substr(comma + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return ui::Point{*x, *y};
}

std::optional<ControlTarget> parseControlTarget(const std::string& word) {
    const auto hash = word.find('#');
    // substr with npos keeps the whole word when there is no '#'; ids above 0xFFFF are refused.
    auto id = parseNumber(word.substr(0, hash));
    if (!id || *id > 0xFFFF) {
        return std::nullopt;
    }
    // Occurrence 0 means none was given; "1001#2" gives id 1001, occurrence 2, and "1001#0" is
    // refused.
    ControlTarget target{static_cast<ui::UINT>(*id), 0};
    if (hash != std::string::npos) {
        auto occurrence = parseSigned(word.substr(hash + 1));
        if (!occurrence || *occurrence < 1) {
            return std::nullopt;
        }
        target.occurrence = *occurrence;
    }
    return target;
}

std::optional<std::uint8_t> parseVirtualKey(const std::string& word) {
    static const std::map<std::string, std::uint8_t> names = {
        {"BACK", ui::VK_BACK},     {"TAB", ui::VK_TAB},  {"ENTER", ui::VK_RETURN}, {"SHIFT", ui::VK_SHIFT},
        {"CTRL", ui::VK_CONTROL},  {"ALT", ui::VK_MENU}, {"ESC", ui::VK_ESCAPE},   {"SPACE", ui::VK_SPACE},
        {"LEFT", ui::VK_LEFT},     {"UP", ui::VK_UP},    {"RIGHT", ui::VK_RIGHT},  {"DOWN", ui::VK_DOWN},
        {"DELETE", ui::VK_DELETE}, {"LWIN", 0x5B},      {"PGUP", ui::VK_PRIOR},  {"PGDN", ui::VK_NEXT},
        {"HOME", ui::VK_HOME},     {"END", ui::VK_END},
    };
    const std::string upper = Upper(word);
    if (auto named = names.find(upper); named != names.end()) {
        return named->second;
    }
    // A single letter or digit is its own uppercase code, so "a" gives 'A' and "5" gives the key
    // '5', not code 5.
    if (upper.size() == 1 && std::isalnum(static_cast<unsigned char>(upper[0]))) {
        return static_cast<std::uint8_t>(upper[0]);
    }
    if (upper.size() >= 2 && upper[0] == 'F') {
        auto number = parseSigned(upper.substr(1));
        if (number && *number >= 1 && *number <= 12) {
            // F1 gives 0x70 and F12 gives 0x7B; "F13" falls through and then fails as a number.
            return static_cast<std::uint8_t>(0x70 + *number - 1);
        }
    }
    auto number = parseNumber(word);
    // Last, a raw code from 1 to 255, decimal or 0x hex.
    if (number && *number > 0 && *number < 256) {
        return static_cast<std::uint8_t>(*number);
    }
    return std::nullopt;
}

std::optional<int> parseAnswer(const std::string& word) {
    // Case does not matter: "ok" and "Ok" both give IDOK.
    const std::string upper = Upper(word);
    if (upper == "OK") {
        return ui::IDOK;
    }
    if (upper == "CANCEL") {
        return ui::IDCANCEL;
    }
    if (upper == "YES") {
        return ui::IDYES;
    }
    if (upper == "NO") {
        return ui::IDNO;
    }
    return std::nullopt;
}

}  // namespace scenario
