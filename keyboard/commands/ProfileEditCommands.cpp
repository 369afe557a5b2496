#include "keyboard/commands/ProfileEditCommands.h"

#include "keyboard/commands/CommandFailures.h"
#include "keyboard/commands/EditCommandWords.h"
#include "keyboard/commands/JsonLine.h"
#include "keyboard/commands/StatusReport.h"
#include "keyboard/mainwindow/CRecordPage.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/model/KeyButtons.h"
#include "platform/core/HexText.h"

namespace {

std::string ProfileWords(int profile) {
    return "profile " + std::to_string(profile + 1);
}

}  // namespace

// A refused report leaves the keyboard as it was, and so the profile: the
// window, the file and status keep showing what the keyboard holds.
CommandReply ProfileEditCommands::ApplyProfile(const KeyboardCommand& command, const ProfileRecord& before,
                                               const std::string& text, core::Json json) {
    const int profile = command.profile;
    if (!m_window.Protocol().FlushPendingWrites(profile)) {
        m_window.Data().profiles.Record(profile) = before;
        m_window.RefreshProfile();
        return Refused("a report of " + ProfileWords(profile));
    }
    const bool saved = m_window.Data().profiles.SaveProfile(profile);
    m_window.RefreshProfile();
    if (!saved) {
        return Unsaved("the file of " + ProfileWords(profile));
    }
    if (!command.json) {
        return {kCommandOk, ProfileWords(profile) + " " + text + "\n", {}};
    }
    core::Json reply = {{"done", "applied"}, {"profile", profile + 1}};
    reply.update(json);
    return {kCommandOk, JsonLine(reply), {}};
}

// As the LIGHT page's lists store a choice; the colours have no list there
// and take the same way.
CommandReply ProfileEditCommands::Light(const KeyboardCommand& command) {
    if (!m_window.Link().CommandReady()) {
        return NoKeyboard();
    }
    ProfileRecord& record = m_window.Data().profiles.Record(command.profile);
    const ProfileRecord before = record;
    for (const KeyboardCommand::LightingValue& value : command.lighting) {
        record.SetSetting(value.setting, std::to_string(value.value));
    }
    m_window.Pending().Mark(PendingWrites::kLighting, command.profile);
    return ApplyProfile(command, before, "lighting: " + LightingText(record),
                        {{"lighting", LightingJson(record)}});
}

// As the KEY MAP page stores the key-map dialog's code: keys with a second
// function get their own code back.
CommandReply ProfileEditCommands::Key(const KeyboardCommand& command) {
    if (!m_window.Link().CommandReady()) {
        return NoKeyboard();
    }
    const ProfileRecord before = m_window.Data().profiles.Record(command.profile);
    KeyMap& keyMap = m_window.Data().profiles.Record(command.profile).keyMap;
    AssignButtonCode(keyMap, command.keyButton, command.keyCode);
    m_window.Pending().Mark(PendingWrites::kKeyMap, command.profile);
    const KeyMapCode code = ButtonCode(keyMap, command.keyButton);
    const std::string label = KeyButtonAt(command.keyButton)->label;
    const std::string hex = core::hexText({&code, 1});
    return ApplyProfile(command, before, "key " + label + ": " + KeyCodeName(code) + " (" + hex + ")",
                        {{"key",
                          {{"key", label},
                           {"code", hex},
                           {"name", KeyCodeName(code)},
                           {"changed", IsButtonChanged(keyMap, command.keyButton)}}}});
}

// As the MACRO page stores a menu choice; a macro also goes to the keyboard
// with it, which needs it in the library.
CommandReply ProfileEditCommands::GKey(const KeyboardCommand& command) {
    const bool macro = command.gKeySlot.function.Category() == FunctionCategory::Macro;
    if (macro && m_window.Data().library.FindMacro(command.macroName) == nullptr) {
        return Failure(kBadArgument, "there is no macro '" + command.macroName + "' in the macro library",
                       "see 'queldactl macro list'");
    }
    if (!m_window.Link().CommandReady()) {
        return NoKeyboard();
    }
    if (macro && m_window.Record().IsRecording()) {
        return RecordingMacro();
    }
    ProfileRecord& record = m_window.Data().profiles.Record(command.profile);
    const ProfileRecord before = record;
    const GKeySlot& slot = command.gKeySlot;
    record.SetGKey(command.gKey, slot.name, slot.function, slot.launchPath);
    m_window.Pending().Mark(PendingWrites::kKeyMap, command.profile);
    if (macro) {
        m_window.Pending().Mark(PendingWrites::kFirstMacro + command.gKey, command.profile);
    }
    return ApplyProfile(command, before, GKeyText(command.gKey, slot),
                        {{"gKey", GKeyJson(command.gKey, slot)}});
}
