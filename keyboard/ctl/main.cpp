// queldactl: the keyboard from a shell.
//
//   queldactl [--json] [--simulate] COMMAND [ARGS...] [--json]
//
// While the configurator runs, the command goes to it over its single-instance
// socket and it does the work; otherwise queldactl holds the keyboard's writer
// lock and does the same work itself through a headless configurator.
#include <iostream>
#include <memory>
#include <variant>

#include "keyboard/app/CTarvikApp.h"
#include "keyboard/app/EmulatedKeyboardBus.h"
#include "keyboard/commands/CommandFailures.h"
#include "keyboard/commands/KeyboardCommand.h"
#include "keyboard/commands/ProfileBackup.h"
#include "keyboard/ctl/HeadlessConfigurator.h"
#include "keyboard/model/MacroFiles.h"
#include "platform/core/CommandChannel.h"
#include "platform/core/CommandLine.h"
#include "platform/core/CommandSignals.h"
#include "platform/core/WriterLock.h"

#ifndef QUELDA_VERSION
#define QUELDA_VERSION "unknown"
#endif

namespace {

bool g_json = false;

int Finish(const CommandReply& reply) {
    return core::printReply(reply, g_json, kCtlName);
}

// The files a command reads are checked here first, so bad input ends before
// anything reaches the keyboard, whoever would carry the command out.
std::optional<CommandReply> CheckInputs(const KeyboardCommand& command) {
    if (command.verb == KeyboardCommand::Verb::slotApply) {
        auto parsed = ReadProfileFile(command.path, ProfileRecord{});
        if (auto* failure = std::get_if<CommandReply>(&parsed)) {
            return *failure;
        }
    } else if (command.verb == KeyboardCommand::Verb::importBackup) {
        auto read = ProfileBackup::Read(command.path, {});
        if (auto* failure = std::get_if<CommandReply>(&read)) {
            return *failure;
        }
    } else if (command.verb == KeyboardCommand::Verb::macroImport) {
        MacroKey macro;
        if (!ImportMacroKey(command.path, macro)) {
            return NotAMacroKeyFile(command.path);
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    core::CommandSignals signals;
    const core::CommandLine line = core::splitCommandLine({argv + 1, argv + argc});
    g_json = line.json;
    bool simulate = false;
    std::vector<std::string> commandWords;
    for (const std::string& word : line.words) {
        const bool commandGiven = !commandWords.empty();
        if (word == "--simulate") {
            simulate = true;
        } else if (commandGiven) {
            commandWords.push_back(word);  // the command's own words from here on
        } else if (word == "--help" || word == "-h") {
            return Finish({kCommandOk, CommandHelp({}), {}});
        } else if (word == "--version") {
            return Finish({kCommandOk, std::string(kCtlName) + " " + QUELDA_VERSION + "\n", {}});
        } else if (word.starts_with("-")) {
            return Finish(Failure(kBadArgument, "unknown option '" + word + "'", "see 'queldactl --help'"));
        } else {
            commandWords.push_back(word);
        }
    }
    if (line.json) {
        commandWords.insert(commandWords.begin(), "--json");
    }
    auto parsed = ParseKeyboardCommand(commandWords);
    if (auto* failure = std::get_if<CommandReply>(&parsed)) {
        return Finish(*failure);
    }
    const KeyboardCommand& command = std::get<KeyboardCommand>(parsed);
    if (command.verb == KeyboardCommand::Verb::help) {
        return Finish({kCommandOk, CommandHelp(command.helpTopic), {}});
    }
    if (auto failure = CheckInputs(command)) {
        return Finish(*failure);
    }
    core::WriterLock writer;
    if (auto reply = core::forwardCommand(CTarvikApp::kInstanceName, CommandWords(command), writer)) {
        return Finish(*reply);
    }
    return signals.carryOut([&] {
        std::unique_ptr<EmulatedKeyboardBus> emulated;
        if (simulate) {
            emulated = std::make_unique<EmulatedKeyboardBus>();
            emulated->Attach();
        }
        return Finish(HeadlessConfigurator().Run(command));
    });
}
