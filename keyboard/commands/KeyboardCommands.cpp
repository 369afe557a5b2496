/*
 * Carries out parsed queldactl commands on the configurator window's link, model and pending-write
 * queue. Run(words) parses first and returns any parse failure unchanged; otherwise Run(command)
 * dispatches by verb. Lighting, key and G key edits go to ProfileEditCommands, and macro verbs go
 * to MacroCommands, each built over the same window. Slot apply and import keep a fixed order:
 * first they read and check the file or folder, then they need a ready command link, then the
 * user's acceptance of launch targets. Only after that do they replace model records, send each
 * profile through SendProfile and save files.
 */
#include "keyboard/commands/KeyboardCommands.h"

#include <utility>
#include <variant>

#include "keyboard/commands/CommandFailures.h"
#include "keyboard/commands/JsonLine.h"
#include "keyboard/commands/MacroCommands.h"
#include "keyboard/commands/ProfileBackup.h"
#include "keyboard/commands/ProfileEditCommands.h"
#include "keyboard/commands/StatusReport.h"
#include "keyboard/link/KeyboardLink.h"
#include "keyboard/mainwindow/CProfileBar.h"
#include "keyboard/mainwindow/CRecordPage.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "platform/hid/Bus.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"

namespace {

using Verb = KeyboardCommand::Verb;

// Copies every on-board record into a by-value array, so a backup or a status works on a snapshot
// and writes to the array never reach the model.
std::array<ProfileRecord, ProfileBackup::kProfiles> OnBoardProfiles(ConfiguratorData& data) {
    std::array<ProfileRecord, ProfileBackup::kProfiles> profiles;
    for (int p = 0; p < ProfileBackup::kProfiles; ++p) {
        profiles[static_cast<std::size_t>(p)] = data.profiles.Record(p);
    }
    return profiles;
}

// Text form, e.g. "exported /home/u/backup\n"; JSON form, a line with "done" and "folder".
CommandReply Done(bool json, const std::string& what, const std::string& folder) {
    if (!json) {
        return {kCommandOk, what + " " + folder + "\n", {}};
    }
    return {kCommandOk, JsonLine({{"done", what}, {"folder", folder}}), {}};
}

// What was taken from a file and the programs its G keys start from now on.
CommandReply Taken(bool json, const std::string& done, const std::string& fileKind, const std::string& path,
                   const std::vector<LaunchTarget>& targets) {
    if (!json) {
        // For "imported" and folder /b with one target the text is "imported /b\nprofile 1 G2
        // starts \"...\"\n"; for "applied" only the target lines remain, and none when there are
        // no targets.
        const std::string said = done == "applied" ? "" : done + " " + path + "\n";  // slot apply is quiet
        return {kCommandOk, said + LaunchTargetLines(targets), {}};
    }
    return {kCommandOk,
            JsonLine({{"done", done}, {fileKind, path}, {"launchTargets", LaunchTargetsJson(targets)}}),
            {}};
}

// Returned only before any record or library is replaced, which is what keeps "nothing was
// changed" true.
CommandReply TargetsRefused() {
    return Failure(kCommandFailed,
                   "the programs its G keys would start were refused in the configurator's window",
                   "nothing was changed");
}

}  // namespace

CommandReply KeyboardCommands::Run(const std::vector<std::string>& words) {
    auto parsed = ParseKeyboardCommand(words);
    if (auto* failure = std::get_if<CommandReply>(&parsed)) {
        return *failure;
    }
    return Run(std::get<KeyboardCommand>(parsed));
}

CommandReply KeyboardCommands::Run(const KeyboardCommand& command) {
    switch (command.verb) {
        case Verb::list:
            return List(command.json);
        case Verb::status:
            return Status(command.json);
        case Verb::profileSet:
            return SetProfile(command.profile);
        case Verb::slotApply:
            return ApplySlot(command.profile, command.path, command.json);
        case Verb::exportBackup:
            return Export(command.path, command.json);
        case Verb::importBackup:
            return Import(command.path, command.json);
        case Verb::light:
            // These verbs get the whole command because they need fields beyond profile and path,
            // such as lighting values, key codes or the G key slot.
            return ProfileEditCommands(m_window).Light(command);
        case Verb::key:
            return ProfileEditCommands(m_window).Key(command);
        case Verb::gKey:
            return ProfileEditCommands(m_window).GKey(command);
        case Verb::macroList:
            return MacroCommands(m_window).List(command.json);
        case Verb::macroExport:
            return MacroCommands(m_window).Export(command);
        case Verb::macroImport:
            return MacroCommands(m_window).Import(command);
        case Verb::macroDelete:
            return MacroCommands(m_window).Delete(command);
        case Verb::help:
            return {kCommandOk, CommandHelp(command.helpTopic), {}};
    }
    // Reached only for a verb value outside the enumerators, since each listed case returns.
    return Failure(kCommandFailed, "unknown command", "see 'queldactl --help'");
}

// The event interface listed with a keyboard is the one found before its
// command interface: the two collections of one device come in that order.
CommandReply KeyboardCommands::List(bool json) {
    const KeyboardLink& link = m_window.Link();
    std::vector<PresentKeyboard> keyboards;
    std::string eventPath;
    // Interfaces are walked in enumeration order. eventPath holds the last event interface seen
    // and is handed to the next command interface, then cleared by std::exchange. A command
    // interface with no event interface before it is therefore listed with an empty event path.
    // Active means the link is ready and its commandIndex equals this interface's position in this
    // enumeration.
    const auto interfaces = hid::enumerate();
    for (std::size_t i = 0; i < interfaces.size(); ++i) {
        const hid::DeviceInterface& interface = interfaces[i];
        if (interface.vendorId != KeyboardLink::kVendorId ||
            interface.productId != KeyboardLink::kProductId) {
            continue;
        }
        if (interface.usagePage == KeyboardLink::kEventUsagePage) {
            eventPath = interface.path;
        } else if (interface.usagePage == KeyboardLink::kCommandUsagePage) {
            const bool active = link.CommandReady() && link.commandIndex == i;
            keyboards.push_back({interface, std::exchange(eventPath, {}), active});
        }
    }
    return {kCommandOk, json ? KeyboardListJson(keyboards) : KeyboardListText(keyboards), {}};
}

// Without a keyboard the status ends as every other command does (exit 3),
// so a script tells the two cases apart by the exit code alone.
CommandReply KeyboardCommands::Status(bool json) {
    if (!m_window.Link().CommandReady()) {
        return NoKeyboard();
    }
    KeyboardStatus status;
    status.connected = true;
    // Two sources are reported side by side: the profile the link last knew on the keyboard and
    // the current profile kept in the settings.
    status.keyboardProfile = m_window.Link().deviceProfile;
    status.currentProfile = m_window.Data().settings.CurrentProfile();
    status.windowsKeyLocked = m_window.WindowsKeyLocked();
    status.allKeysLocked = m_window.AllKeysLocked();
    for (const ProfileRecord& record : OnBoardProfiles(m_window.Data())) {
        status.profiles.push_back(record);
    }
    return {kCommandOk, json ? StatusJson(status) : StatusText(status), {}};
}

// As a profile tab and the profile report of Apply: edits still pending in
// the window stay pending, so a shortcut never sends half-made changes.
CommandReply KeyboardCommands::SetProfile(int profile) {
    if (!m_window.Link().CommandReady()) {
        return NoKeyboard();
    }
    // The bar switches and the settings are saved only after the keyboard took the switch, so a
    // refusal leaves the window unchanged.
    if (!m_window.Link().SetDeviceProfile(profile)) {
        return Refused("the profile switch");
    }
    m_window.ProfileBar().SwitchTo(profile);
    const bool saved = m_window.Data().settings.SaveAppSettings();
    // The message carries the profile numbered from 1: profile 0 posts 1.
    m_window.PostStatusMessage(static_cast<std::uint32_t>(profile + 1));
    // A failed save does not undo the switch already made on the keyboard; it only changes the
    // reply.
    return saved ? CommandReply{kCommandOk, {}, {}} : Unsaved("the settings file");
}

// Everything of the profile goes, as Apply sends it had all of it been edited.
bool KeyboardCommands::SendProfile(int profile) {
    // Lighting and key map are always marked. A G key is marked only when it plays a macro the
    // library has; every other G key is taken out of the writes, so the flush sends nothing for
    // it.
    PendingWrites& pending = m_window.Pending();
    pending.Mark(PendingWrites::kLighting, profile);
    pending.Mark(PendingWrites::kKeyMap, profile);
    const ProfileRecord& record = m_window.Data().profiles.Record(profile);
    for (int g = 0; g < ProfileRecord::kGKeys; ++g) {
        const GKeySlot& slot = *record.GKey(g);
        // A G key whose macro the library does not have keeps whatever the keyboard holds.
        if (slot.function.Category() == FunctionCategory::Macro &&
            m_window.Data().library.FindMacro(slot.name) != nullptr) {
            pending.Mark(PendingWrites::kFirstMacro + g, profile);
        } else {
            pending.Take(PendingWrites::kFirstMacro + g, profile);
        }
    }
    return m_window.Protocol().FlushPendingWrites(profile);
}

bool KeyboardCommands::TargetsAccepted(const std::vector<LaunchTarget>& targets) {
    // Nobody is asked when there is nothing to list or no user. Otherwise only the OK button
    // counts, so Cancel or anything else is a refusal.
    if (targets.empty() || m_user == User::absent) {
        return true;
    }
    return ui::messageBox(&m_window, LaunchTargetQuestion(targets), "Quelda Keyboard",
                          ui::MB_OKCANCEL | ui::MB_ICONWARNING) == ui::IDOK;
}

CommandReply KeyboardCommands::ApplySlot(int profile, const std::string& path, bool json) {
    ProfileRecord& record = m_window.Data().profiles.Record(profile);
    // The file is parsed into a separate record; the model's record stays as it was until the
    // targets are accepted.
    auto parsed = ReadProfileFile(path, record);
    if (auto* failure = std::get_if<CommandReply>(&parsed)) {
        return *failure;
    }
    // The file is checked before the link, so a bad file reports its own fault even when no
    // keyboard is present.
    if (!m_window.Link().CommandReady()) {
        return NoKeyboard();
    }
    const auto targets = LaunchTargetsOf(profile, std::get<ProfileRecord>(parsed));
    if (!TargetsAccepted(targets)) {
        return TargetsRefused();
    }
    record = std::get<ProfileRecord>(parsed);
    // Sending, saving and refreshing all run even when sending fails, so the window and the
    // profile file show the new record. A refused report is returned ahead of a failed save.
    const bool sent = SendProfile(profile);
    const bool saved = m_window.Data().profiles.SaveProfile(profile);
    m_window.RefreshProfile();
    if (!sent) {
        return Refused("a report of profile " + std::to_string(profile + 1));
    }
    return saved ? Taken(json, "applied", "file", path, targets)
                 : Unsaved("the file of profile " + std::to_string(profile + 1));
}

CommandReply KeyboardCommands::Export(const std::string& folder, bool json) {
    // Needs no keyboard. Write returns an empty string on success, or the problem to report.
    ProfileBackup backup{OnBoardProfiles(m_window.Data()), m_window.Data().library};
    if (std::string problem = backup.Write(folder); !problem.empty()) {
        return Failure(kCommandFailed, problem, "check the folder and its rights");
    }
    return Done(json, "exported", folder);
}

CommandReply KeyboardCommands::Import(const std::string& folder, bool json) {
    ConfiguratorData& data = m_window.Data();
    auto read = ProfileBackup::Read(folder, OnBoardProfiles(data));
    if (auto* failure = std::get_if<CommandReply>(&read)) {
        return *failure;
    }
    if (!m_window.Link().CommandReady()) {
        return NoKeyboard();
    }
    // The recording fills a macro of the library the import would replace.
    if (m_window.Record().IsRecording()) {
        return RecordingMacro();
    }
    ProfileBackup& backup = std::get<ProfileBackup>(read);
    std::vector<LaunchTarget> targets;
    // Targets of all profiles are gathered first, so one question covers the whole backup.
    for (int p = 0; p < ProfileBackup::kProfiles; ++p) {
        const auto brought = LaunchTargetsOf(p, backup.profiles[static_cast<std::size_t>(p)]);
        targets.insert(targets.end(), brought.begin(), brought.end());
    }
    if (!TargetsAccepted(targets)) {
        return TargetsRefused();
    }
    // The library is replaced before the profiles are sent, so SendProfile's lookup decides which
    // G key macros go out against the imported macros.
    data.library = std::move(backup.library);
    m_window.MarkLibraryModified();
    bool sent = true;
    bool saved = true;
    for (int p = 0; p < ProfileBackup::kProfiles; ++p) {
        data.profiles.Record(p) = backup.profiles[static_cast<std::size_t>(p)];
        // SendProfile and SaveProfile are called before the "&& sent" and "&& saved", so every
        // profile is still sent and saved after an earlier one failed; swapping the operands would
        // skip the rest.
        sent = SendProfile(p) && sent;
        saved = data.profiles.SaveProfile(p) && saved;
    }
    saved = m_window.SaveLibrary() && saved;
    m_window.RefreshProfile();
    if (!sent) {
        return Refused("a report of the imported profiles");
    }
    return saved ? Taken(json, "imported", "folder", folder, targets)
                 : Unsaved("the profile files or the macro library");
}
