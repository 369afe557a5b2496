/*
 * Emulates a headset chip's vendor calls. set() checks a report's length, echoes the call byte and
 * passes the arguments through dispatch() to a handler for each call family. Each handler updates
 * chip_ and may write into the reply window of the answer. It returns a ChipAnswer whose flag
 * becomes the answer's status byte (0 accepted, 1 refused) and whose text describes the call.
 * Multi-byte values are little-endian throughout, read by le32 and written by putLe32.
 */
#include "sim/headset/VendorCalls.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "sim/headset/VendorProtocol.h"

namespace sim {

namespace {

using namespace vendor;

// Reads four bytes as a little-endian number: 01 02 03 04 gives 0x04030201. The top byte is
// widened to 32 bits before its shift so it cannot land in the sign bit of int. The caller must
// have checked that at+3 is in range.
std::uint32_t le32(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                      static_cast<std::uint32_t>(bytes[at + 3]) << 24);
}

// Writes the value low byte first, the inverse of le32: 0x04030201 becomes 01 02 03 04.
void putLe32(std::span<std::uint8_t> bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

ChipAnswer done(std::string what) {
    return {true, std::move(what)};
}

ChipAnswer refused(std::string what) {
    return {false, std::move(what)};
}

// Bytes each call needs after the call byte.
std::size_t argumentCount(std::uint8_t call) {
    // Calls without arguments, and unknown calls, need 0 bytes and so pass the length check; onOff
    // refuses the unknown ones later. Each lighting count is the call's fields plus a trailing
    // 4-byte wait, e.g. RgbColour's 7 fields and a wait read at offset 7.
    switch (call) {
        case AudioCommand:
            return kCommandPacketLength;
        case SetEqOnOff:
        case Set3DOnOff:
        case SetSurroundOnOff:
        case ScanButtons:
        case GetGpio:
            return 1;
        case SetSurroundScalar:
            return 4;
        case SetSurround:
            return 68;
        case SetEncParameters:
            return 16;
        case SetGpioModes:
            // One count byte and then a mode for every line, so gpio() can copy up to kLineCount
            // modes without reading past the checked length.
            return 1 + kLineCount;
        case SetGpioMode:
            return 2;
        case RgbMode:
            return 5 + 4;
        case RgbColour:
        case RgbSingleColour:
            return 7 + 4;
        case RgbStep:
            return 3 + 4;
        case RgbBrightness:
            return 4 + 4;
        default:
            return 0;
    }
}

}  // namespace

// A report without even a call byte is refused with an all-zero answer. A report with too few
// arguments gets status 1 and the echoed call, and reaches no handler.
ChipAnswer VendorCalls::set(std::span<const std::uint8_t> report, std::vector<std::uint8_t>& answer) {
    answer.assign(kVendorReportLength, 0);
    if (report.size() < 2) {
        return refused("short vendor report");
    }
    std::uint8_t call = report[1];
    answer[1] = call;
    if (report.size() < kArguments + argumentCount(call)) {
        answer[kStatus] = 1;
        return refused("short vendor call " + std::to_string(call));
    }
    Arguments args = report.subspan(kArguments);
    std::span<std::uint8_t> reply = std::span(answer).subspan(kAnswer);
    ChipAnswer result = dispatch(call, args, reply);
    answer[kStatus] = result.accepted ? 0 : 1;
    return result;
}

// Anything not listed here, unknown calls included, goes to onOff.
ChipAnswer VendorCalls::dispatch(std::uint8_t call, Arguments args, std::span<std::uint8_t> reply) {
    switch (call) {
        case AudioCommand:
            return audioCommand(args.first(kCommandPacketLength), reply);
        case SetSurroundScalar:
        case SetSurround:
        case SetEncParameters:
            return block(call, args);
        case SetGpioModes:
        case SetGpioMode:
        case GetGpio:
            return gpio(call, args, reply);
        case RgbMode:
        case RgbColour:
        case RgbSingleColour:
        case RgbStep:
        case RgbBrightness:
            return lighting(call, args);
        default:
            return onOff(call, args, reply);
    }
}

// The calls that switch something or read a switch back.
ChipAnswer VendorCalls::onOff(std::uint8_t call, Arguments args, std::span<std::uint8_t> reply) {
    // Any nonzero byte switches the state on, and the text carries the raw byte, e.g. "equalizer
    // 2".
    auto set = [&](bool& state, const char* name) {
        state = args[0] != 0;
        return done(name + std::string(" ") + std::to_string(args[0]));
    };
    switch (call) {
        case Attach:
            return done("attach");
        case ConfigEq:
            chip_.equalizerConfigured = true;
            return done("config equalizer");
        case SetEqOnOff:
            return set(chip_.equalizerOn, "equalizer");
        case IsEqEnabled:
            // Read-back calls answer the switch as 0 or 1 in the first reply byte.
            reply[0] = chip_.equalizerOn;
            return done("equalizer state");
        case Config3D:
            chip_.threeDConfigured = true;
            return done("config 3D");
        case Set3DOnOff:
            return set(chip_.threeDOn, "3D");
        case Is3DEnabled:
            reply[0] = chip_.threeDOn;
            return done("3D state");
        case SetSurroundOnOff:
            return set(chip_.surroundOn, "surround");
        case ScanButtons:
            return set(chip_.buttonScan, "button scan");
        default:
            return refused("unknown vendor call " + std::to_string(call));
    }
}

ChipAnswer VendorCalls::block(std::uint8_t call, Arguments args) {
    // The four argument bytes are copied bit for bit into surroundScalar rather than converted as
    // a number.
    if (call == SetSurroundScalar) {
        std::uint32_t bits = le32(args, 0);
        std::memcpy(&chip_.surroundScalar, &bits, sizeof bits);
        return done("surround scalar");
    }
    // SetSurround and SetEncParameters replace their stored blocks wholesale from the start of the
    // arguments.
    if (call == SetSurround) {
        std::copy_n(args.begin(), chip_.surroundBlock.size(), chip_.surroundBlock.begin());
        return done("surround block");
    }
    std::copy_n(args.begin(), chip_.noiseCancellationParameters.size(),
                chip_.noiseCancellationParameters.begin());
    return done("noise cancellation parameters");
}

ChipAnswer VendorCalls::audioCommand(Arguments packet, std::span<std::uint8_t> reply) {
    // The reply begins as an echo of the whole command packet, and handlers overwrite only parts
    // of it.
    std::copy(packet.begin(), packet.end(), reply.begin());
    std::uint8_t group = packet[0], sub = packet[1];
    std::string what = "audio command " + std::to_string(group) + "/" + std::to_string(sub);
    ChipAnswer answer;
    // Group 4 is noise cancellation and group 7 the voice effect. Other groups are refused with no
    // extra text, so for group 5 the text is only "audio command 5/0".
    if (group == 4) {
        answer = noiseCancellation(sub, packet, reply);
    } else if (group == 7) {
        answer = voiceEffect(sub, packet);
    } else {
        answer = refused("");
    }
    // Handler texts are suffixes: group 4, sub 0 with value 1 becomes "audio command 4/0 on".
    answer.what = what + answer.what;
    return answer;
}

ChipAnswer VendorCalls::noiseCancellation(std::uint8_t sub, Arguments packet, std::span<std::uint8_t> reply) {
    if (sub == 0) {
        // The switch is the 32-bit value at packet offset 2. Its 0 or 1 is also kept as four
        // little-endian bytes at the start of noiseCancellationState, so sub 8 reads it back.
        chip_.noiseCancellationOn = le32(packet, 2) != 0;
        putLe32(chip_.noiseCancellationState, 0, chip_.noiseCancellationOn);
        return done(chip_.noiseCancellationOn ? " on" : " off");
    }
    if (sub == 8) {
        // Sub 8 writes the state at reply offset 2 and the SetEncParameters block at offset 134,
        // over the echoed packet.
        std::copy(chip_.noiseCancellationState.begin(), chip_.noiseCancellationState.end(),
                  reply.begin() + 2);
        std::copy(chip_.noiseCancellationParameters.begin(), chip_.noiseCancellationParameters.end(),
                  reply.begin() + 134);
        return done(" read");
    }
    return refused("");
}

ChipAnswer VendorCalls::voiceEffect(std::uint8_t sub, Arguments packet) {
    if (sub == 0) {
        chip_.voiceEffectOn = le32(packet, 2) != 0;
        return done(chip_.voiceEffectOn ? " on" : " off");
    }
    if (sub == 2) {
        // Sub 2 sets the switch and the effect together. The effect is a signed 16-bit
        // little-endian value in bytes 6 and 7, so FF FF gives -1.
        chip_.voiceEffectOn = le32(packet, 2) != 0;
        chip_.voiceEffect = static_cast<std::int16_t>(packet[6] | packet[7] << 8);
        return done(" effect " + std::to_string(chip_.voiceEffect));
    }
    return refused("");
}

ChipAnswer VendorCalls::gpio(std::uint8_t call, Arguments args, std::span<std::uint8_t> reply) {
    if (call == SetGpioModes) {
        std::size_t count = std::min<std::size_t>(args[0], kLineCount);
        std::copy_n(args.begin() + 1, count, chip_.lineModes.begin());
        return done("line modes (" + std::to_string(count) + ")");
    }
    std::uint8_t line = args[0];
    // Both single-line calls name the line in the first argument byte.
    if (line >= kLineCount) {
        return refused("line " + std::to_string(line) + " (no such line)");
    }
    if (call == SetGpioMode) {
        chip_.lineModes[line] = args[1];
        return done("line " + std::to_string(line) + " mode " + std::to_string(args[1]));
    }
    reply[0] = chip_.lineLevels[line];
    return done("line " + std::to_string(line) + " level");
}

ChipAnswer VendorCalls::lighting(std::uint8_t call, Arguments args) {
    if (args[0] != Master && args[0] != Slave) {
        return refused("lighting family " + std::to_string(args[0]));
    }
    LightingState& light = args[0] == Master ? chip_.master : chip_.slave;
    std::string family = args[0] == Master ? "master" : "slave";
    // The device id and the call counter change before the per-call checks below, so a refused
    // colour or brightness call still counts in light.calls.
    light.deviceId = args[1];
    ++light.calls;
    auto rgb = [&](std::size_t at) { return Rgb{args[at], args[at + 1], args[at + 2]}; };
    auto hex = [&](std::size_t at) {
        char text[8];
        // Six uppercase hex digits and the terminator fit the eight-byte buffer: 255, 128, 0 gives
        // "FF8000".
        std::snprintf(text, sizeof text, "%02X%02X%02X", args[at], args[at + 1], args[at + 2]);
        return std::string(text);
    };
    switch (call) {
        case RgbMode:
            light.group = args[2];
            light.mode = args[3];
            light.speed = args[4];
            light.wait = le32(args, 5);
            return done(family + " mode " + std::to_string(light.mode) + " speed " +
                        std::to_string(light.speed));
        case RgbColour:
            // Only palette indices 1 to 7 are taken; 0 and anything above 7 are refused.
            if (args[3] < 1 || args[3] > 7) {
                return refused(family + " colour index " + std::to_string(args[3]));
            }
            light.group = args[2];
            light.palette[args[3]] = rgb(4);
            light.wait = le32(args, 7);
            return done(family + " colour " + std::to_string(args[3]) + " " + hex(4));
        case RgbSingleColour:
            if (args[3] >= light.modeColour.size()) {
                return refused(family + " single colour mode " + std::to_string(args[3]));
            }
            light.group = args[2];
            light.modeColour[args[3]] = rgb(4);
            light.wait = le32(args, 7);
            return done(family + " single colour mode " + std::to_string(args[3]) + " " + hex(4));
        case RgbStep:
            light.steps = args[2];
            light.wait = le32(args, 3);
            return done(family + " steps " + std::to_string(light.steps));
        // Only RgbBrightness reaches this branch, since dispatch sends just the five lighting
        // calls here. The LED index must lie inside brightness.
        default:
            if (args[2] >= light.brightness.size()) {
                return refused(family + " brightness LED " + std::to_string(args[2]));
            }
            light.brightness[args[2]] = args[3];
            light.wait = le32(args, 4);
            return done(family + " brightness " + std::to_string(args[3]));
    }
}

}  // namespace sim
