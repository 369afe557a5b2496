#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace core {

class WriterLock;

// Exit codes of our command-line programs, the same for both devices.
inline constexpr int kCommandOk = 0;
inline constexpr int kCommandFailed = 1;
inline constexpr int kBadArgument = 2;
inline constexpr int kNoDevice = 3;
inline constexpr int kDeviceRefused = 4;
// The running program did not take the command in time (still starting, or hung).
inline constexpr int kProgramBusy = 5;

// What a command gave: what goes to stdout and stderr, and the exit code.
struct CommandReply {
    int exitCode = kCommandOk;
    std::string out;
    std::string err;
};

// Carries out a command-line program's words in the running program.
using CommandHandler = std::function<CommandReply(const std::vector<std::string>& args)>;

// A command-line program's way to its device. When the program's window runs
// (holds the single-instance lock `instanceName`), the words go to it and its
// reply comes back. When it does not, the result is empty and `writer` is held:
// the caller carries the command out itself, and neither another command nor a
// starting window writes to the device until `writer` is released. A second
// command waits for the first, up to `patience`, then gets kProgramBusy.
std::optional<CommandReply> forwardCommand(const std::string& instanceName, const std::vector<std::string>& args,
                                           WriterLock& writer,
                                           std::chrono::milliseconds patience = std::chrono::seconds(10));

namespace wire {

// A command on the single-instance socket: a tag (an activation request sends
// nothing), the number of words, each word with its length before it; the
// reply: exit code, then stdout and stderr with their lengths. Numbers are
// 32-bit, little-endian.
inline constexpr char kCommandTag[4] = {'C', 'M', 'D', '1'};
inline constexpr std::size_t kMaxWords = 256;
inline constexpr std::size_t kMaxBytes = 1 << 20;

std::string encodeWords(const std::vector<std::string>& words);
std::string encodeReply(const CommandReply& reply);

// Reads from `fd` until the deadline; empty on a short, oversized or late message.
std::optional<std::vector<std::string>> readWords(int fd, std::chrono::steady_clock::time_point deadline);
std::optional<CommandReply> readReply(int fd, std::chrono::steady_clock::time_point deadline);
// Reads exactly `size` bytes; false on end of file, error or the deadline.
bool readExactly(int fd, char* data, std::size_t size, std::chrono::steady_clock::time_point deadline);
bool writeAll(int fd, const std::string& data);
// The same, giving up at the deadline: a peer that does not read holds nobody.
bool writeAll(int fd, const std::string& data, std::chrono::steady_clock::time_point deadline);

}  // namespace wire

}  // namespace core
