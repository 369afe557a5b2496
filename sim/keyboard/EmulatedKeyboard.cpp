/*
 * Emulates a keyboard as a simulated HID device whose feature reports read and write a
 * KeyboardFirmware of on-board profiles, key maps, G keys, lighting and macros. Each feature call
 * first passes stillThere(), which can pull the device off its bus after a set number of calls. It
 * is then applied by applySet or answered by answerGet under mutex_. Finally it is recorded in the
 * log and, once keepStateIn has been called, in the state file. Test code changes the state
 * through change(), recordMacro and pressProfileKey; the last two also send an event report as the
 * keyboard would.
 */
#include "sim/keyboard/EmulatedKeyboard.h"

#include <algorithm>
#include <utility>

namespace sim {

namespace {

constexpr std::uint16_t kVendorId = 0x04F3;
constexpr std::uint16_t kProductId = 0x1406;
constexpr std::size_t kEventReportLength = 8;

// Built once and shared by every keyboard. Report ids 4 to 8 on the second collection are the
// feature reports that applySet and answerGet handle.
const std::vector<std::uint8_t>& keyboardDescriptor() {
    static const std::vector<std::uint8_t> descriptor = {
        0x05, 0x0A, 0x09, 0x01, 0xA1, 0x01,                    // page 0x0A, usage 1, collection
        0x85, 0x01, 0x15, 0x00, 0x26, 0xFF, 0x00,              //   id 1, logical 0..255
        0x75, 0x08, 0x95, 0x07, 0x09, 0x02, 0x81, 0x02,        //   7-byte input
        0xC0,                                                  // end
        0x06, 0x0B, 0x00, 0x09, 0x01, 0xA1, 0x01,              // page 0x0B, usage 1, collection
        0x85, 0x04, 0x95, 0x02, 0x09, 0x04, 0xB1, 0x02,        //   select: 2 bytes
        0x85, 0x05, 0x95, 0x02, 0x09, 0x05, 0xB1, 0x02,        //   profile: 2 bytes
        0x85, 0x06, 0x96, 0xBF, 0x00, 0x09, 0x06, 0xB1, 0x02,  //   key map: 191 bytes
        0x85, 0x07, 0x95, 0x07, 0x09, 0x07, 0xB1, 0x02,        //   lighting: 7 bytes
        0x85, 0x08, 0x96, 0xE1, 0x00, 0x09, 0x08, 0xB1, 0x02,  //   macro: 225 bytes
        0xC0,                                                  // end
    };
    return descriptor;
}

// A different device with one interface, to put the keyboard further down the list.
std::shared_ptr<hid::SimulatedDevice> otherDevice() {
    // Each call makes a new device, so each one plugged adds its own entry to the bus.
    static const std::vector<std::uint8_t> mouse = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75,
                                                    0x08, 0x95, 0x03, 0x81, 0x02, 0xC0};
    return std::make_shared<hid::SimulatedDevice>(0x1234, 0x5678, mouse);
}

// Copies exactly N bytes starting at `at`. Only the caller's length check keeps the copy inside
// the report.
template <std::size_t N>
void copyIn(std::array<std::uint8_t, N>& to, std::span<const std::uint8_t> report, std::size_t at) {
    std::copy_n(report.begin() + static_cast<std::ptrdiff_t>(at), N, to.begin());
}

// The target vector must already be sized to hold the array at `at`.
template <std::size_t N>
void copyOut(std::vector<std::uint8_t>& to, const std::array<std::uint8_t, N>& from, std::size_t at) {
    std::copy(from.begin(), from.end(), to.begin() + static_cast<std::ptrdiff_t>(at));
}

KeyboardFirmware factoryState() {
    KeyboardFirmware firmware;
    for (std::size_t p = 0; p < firmware.profiles.size(); ++p) {
        FirmwareProfile& profile = firmware.profiles[p];
        // Every profile starts with the same lighting but its own key map: entry i of profile p
        // holds i+p, so profile 1's first entry is 1.
        profile.lighting = {0x41, 0x14, 0x44, 0x44};
        for (std::size_t i = 0; i < profile.keyMap.size(); ++i) {
            profile.keyMap[i] = static_cast<std::uint8_t>(i + p);
        }
        // Each of the six G keys takes three bytes, the last counting up from 0x1E: G key 1 gets
        // 06 01 1E and G key 6 gets 06 01 23.
        for (std::uint8_t g = 0; g < 6; ++g) {
            profile.gKeys[g * 3] = 0x06;
            profile.gKeys[g * 3 + 1] = 0x01;
            profile.gKeys[g * 3 + 2] = static_cast<std::uint8_t>(0x1E + g);
        }
    }
    return firmware;
}

}  // namespace

EmulatedKeyboard::EmulatedKeyboard()
    : SimulatedDevice(kVendorId, kProductId, keyboardDescriptor(), 1), firmware_(factoryState()) {}

std::vector<std::shared_ptr<hid::SimulatedDevice>> EmulatedKeyboard::plugAt(
    hid::SimBus& bus, const std::shared_ptr<EmulatedKeyboard>& keyboard, std::size_t eventIndex) {
    std::vector<std::shared_ptr<hid::SimulatedDevice>> others;
    // Every device plugged adds one entry to enumerate(). With eventIndex 2 on an empty bus, two
    // others go in first and the keyboard lands at index 2. When the bus already holds eventIndex
    // entries or more, nothing extra is plugged.
    while (bus.enumerate().size() < eventIndex) {
        others.push_back(otherDevice());
        bus.plug(others.back());
    }
    bus.plug(keyboard);
    return others;
}

KeyboardFirmware EmulatedKeyboard::firmware() const {
    std::lock_guard lock(mutex_);
    return firmware_;
}

void EmulatedKeyboard::keepStateIn(const std::string& file) {
    std::lock_guard lock(mutex_);
    stateFile_.emplace(file);
    // Replaces any earlier state file. When load() yields no state, the firmware in memory stays
    // and is written out on the next change.
    if (auto kept = stateFile_->load()) {
        firmware_ = *kept;
    }
}

// The log in memory, and with a state file the file and its log: both under
// the keyboard's lock, so the file always follows the reports in their order.
void EmulatedKeyboard::record(LoggedReport entry) {
    {
        std::lock_guard lock(mutex_);
        if (stateFile_) {
            if (entry.accepted && entry.call == ReportCall::SetFeature) {
                // Only accepted set calls change the firmware, so only they rewrite the saved
                // state. Every call, failed ones too, is appended to the file's log.
                stateFile_->save(firmware_);
            }
            stateFile_->append(entry);
        }
    }
    log_.add(std::move(entry));
}

void EmulatedKeyboard::refuseReports(bool refuse) {
    std::lock_guard lock(mutex_);
    refusing_ = refuse;
}

void EmulatedKeyboard::unplugAfter(hid::SimBus& bus, int calls) {
    std::lock_guard lock(mutex_);
    pullFrom_ = &bus;
    callsBeforeUnplug_ = calls;
}

// Counts a feature call down to the unplug; the bus is told outside the lock,
// as its listeners may call back.
bool EmulatedKeyboard::stillThere() {
    hid::SimBus* bus = nullptr;
    {
        std::lock_guard lock(mutex_);
        // A negative count never unplugs and is never decremented. With unplugAfter(bus, 2), the
        // first two calls take the count to 1 and then 0 and go through; the third unplugs and
        // fails.
        if (callsBeforeUnplug_ != 0 || pullFrom_ == nullptr) {
            if (callsBeforeUnplug_ > 0) {
                --callsBeforeUnplug_;
            }
            return true;
        }
        // Clearing the bus and putting the count back to -1 makes the unplug happen only once.
        bus = std::exchange(pullFrom_, nullptr);
        callsBeforeUnplug_ = -1;
    }
    bus->unplug(*this);
    return false;
}

void EmulatedKeyboard::sendEvent(std::uint8_t code, std::uint8_t value) {
    std::vector<std::uint8_t> report(kEventReportLength, 0x00);
    // Report id 1 and seven data bytes, matching the input report the descriptor declares for the
    // event collection.
    report[0] = 0x01;
    report[1] = code;
    report[2] = value;
    sendInput(kEventCollection, std::move(report));
}

void EmulatedKeyboard::recordMacro(std::uint8_t gKey,
                                   const std::vector<std::pair<std::uint8_t, std::uint8_t>>& pairs,
                                   std::uint8_t loop) {
    change([&](KeyboardFirmware& firmware) {
        // The profile is folded like applySet's profileOf, with 3 going to 0. G keys 1 to 6 map to
        // macros 0 to 5, and larger numbers wrap modulo 6, so 7 lands on macro 0.
        FirmwareMacro& macro = firmware.profiles[(firmware.currentProfile & 3) % 3].macros[(gKey - 1u) % 6];
        macro = FirmwareMacro{};
        macro.name[0] = 0xFF;
        macro.name[1] = 0xFF;
        macro.loop = loop;
        // Each pair takes two bytes, so at most half the pairs array fits; extra pairs are
        // dropped.
        std::size_t count = std::min<std::size_t>(pairs.size(), macro.pairs.size() / 2);
        macro.pairCount = static_cast<std::uint8_t>(count);
        for (std::size_t i = 0; i < count; ++i) {
            macro.pairs[2 * i] = pairs[i].first;
            macro.pairs[2 * i + 1] = pairs[i].second;
        }
    });
    // The event goes out after change() has stored and saved the macro, so a reader reacting to it
    // sees the new state.
    sendEvent(0x01, gKey);
}

void EmulatedKeyboard::pressProfileKey(std::uint8_t profile) {
    // The profile is stored as given, without the folding that applySet applies to profile bytes.
    // The event reports it plus one.
    change([&](KeyboardFirmware& firmware) { firmware.currentProfile = profile; });
    sendEvent(0x05, static_cast<std::uint8_t>(profile + 1));
}

bool EmulatedKeyboard::onSetFeature(std::size_t collection, std::span<const std::uint8_t> report) {
    // The call that unplugs returns before recording, so it leaves no log entry.
    if (!stillThere()) {
        return false;
    }
    bool accepted = false;
    {
        std::lock_guard lock(mutex_);
        // The short-circuit keeps applySet from running on the event collection or while refusing.
        // record() comes after the lock is released because it takes mutex_ itself.
        accepted = collection == kCommandCollection && !refusing_ && applySet(report);
    }
    record({core::systemClock().now(), ReportCall::SetFeature, {report.begin(), report.end()}, accepted});
    return accepted;
}

int EmulatedKeyboard::onGetFeature(std::size_t collection, std::span<std::uint8_t> report) {
    if (!stillThere()) {
        return -1;
    }
    int length = -1;
    {
        std::lock_guard lock(mutex_);
        if (collection == kCommandCollection && !refusing_) {
            length = answerGet(report);
        }
    }
    // A failed call still logs the first byte, the requested report id, since max(-1, 1) is 1.
    // This relies on the report being non-empty.
    std::vector<std::uint8_t> logged(report.begin(), report.begin() + std::max(length, 1));
    record({core::systemClock().now(), ReportCall::GetFeature, std::move(logged), length > 0});
    return length;
}

FirmwareProfile& EmulatedKeyboard::selected() {
    // The modulo keeps a stored selection inside the profile array.
    return firmware_.profiles[firmware_.selectedProfile % firmware_.profiles.size()];
}

bool EmulatedKeyboard::applySet(std::span<const std::uint8_t> report) {
    auto profileOf = [&](std::uint8_t byte) -> FirmwareProfile& {
        // Profile bytes are masked to two bits and folded into 0..2, so 3 selects profile 0.
        return firmware_.profiles[(byte & 3) % 3];
    };
    switch (report[0]) {
        case 0x04:
            if (report.size() < 3) {
                return false;
            }
            // Report 0x04 picks the profile and item that later get calls read. The item is stored
            // unchecked; a 0x08 get refuses an item of 6 or more.
            firmware_.selectedProfile = report[1] & 3;
            firmware_.selectedItem = report[2];
            return true;
        case 0x05:
            // Byte 1 must be 0x03. The current profile in byte 2 is stored unmasked.
            if (report.size() < 3 || report[1] != 0x03) {
                return false;
            }
            firmware_.currentProfile = report[2];
            return true;
        case 0x07:
            if (report.size() < 8) {
                return false;
            }
            copyIn(profileOf(report[2]).lighting, report, 4);
            return true;
        case 0x06:
            // 192 bytes cover the key map from offset 8 and the G keys from offset 168.
            if (report.size() < 192) {
                return false;
            }
            copyIn(profileOf(report[2]).keyMap, report, 8);
            copyIn(profileOf(report[2]).gKeys, report, 168);
            return true;
        case 0x08: {
            // Byte 3 picks one of the profile's six macros. The name starts at offset 8, loop and
            // pair count are bytes 32 and 33, and the pairs start at 34.
            if (report.size() < 226 || report[3] >= 6) {
                return false;
            }
            FirmwareMacro& macro = profileOf(report[2]).macros[report[3]];
            copyIn(macro.name, report, 8);
            macro.loop = report[32];
            macro.pairCount = report[33];
            copyIn(macro.pairs, report, 34);
            return true;
        }
        default:
            return false;
    }
}

int EmulatedKeyboard::answerGet(std::span<std::uint8_t> request) {
    std::vector<std::uint8_t> answer;
    // Reads of 0x06, 0x07 and 0x08 come from the profile chosen by the last 0x04 report, not from
    // the request; 0x05 answers the current profile.
    switch (request[0]) {
        case 0x05:
            answer = {0x05, 0x03, firmware_.currentProfile};
            break;
        case 0x07:
            answer.assign(8, 0);
            answer[1] = 0x08;
            copyOut(answer, selected().lighting, 4);
            break;
        case 0x06:
            answer.assign(192, 0);
            answer[1] = 0xB8;
            copyOut(answer, selected().keyMap, 8);
            copyOut(answer, selected().gKeys, 168);
            break;
        case 0x08: {
            if (firmware_.selectedItem >= 6) {
                return -1;
            }
            const FirmwareMacro& macro = selected().macros[firmware_.selectedItem];
            answer.assign(226, 0);
            answer[1] = 0xE2;
            answer[3] = firmware_.selectedItem;
            copyOut(answer, macro.name, 8);
            answer[32] = macro.loop;
            answer[33] = macro.pairCount;
            copyOut(answer, macro.pairs, 34);
            break;
        }
        default:
            return -1;
    }
    answer[0] = request[0];
    if (request[0] != 0x05) {
        // Byte 2 carries the selected profile in every answer except 0x05, whose byte 2 is the
        // current profile.
        answer[2] = firmware_.selectedProfile;
    }
    // The answer is cut to the caller's buffer and the number of bytes copied is returned, so a
    // short request buffer gets a shorter answer.
    std::size_t length = std::min(answer.size(), request.size());
    std::copy_n(answer.begin(), length, request.begin());
    return static_cast<int>(length);
}

}  // namespace sim
