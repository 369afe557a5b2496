#pragma once

#include <optional>
#include <string>

#include "sim/keyboard/KeyboardFirmware.h"
#include "sim/keyboard/ReportLog.h"

namespace sim {

// The emulated keyboard's memory in a file, so that programs run one after the
// other (or a command program beside the configurator) see one keyboard: read
// when the keyboard is plugged, replaced whole after each accepted report. Every
// report is also appended, one line each, to the log beside it (FILE.log):
//   <pid> <ms> set|get <bytes in hex>[ refused]
// One write per line, so the lines of two processes never mix.
class KeyboardStateFile {
public:
    explicit KeyboardStateFile(std::string path) : path_(std::move(path)) {}

    const std::string& path() const { return path_; }
    std::string logPath() const { return path_ + ".log"; }

    // nullopt when there is no file or it does not hold a whole state.
    std::optional<KeyboardFirmware> load() const;
    bool save(const KeyboardFirmware& firmware) const;
    void append(const LoggedReport& report) const;

    static std::string text(const KeyboardFirmware& firmware);
    static std::optional<KeyboardFirmware> parse(const std::string& text);

private:
    std::string path_;
};

}  // namespace sim
