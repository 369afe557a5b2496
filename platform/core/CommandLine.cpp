#include "platform/core/CommandLine.h"

#include <cstdio>
#include <iostream>

#include "platform/core/TerminalText.h"

namespace core {

namespace {

// The text of a JSON string: quotes, backslashes and every control character
// escaped, so the error stays one line and steers no terminal.
std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// "PROGRAM: what\n" -> "what"; several lines joined by "; ".
std::string errorMessage(std::string text, const std::string& program) {
    if (text.starts_with(program + ": ")) {
        text.erase(0, program.size() + 2);
    }
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) {
        text.pop_back();
    }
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
    return "{\"error\": " + quoted(message) + ", \"exit\": " + std::to_string(exitCode) + "}\n";
}

int printReply(const CommandReply& reply, bool json, const std::string& program) {
    std::cout << terminalSafe(reply.out) << std::flush;
    if (json && reply.exitCode != kCommandOk) {
        const std::string message = errorMessage(reply.err, program);
        std::cerr << errorJson(message.empty() ? "failed" : message, reply.exitCode) << std::flush;
    } else {
        std::cerr << terminalSafe(reply.err) << std::flush;
    }
    return reply.exitCode;
}

}  // namespace core
