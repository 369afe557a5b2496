#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace registry {

// The two roots the programs write under. On Linux both are written to the
// user's own store; the machine-wide one may have read-only layers beneath.
enum class Hive { LocalMachine, CurrentUser };

// The registry values one program keeps, in a text file of its own. Keys are
// paths such as "SOFTWARE\ZRX 16xx Software\EncValueMap"; keys and value
// names compare without regard to case, as the system's registry does; a key
// is there as soon as a value is written under it.
//
// Beneath the program's own store may lie read-only layers, the values the
// machine's administrator (or the package) put in place for every user: a
// value is read from the store first, then from each layer in turn; writes
// go to the store only.
//
// Every call reads the files again, so two programs (or a crash between them)
// never work from a stale copy; every write replaces the store as a whole
// (temporary file, flush, rename), so it holds either the old or the new
// values. The files are meant to be edited by hand too: blank lines,
// comments (";" or "#"), CR-LF line ends and spaces around the words are
// fine; a line that cannot be read is named in the debug output and left
// out, and the rest counts. The next write to a store with such a line keeps
// the old file beside it as "<path>.damaged", so nothing typed is lost.
class RegistryStore {
public:
    explicit RegistryStore(std::string path, std::vector<std::string> layers = {})
        : m_path(std::move(path)), m_layers(std::move(layers)) {}

    const std::string& path() const { return m_path; }
    const std::vector<std::string>& layers() const { return m_layers; }

    // nullopt when the key or the value is missing.
    std::optional<std::uint32_t> readDword(Hive hive, std::string_view key, std::string_view name) const;
    // Creates the key when missing. False when the names cannot be stored
    // (a quote, a bracket or a line break in them) or the file cannot be written.
    bool writeDword(Hive hive, std::string_view key, std::string_view name, std::uint32_t value);

    // Every value as it reads, "HKEY_LOCAL_MACHINE\key\name = value", in key and name order.
    std::string describe() const;

    struct Value {
        std::string name;  // as first written
        std::uint32_t data = 0;
    };
    struct Key {
        std::string path;                     // with its hive, as first written
        std::map<std::string, Value> values;  // by upper-cased name
    };
    using Keys = std::map<std::string, Key>;  // by upper-cased path
    struct Parsed {
        Keys keys;
        std::vector<std::size_t> unreadLines;  // counted from 1
    };
    // What a file's text holds, and the lines that could not be read.
    static Parsed parse(std::string_view text);
    static std::string serialise(const Keys& keys);

private:
    Parsed load(const std::string& path) const;
    // The store's values over the layers' ones.
    Keys merged() const;

    std::string m_path;
    std::vector<std::string> m_layers;
};

// Where a program's store lives: "registry" in its per-user configuration folder.
std::string programStorePath(const std::string& programName);
// The machine-wide layers beneath it: "<dir>/<program>/registry" for each
// folder of $XDG_CONFIG_DIRS (default /etc/xdg), the first one first.
std::vector<std::string> systemLayerPaths(const std::string& programName);

}  // namespace registry
