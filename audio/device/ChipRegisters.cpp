/*
 * Accesses the headset chip's registers over HID reports. Every request is a zero-filled output
 * report whose bytes 1 to 4 carry a command, and reads then fetch an input report. WriteRegister
 * and ReadRegister first select the register, then write or fetch its value; the equalizer, 3D and
 * line functions are built from these or from their own report. Each function returns 0 or a small
 * code naming the step that failed.
 */
#include "audio/device/ChipRegisters.h"

#include <vector>

#include "audio/device/DeviceRefusals.h"

namespace chip {

namespace {

constexpr std::uint8_t kRegisterReport = 0x60;

// The report is as long as the device's output report, with byte 0 left zero; callers must have
// checked a length of at least 5 through CanSend. A failed write is noted among the refusals.
bool Send(hid::Device& device, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4) {
    std::vector<std::uint8_t> report(device.info().outputReportLength, 0);
    report[1] = b1;
    report[2] = b2;
    report[3] = b3;
    report[4] = b4;
    if (!device.write(report)) {
        refusals::Note("the chip's register report");
        return false;
    }
    return true;
}

bool CanSend(const hid::Device& device) {
    return device.info().outputReportLength >= 5;
}

// The register number goes low byte first: 461 is 0x01CD, sent as 0xCD then 0x01.
bool Select(hid::Device& device, std::uint16_t reg) {
    return Send(device, kRegisterReport, static_cast<std::uint8_t>(reg & 0xFF),
                static_cast<std::uint8_t>(reg >> 8), 0x10);
}

// The input report answering the last request; its length, or -1.
int FetchInput(hid::Device& device, std::vector<std::uint8_t>& report) {
    report.assign(device.info().inputReportLength, 0);
    int length = device.getInput(report);
    // A length larger than the buffer counts as failure; a negative one also fails the callers'
    // minimum-length checks.
    return length <= static_cast<int>(report.size()) ? length : -1;
}

}  // namespace

int WriteRegister(hid::Device& device, std::uint16_t reg, std::uint8_t value) {
    if (!CanSend(device)) {
        return 1;
    }
    if (!Select(device, reg)) {
        return 2;
    }
    return Send(device, kRegisterReport, value, 0x01, 0x20) ? 0 : 3;
}

int ReadRegister(hid::Device& device, std::uint16_t reg, std::uint8_t& value) {
    if (!CanSend(device)) {
        return 1;
    }
    if (!Select(device, reg)) {
        return 2;
    }
    if (device.info().inputReportLength < 3) {
        return 3;
    }
    std::vector<std::uint8_t> report;
    if (FetchInput(device, report) < 3) {
        return 4;
    }
    value = report[2];
    return 0;
}

int EndExchange(hid::Device& device) {
    if (!CanSend(device)) {
        return 1;
    }
    return Send(device, 0, 0, 0, 0) ? 0 : 2;
}

int ReadLines(hid::Device& device, Lines& lines) {
    if (!CanSend(device) || device.info().inputReportLength < 5) {
        return 1;
    }
    if (!Send(device, kRegisterReport, 0x00, 0x00, 0x30)) {
        return 2;
    }
    std::vector<std::uint8_t> report;
    if (FetchInput(device, report) < 4) {
        return 3;
    }
    for (std::size_t line = 0; line < kLineCount; ++line) {
        lines[line] = (report[2 + line / 8] >> (line % 8)) & 1;
    }
    return 0;
}

int WriteLines(hid::Device& device, const Lines& lines) {
    if (!CanSend(device)) {
        return 1;
    }
    std::uint8_t low = 0, high = 0;
    for (std::size_t line = 0; line < kLineCount; ++line) {
        if (lines[line]) {
            (line < 8 ? low : high) |= static_cast<std::uint8_t>(1u << (line % 8));
        }
    }
    return Send(device, kRegisterReport, low, 0xFF, static_cast<std::uint8_t>(0x3C | high)) ? 0 : 2;
}

int WriteEqualizer(hid::Device& device, const EqualizerImage& image) {
    for (std::size_t band = 0; band < 5; ++band) {
        std::uint16_t gain = image.m_wGain[band];
        // Each band's gain keeps 12 bits: the low byte goes to the band's register, the next four
        // bits to the one after it, and band 4's upper byte also carries the flag bits. Band 2
        // failing on its low byte returns 5, on its upper byte 6.
        std::uint8_t high = static_cast<std::uint8_t>((gain >> 8) & 0x0F);
        if (band == 4) {
            high |= image.FlagBits();
        }
        std::uint16_t reg = static_cast<std::uint16_t>(kEqualizerBand0 + 2 * band);
        if (WriteRegister(device, reg, static_cast<std::uint8_t>(gain & 0xFF)) != 0) {
            return static_cast<int>(2 * band + 1);
        }
        if (WriteRegister(device, static_cast<std::uint16_t>(reg + 1), high) != 0) {
            return static_cast<int>(2 * band + 2);
        }
    }
    return 0;
}

int WriteBandGain(hid::Device& device, std::size_t band, std::uint16_t gain) {
    if (band >= 5) {
        return 4;
    }
    std::uint16_t reg = static_cast<std::uint16_t>(kEqualizerBand0 + 2 * band);
    if (WriteRegister(device, reg, static_cast<std::uint8_t>(gain & 0xFF)) != 0) {
        return 1;
    }
    std::uint8_t high = static_cast<std::uint8_t>((gain >> 8) & 0x0F);
    if (band == 4) {
        std::uint8_t flags = 0;
        if (ReadRegister(device, kEqualizerFlags, flags) != 0) {
            return 2;
        }
        // The flags register's upper nibble is read and kept beside the gain's four bits.
        high = static_cast<std::uint8_t>((flags & 0xF0) | high);
    }
    return WriteRegister(device, static_cast<std::uint16_t>(reg + 1), high) == 0 ? 0 : 3;
}

int Write3D(hid::Device& device, bool fbm, std::uint8_t leftAlpha, std::uint8_t leftBeta,
            std::uint8_t rightAlpha, std::uint8_t rightBeta) {
    // Checked before any register is touched, so an out-of-range nibble leaves the chip unchanged.
    if (leftAlpha > 15 || leftBeta > 15 || rightAlpha > 15 || rightBeta > 15) {
        return 5;
    }
    std::uint8_t threeD = 0;
    if (ReadRegister(device, kThreeD, threeD) != 0) {
        return 1;
    }
    threeD = static_cast<std::uint8_t>(fbm ? threeD | 0x01 : threeD & ~0x01);
    if (WriteRegister(device, kThreeD, threeD) != 0) {
        return 2;
    }
    // Alpha takes the high nibble: alpha 3 and beta 10 give 0x3A.
    if (WriteRegister(device, kThreeDLeft, static_cast<std::uint8_t>(leftAlpha << 4 | leftBeta)) != 0) {
        return 3;
    }
    return WriteRegister(device, kThreeDRight, static_cast<std::uint8_t>(rightAlpha << 4 | rightBeta)) == 0
               ? 0
               : 4;
}

// Each nibble equal to 0xA becomes 0xF and the others stay: 0xAA gives 0xFF, 0x5A gives 0x5F.
std::uint8_t RaiseTuneNibbles(std::uint8_t value) {
    if ((value & 0x0F) == 0x0A) {
        value |= 0x0F;
    }
    if ((value & 0xF0) == 0xA0) {
        value |= 0xF0;
    }
    return value;
}

}  // namespace chip
