/*
 * Keeps a program's 32-bit registry values in a text file of "[HIVE\key]" sections followed by
 * "name"=dword:hex lines, with optional read-only layer files beneath it. parse turns text into
 * Keys, maps keyed by the upper-cased path and name, and collects the numbers of lines it cannot
 * read; serialise writes Keys back in map order. load reads one file and reports its unread lines.
 * merged loads the store, then each layer in turn, and keeps values already present. readDword and
 * describe go through merged on every call; writeDword loads only the store, changes one value and
 * replaces the whole file.
 */
#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/DebugOutput.h"
#include "platform/core/Path.h"
#include "platform/core/ProgramFolder.h"

namespace registry {

namespace {

// Written as the first line of every store; parse skips it like any other comment because it
// starts with ';'.
constexpr std::string_view kHeader = "; registry store 1";
// Follows the name's closing quote when writing; the reader also accepts "dword:" in any case and
// blanks around the '='.
constexpr std::string_view kDwordMark = "\"=dword:";
constexpr std::string_view kDwordWord = "DWORD:";

// Map keys are built with this so lookups ignore case; converting through unsigned char keeps
// bytes above 127 from reaching toupper as negative values.
std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return result;
}

std::string hiveName(Hive hive) {
    // Any hive other than LocalMachine maps to HKEY_CURRENT_USER.
    return hive == Hive::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

// For example, CurrentUser with "Software\X" gives "HKEY_CURRENT_USER\Software\X"; an empty key
// gives the hive name alone.
std::string keyPath(Hive hive, std::string_view key) {
    std::string path = hiveName(hive);
    if (!key.empty()) {
        path += "\\" + std::string(key);
    }
    return path;
}

// True when text holds none of the forbidden characters, which would otherwise end a section or a
// name in the file.
bool storable(std::string_view text, std::string_view forbidden) {
    return text.find_first_of(forbidden) == std::string_view::npos;
}

// Only the part before the first backslash is compared, in any case; with no backslash the whole
// path is compared, so "[hkey_current_user]" is accepted.
bool startsWithHive(std::string_view path) {
    const std::string head = upper(path.substr(0, path.find('\\')));
    return head == "HKEY_LOCAL_MACHINE" || head == "HKEY_CURRENT_USER";
}

// Strips spaces, tabs and CR from both ends, so CR-LF files read like LF ones; an all-blank line
// becomes empty.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlank = " \t\r";
    const std::size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

// "name"=dword:0000000c (1 to 8 hex digits, "dword" in any case); false for anything else.
bool parseValue(std::string_view line, std::string& name, std::uint32_t& data) {
    // The name ends at the first quote after the opening one, so a name can never contain a quote;
    // a lone '"' yields npos and fails.
    const std::size_t close =
        line.size() > 1 && line.front() == '"' ? line.find('"', 1) : std::string_view::npos;
    if (close == std::string_view::npos) {
        return false;
    }
    std::string_view rest = trimmed(line.substr(close + 1));
    if (rest.empty() || rest.front() != '=') {
        return false;
    }
    rest = trimmed(rest.substr(1));
    // On a short line substr returns fewer characters, which cannot equal kDwordWord, so the line
    // fails here instead of throwing.
    if (upper(rest.substr(0, kDwordWord.size())) != kDwordWord) {
        return false;
    }
    const std::string_view digits = trimmed(rest.substr(kDwordWord.size()));
    // At most 8 hex digits always fits in 32 bits, so stoul cannot throw and the cast loses
    // nothing; "0000000c" gives 12.
    if (digits.empty() || digits.size() > 8 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        return false;
    }
    // Name and data are set only on success, so a rejected line leaves the caller's Value
    // untouched.
    name = std::string(line.substr(1, close - 1));
    data = static_cast<std::uint32_t>(std::stoul(std::string(digits), nullptr, 16));
    return true;
}

}  // namespace

RegistryStore::Parsed RegistryStore::parse(std::string_view text) {
    Parsed parsed;
    Key* current = nullptr;
    std::size_t number = 0;
    for (std::size_t start = 0; start < text.size();) {
        // A last line without '\n' ends at text.size(); start then moves past the end and the loop
        // stops.
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        // Every line is counted, including blanks and comments, so the numbers match an editor's,
        // starting from 1.
        ++number;
        if (line.empty() || line.front() == ';' || line.front() == '#') {
            continue;
        }
        if (line.front() == '[') {
            // "[]" fails the size test; "[ ]" trims to empty; both are reported as unread.
            const std::string_view path = line.size() > 2 && line.back() == ']'
                                              ? trimmed(line.substr(1, line.size() - 2))
                                              : std::string_view{};
            // Values under a key that cannot be read are left out with it.
            current = nullptr;
            if (path.empty() || !startsWithHive(path) || !storable(path, "[]")) {
                parsed.unreadLines.push_back(number);
                continue;
            }
            // A section repeated later, in any case, reuses the same entry: its first spelling
            // stays as the path and the values are combined.
            current = &parsed.keys[upper(path)];
            if (current->path.empty()) {
                current->path = std::string(path);
            }
            continue;
        }
        Value value;
        // Value lines before any section, or under a section that could not be read, are counted
        // as unread.
        if (current == nullptr || !parseValue(line, value.name, value.data)) {
            parsed.unreadLines.push_back(number);
            continue;
        }
        // A later line with the same name in any case replaces the whole earlier Value, including
        // its spelling.
        current->values[upper(value.name)] = value;
    }
    return parsed;
}

// Keys and values come out in upper-cased map order, with data as 8 lowercase hex digits; 12
// becomes "0000000c", which parse reads back unchanged.
std::string RegistryStore::serialise(const Keys& keys) {
    std::string text = std::string(kHeader) + "\n";
    for (const auto& [id, key] : keys) {
        text += "\n[" + key.path + "]\n";
        for (const auto& [valueId, value] : key.values) {
            char data[16];
            std::snprintf(data, sizeof data, "%08x", value.data);
            text += "\"" + value.name + std::string(kDwordMark) + data + "\n";
        }
    }
    return text;
}

RegistryStore::Parsed RegistryStore::load(const std::string& path) const {
    std::error_code error;
    // A missing file, or an error while checking, gives an empty result with no unread lines, so a
    // store never written reads as empty.
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    const std::optional<std::string> text = core::readWholeFile(path);
    if (!text) {
        core::debugOutput("***** registry store " + path + " cannot be read *****");
        return {{}, {0}};
    }
    Parsed parsed = parse(*text);
    for (const std::size_t line : parsed.unreadLines) {
        core::debugOutput("***** registry store " + path + ": line " + std::to_string(line) +
                          " cannot be read, left out *****");
    }
    return parsed;
}

RegistryStore::Keys RegistryStore::merged() const {
    Keys keys = load(m_path).keys;
    for (const std::string& layer : m_layers) {
        for (auto& [id, key] : load(layer).keys) {
            Key& into = keys[id];
            if (into.path.empty()) {
                into.path = key.path;
            }
            // std::map::merge moves only names not yet present, so the store beats every layer and
            // an earlier layer beats a later one; the rest stay in the temporary and are dropped.
            into.values.merge(key.values);  // what the store holds already stays
        }
    }
    return keys;
}

std::optional<std::uint32_t> RegistryStore::readDword(Hive hive, std::string_view key,
                                                      std::string_view name) const {
    // Every file is read again on each call, so the value reflects what is on disk right now.
    const Keys keys = merged();
    const auto found = keys.find(upper(keyPath(hive, key)));
    if (found == keys.end()) {
        return std::nullopt;
    }
    const auto value = found->second.values.find(upper(name));
    if (value == found->second.values.end()) {
        return std::nullopt;
    }
    return value->second.data;
}

bool RegistryStore::writeDword(Hive hive, std::string_view key, std::string_view name, std::uint32_t value) {
    // Rejects exactly the characters that would end a section header or a quoted name, so
    // serialise never writes text that parse would split differently.
    if (!storable(key, "[]\r\n") || !storable(name, "\"\r\n")) {
        return false;
    }
    // Only the store is loaded, so layer values are never copied into it.
    Parsed loaded = load(m_path);
    std::error_code error;
    // serialise drops unread lines, so the old file is copied aside first; an earlier ".damaged"
    // copy is overwritten and copy errors are ignored.
    if (!loaded.unreadLines.empty()) {
        std::filesystem::copy_file(m_path, m_path + ".damaged",
                                   std::filesystem::copy_options::overwrite_existing, error);
    }
    const std::string path = keyPath(hive, key);
    Key& entry = loaded.keys[upper(path)];
    if (entry.path.empty()) {
        entry.path = path;
    }
    // An existing value keeps its first spelling of the name; only its data changes.
    Value& stored = entry.values[upper(name)];
    if (stored.name.empty()) {
        stored.name = std::string(name);
    }
    stored.data = value;
    // Folder creation errors are ignored; if writing then fails, replaceFileAtomically's result
    // reports it.
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), error);
    return core::replaceFileAtomically(m_path, serialise(loaded.keys));
}

std::string RegistryStore::describe() const {
    std::string text;
    for (const auto& [id, key] : merged()) {
        for (const auto& [valueId, value] : key.values) {
            // Data is shown in decimal here, unlike the hex in the file.
            text += key.path + "\\" + value.name + " = " + std::to_string(value.data) + "\n";
        }
    }
    return text;
}

std::string programStorePath(const std::string& programName) {
    return core::joinPath(core::userProgramFolder(programName), "registry");
}

std::vector<std::string> systemLayerPaths(const std::string& programName) {
    const char* variable = std::getenv("XDG_CONFIG_DIRS");
    // An unset or empty variable falls back to "/etc/xdg".
    const std::string folders = variable != nullptr && *variable != '\0' ? variable : "/etc/xdg";
    std::vector<std::string> paths;
    for (std::size_t start = 0; start <= folders.size();) {
        // The last entry has no ':' after it, so find's npos is clamped to the end;
        // "/etc/xdg:/opt/c" with program "p" gives "/etc/xdg/p/registry" and then
        // "/opt/c/p/registry".
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        // Relative entries are not allowed there; they would depend on where the program runs.
        if (!folder.empty() && folder.front() == '/') {
            paths.push_back(core::joinPath(core::joinPath(folder, programName), "registry"));
        }
        start = end + 1;
    }
    return paths;
}

}  // namespace registry
