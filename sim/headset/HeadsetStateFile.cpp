/*
 * Saves an emulated headset's chip and microphone state as plain text and reads it back, so one
 * headset can carry on across processes. A single field list, visitChip (with visitLighting and
 * visitCapture), is walked by ChipWriter to produce "name value" lines and by ChipReader to fill
 * the fields from them, which keeps names and formats the same in both directions.
 * HeadsetStateKeeper ties this to one file: it loads the chip and capture from it, rewrites it
 * atomically on save, and appends log lines to a sibling ".log" file.
 */
#include "sim/headset/HeadsetStateFile.h"

#include <bit>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <fstream>
#include <sstream>

#include "platform/audio/sim/SimCaptureEndpoint.h"
#include "platform/core/AtomicFile.h"

namespace sim {

namespace {

// Writes each field as "name value" on a line of its own.
class ChipWriter {
public:
    // Byte arrays are written as lower-case hex with two digits per byte and no spaces: {0x0A,
    // 0xFF} gives "0aff".
    template <std::size_t N>
    void operator()(const char* name, std::array<std::uint8_t, N>& bytes) {
        out_ << name << " ";
        for (std::uint8_t byte : bytes) {
            char hex[3];
            std::snprintf(hex, sizeof hex, "%02x", byte);
            out_ << hex;
        }
        out_ << "\n";
    }
    // Colours are flattened to three bytes each, so N colours become 6N hex digits on one line.
    template <std::size_t N>
    void operator()(const char* name, std::array<Rgb, N>& colours) {
        std::array<std::uint8_t, 3 * N> bytes{};
        for (std::size_t i = 0; i < N; ++i) {
            std::copy(colours[i].begin(), colours[i].end(), bytes.begin() + 3 * i);
        }
        (*this)(name, bytes);
    }
    // std::map iterates in key order, so the same values always give the same line, for example
    // "queries 1=5 7=9".
    void operator()(const char* name, std::map<std::uint16_t, std::uint32_t>& values) {
        out_ << name;
        for (const auto& [selector, value] : values) {
            out_ << " " << selector << "=" << value;
        }
        out_ << "\n";
    }
    // The float is stored as its 32-bit pattern in decimal, so it reads back bit for bit with no
    // rounding.
    void operator()(const char* name, float& value) {
        out_ << name << " " << std::bit_cast<std::uint32_t>(value) << "\n";
    }
    // Widening to long long makes bools print as 0/1 and uint8_t as a number rather than a
    // character.
    template <typename Integer>
    void operator()(const char* name, Integer& value) {
        out_ << name << " " << static_cast<long long>(value) << "\n";
    }
    std::string text() const { return out_.str(); }

private:
    std::ostringstream out_;
};

// Reads the fields back from the lines by their names.
class ChipReader {
public:
    // Each line splits at its first space into name and value; a line with no space gets an empty
    // value, and a repeated name keeps its last value.
    explicit ChipReader(const std::string& text) {
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) {
            const std::size_t space = line.find(' ');
            lines_[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
        }
    }
    bool ok() const { return ok_; }

    // The value must have exactly 2N hex digits, and each pair must parse completely ("0g" fails).
    // ok_ is only ever cleared, so one bad field fails the whole read.
    template <std::size_t N>
    void operator()(const char* name, std::array<std::uint8_t, N>& bytes) {
        const std::string* value = find(name);
        if (value == nullptr || value->size() != 2 * N) {
            ok_ = false;
            return;
        }
        for (std::size_t i = 0; i < N; ++i) {
            char* end = nullptr;
            const std::string digits = value->substr(2 * i, 2);
            bytes[i] = static_cast<std::uint8_t>(std::strtoul(digits.c_str(), &end, 16));
            ok_ = ok_ && *end == '\0';
        }
    }
    template <std::size_t N>
    void operator()(const char* name, std::array<Rgb, N>& colours) {
        std::array<std::uint8_t, 3 * N> bytes{};
        (*this)(name, bytes);
        for (std::size_t i = 0; i < N; ++i) {
            std::copy_n(bytes.begin() + 3 * i, 3, colours[i].begin());
        }
    }
    // Each "selector=number" pair must match the pattern; numbers wider than 16 or 32 bits are
    // truncated when stored.
    void operator()(const char* name, std::map<std::uint16_t, std::uint32_t>& values) {
        const std::string* value = find(name);
        if (value == nullptr) {
            ok_ = false;
            return;
        }
        std::istringstream in(*value);
        values.clear();
        for (std::string pair; in >> pair;) {
            unsigned selector = 0;
            unsigned long long number = 0;
            ok_ = ok_ && std::sscanf(pair.c_str(), "%u=%llu", &selector, &number) == 2;
            values[static_cast<std::uint16_t>(selector)] = static_cast<std::uint32_t>(number);
        }
    }
    // Reads the bit pattern through the integer overload, which mirrors how the writer stores
    // floats.
    void operator()(const char* name, float& value) {
        std::uint32_t bits = 0;
        (*this)(name, bits);
        value = std::bit_cast<float>(bits);
    }
    // A missing name, an empty value or trailing characters clear ok_; the field is still given 0
    // or the partly parsed number, and the caller ignores it once ok() is false.
    template <typename Integer>
    void operator()(const char* name, Integer& value) {
        const std::string* text = find(name);
        char* end = nullptr;
        const long long number = text != nullptr ? std::strtoll(text->c_str(), &end, 10) : 0;
        ok_ = ok_ && text != nullptr && !text->empty() && *end == '\0';
        value = static_cast<Integer>(number);
    }

private:
    const std::string* find(const char* name) const {
        auto found = lines_.find(name);
        return found == lines_.end() ? nullptr : &found->second;
    }
    std::map<std::string, std::string> lines_;
    bool ok_ = true;
};

// Each field name is the prefix plus a suffix, such as "master.mode"; the temporary string stays
// alive until the visit call returns.
template <typename Visit>
void visitLighting(const std::string& prefix, LightingState& light, Visit& visit) {
    const auto name = [&](const char* field) { return prefix + field; };
    visit(name(".mode").c_str(), light.mode);
    visit(name(".speed").c_str(), light.speed);
    visit(name(".steps").c_str(), light.steps);
    visit(name(".group").c_str(), light.group);
    visit(name(".device").c_str(), light.deviceId);
    visit(name(".wait").c_str(), light.wait);
    visit(name(".palette").c_str(), light.palette);
    visit(name(".colours").c_str(), light.modeColour);
    visit(name(".brightness").c_str(), light.brightness);
    visit(name(".calls").c_str(), light.calls);
}

// Every field of the chip, each under its own name.
template <typename Visit>
void visitChip(HeadsetChip& chip, Visit& visit) {
    // Adding a chip field here alone makes it both saved and loaded; the order sets the order of
    // lines in the file.
    visit("registers", chip.registers);
    visit("selected", chip.selectedRegister);
    visit("lines-answer", chip.linesAnswerPending);
    visit("eeprom-main", chip.eeprom[0]);
    visit("eeprom-equalizer", chip.eeprom[1]);
    visit("line-levels", chip.lineLevels);
    visit("line-modes", chip.lineModes);
    visit("button-scan", chip.buttonScan);
    visit("eq-configured", chip.equalizerConfigured);
    visit("eq-on", chip.equalizerOn);
    visit("3d-configured", chip.threeDConfigured);
    visit("3d-on", chip.threeDOn);
    visit("surround-on", chip.surroundOn);
    visit("surround-scalar", chip.surroundScalar);
    visit("surround-block", chip.surroundBlock);
    visit("nc-on", chip.noiseCancellationOn);
    visit("nc-state", chip.noiseCancellationState);
    visit("nc-parameters", chip.noiseCancellationParameters);
    visit("voice-on", chip.voiceEffectOn);
    visit("voice-effect", chip.voiceEffect);
    visitLighting("master", chip.master, visit);
    visitLighting("slave", chip.slave, visit);
    visit("room-effect", chip.roomEffect);
    visit("effect-processing", chip.effectProcessing);
    visit("driver-status", chip.driverStatus);
    visit("queries", chip.queryValues);
}

}  // namespace

// Copies the chip because the visitors take non-const references, even though the writer only
// reads.
std::string chipText(const HeadsetChip& chip) {
    HeadsetChip copy = chip;
    ChipWriter writer;
    visitChip(copy, writer);
    return writer.text();
}

// Starts from a default chip, so a file that lacks any one field is rejected as a whole and never
// half applied. Unknown lines, such as the capture lines, are ignored.
std::optional<HeadsetChip> chipFromText(const std::string& text) {
    HeadsetChip chip;
    ChipReader reader(text);
    visitChip(chip, reader);
    if (!reader.ok()) {
        return std::nullopt;
    }
    return chip;
}

// An unset variable gives "".
std::string stateFileFromEnvironment() {
    const char* path = std::getenv("SONVAIR_SIM_STATE");
    return path != nullptr ? path : "";
}

namespace {

template <typename Visit>
void visitCapture(audio::CaptureState& capture, Visit& visit) {
    // The capture fields share the chip file; they go after the chip lines and use a "capture."
    // prefix.
    visit("capture.step", capture.currentStep);
    visit("capture.scalar", capture.scalar);
    visit("capture.mute", capture.mute);
    visit("capture.automatic-gain", capture.automaticGain);
}

}  // namespace

HeadsetStateKeeper::HeadsetStateKeeper(std::string path) : path_(std::move(path)) {}

std::optional<HeadsetChip> HeadsetStateKeeper::loadChip() const {
    const auto text = core::readWholeFile(path_);
    return text ? chipFromText(*text) : std::nullopt;
}

// Fields not visited keep their values from base, so only the four listed fields come from the
// file.
std::optional<audio::CaptureState> HeadsetStateKeeper::loadCapture(const audio::CaptureState& base) const {
    const auto text = core::readWholeFile(path_);
    if (!text) {
        return std::nullopt;
    }
    audio::CaptureState capture = base;
    ChipReader reader(*text);
    visitCapture(capture, reader);
    return reader.ok() ? std::optional(capture) : std::nullopt;
}

// The text is built outside the lock. An identical text is not written again, and written_ changes
// only after a successful replace, so a failed write is tried again on the next save.
void HeadsetStateKeeper::save(const HeadsetChip& chip, const audio::CaptureState& capture) {
    audio::CaptureState copy = capture;
    ChipWriter writer;
    visitCapture(copy, writer);
    const std::string text = chipText(chip) + writer.text();
    std::lock_guard lock(mutex_);
    if (text != written_ && core::replaceFileAtomically(path_, text)) {
        written_ = text;
    }
}

void HeadsetStateKeeper::appendLog(const std::string& line) {
    std::lock_guard lock(mutex_);
    // Opens the ".log" file in append mode on every call; the lock keeps lines from two threads
    // from mixing.
    std::ofstream(path_ + ".log", std::ios::app) << line << "\n";
}

}  // namespace sim
