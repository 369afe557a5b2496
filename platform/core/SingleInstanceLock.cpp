#include "platform/core/SingleInstanceLock.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <utility>

#include "platform/core/DebugOutput.h"

#include "platform/core/FileDescriptor.h"
#include "platform/core/Path.h"
#include "platform/core/RuntimeFolder.h"

namespace core {

namespace {

// Lock names may hold spaces and braces; file names get a tame form of them.
std::string fileNameFor(const std::string& name) {
    std::string safe;
    for (char c : name) {
        bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
        safe += plain ? c : '_';
    }
    return safe + "-" + std::to_string(getuid());
}

bool fillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return false;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Empty when the user has no private runtime folder: nothing is made then.
std::string pathFor(const std::string& name, const char* ending) {
    const RuntimeFolder folder = runtimeFolder();
    return folder ? joinPath(folder.path, fileNameFor(name) + ending) : std::string();
}

// Who listens on a connected socket; nullopt when the kernel does not say.
std::optional<ucred> peerOf(int fd) {
    ucred peer{};
    socklen_t size = sizeof peer;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0) {
        return std::nullopt;
    }
    return peer;
}

bool peerIsUs(int fd) {
    const auto peer = peerOf(fd);
    return peer && peer->uid == ::getuid();
}

}  // namespace

std::string SingleInstanceLock::lockPath(const std::string& name) {
    return pathFor(name, ".lock");
}

std::string SingleInstanceLock::socketPath(const std::string& name) {
    return pathFor(name, ".sock");
}

std::string SingleInstanceLock::writerPath(const std::string& name) {
    return pathFor(name, ".writer");
}

SingleInstanceLock::SingleInstanceLock(const std::string& name) : name_(name), folder_(runtimeFolder()) {
    int fd = folder_ ? openLockFile(lockPath(name)) : -1;
    if (fd < 0) {
        unavailable_ = true;
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return;
    }
    lockFd_ = fd;
    startListening();
    // A command-line program that found nobody listening may be at work on the
    // device: it is done within a few seconds.
    if (!writer_.acquire(writerPath(name), std::chrono::seconds(10))) {
        debugOutput("***** a command-line program still holds " + writerPath(name) + " *****\n");
    }
}

std::string SingleInstanceLock::whyUnavailable() const {
    if (!folder_) {
        return describe(folder_);
    }
    return lockPath(name_) + " cannot be made";
}

SingleInstanceLock::~SingleInstanceLock() {
    stopListening();
    if (lockFd_ >= 0) {
        ::close(lockFd_);
    }
}

void SingleInstanceLock::onCommand(CommandHandler handler) {
    if (!acquired()) {
        return;
    }
    {
        std::lock_guard lock(handlerMutex_);
        commandHandler_ = std::move(handler);
    }
    handlerGiven_.notify_all();
}

void SingleInstanceLock::onActivationRequest(std::function<void()> handler) {
    if (!acquired()) {
        return;
    }
    int pending = 0;
    {
        std::lock_guard lock(handlerMutex_);
        handler_ = handler;
        pending = std::exchange(pendingRequests_, 0);
    }
    if (pending > 0 && handler) {
        handler();
    }
}

// A later start may come while the holder still builds its window: its request
// is kept until the holder gives its handler.
void SingleInstanceLock::startListening() {
    std::string path = socketPath(name_);
    sockaddr_un address{};
    if (!fillAddress(path, address)) {
        return;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return;
    }
    // We hold the lock, so a socket file left here belongs to a holder that died.
    ::unlink(path.c_str());
    // The socket takes commands for the user's device: only the user may connect.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::fchmodat(AT_FDCWD, path.c_str(), 0600, AT_SYMLINK_NOFOLLOW) != 0 || ::listen(fd, 4) != 0 ||
        ::pipe2(wakeFd_, O_CLOEXEC) != 0) {
        ::close(fd);
        return;
    }
    socketFd_ = fd;
    listener_ = std::thread([this] { listen(); });
}

void SingleInstanceLock::listen() {
    for (;;) {
        pollfd fds[2] = {{socketFd_, POLLIN, 0}, {wakeFd_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            continue;
        }
        if (fds[1].revents != 0) {
            return;
        }
        int client = ::accept4(socketFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        answer(client);
        ::close(client);
    }
}

// A start that only wants the front connects and closes at once; a command
// program sends its words first. Only the user's own processes are heard.
void SingleInstanceLock::answer(int client) {
    if (!peerIsUs(client)) {
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    char tag[sizeof wire::kCommandTag];
    if (wire::readExactly(client, tag, sizeof tag, deadline)) {
        if (std::memcmp(tag, wire::kCommandTag, sizeof tag) == 0) {
            if (auto words = wire::readWords(client, deadline)) {
                const std::string reply = wire::encodeReply(runCommand(*words));
                // A client that does not read its reply holds the next one up only so long.
                wire::writeAll(client, reply, std::chrono::steady_clock::now() + std::chrono::seconds(2));
            }
        }
        return;
    }
    std::function<void()> handler;
    {
        std::lock_guard lock(handlerMutex_);
        if (handler_) {
            handler = handler_;
        } else {
            ++pendingRequests_;
        }
    }
    if (handler) {
        handler();
    }
}

CommandReply SingleInstanceLock::runCommand(const std::vector<std::string>& args) {
    CommandHandler handler;
    {
        std::unique_lock lock(handlerMutex_);
        handlerGiven_.wait_for(lock, std::chrono::seconds(10), [this] { return commandHandler_ || stopping_; });
        handler = commandHandler_;
    }
    if (!handler) {
        return CommandReply{kProgramBusy, "", "the running program does not take commands yet; try again"};
    }
    return handler(args);
}

void SingleInstanceLock::stopListening() {
    if (!listener_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(handlerMutex_);
        stopping_ = true;
    }
    handlerGiven_.notify_all();
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = ::write(wakeFd_[1], &byte, 1);
    listener_.join();
    ::close(socketFd_);
    ::close(wakeFd_[0]);
    ::close(wakeFd_[1]);
    ::unlink(socketPath(name_).c_str());
}

bool SingleInstanceLock::requestActivation() const {
    if (acquired()) {
        return false;
    }
    sockaddr_un address{};
    if (!fillAddress(socketPath(name_), address)) {
        return false;
    }
    int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return false;
    }
    bool answered = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 && peerIsUs(fd);
    ::close(fd);
    return answered;
}

}  // namespace core

namespace core {

std::optional<CommandReply> SingleInstanceLock::sendCommand(const std::string& name,
                                                           const std::vector<std::string>& args) {
    sockaddr_un address{};
    if (!fillAddress(socketPath(name), address)) {
        return std::nullopt;
    }
    FileDescriptor fd(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (fd.get() < 0 || ::connect(fd.get(), reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        return std::nullopt;
    }
    // Only a program of the user's own may have the words (they may name the
    // user's files) and be believed in its reply.
    if (const auto peer = peerOf(fd.get()); !peer || peer->uid != ::getuid()) {
        const std::string holder =
            peer ? describeUser(peer->uid) + ", pid " + std::to_string(peer->pid) : "an unknown user";
        return CommandReply{
            kCommandFailed, "",
            socketPath(name) + " is held by " + holder + ", not by this user: the command was not sent\n"};
    }
    // Long enough for the holder to finish starting and for a slow device.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::optional<CommandReply> reply;
    if (wire::writeAll(fd.get(), wire::encodeWords(args))) {
        reply = wire::readReply(fd.get(), deadline);
    }
    if (!reply) {
        return CommandReply{kProgramBusy, "", "the running program took the command but did not answer\n"};
    }
    return reply;
}

}  // namespace core
