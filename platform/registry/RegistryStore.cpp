#include "platform/registry/RegistryStore.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/core/AtomicFile.h"
#include "platform/core/DebugOutput.h"
#include "platform/core/Path.h"
#include "platform/core/ProgramFolder.h"

namespace registry {

namespace {

constexpr std::string_view kHeader = "; registry store 1";
constexpr std::string_view kDwordMark = "\"=dword:";

std::string upper(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    return result;
}

std::string hiveName(Hive hive) {
    return hive == Hive::LocalMachine ? "HKEY_LOCAL_MACHINE" : "HKEY_CURRENT_USER";
}

std::string keyPath(Hive hive, std::string_view key) {
    std::string path = hiveName(hive);
    if (!key.empty()) {
        path += "\\" + std::string(key);
    }
    return path;
}

bool storable(std::string_view text, std::string_view forbidden) {
    return text.find_first_of(forbidden) == std::string_view::npos;
}

bool startsWithHive(std::string_view path) {
    const std::string head = upper(path.substr(0, path.find('\\')));
    return head == "HKEY_LOCAL_MACHINE" || head == "HKEY_CURRENT_USER";
}

// "name"=dword:0000000c; false for anything else.
bool parseValue(std::string_view line, std::string& name, std::uint32_t& data) {
    const std::size_t mark = line.find(kDwordMark);
    if (line.size() < 2 || line.front() != '"' || mark == std::string_view::npos) {
        return false;
    }
    name = std::string(line.substr(1, mark - 1));
    const std::string_view digits = line.substr(mark + kDwordMark.size());
    if (digits.size() != 8 ||
        !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isxdigit(c) != 0; })) {
        return false;
    }
    data = static_cast<std::uint32_t>(std::stoul(std::string(digits), nullptr, 16));
    return storable(name, "\"");
}

}  // namespace

std::optional<RegistryStore::Keys> RegistryStore::parse(const std::string& text, std::size_t& badLine) {
    std::istringstream in(text);
    std::string line;
    Keys keys;
    Key* current = nullptr;
    for (std::size_t number = 1; std::getline(in, line); ++number) {
        badLine = number;
        if (number == 1) {
            if (line != kHeader) {
                return std::nullopt;
            }
        } else if (line.empty()) {
            continue;
        } else if (line.front() == '[' && line.back() == ']' && line.size() > 2) {
            const std::string path = line.substr(1, line.size() - 2);
            if (!startsWithHive(path)) {
                return std::nullopt;
            }
            current = &keys[upper(path)];
            current->path = path;
        } else {
            Value value;
            if (current == nullptr || !parseValue(line, value.name, value.data)) {
                return std::nullopt;
            }
            current->values[upper(value.name)] = value;
        }
    }
    if (text.empty()) {
        badLine = 1;
        return std::nullopt;
    }
    return keys;
}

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

RegistryStore::Loaded RegistryStore::load() const {
    std::error_code error;
    if (!std::filesystem::exists(m_path, error)) {
        return {};
    }
    const std::optional<std::string> text = core::readWholeFile(m_path);
    std::size_t badLine = 0;
    std::optional<Keys> keys = text ? parse(*text, badLine) : std::nullopt;
    if (!keys) {
        core::debugOutput("***** registry store " + m_path + " is damaged at line " +
                          std::to_string(badLine) + ", read as empty *****");
        return {{}, true};
    }
    return {std::move(*keys), false};
}

std::optional<std::uint32_t> RegistryStore::readDword(Hive hive, std::string_view key,
                                                      std::string_view name) const {
    const Keys keys = load().keys;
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
    if (!storable(key, "[]\r\n") || !storable(name, "\"\r\n")) {
        return false;
    }
    Loaded loaded = load();
    std::error_code error;
    if (loaded.damaged) {
        std::filesystem::rename(m_path, m_path + ".damaged", error);
    }
    const std::string path = keyPath(hive, key);
    Key& entry = loaded.keys[upper(path)];
    if (entry.path.empty()) {
        entry.path = path;
    }
    Value& stored = entry.values[upper(name)];
    if (stored.name.empty()) {
        stored.name = std::string(name);
    }
    stored.data = value;
    std::filesystem::create_directories(std::filesystem::path(m_path).parent_path(), error);
    return core::replaceFileAtomically(m_path, serialise(loaded.keys));
}

std::string RegistryStore::describe() const {
    std::string text;
    for (const auto& [id, key] : load().keys) {
        for (const auto& [valueId, value] : key.values) {
            text += key.path + "\\" + value.name + " = " + std::to_string(value.data) + "\n";
        }
    }
    return text;
}

std::string programStorePath(const std::string& programName) {
    return core::joinPath(core::userProgramFolder(programName), "registry");
}

}  // namespace registry
