/*
 * Converts a profile record to and from a line-based text file, and loads and saves slot files for
 * ProfileRecords. The text has a "[Setting]" header, then one key=value line per setting, then an
 * AllRCKey line with the whole key map in hex, then three lines per G key: name, tab-indented
 * function bytes, tab-indented launch path. Parsing reads the lines strictly in this order. It
 * starts from a copy of the base record, so the number of settings and G keys comes from that
 * record, not from the file. A missing or unsplittable line rejects the whole file, and a failed
 * load resets the slot and writes it back.
 */
#include "keyboard/model/ProfileFiles.h"

#include <vector>

#include "keyboard/model/TextLines.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Path.h"

namespace {

constexpr const char* kHeader = "[Setting]";
// Each key map entry is two hex digits, so ParseKeyMapLine needs exactly this many characters
// after the '='.
constexpr std::size_t kKeyMapDigits = 2 * kKeyMapSize;

std::string KeyMapLine(const KeyMap& keyMap) {
    std::string line = "AllRCKey=";
    for (KeyMapCode code : keyMap)
        line += HexByte(code);
    return line;
}

// Only the length after the first '=' is checked, not the name before it. Pair i is read from
// offset 2*i: with two entries, "X=0A1B" gives entry 0 from "0A" and entry 1 from "1B".
bool ParseKeyMapLine(const std::string& line, KeyMap& keyMap) {
    std::size_t p = line.find('=');
    // p is a found index, so it is below size() and this subtraction cannot wrap.
    if (p == std::string::npos || line.size() - (p + 1) != kKeyMapDigits) {
        return false;
    }
    std::string_view digits = std::string_view(line).substr(p + 1);
    for (std::size_t i = 0; i < keyMap.size(); ++i) {
        keyMap[i] = static_cast<KeyMapCode>(ParseHexPair(digits, 2 * i));
    }
    return true;
}

KeyFunction ParseFunction(const std::string& value) {
    // The three bytes begin 1, 3 and 5 characters after the "=": at 0, 2 and 4 of the value.
    return KeyFunction{static_cast<std::uint8_t>(ParseHexPair(value, 0)),
                       static_cast<std::uint8_t>(ParseHexPair(value, 2)),
                       static_cast<std::uint8_t>(ParseHexPair(value, 4))};
}

}  // namespace

// The line order here is the order ParseProfileFile reads. Reordering either function makes saved
// files unreadable.
std::string ProfileFileText(const ProfileRecord& record) {
    std::vector<std::string> lines = {kHeader};
    for (const auto& setting : record.settings) {
        lines.push_back(setting.key + "=" + setting.value);
    }
    lines.push_back(KeyMapLine(record.keyMap));
    for (int i = 0; i < ProfileRecord::kGKeys; ++i) {
        const GKeySlot& key = *record.GKey(i);
        std::string n = std::to_string(i);
        const auto bytes = key.function.Bytes();
        lines.push_back("Key" + n + "Name=" + key.name);
        lines.push_back("\tKey" + n + "Value=" + HexByte(bytes[0]) + HexByte(bytes[1]) + HexByte(bytes[2]));
        lines.push_back("\tKey" + n + "URL=" + key.launchPath);
    }
    return JoinLines(lines);
}

std::optional<ProfileRecord> ParseProfileFile(const std::string& text, const ProfileRecord& base) {
    std::vector<std::string> lines = SplitLines(text);
    std::size_t next = 0;
    // Returns the next line and advances, or null once the lines run out, so a short file fails at
    // the first missing line.
    auto take = [&]() -> const std::string* { return next < lines.size() ? &lines[next++] : nullptr; };

    const std::string* header = take();
    if (!header || *header != kHeader) {
        return std::nullopt;
    }
    // Each setting gets both its name and its value from the file. Only the count of settings
    // comes from base.
    ProfileRecord record = base;
    for (auto& setting : record.settings) {
        const std::string* line = take();
        auto pair = line ? SplitKeyValue(*line) : std::nullopt;
        if (!pair) {
            return std::nullopt;
        }
        setting = {pair->key, pair->value};
    }
    const std::string* keyMapLine = take();
    if (!keyMapLine || !ParseKeyMapLine(*keyMapLine, record.keyMap)) {
        return std::nullopt;
    }
    // Each G key takes three lines. Their names (Key0Name and so on) are not compared, so only
    // their position matters.
    for (auto& key : record.gKeys) {
        std::optional<KeyValue> parts[3];
        for (auto& part : parts) {
            const std::string* line = take();
            part = line ? SplitKeyValue(*line) : std::nullopt;
            if (!part) {
                return std::nullopt;
            }
        }
        key.name = parts[0]->value;
        key.function = ParseFunction(parts[1]->value);
        key.launchPath = parts[2]->value;
    }
    // Any lines after the last G key are ignored.
    return record;
}

// The record is parsed with itself as the base, so its setting and G key counts fix the file
// layout. An unreadable or invalid file is replaced by the reset record. The result is false even
// when that save succeeds.
bool ProfileRecords::LoadProfile(int slot) {
    ProfileRecord& record = Record(slot);
    if (auto text = core::readWholeFile(settings_.ProfileSlotPath(slot))) {
        if (auto parsed = ParseProfileFile(*text, record)) {
            record = *parsed;
            return true;
        }
    }
    ResetProfile(slot);
    SaveProfile(slot);
    return false;
}

bool ProfileRecords::SaveProfile(int slot) const {
    std::string path = settings_.ProfileSlotPath(slot);
    // An empty path means there is nowhere to save, and the disk is left untouched.
    if (path.empty()) {
        return false;
    }
    // The parent folder must exist before the atomic replace. The file is written with owner-only
    // access.
    return core::ensureParentFolder(path) &&
           core::replaceFileAtomically(path, ProfileFileText(Record(slot)), core::FileAccess::ownerOnly);
}

void ProfileRecords::ResetProfile(int slot) {
    Record(slot).ResetProfile(slot);
}
