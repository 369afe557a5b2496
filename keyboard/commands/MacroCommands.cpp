/*
 * Lists, exports, imports and deletes macros of the library, reading and deleting in set 0.
 * PlayersOf finds which on-board G keys play a macro, matching by name. Import and delete refuse
 * while the RECORD page records, save the library and refill that page's lists. Import also sends
 * the new macro to each playing G key.
 */
#include "keyboard/commands/MacroCommands.h"

#include "keyboard/commands/CommandFailures.h"
#include "keyboard/commands/JsonLine.h"
#include "keyboard/mainwindow/CRecordPage.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/model/MacroFiles.h"
#include "keyboard/model/MacroRules.h"

namespace {

// The on-board profiles, numbered 0..2 as in KeyboardCommand.
constexpr int kOnBoardProfiles = 3;

CommandReply NoSuchMacro(const std::string& name) {
    return Failure(kBadArgument, "there is no macro '" + name + "' in the macro library",
                   "see 'queldactl macro list'");
}

std::string PlayerText(int profile, int gKey) {
    return "profile " + std::to_string(profile + 1) + " G" + std::to_string(gKey + 1);
}

}  // namespace

// Players come in profile order, then G key order, so the first one is the lowest profile's lowest
// G key. Only slots whose function is a macro and whose name matches count.
std::vector<MacroCommands::Player> MacroCommands::PlayersOf(const std::string& name) const {
    std::vector<Player> players;
    for (int p = 0; p < kOnBoardProfiles; ++p) {
        const ProfileRecord& record = m_window.Data().profiles.Record(p);
        for (int g = 0; g < ProfileRecord::kGKeys; ++g) {
            const GKeySlot& slot = *record.GKey(g);
            if (slot.function.Category() == FunctionCategory::Macro && slot.name == name) {
                players.push_back({p, g});
            }
        }
    }
    return players;
}

CommandReply MacroCommands::List(bool json) {
    const MacroSet& set = *m_window.Data().library.GetSet(0);
    std::string text;
    core::Json macros = core::Json::array();
    for (const MacroKey& macro : set.macros) {
        core::Json usedBy = core::Json::array();
        std::string used;
        for (const Player& player : PlayersOf(macro.name)) {
            usedBy.push_back({{"profile", player.profile + 1}, {"gKey", player.gKey + 1}});
            // The first player adds ", played by ", later ones ", ". Example line: "\"Burst\":
            // loop 3 times, 4 actions, 2 keyboard pairs, played by profile 1 G2, profile 3 G6".
            used += (used.empty() ? ", played by " : ", ") + PlayerText(player.profile, player.gKey);
        }
        // Any nonzero loopEnable counts as looping; zero is shown as "once".
        const bool loop = macro.loopEnable != 0;
        macros.push_back({{"name", macro.name},
                          {"loop", loop},
                          {"loopCount", macro.loopCount},
                          {"actions", macro.actionCount},
                          {"pairs", macro.pairCount},
                          {"usedBy", std::move(usedBy)}});
        text += "\"" + macro.name +
                "\": " + (loop ? "loop " + std::to_string(macro.loopCount) + " times" : "once") + ", " +
                std::to_string(macro.actionCount) + " actions, " + std::to_string(macro.pairCount) +
                " keyboard pairs" + used + "\n";
    }
    return {kCommandOk, json ? JsonLine({{"set", set.name}, {"macros", std::move(macros)}}) : text, {}};
}

CommandReply MacroCommands::Export(const KeyboardCommand& command) {
    // Needs no keyboard: the macro is written from the library as it stands.
    const MacroKey* macro = m_window.Data().library.FindMacro(command.macroName);
    if (!macro) {
        return NoSuchMacro(command.macroName);
    }
    if (!ExportMacroKey(*macro, command.path)) {
        return Failure(kCommandFailed, "cannot write " + command.path, "check the folder and its rights");
    }
    if (!command.json) {
        return {kCommandOk, "exported \"" + command.macroName + "\" to " + command.path + "\n", {}};
    }
    return {kCommandOk,
            JsonLine({{"done", "exported"}, {"macro", command.macroName}, {"file", command.path}}),
            {}};
}

// The whole file or nothing, as the RECORD page imports; a name the library
// does not have becomes a new macro, as the page adds one. G keys of the
// on-board profiles that play the macro get it on the keyboard at once, so
// the keyboard and the library keep one macro of that name.
CommandReply MacroCommands::Import(const KeyboardCommand& command) {
    MacroKey imported;
    // The file is read whole before any other check, so a bad file is reported first.
    if (!ImportMacroKey(command.path, imported)) {
        return NotAMacroKeyFile(command.path);
    }
    if (m_window.Record().IsRecording()) {
        return RecordingMacro();
    }
    ConfiguratorData& data = m_window.Data();
    const std::vector<Player> players = PlayersOf(command.macroName);
    // The keyboard is needed only when some G key plays the macro; an unplayed macro imports
    // without one.
    if (!players.empty() && !m_window.Link().CommandReady()) {
        return NoKeyboard();
    }
    if (!data.library.FindMacro(command.macroName)) {
        AddNewMacro(data.library, command.macroName);
    }
    MacroKey& macro = *data.library.FindMacro(command.macroName);
    // The library's name is kept over the file's own, so the G keys that match it by name still
    // find it.
    imported.name = macro.name;
    macro = imported;
    m_window.MarkLibraryModified();
    // The library is saved and the lists refreshed before sending, so the window shows the macro
    // even when the keyboard refuses.
    const bool saved = m_window.SaveLibrary();
    m_window.Record().FillLists();
    bool sent = true;
    core::Json sentTo = core::Json::array();
    std::string text = "imported " + command.path + " into \"" + command.macroName + "\"\n";
    for (const Player& player : players) {
        m_window.Pending().Mark(PendingWrites::kFirstMacro + player.gKey, player.profile);
        // Each player is flushed for its own profile, and the flush runs before "&& sent", so a
        // refusal does not stop the later G keys.
        sent = m_window.Protocol().FlushPendingWrites(player.profile) && sent;
        sentTo.push_back({{"profile", player.profile + 1}, {"gKey", player.gKey + 1}});
        text += "sent to " + PlayerText(player.profile, player.gKey) + "\n";
    }
    // A refused report is reported ahead of a failed save.
    if (!sent) {
        return Refused("the macro of a G key");
    }
    if (!saved) {
        return Unsaved("the macro library");
    }
    if (!command.json) {
        return {kCommandOk, text, {}};
    }
    return {
        kCommandOk,
        JsonLine(
            {{"done", "imported"}, {"macro", command.macroName}, {"file", command.path}, {"sentTo", sentTo}}),
        {}};
}

CommandReply MacroCommands::Delete(const KeyboardCommand& command) {
    ConfiguratorData& data = m_window.Data();
    MacroSet& set = *data.library.GetSet(0);
    int index = -1;
    for (std::size_t i = 0; i < set.macros.size(); ++i) {
        if (set.macros[i].name == command.macroName) {
            // The loop does not stop at a match, so with duplicate names the last one is deleted.
            index = static_cast<int>(i);
        }
    }
    if (index < 0) {
        return NoSuchMacro(command.macroName);
    }
    if (m_window.Record().IsRecording()) {
        return RecordingMacro();
    }
    // DeleteMacro checks the profiles itself; on refusal the reply names the first player
    // PlayersOf finds.
    if (DeleteMacro(data.library, index, data.profiles) == MacroMessage::kMacroInUse) {
        const Player player = PlayersOf(command.macroName).front();
        return Failure(kCommandFailed, "a G key plays the macro '" + command.macroName + "'",
                       "give " + PlayerText(player.profile, player.gKey) + " another function first");
    }
    m_window.MarkLibraryModified();  // written by the next Apply when it cannot be now
    const bool saved = m_window.SaveLibrary();
    m_window.Record().FillLists();
    // Here the macro is already gone from the library in memory; only the file write failed.
    if (!saved) {
        return Failure(
            kCommandFailed, "the macro library could not be written",
            "free some space or check the rights of the configurator's config folder, then try again");
    }
    if (!command.json) {
        return {kCommandOk, "deleted \"" + command.macroName + "\"\n", {}};
    }
    return {kCommandOk, JsonLine({{"done", "deleted"}, {"macro", command.macroName}}), {}};
}
