/*
 * Encodes a command's words for a running instance and reads its reply back. It also decides, on
 * the client side, whether to forward a command or take the device and run it here. Numbers are
 * four bytes, least significant first, and a text is its length followed by its bytes. A command
 * starts with kCommandTag and the word count. Every read goes through readExactly against one
 * absolute deadline, and texts are bounded by a byte budget shared across a message.
 * forwardCommand retries sending and taking the writer lock until one succeeds, the lock proves to
 * be another user's, or patience runs out.
 */
#include "platform/core/CommandChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <thread>

#include "platform/core/RuntimeFolder.h"
#include "platform/core/SingleInstanceLock.h"
#include "platform/core/WriterLock.h"

namespace core {

namespace wire {

namespace {

// Least significant byte first: 0x01020304 becomes 04 03 02 01.
void appendNumber(std::string& out, std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        out += static_cast<char>((value >> shift) & 0xFF);
    }
}

void appendText(std::string& out, const std::string& text) {
    appendNumber(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

// The inverse of appendNumber. Gives nullopt when the four bytes do not all arrive before the
// deadline.
std::optional<std::uint32_t> readNumber(int fd, std::chrono::steady_clock::time_point deadline) {
    unsigned char bytes[4];
    if (!readExactly(fd, reinterpret_cast<char*>(bytes), sizeof bytes, deadline)) {
        return std::nullopt;
    }
    return std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 | std::uint32_t{bytes[2]} << 16 |
           std::uint32_t{bytes[3]} << 24;
}

// The length is checked against the remaining budget before anything is allocated, so a bogus
// length cannot force a large string. Example: with a budget of 100, a 60-byte word leaves 40, and
// a following 50-byte word is refused.
std::optional<std::string> readText(int fd, std::chrono::steady_clock::time_point deadline, std::size_t& budget) {
    auto size = readNumber(fd, deadline);
    if (!size || *size > budget) {
        return std::nullopt;
    }
    budget -= *size;
    std::string text(*size, '\0');
    if (!readExactly(fd, text.data(), text.size(), deadline)) {
        return std::nullopt;
    }
    return text;
}

}  // namespace

std::string encodeWords(const std::vector<std::string>& words) {
    std::string out(kCommandTag, sizeof kCommandTag);
    appendNumber(out, static_cast<std::uint32_t>(words.size()));
    for (const std::string& word : words) {
        appendText(out, word);
    }
    return out;
}

// The exit code goes out as its 32-bit pattern; readReply's cast back to int restores negative
// codes.
std::string encodeReply(const CommandReply& reply) {
    std::string out;
    appendNumber(out, static_cast<std::uint32_t>(reply.exitCode));
    appendText(out, reply.out);
    appendText(out, reply.err);
    return out;
}

// The tag was read already.
std::optional<std::vector<std::string>> readWords(int fd, std::chrono::steady_clock::time_point deadline) {
    // The word count is checked before any word is read, and all words together draw on one
    // kMaxBytes budget.
    auto count = readNumber(fd, deadline);
    if (!count || *count > kMaxWords) {
        return std::nullopt;
    }
    std::size_t budget = kMaxBytes;
    std::vector<std::string> words;
    for (std::uint32_t i = 0; i < *count; ++i) {
        auto word = readText(fd, deadline, budget);
        if (!word) {
            return std::nullopt;
        }
        words.push_back(std::move(*word));
    }
    return words;
}

std::optional<CommandReply> readReply(int fd, std::chrono::steady_clock::time_point deadline) {
    auto exitCode = readNumber(fd, deadline);
    if (!exitCode) {
        return std::nullopt;
    }
    // The reply's two texts share a budget 16 times that of a command; err is read only if out
    // arrived.
    std::size_t budget = 16 * kMaxBytes;
    auto out = readText(fd, deadline, budget);
    auto err = out ? readText(fd, deadline, budget) : std::nullopt;
    if (!err) {
        return std::nullopt;
    }
    return CommandReply{static_cast<int>(*exitCode), std::move(*out), std::move(*err)};
}

// Each round polls with the milliseconds left, so less than 1 ms left counts as time up. It
// returns false on timeout, on a poll or recv error, and when the peer has closed (recv gives 0).
// EINTR retries with the time left worked out again.
bool readExactly(int fd, char* data, std::size_t size, std::chrono::steady_clock::time_point deadline) {
    std::size_t done = 0;
    while (done < size) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd ready{fd, POLLIN, 0};
        int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return false;
        }
        ssize_t got = ::recv(fd, data + done, size - done, 0);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

// MSG_NOSIGNAL makes a closed peer an error return instead of SIGPIPE. This form may block without
// limit.
bool writeAll(int fd, const std::string& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        ssize_t sent = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

// Polls for room and sends with MSG_DONTWAIT, so a full socket buffer cannot hold the call past
// the deadline. EAGAIN after a ready poll is retried.
bool writeAll(int fd, const std::string& data, std::chrono::steady_clock::time_point deadline) {
    std::size_t done = 0;
    while (done < data.size()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd ready{fd, POLLOUT, 0};
        int polled = left.count() > 0 ? ::poll(&ready, 1, static_cast<int>(left.count())) : 0;
        if (polled < 0 && errno == EINTR) {
            continue;
        }
        if (polled <= 0) {
            return false;
        }
        ssize_t sent = ::send(fd, data.data() + done, data.size() - done, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent < 0 && (errno == EINTR || errno == EAGAIN)) {
            continue;
        }
        if (sent <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(sent);
    }
    return true;
}

}  // namespace wire

namespace {

// A writer lock file of another user is never ours to take: waiting for it
// would end in "busy" without saying why.
std::optional<CommandReply> lockOfAnotherUser(const std::string& path) {
    // lstat checks the file's own owner rather than a link's target. A missing file or one of ours
    // gives nullopt, so the caller goes on retrying.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || info.st_uid == ::getuid()) {
        return std::nullopt;
    }
    return CommandReply{kCommandFailed, "",
                        "the device's lock " + path + " is held by " + describeUser(info.st_uid) +
                            ", not by this user: nothing was done\n"};
}

}  // namespace

std::optional<CommandReply> forwardCommand(const std::string& instanceName, const std::vector<std::string>& args,
                                           WriterLock& writer, std::chrono::milliseconds patience) {
    // Without the runtime folder, the command fails at once instead of risking a second writer.
    if (RuntimeFolder folder = runtimeFolder(); !folder) {
        // Neither a window nor another command can be seen or kept out.
        return CommandReply{
            kCommandFailed, "",
            "cannot tell whether the program already runs: " + describe(folder) + "; nothing was done\n"};
    }
    // Set once, so patience bounds the whole loop, including time spent trying to send.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (auto reply = SingleInstanceLock::sendCommand(instanceName, args)) {
            return reply;
        }
        // Nobody listens: the device is ours once no other command holds it. A
        // window that starts meanwhile waits for us before it touches the device.
        const std::string lockPath = SingleInstanceLock::writerPath(instanceName);
        // nullopt tells the caller to run the command itself, now holding the writer lock.
        if (writer.tryAcquire(lockPath)) {
            return std::nullopt;
        }
        if (auto refused = lockOfAnotherUser(lockPath)) {
            return refused;
        }
        // Checked only after a full round of attempts, so zero patience still tries once to send
        // and once to lock.
        if (std::chrono::steady_clock::now() >= deadline) {
            return CommandReply{kProgramBusy, "",
                                "another command holds the device; try again when it has finished\n"};
        }
        // Retries every 20 ms until one of the exits above.
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

}  // namespace core
