/*
 * Turns the emulated keyboard's firmware state into line-based hex text and back, and keeps that
 * text and a report log on disk. text writes a "current" line, then for each profile its lighting,
 * keymap and gkeys lines followed by one line per macro slot. parse expects exactly that order,
 * checks every keyword, profile number and slot, and rejects the whole text at the first mismatch.
 * load parses the file's contents, and save rewrites the file whole from text.
 */
#include "sim/keyboard/KeyboardStateFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <sstream>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/HexText.h"

namespace sim {

namespace {

// All input is checked before anything is decoded, so on false `to` is untouched. For example,
// "0aFF" with count 2 gives {0x0A, 0xFF}, while "0aF" or "0aFG" returns false.
bool unhex(const std::string& text, std::uint8_t* to, std::size_t count) {
    if (text.size() != count * 2 || text.find_first_not_of("0123456789ABCDEFabcdef") != std::string::npos) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        to[i] = static_cast<std::uint8_t>(std::stoul(text.substr(i * 2, 2), nullptr, 16));
    }
    return true;
}

// A macro in one run of bytes: name, loop, pair count, pairs.
constexpr std::size_t kMacroBytes = 24 + 1 + 1 + 192;

// The fields come out in the order parseMacro reads them back: name, loop, pairCount, pairs.
std::string macroHex(const FirmwareMacro& macro) {
    return core::hexText(macro.name) + core::hexText({&macro.loop, 1}) +
           core::hexText({&macro.pairCount, 1}) + core::hexText(macro.pairs);
}

bool parseMacro(const std::string& text, FirmwareMacro& macro) {
    // The layout is name at bytes 0–23, loop at 24, pairCount at 25 and pairs at 26–217, so the
    // text must hold exactly 436 hex digits.
    std::uint8_t bytes[kMacroBytes];
    if (!unhex(text, bytes, kMacroBytes)) {
        return false;
    }
    std::copy_n(bytes, 24, macro.name.begin());
    macro.loop = bytes[24];
    macro.pairCount = bytes[25];
    std::copy_n(bytes + 26, 192, macro.pairs.begin());
    return true;
}

}  // namespace

std::string KeyboardStateFile::text(const KeyboardFirmware& firmware) {
    std::ostringstream out;
    // currentProfile is one byte, so it is written as two hex digits.
    out << "current " << core::hexText({&firmware.currentProfile, 1}) << "\n";
    // The profile number is written in decimal, and parse reads it back with >>.
    for (std::size_t p = 0; p < firmware.profiles.size(); ++p) {
        const FirmwareProfile& profile = firmware.profiles[p];
        out << "lighting " << p << " " << core::hexText(profile.lighting) << "\n";
        out << "keymap " << p << " " << core::hexText(profile.keyMap) << "\n";
        out << "gkeys " << p << " " << core::hexText(profile.gKeys) << "\n";
        for (std::size_t g = 0; g < profile.macros.size(); ++g) {
            out << "macro " << p << " " << g << " " << macroHex(profile.macros[g]) << "\n";
        }
    }
    return out.str();
}

std::optional<KeyboardFirmware> KeyboardStateFile::parse(const std::string& text) {
    KeyboardFirmware firmware;
    std::istringstream in(text);
    std::string word;
    std::string bytes;
    // A first pair that is not "current" followed by exactly two hex digits rejects the whole
    // text.
    if (!(in >> word >> bytes) || word != "current" || !unhex(bytes, &firmware.currentProfile, 1)) {
        return std::nullopt;
    }
    for (std::size_t p = 0; p < firmware.profiles.size(); ++p) {
        FirmwareProfile& profile = firmware.profiles[p];
        std::size_t number = 0;
        // Each line must carry this profile's number, and its hex must decode to exactly count
        // bytes, so an array of another length is refused.
        const auto field = [&](const char* name, std::uint8_t* to, std::size_t count) {
            return in >> word >> number >> bytes && word == name && number == p && unhex(bytes, to, count);
        };
        if (!field("lighting", profile.lighting.data(), profile.lighting.size()) ||
            !field("keymap", profile.keyMap.data(), profile.keyMap.size()) ||
            !field("gkeys", profile.gKeys.data(), profile.gKeys.size())) {
            return std::nullopt;
        }
        // Macro lines must come in slot order, 0 upward, under their own profile number.
        for (std::size_t g = 0; g < profile.macros.size(); ++g) {
            std::size_t slot = 0;
            if (!(in >> word >> number >> slot >> bytes) || word != "macro" || number != p || slot != g ||
                !parseMacro(bytes, profile.macros[g])) {
                return std::nullopt;
            }
        }
    }
    // Anything after the last expected macro line is never read.
    return firmware;
}

std::optional<KeyboardFirmware> KeyboardStateFile::load() const {
    const auto contents = core::readWholeFile(path_);
    // A missing or unreadable file gives nullopt, the same as malformed contents.
    return contents ? parse(*contents) : std::nullopt;
}

bool KeyboardStateFile::save(const KeyboardFirmware& firmware) const {
    return core::replaceFileAtomically(path_, text(firmware));
}

void KeyboardStateFile::append(const LoggedReport& report) const {
    // The report time is logged as whole milliseconds; 1.5 s, for example, becomes 1500.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(report.time).count();
    std::string line = std::to_string(getpid()) + " " + std::to_string(ms) + " " +
                       (report.call == ReportCall::SetFeature ? "set " : "get ") +
                       core::hexText(report.bytes) + (report.accepted ? "" : " refused") + "\n";
    // O_APPEND together with one write() per line puts each line at the current end of the log. If
    // the log cannot be opened, the line is dropped without notice.
    const int fd = ::open(logPath().c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        return;
    }
    // A short write is not retried.
    [[maybe_unused]] const ssize_t written = ::write(fd, line.data(), line.size());
    ::close(fd);
}

}  // namespace sim
