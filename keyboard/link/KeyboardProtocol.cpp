/*
 * Translates between the keyboard's command reports and the model: lighting, key-map and macro
 * reports are read per profile into LinkModel and built back from it for sending through the
 * link's command channel. The constructor hooks InitialSync and HandleDeviceEvent into the link,
 * so arrival reads the three on-board profiles and device events update the model and the owner's
 * display. Pending edits are marked in PendingWrites and sent by FlushRow, which takes the mark
 * first. Macro reads depend on the key map: a G key is fetched only when its function's first byte
 * is the macro category, so ReadKeyMap must come first.
 */
#include "keyboard/link/KeyboardProtocol.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "keyboard/link/MacroReport.h"

namespace {

using Milliseconds = CommandChannel::Milliseconds;
// Pauses handed to Send after each report: short after lighting, longer after the larger key-map
// and macro writes.
constexpr Milliseconds kLightingPause{15};
constexpr Milliseconds kLongWritePause{350};

constexpr std::uint8_t kLightingReport = 0x07;
constexpr std::uint8_t kKeyMapReport = 0x06;
constexpr std::uint8_t kMacroReport = 0x08;
constexpr std::size_t kLightingLength = 8;
constexpr std::size_t kKeyMapLength = 192;
constexpr std::size_t kKeyMapAt = 8;
// Key-map report layout: 160 map bytes from offset 8, then six 3-byte G-key functions from offset
// 168, ending at byte 185 of 192.
constexpr std::size_t kGKeysAt = 168;
constexpr int kSlots = 6;
constexpr int kOnBoardProfiles = 3;
constexpr std::uint8_t kMacroCategory = 0x01;

// Status codes of the on-screen message.
constexpr std::uint32_t kWindowsKeyLocked = 4, kWindowsKeyUnlocked = 5, kAllKeysLocked = 6,
                        kAllKeysUnlocked = 7;

bool validProfile(int profile) {
    return profile >= 0 && profile < PendingWrites::kProfiles;
}

bool validSlot(int slot) {
    return slot >= 0 && slot < kSlots;
}

// Parses a decimal setting and keeps its low four bits: "12" gives 12, "17" gives 1, and text
// strtol cannot read gives 0.
std::uint8_t nibble(const std::string& decimal) {
    return static_cast<std::uint8_t>(std::strtol(decimal.c_str(), nullptr, 10) & 0x0F);
}

}  // namespace

KeyboardProtocol::KeyboardProtocol(KeyboardLink& link, LinkModel& model, LinkOwner& owner,
                                   PendingWrites& pending)
    : link_(link), model_(model), owner_(owner), pending_(pending) {
    // The callbacks keep this pointer, so the protocol must stay alive while the link can call
    // them.
    link_.onInitialSync = [this] { InitialSync(); };
    link_.onDeviceEvent = [this](DeviceEvent event) { HandleDeviceEvent(event); };
}

bool KeyboardProtocol::ReadLighting(int profile) {
    if (!validProfile(profile)) {
        return false;
    }
    auto report = link_.commandHandle.SelectAndRead(profile, 0, kLightingReport, kLightingLength);
    if (!report) {
        return false;
    }
    // Eight settings packed as nibbles in bytes 4 to 7: byte 4 holds position 1 in its low and
    // position 2 in its high nibble, bytes 5 to 7 the odd position high and the even one low; byte
    // 4 = 0x21 gives position 1 = 1 and position 2 = 2.
    const std::uint8_t values[] = {
        static_cast<std::uint8_t>((*report)[4] & 0x0F), static_cast<std::uint8_t>((*report)[4] >> 4),
        static_cast<std::uint8_t>((*report)[5] >> 4),   static_cast<std::uint8_t>((*report)[5] & 0x0F),
        static_cast<std::uint8_t>((*report)[6] >> 4),   static_cast<std::uint8_t>((*report)[6] & 0x0F),
        static_cast<std::uint8_t>((*report)[7] >> 4),   static_cast<std::uint8_t>((*report)[7] & 0x0F)};
    for (int position = 1; position <= 8; ++position) {
        model_.SetSetting(profile, position, std::to_string(values[position - 1]));
    }
    return true;
}

bool KeyboardProtocol::WriteLighting(int profile) {
    if (!validProfile(profile)) {
        return false;
    }
    auto value = [&](int position) { return nibble(model_.Setting(profile, position)); };
    // Mirrors ReadLighting's packing, so a read followed by a write sends back the same nibbles;
    // byte 2 keeps only the low two bits of the profile.
    const std::uint8_t report[kLightingLength] = {kLightingReport,
                                                  0x08,
                                                  static_cast<std::uint8_t>(profile & 3),
                                                  0,
                                                  static_cast<std::uint8_t>(value(2) << 4 | value(1)),
                                                  static_cast<std::uint8_t>(value(3) << 4 | value(4)),
                                                  static_cast<std::uint8_t>(value(5) << 4 | value(6)),
                                                  static_cast<std::uint8_t>(value(7) << 4 | value(8))};
    return link_.commandHandle.Send(report, kLightingLength, kLightingPause);
}

bool KeyboardProtocol::ReadKeyMap(int profile) {
    if (!validProfile(profile)) {
        return false;
    }
    auto report = link_.commandHandle.SelectAndRead(profile, 0, kKeyMapReport, kKeyMapLength);
    if (!report) {
        return false;
    }
    std::array<std::uint8_t, 160> keyMap{};
    std::copy_n(report->begin() + kKeyMapAt, keyMap.size(), keyMap.begin());
    model_.SetKeyMap(profile, keyMap);
    for (int slot = 0; slot < kSlots; ++slot) {
        std::array<std::uint8_t, 3> function{};
        // Slot s's function sits at 168 + 3s, so slot 5 reads bytes 183 to 185.
        std::copy_n(report->begin() + static_cast<std::ptrdiff_t>(kGKeysAt + 3 * slot), 3, function.begin());
        model_.SetGKeyFunction(profile, slot, function);
    }
    return true;
}

bool KeyboardProtocol::WriteKeyMap(int profile) {
    if (!validProfile(profile)) {
        return false;
    }
    // Bytes 3 to 7 and 186 to 191 are left zero.
    std::vector<std::uint8_t> report(kKeyMapLength, 0);
    report[0] = kKeyMapReport;
    report[1] = 0xB8;
    report[2] = static_cast<std::uint8_t>(profile & 3);
    std::array<std::uint8_t, 160> keyMap = model_.KeyMap(profile);
    std::copy(keyMap.begin(), keyMap.end(), report.begin() + kKeyMapAt);
    for (int slot = 0; slot < kSlots; ++slot) {
        std::array<std::uint8_t, 3> function = model_.GKeyFunction(profile, slot);
        std::copy(function.begin(), function.end(),
                  report.begin() + static_cast<std::ptrdiff_t>(kGKeysAt + 3 * slot));
    }
    return link_.commandHandle.Send(report, kKeyMapLength, kLongWritePause);
}

void KeyboardProtocol::StoreMacroReport(int profile, int slot, const std::vector<std::uint8_t>& report,
                                        bool& unnamed) {
    MacroReport parsed = MacroReport::Parse(report, profile, slot);
    unnamed = parsed.unnamed;
    model_.SetGKeyName(profile, slot, parsed.name);
    LinkModel::Macro macro;
    // The lookup's result is not checked; loop, pair count and actions come from the report, any
    // other fields are whatever FindMacro left in macro.
    model_.FindMacro(parsed.name, macro);
    // A loop value of 0 means no looping; 3 enables it with loopCount 3.
    macro.loopEnable = parsed.loop != 0;
    macro.loopCount = parsed.loop;
    macro.pairCount = static_cast<std::uint8_t>(parsed.pairs.size());
    macro.actions =
        PairsToActions(parsed.pairs, [this](std::uint8_t usage) { return model_.UsageToVirtualKey(usage); });
    model_.StoreMacro(parsed.name, macro);
    model_.SetMacrosModified(true);
}

// Does no range or handle checks itself; its callers pass a profile and slot already in range.
std::optional<KeyboardProtocol::ReadResult> KeyboardProtocol::FetchMacro(int profile, int slot) {
    auto report = link_.commandHandle.SelectAndRead(profile, static_cast<std::uint8_t>(slot), kMacroReport,
                                                    MacroReport::kLength);
    if (!report) {
        return std::nullopt;
    }
    ReadResult result;
    StoreMacroReport(profile, slot, *report, result.unnamed);
    return result;
}

bool KeyboardProtocol::ReadMacro(int profile, int slot) {
    // Only a slot whose model function says macro is read, so the profile's key map must have been
    // read first.
    if (!validProfile(profile) || !validSlot(slot) || !link_.commandHandle.IsOpen() ||
        model_.GKeyFunction(profile, slot)[0] != kMacroCategory) {
        return false;
    }
    return FetchMacro(profile, slot).has_value();
}

bool KeyboardProtocol::WriteMacro(int profile, int slot) {
    if (!validProfile(profile) || !validSlot(slot) || !link_.commandHandle.IsOpen()) {
        return false;
    }
    LinkModel::Macro macro;
    // A G key whose name is not in the macro library cannot be written;
    // FlushPendingWrites(profile) then reports false.
    if (!model_.FindMacro(model_.GKeyName(profile, slot), macro)) {
        return false;
    }
    MacroReport report;
    report.name = model_.GKeyName(profile, slot);
    // A disabled loop is sent as 0 whatever loopCount holds.
    report.loop = macro.loopEnable ? macro.loopCount : 0;
    report.pairs =
        ActionsToPairs(macro.actions, [this](std::uint8_t vk) { return model_.VirtualKeyToUsage(vk); });
    report.pairCount = macro.pairCount;
    return link_.commandHandle.Send(report.Build(profile, slot), MacroReport::kLength, kLongWritePause);
}

void KeyboardProtocol::InitialSync() {
    link_.needsSync = false;
    int profile = link_.GetDeviceProfile();
    link_.deviceProfile = profile;
    // A failed read gives 0 and goes on as profile 0; no handle gives -1, and -1 or 3 to 7 stop
    // here. deviceProfile keeps -1 then, so later events needing a profile are ignored.
    if (profile < 0 || profile >= kOnBoardProfiles) {
        return;
    }
    model_.SetCurrentProfile(profile);
    // Lighting, then key maps, then macros: the macro pass reads the function bytes ReadKeyMap
    // just stored.
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        ReadLighting(p);
    }
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        ReadKeyMap(p);
    }
    bool anyRead = false;
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        for (int slot = 0; slot < kSlots; ++slot) {
            if (model_.GKeyFunction(p, slot)[0] != kMacroCategory) {
                continue;
            }
            auto read = FetchMacro(p, slot);
            anyRead = anyRead || read.has_value();
            if (read && read->unnamed) {
                WriteMacro(p, slot);  // so the keyboard's copy carries its name from now on
            }
        }
    }
    // The library is saved only when at least one macro came back.
    if (anyRead) {
        model_.SaveMacroLibrary();  // keeps the mark when the file cannot be written
    }
    owner_.Refresh();
}

void KeyboardProtocol::FlushPendingWrites() {
    // Unlike the per-profile overload, each row's result is ignored here.
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        FlushRow(PendingWrites::kLighting, p);
    }
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        FlushRow(PendingWrites::kKeyMap, p);
    }
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        for (int row = PendingWrites::kFirstMacro; row < PendingWrites::kRows; ++row) {
            FlushRow(row, p);
        }
    }
}

bool KeyboardProtocol::FlushPendingWrites(int profile) {
    bool sent = true;
    for (int row = 0; row < PendingWrites::kRows; ++row) {
        // FlushRow is called before the &&, so one failure does not skip the remaining rows.
        sent = FlushRow(row, profile) && sent;
    }
    return sent;
}

// The mark goes before the report, and stays gone when the keyboard refuses it.
bool KeyboardProtocol::FlushRow(int row, int profile) {
    // An unmarked row counts as sent, so a profile with nothing pending returns true.
    if (!pending_.Take(row, profile)) {
        return true;
    }
    switch (row) {
        case PendingWrites::kLighting:
            return WriteLighting(profile);
        case PendingWrites::kKeyMap:
            return WriteKeyMap(profile);
        default:
            // Every row from kFirstMacro on is a macro slot: row kFirstMacro + 2 writes slot 2.
            return WriteMacro(profile, row - PendingWrites::kFirstMacro);
    }
}

void KeyboardProtocol::StoreLightingValue(int position, std::uint8_t value) {
    model_.SetSetting(link_.deviceProfile, position, std::to_string(value));
    owner_.Refresh();
}

void KeyboardProtocol::OnMacroRecorded(int slot) {
    int profile = link_.deviceProfile;
    // The keyboard recorded the macro itself; fetching it stores its name and actions in the model
    // before anything is written back.
    if (!link_.commandHandle.IsOpen() || !FetchMacro(profile, slot)) {
        return;
    }
    // Writing it back gives the keyboard's copy the name StoreMacroReport gave it; the G key is
    // then set to the macro category and the profile and library are saved.
    WriteMacro(profile, slot);
    model_.SetGKeyFunction(profile, slot, {kMacroCategory, 0, 0});
    model_.SaveProfile(profile);
    model_.SaveMacroLibrary();
    owner_.Refresh();
}

void KeyboardProtocol::HandleDeviceEvent(DeviceEvent event) {
    if (event.code == kEventProfileSwitched) {
        // Only the keyboard's three profiles can be switched to on the keyboard.
        if (event.value >= 1 && event.value <= kOnBoardProfiles) {
            // Event values 1 to 3 map to profiles 0 to 2; the raw value 1 to 3 is also the status
            // code, distinct from the lock codes 4 to 7.
            link_.deviceProfile = event.value - 1;
            model_.SetCurrentProfile(event.value - 1);
            owner_.Refresh();
            owner_.PostStatusMessage(event.value);
        }
        return;
    }
    if (event.code == kEventWindowsKeyLock) {
        owner_.PostStatusMessage(event.value == 0 ? kWindowsKeyLocked : kWindowsKeyUnlocked);
        return;
    }
    if (event.code == kEventAllKeysLock) {
        owner_.PostStatusMessage(event.value == 0 ? kAllKeysLocked : kAllKeysUnlocked);
        return;
    }
    if (!validProfile(link_.deviceProfile)) {
        return;  // the rest needs one of the profile records
    }
    // Values count G keys from 1: value 1 is slot 0, and only values 1 to 6 pass validSlot.
    int slot = event.value - 1;
    switch (event.code) {
        case kEventMacroRecorded:
            if (validSlot(slot)) {
                OnMacroRecorded(slot);
            }
            break;
        case kEventQuickLaunch:
            if (validSlot(slot)) {
                owner_.LaunchProgram(model_.GKeyLaunchPath(link_.deviceProfile, slot));
            }
            break;
        case kEventLightSpeed:
            // Lighting events carry one setting each: speed goes to position 3, mode to 1,
            // brightness to 2.
            StoreLightingValue(3, event.value);
            break;
        case kEventLightMode:
            StoreLightingValue(1, event.value);
            break;
        case kEventLightBrightness:
            StoreLightingValue(2, event.value);
            break;
        case kEventLightingChanged:
            // A general lighting change rereads the whole report instead of one value.
            if (ReadLighting(link_.deviceProfile)) {
                owner_.Refresh();
            }
            break;
        default:
            break;
    }
}
