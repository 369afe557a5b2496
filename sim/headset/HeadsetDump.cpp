/*
 * Turns an emulated headset's chip state into "name = value" lines for tests and the scenario
 * runner. describeHeadset writes the plug and driver-extension flags, a fixed list of registers
 * and two main-EEPROM bytes in hex, the line levels and modes, and the effect switches. It then
 * writes the surround block decoded into floats, the noise-cancellation blocks as raw hex, and
 * finally the master and slave lighting through describeLighting. It only reads the chip and the
 * model and changes neither.
 */
#include "sim/headset/HeadsetDump.h"

#include <bit>
#include <cstdio>
#include <sstream>

#include "sim/headset/EmulatedHeadset.h"

namespace sim {

namespace {

// Masks to the low byte first, so 0x1A5 prints as "0xA5" and the text always fits the 8-byte
// buffer.
std::string hex2(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", value & 0xFF);
    return text;
}

// Six upper-case hex digits, red first: {255, 0, 16} gives "FF0010".
std::string colour(const Rgb& rgb) {
    char text[16];
    std::snprintf(text, sizeof text, "%02X%02X%02X", rgb[0], rgb[1], rgb[2]);
    return text;
}

void describeLighting(std::ostringstream& out, const char* name, const LightingState& light) {
    out << name << ".device = " << int(light.deviceId) << "\n"
        << name << ".group = " << int(light.group) << "\n"
        << name << ".mode = " << int(light.mode) << "\n"
        << name << ".speed = " << int(light.speed) << "\n"
        << name << ".steps = " << int(light.steps) << "\n"
        << name << ".palette =";
    // The palette is printed from index 1 on, so entry 0 never shows up in the dump.
    for (std::size_t i = 1; i < light.palette.size(); ++i) {
        out << " " << colour(light.palette[i]);
    }
    out << "\n" << name << ".single =";
    // Only the per-mode colours of modes 2, 3 and 4 are printed, as three colours on the "single"
    // line.
    for (std::size_t mode = 2; mode <= 4; ++mode) {
        out << " " << colour(light.modeColour[mode]);
    }
    out << "\n"
        << name << ".brightness = " << int(light.brightness[0]) << " " << int(light.brightness[1]) << " "
        << int(light.brightness[2]) << "\n";
}

// The last surround block, decoded: on/off, then each speaker's distance
// (0 .. 1.7 of the circle) and angle (radians).
void describeSurroundBlock(std::ostream& out, const std::array<std::uint8_t, 68>& block) {
    // Reads four bytes little-endian: bytes 01 00 00 00 at offset 0 give 1. The top byte is cast
    // before the shift so it is not shifted as a signed int.
    auto word = [&](std::size_t at) {
        return static_cast<std::uint32_t>(block[at] | block[at + 1] << 8 | block[at + 2] << 16 |
                                          static_cast<std::uint32_t>(block[at + 3]) << 24);
    };
    // Reinterprets the same four bytes as an IEEE float without converting the value.
    auto real = [&](std::size_t at) { return std::bit_cast<float>(word(at)); };
    static const char* const kSpeakers[] = {"L", "R", "C", "SUB", "LS", "RS", "LB", "RB"};
    out << "surround block on=" << word(0) << "\n";
    char line[96];
    // The 68 bytes are one 4-byte switch word, then eight distance floats at offsets 4 to 32, then
    // eight angle floats at offsets 36 to 64; speaker n uses 4 + 4n and 36 + 4n, so "LB" (n = 6)
    // reads offsets 28 and 60.
    for (std::size_t n = 0; n < 8; ++n) {
        std::snprintf(line, sizeof(line), "surround speaker %s distance=%.4f angle=%.4f\n", kSpeakers[n],
                      static_cast<double>(real(4 + 4 * n)), static_cast<double>(real(36 + 4 * n)));
        out << line;
    }
}

// Each byte becomes a space and two upper-case hex digits, so {0x0A, 0xFF} gives " 0A FF".
template <std::size_t N>
std::string bytes(const std::array<std::uint8_t, N>& block) {
    std::string text;
    for (std::uint8_t byte : block) {
        char hex[4];
        std::snprintf(hex, sizeof hex, " %02X", byte);
        text += hex;
    }
    return text;
}

}  // namespace

std::string describeHeadset(const HeadsetChip& chip, bool plugged, const HeadsetModel& model) {
    std::ostringstream out;
    out << "plugged = " << (plugged ? 1 : 0) << "\n"
        << "driverExtension = " << (model.driverExtension ? 1 : 0) << "\n";
    // The registers are listed in this fixed order whatever their values, so dumps from two runs
    // line up line by line.
    for (unsigned reg : {256u, 288u, 289u, 290u, 291u, 292u, 293u, 294u, 295u, 296u, 297u, 394u, 395u, 396u,
                         461u, 462u, 0x200u, 0x230u}) {
        out << "register " << reg << " = " << hex2(chip.registers[reg]) << "\n";
    }
    out << "eeprom 0x50[141] = " << hex2(chip.eeprom[0][141]) << "\n"
        << "eeprom 0x50[142] = " << hex2(chip.eeprom[0][142]) << "\n"
        << "lines =";
    for (std::uint8_t level : chip.lineLevels) {
        out << " " << int(level);
    }
    out << "\nlineModes =";
    for (std::uint8_t mode : chip.lineModes) {
        out << " " << int(mode);
    }
    out << "\nbuttonScan = " << chip.buttonScan << "\n"
        << "equalizer = " << chip.equalizerOn << "\n"
        << "3D = " << chip.threeDOn << "\n"
        << "surround = " << chip.surroundOn << "\n"
        << "surroundScalar = " << chip.surroundScalar << "\n";
    describeSurroundBlock(out, chip.surroundBlock);
    // The noise-cancellation level shown is byte 8 of the parameter block; the full state and
    // parameter blocks follow, separated by " /".
    out
        << "noiseCancellation = " << chip.noiseCancellationOn << "\n"
        << "noiseCancellationLevel = " << int(chip.noiseCancellationParameters[8]) << "\n"
        << "noiseCancellationBlocks =" << bytes(chip.noiseCancellationState) << " /"
        << bytes(chip.noiseCancellationParameters) << "\n"
        << "voiceEffect = " << chip.voiceEffectOn << " " << chip.voiceEffect << "\n"
        << "roomEffect = " << chip.roomEffect << "\n"
        << "effectProcessing = " << chip.effectProcessing << "\n";
    // Master and slave use the same layout, told apart only by their name prefix.
    describeLighting(out, "master", chip.master);
    describeLighting(out, "slave", chip.slave);
    return out.str();
}

}  // namespace sim
