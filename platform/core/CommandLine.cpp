/*
 * Splits a command program's words into the --json flag and the rest, and prints a reply at the
 * program's end. Under --json a failed reply's stderr is reduced to one message line by
 * errorMessage and printed as an error JSON object; otherwise both streams go through terminalSafe
 * as text.
 */
#include "platform/core/CommandLine.h"

#include <iostream>

#include "platform/core/JsonText.h"
#include "platform/core/TerminalText.h"

namespace core {

namespace {

// "PROGRAM: what\n" -> "what"; several lines joined by "; ".
std::string errorMessage(std::string text, const std::string& program) {
    // Example: program "tool" and text "tool: no device\n" erases 6 characters, leaving "no
    // device\n" for the trimming below.
    if (text.starts_with(program + ": ")) {
        text.erase(0, program.size() + 2);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
    // The search goes on from the replaced position, which now holds ';', so "a\nb\nc" becomes "a;
    // b; c".
    for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
        text.replace(at, 1, "; ");
    }
    return text;
}

}  // namespace

CommandLine splitCommandLine(const std::vector<std::string>& words) {
    CommandLine line;
    for (const std::string& word : words) {
        if (word == "--json") {
            line.json = true;
        } else {
            line.words.push_back(word);
        }
    }
    return line;
}

std::string errorJson(const std::string& message, int exitCode) {
    return jsonText(Json{{"error", message}, {"exit", exitCode}}) + "\n";
}

int printReply(const CommandReply& reply, bool json, const std::string& program) {
    std::cout << terminalSafe(reply.out) << std::flush;
    if (json && reply.exitCode != kCommandOk) {
        const std::string message = errorMessage(reply.err, program);
        // A failure with nothing on stderr still gives a message: "failed".
        std::cerr << errorJson(message.empty() ? "failed" : message, reply.exitCode) << std::flush;
    } else {
        std::cerr << terminalSafe(reply.err) << std::flush;
    }
    return reply.exitCode;
}

}  // namespace core
