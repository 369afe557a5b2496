/*
 * Gives the SDK calls one open HID interface of the headset and turns each call into the reports
 * the chip understands. Register, EEPROM and line access use output reports of a fixed layout:
 * each read or write picks its register, reads the input report where one is needed, and ends with
 * an all-zero report. Vendor calls set the feature report with the call id and arguments, then
 * fetch the feature report and check that it echoes the call and carries a zero status. `open` and
 * `openAt` only hand out links whose interface has opened.
 */
#include "sim/audiosdk/HeadsetLink.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/core/DebugOutput.h"
#include "platform/hid/Bus.h"
#include "sim/headset/HeadsetChip.h"
#include "sim/headset/VendorProtocol.h"

namespace sdk {

// Takes the first matching interface that also opens; a match that fails to open is skipped and
// the search goes on.
std::unique_ptr<HeadsetLink> HeadsetLink::open(std::uint16_t vendorId, std::uint16_t productId) {
    for (const hid::DeviceInterface& interface : hid::enumerate()) {
        if (interface.vendorId == vendorId && interface.productId == productId) {
            if (auto device = hid::open(interface.path)) {
                return std::make_unique<HeadsetLink>(std::move(device));
            }
        }
    }
    return nullptr;
}

std::unique_ptr<HeadsetLink> HeadsetLink::openAt(const std::string& path, std::uint16_t vendorId,
                                                 std::uint16_t productId) {
    // The ids are checked again because the node at a remembered path may now belong to a
    // different device.
    auto device = hid::open(path);
    if (!device || device->info().vendorId != vendorId || device->info().productId != productId) {
        return nullptr;
    }
    return std::make_unique<HeadsetLink>(std::move(device));
}

bool registerValueOf(std::span<const std::uint8_t> report, int length, std::uint8_t& value) {
    // `length` is what the device said it returned; it is refused when it is negative, when it is
    // shorter than the three bytes needed, or when it claims more than the buffer holds.
    if (length < 3 || static_cast<std::size_t>(length) > report.size()) {
        return false;
    }
    value = report[2];
    return true;
}

Status vendorAnswerOf(std::uint8_t call, std::span<const std::uint8_t> report, int length,
                      std::span<std::uint8_t> answer) {
    using namespace sim::vendor;
    // The answer must reach past the status byte, fit the buffer, and echo the call id in byte 1;
    // any other answer is BadAnswer.
    if (length <= static_cast<int>(kStatus) || static_cast<std::size_t>(length) > report.size() ||
        report[1] != call) {
        return BadAnswer;
    }
    if (report[kStatus] != 0) {
        return Transfer;
    }
    // Zero-filling first means a short answer leaves the tail of `answer` at 0. For example, a
    // 4-byte `answer` with only 2 bytes after `kAnswer` gets those 2 bytes followed by 0, 0.
    std::size_t available =
        static_cast<std::size_t>(length) > kAnswer ? static_cast<std::size_t>(length) - kAnswer : 0;
    std::fill(answer.begin(), answer.end(), 0);
    std::copy_n(report.begin() + kAnswer, std::min(available, answer.size()), answer.begin());
    return Ok;
}

bool HeadsetLink::sendRegisterReport(std::uint8_t a, std::uint8_t b, std::uint8_t op) {
    // Byte 0 stays 0 for the report id, so the report needs at least 5 bytes to carry the marker,
    // both operands and the op.
    std::size_t length = device_->info().outputReportLength;
    if (length < 5) {
        return false;
    }
    std::vector<std::uint8_t> report(length, 0);
    report[1] = op ? 0x60 : 0x00;
    report[2] = a;
    report[3] = b;
    report[4] = op;
    return device_->write(report);
}

// Every register-report exchange closes with this all-zero report, and its result becomes the
// caller's status. Early failures return before reaching it, so no closing report is sent in that
// case.
Status HeadsetLink::endExchange() {
    return sendRegisterReport(0, 0, 0) ? Ok : Transfer;
}

Status HeadsetLink::readRegister(std::uint16_t address, std::uint8_t& value) {
    // The address goes low byte first; 0x1234 is sent as a = 0x34, b = 0x12.
    if (!sendRegisterReport(static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                            0x10)) {
        return Transfer;
    }
    // The buffer is at least 2 bytes even when the interface reports a smaller input length.
    std::vector<std::uint8_t> report(std::max<std::size_t>(device_->info().inputReportLength, 2), 0);
    int length = device_->getInput(report);
    if (!registerValueOf(report, length, value)) {
        return length < 0 ? Transfer : BadAnswer;
    }
    return endExchange();
}

Status HeadsetLink::writeRegister(std::uint16_t address, std::uint8_t value) {
    // Two reports are needed: the first selects the register with op 0x10, the second carries the
    // value with op 0x20. The second is only sent when the first was written.
    if (!sendRegisterReport(static_cast<std::uint8_t>(address), static_cast<std::uint8_t>(address >> 8),
                            0x10) ||
        !sendRegisterReport(value, 0x01, 0x20)) {
        return Transfer;
    }
    return endExchange();
}

// Each byte takes its own full sequence: set the bus, set the offset, start the read, check the
// control register reads `kI2cDone`, then read the data register. On the first failing step it
// returns that step's status, and bytes already read stay in `bytes`.
Status HeadsetLink::readEeprom(std::uint8_t bus, std::uint8_t offset, std::span<std::uint8_t> bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::uint8_t status = 0;
        Status step = writeRegister(sim::kI2cAddressRegister, bus);
        if (step == Ok) {
            // The offset is truncated to 8 bits, so it wraps; offset 250 with i = 10 asks for
            // offset 4.
            step = writeRegister(sim::kI2cOffsetRegister, static_cast<std::uint8_t>(offset + i));
        }
        if (step == Ok) {
            step = writeRegister(sim::kI2cControlRegister, sim::kI2cRead);
        }
        if (step == Ok) {
            step = readRegister(sim::kI2cControlRegister, status);
        }
        if (step == Ok && status != sim::kI2cDone) {
            step = BadAnswer;
        }
        if (step == Ok) {
            step = readRegister(sim::kI2cDataRegister, bytes[i]);
        }
        if (step != Ok) {
            return step;
        }
    }
    return Ok;
}

bool HeadsetLink::speaksVendorReport() const {
    // The length must match exactly; a feature report of any other length counts as absent.
    return device_->info().featureReportLength == sim::vendor::kVendorReportLength;
}

Status HeadsetLink::readLine(std::size_t line, std::uint8_t& level) {
    // A bad line is refused before anything is sent.
    if (line >= sim::kLineCount || !sendRegisterReport(0, 0, 0x30)) {
        return line >= sim::kLineCount ? BadArgument : Transfer;
    }
    std::vector<std::uint8_t> report(std::max<std::size_t>(device_->info().inputReportLength, 2), 0);
    int length = device_->getInput(report);
    if (length < 4 || static_cast<std::size_t>(length) > report.size()) {
        return length < 0 ? Transfer : BadAnswer;
    }
    level = (report[2 + line / 8] >> (line % 8)) & 1;
    return endExchange();
}

Status HeadsetLink::vendorCall(std::uint8_t call, std::span<const std::uint8_t> arguments,
                               std::span<std::uint8_t> answer) {
    using namespace sim::vendor;
    if (!speaksVendorReport()) {
        char text[96];
        std::snprintf(text, sizeof text, "sdk: call 0x%02X refused: the headset has no vendor report", call);
        core::debugOutput(text);
        return Unsupported;
    }
    std::size_t length = device_->info().featureReportLength;
    // The report must hold every argument from `kArguments` on and reach past `kAnswer`; otherwise
    // nothing is sent.
    if (length < kArguments + arguments.size() || length <= kAnswer) {
        return Transfer;
    }
    std::vector<std::uint8_t> report(length, 0);
    report[1] = call;
    std::copy(arguments.begin(), arguments.end(), report.begin() + kArguments);
    if (!device_->setFeature(report)) {
        return Transfer;
    }
    // The same buffer is reused for the answer, cleared so no request byte can be taken for answer
    // data.
    std::fill(report.begin(), report.end(), 0);
    int received = device_->getFeature(report);
    if (received < 0) {
        return Transfer;
    }
    return vendorAnswerOf(call, report, received, answer);
}

}  // namespace sdk
