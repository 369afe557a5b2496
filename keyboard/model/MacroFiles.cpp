/*
 * Reads and writes macros as line-based text: the whole library in config/MacroLibraryFile.mlf,
 * and single macros exported or imported under a "[MacroKey]" header. Writers emit fixed keys in a
 * fixed order with tab indentation. Readers go through LineReader, which takes lines by position
 * and keeps only the text after the first "=", so key names and leading tabs are not checked. Both
 * formats share one macro body: loop flag, loop count, action count, pair count, then the action
 * slots as hex.
 */
#include "keyboard/model/MacroFiles.h"

#include <algorithm>
#include <vector>

#include "keyboard/model/TextLines.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/Path.h"

namespace {

constexpr const char* kLibraryHeader = "[MacroLibrary]";
constexpr const char* kMacroKeyHeader = "[MacroKey]";
// Each slot is 4 bytes at two hex digits each, 8 digits per slot, the length ReadActions requires.
constexpr std::size_t kActionDigits = 8 * kMacroActionSlots;

std::string Number(std::uint32_t value) {
    return std::to_string(value);
}

std::string ActionsText(const MacroKey& macro) {
    std::string text = "AllAction=";
    text.reserve(text.size() + kActionDigits);
    // Every slot is written whatever actionCount says, so the line has the full digit count that
    // ReadActions demands.
    for (const auto& action : macro.actions) {
        for (std::uint8_t byte : action.bytes)
            text += HexByte(byte);
    }
    return text;
}

// Reads lines by position; every value must be there and not be empty.
class LineReader {
public:
    explicit LineReader(const std::string& text) : lines_(SplitLines(text)) {}

    // The pointer is into lines_ and stays valid as long as the reader exists; null once the lines
    // are used up.
    const std::string* Next() { return next_ < lines_.size() ? &lines_[next_++] : nullptr; }

    std::optional<std::string> Value() {
        const std::string* line = Next();
        if (!line) {
            return std::nullopt;
        }
        std::size_t p = line->find('=');
        // A line with no "=" or with nothing after it counts as missing: "MacroKey0Name=" fails,
        // so an empty set or macro name cannot be read back.
        if (p == std::string::npos || p + 1 >= line->size()) {
            return std::nullopt;
        }
        return line->substr(p + 1);
    }

    std::optional<long long> Number() {
        auto value = Value();
        if (!value) {
            return std::nullopt;
        }
        return ParseDecimal(*value);
    }

private:
    std::vector<std::string> lines_;
    std::size_t next_ = 0;
};

bool ReadActions(LineReader& reader, MacroKey& macro) {
    auto digits = reader.Value();
    // The length must match exactly, so a line that is one digit short or long rejects the whole
    // macro.
    if (!digits || digits->size() != kActionDigits) {
        return false;
    }
    for (std::size_t slot = 0; slot < kMacroActionSlots; ++slot) {
        for (std::size_t b = 0; b < 4; ++b) {
            // Slot 1, byte 2, for instance, is read from digits 12 and 13 (8*1 + 2*2).
            macro.actions[slot].bytes[b] = static_cast<std::uint8_t>(ParseHexPair(*digits, 8 * slot + 2 * b));
        }
    }
    return true;
}

// A count from another machine may claim more than a macro holds: keep it to
// what the slots and the keyboard's pair budget allow.
void ClampCounts(MacroKey& macro, long long actionCount, long long pairCount) {
    // An action count of 500 becomes kMacroActionSlots and a negative one 0; the pair count keeps
    // its low byte (0x1FF gives 0xFF) and is then held to kMacroPairLimit.
    macro.actionCount = static_cast<std::uint32_t>(std::clamp<long long>(actionCount, 0, kMacroActionSlots));
    macro.pairCount = std::min<std::uint8_t>(static_cast<std::uint8_t>(pairCount & 0xFF), kMacroPairLimit);
}

bool ReadMacroBody(LineReader& reader, MacroKey& macro) {
    auto loopEnable = reader.Number();
    auto loopCount = reader.Number();
    auto actionCount = reader.Number();
    auto pairCount = reader.Number();
    // All four numbers are read in the fixed order before any is checked; one missing value
    // rejects the macro.
    if (!loopEnable || !loopCount || !actionCount || !pairCount) {
        return false;
    }
    macro.loopEnable = static_cast<std::uint32_t>(*loopEnable);
    // Only the low 8 bits are kept: a loop count of 300 becomes 44.
    macro.loopCount = static_cast<std::uint8_t>(*loopCount & 0xFF);
    ClampCounts(macro, *actionCount, *pairCount);
    return ReadActions(reader, macro);
}

bool WriteTextFile(const std::string& path, const std::string& text) {
    // An empty path fails without touching the disk; the parent folder is created before the
    // atomic replace.
    return !path.empty() && core::ensureParentFolder(path) &&
           core::replaceFileAtomically(path, text, core::FileAccess::ownerOnly);
}

}  // namespace

std::string MacroLibraryPath(const std::string& programFolder) {
    return core::joinPath(programFolder, "config/MacroLibraryFile.mlf");
}

std::string MacroLibraryText(const MacroLibrary& library) {
    std::vector<std::string> lines = {kLibraryHeader, "MacroSetNum=" + Number(library.sets.size())};
    for (std::size_t s = 0; s < library.sets.size(); ++s) {
        const MacroSet& set = library.sets[s];
        lines.push_back("\tMacroSet" + Number(s) + "Name=" + set.name);
        lines.push_back("\t\tMacroKeyNum=" + Number(set.macros.size()));
        for (std::size_t k = 0; k < set.macros.size(); ++k) {
            const MacroKey& macro = set.macros[k];
            lines.push_back("\t\tMacroKey" + Number(k) + "Name=" + macro.name);
            lines.push_back("\t\t\tMacroKey" + Number(k) + "LoopEnable=" + Number(macro.loopEnable));
            lines.push_back("\t\t\tMacroKey" + Number(k) + "LoopNum=" + Number(macro.loopCount));
            lines.push_back("\t\t\tMacroActionNum=" + Number(macro.actionCount));
            lines.push_back("\t\t\tMacroCommandActionNum=" + Number(macro.pairCount));
            lines.push_back("\t\t\t" + ActionsText(macro));
        }
    }
    return JoinLines(lines);
}

std::optional<MacroLibrary> ParseMacroLibrary(const std::string& text) {
    LineReader reader(text);
    const std::string* header = reader.Next();
    if (!header || *header != kLibraryHeader) {
        return std::nullopt;
    }
    auto setCount = reader.Number();
    // A library needs at least one set: a count of zero or less rejects the file, and
    // LoadMacroLibrary then replaces it with the default library.
    if (!setCount || *setCount <= 0) {
        return std::nullopt;
    }
    MacroLibrary library;
    for (long long s = 0; s < *setCount; ++s) {
        auto setName = reader.Value();
        auto macroCount = reader.Number();
        if (!setName || !macroCount) {
            return std::nullopt;  // also ends a count larger than the file
        }
        // Sets and macros are added as they are read; on any failure the partly built library is
        // dropped with nullopt.
        MacroSet& set = library.AddSet(*setName);
        for (long long k = 0; k < *macroCount; ++k) {
            auto name = reader.Value();
            if (!name || !ReadMacroBody(reader, set.AddMacro(*name))) {
                return std::nullopt;
            }
        }
    }
    return library;
}

bool LoadMacroLibrary(MacroLibrary& library, const std::string& programFolder) {
    if (auto text = core::readWholeFile(MacroLibraryPath(programFolder))) {
        if (auto parsed = ParseMacroLibrary(*text)) {
            library = std::move(*parsed);
            return true;
        }
    }
    // An unreadable or missing file is overwritten with the default library, and false is returned
    // even when that save works.
    library = MacroLibrary::Default();
    SaveMacroLibrary(library, programFolder);
    return false;
}

bool SaveMacroLibrary(const MacroLibrary& library, const std::string& programFolder) {
    return WriteTextFile(MacroLibraryPath(programFolder), MacroLibraryText(library));
}

std::string MacroKeyText(const MacroKey& macro) {
    // The single-macro format carries no name line.
    return JoinLines({kMacroKeyHeader, "\tMacroKeyLoopEnable=" + Number(macro.loopEnable),
                      "\tMacroKeyLoopNum=" + Number(macro.loopCount),
                      "\tMacroActionNum=" + Number(macro.actionCount),
                      "\tMacroCommandActionNum=" + Number(macro.pairCount), "\t\t" + ActionsText(macro)});
}

std::optional<MacroKey> ParseMacroKey(const std::string& text) {
    LineReader reader(text);
    const std::string* header = reader.Next();
    if (!header || *header != kMacroKeyHeader) {
        return std::nullopt;
    }
    MacroKey macro;
    if (!ReadMacroBody(reader, macro)) {
        return std::nullopt;
    }
    return macro;
}

bool ExportMacroKey(const MacroKey& macro, const std::string& path) {
    return WriteTextFile(path, MacroKeyText(macro));
}

bool ImportMacroKey(const std::string& path, MacroKey& macro) {
    auto text = core::readWholeFile(path);
    auto parsed = text ? ParseMacroKey(*text) : std::nullopt;
    if (!parsed) {
        return false;
    }
    // The file has no name, so the macro keeps the name it already had and only its loop settings,
    // counts and actions are replaced.
    parsed->name = macro.name;
    macro = *parsed;
    return true;
}
