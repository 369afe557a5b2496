#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace registry {

// The two roots the programs write under. On Linux both belong to the user:
// the machine-wide one has no meaning without a shared writable place.
enum class Hive { LocalMachine, CurrentUser };

// The registry values one program keeps, in a text file of its own. Keys are
// paths such as "SOFTWARE\ZRX 16xx Software\EncValueMap"; keys and value
// names compare without regard to case, as the system's registry does; a key
// is there as soon as a value is written under it.
//
// Every call reads the file again, so two panels (or a crash between them)
// never work from a stale copy; every write replaces the file as a whole
// (temporary file, flush, rename), so it holds either the old or the new
// values. A file that is not a store as written here is damaged: it reads as
// empty, the debug output says so once per load, and the next write keeps it
// beside the store as "<path>.damaged" before starting afresh.
class RegistryStore {
public:
    explicit RegistryStore(std::string path) : m_path(std::move(path)) {}

    const std::string& path() const { return m_path; }

    // nullopt when the key or the value is missing.
    std::optional<std::uint32_t> readDword(Hive hive, std::string_view key, std::string_view name) const;
    // Creates the key when missing. False when the names cannot be stored
    // (a quote, a bracket or a line break in them) or the file cannot be written.
    bool writeDword(Hive hive, std::string_view key, std::string_view name, std::uint32_t value);

    // Every value, "HKEY_LOCAL_MACHINE\key\name = value", in key and name order.
    std::string describe() const;

private:
    struct Value {
        std::string name;  // as first written
        std::uint32_t data = 0;
    };
    struct Key {
        std::string path;                     // with its hive, as first written
        std::map<std::string, Value> values;  // by upper-cased name
    };
    using Keys = std::map<std::string, Key>;  // by upper-cased path

    struct Loaded {
        Keys keys;
        bool damaged = false;
    };
    Loaded load() const;
    static std::optional<Keys> parse(const std::string& text, std::size_t& badLine);
    static std::string serialise(const Keys& keys);

    std::string m_path;
};

// Where a program's store lives: "registry" in its per-user configuration folder.
std::string programStorePath(const std::string& programName);

}  // namespace registry
