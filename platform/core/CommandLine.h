#pragma once

#include <string>
#include <vector>

#include "platform/core/CommandChannel.h"

namespace core {

// The options both command programs read the same way. "--json" may stand
// anywhere among the words, before the command or after it, as users type it.
struct CommandLine {
    bool json = false;
    std::vector<std::string> words;  // everything else, in order
};

CommandLine splitCommandLine(const std::vector<std::string>& words);

// `message` (one line of the program's own error, "PROGRAM: " and the line
// end taken off) as `{"error": "...", "exit": N}`, one line.
std::string errorJson(const std::string& message, int exitCode);

// Prints a reply as the program's end: stdout as it is, the error as text, or
// under --json as one JSON object (a failure only: a reply that ends well
// keeps its messages as text). Names in it come from files and devices, so
// nothing printed may steer the terminal. Returns the exit code.
int printReply(const CommandReply& reply, bool json, const std::string& program);

}  // namespace core
