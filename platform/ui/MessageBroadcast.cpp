/*
 * Lets windows receive registered messages by name, from this process and from the user's other
 * running programs. Each BroadcastListener registers itself in a process-wide list and, if the
 * runtime folder is available, binds a datagram socket there named by process id and a counter,
 * served by its own receive thread. broadcastRegisteredMessage first calls deliver on every
 * registered listener, then sends the name as one datagram to each other process's socket in the
 * folder. Each receiver maps the name to its own message number and posts it to its window;
 * unknown names are dropped.
 */
#include "platform/ui/MessageBroadcast.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/core/DebugOutput.h"
#include "platform/core/RuntimeFolder.h"
#include "platform/ui/Messaging.h"

namespace ui {

namespace {

// Guards listeners, which constructors, destructors and broadcastRegisteredMessage reach from any
// thread.
std::mutex listenersMutex;
std::vector<BroadcastListener*> listeners;
// Numbers this process's listeners so their socket names differ: the second listener of process
// 4242 is named 4242-1.
std::atomic<int> nextListener{0};

// The path must fit in sun_path with room for a terminating zero, which the zeroed address
// supplies; the constructor rejects longer paths so that no name is cut short here.
sockaddr_un addressOf(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    return address;
}

// Only the user's own sockets are written to, and only they are taken away
// when nobody listens on them any more.
bool isOwnSocket(const std::string& path) {
    // lstat does not follow a symbolic link, so a link to a socket is not taken as one.
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == ::getuid();
}

// The dash keeps process 4242 from matching the sockets of process 42424 when
// broadcastRegisteredMessage skips this process's own sockets by prefix.
std::string ownPrefix() {
    return std::to_string(::getpid()) + "-";
}

}  // namespace

// Called once per listener and once per broadcast, so each call made without the folder repeats
// the debug line.
std::string BroadcastListener::folder() {
    const core::RuntimeFolder folder = core::runtimeSubfolder("window-broadcast");
    if (!folder) {
        core::debugOutput("***** " + core::describe(folder) +
                          ": no broadcasts between programs *****\n");
        return {};
    }
    return folder.path;
}

BroadcastListener::BroadcastListener(Window& target, std::map<std::string, UINT> messages)
    : target_(target), messages_(std::move(messages)) {
    {
        // Registered before anything else, so deliver reaches this window from within the process
        // even when the socket below cannot be made.
        std::lock_guard lock(listenersMutex);
        listeners.push_back(this);
    }
    const std::string broadcastFolder = folder();
    path_ =
        broadcastFolder.empty() ? "" : broadcastFolder + "/" + ownPrefix() + std::to_string(nextListener++);
    // pipe fills wake_ only on success; on any early return both socket_ and wake_ may stay -1 and
    // no thread starts, which the destructor allows for.
    if (path_.empty() || path_.size() >= sizeof(sockaddr_un::sun_path) || ::pipe(wake_) != 0) {
        return;  // other programs cannot reach this window; its own process still can
    }
    socket_ = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // A leftover file of the same name from a process that has ended would make bind fail, so it
    // is unlinked first.
    sockaddr_un address = addressOf(path_);
    ::unlink(path_.c_str());
    if (socket_ < 0 || ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        return;
    }
    // The thread reads socket_, wake_ and messages_ until the destructor wakes and joins it, so it
    // starts only after all of them are set.
    thread_ = std::thread([this] { receive(); });
}

BroadcastListener::~BroadcastListener() {
    {
        std::lock_guard lock(listenersMutex);
        listeners.erase(std::remove(listeners.begin(), listeners.end(), this), listeners.end());
    }
    // One byte on the wake pipe makes poll return with fds[1] readable, which ends receive's loop
    // so the join can finish.
    if (thread_.joinable()) {
        [[maybe_unused]] auto written = ::write(wake_[1], "x", 1);
        thread_.join();
    }
    for (int fd : {socket_, wake_[0], wake_[1]}) {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    // Removing the file spares other programs a refused send to it.
    if (!path_.empty()) {
        ::unlink(path_.c_str());
    }
}

void BroadcastListener::deliver(const std::string& name) {
    if (auto found = messages_.find(name); found != messages_.end()) {
        SendMessage(&target_, found->second);
    }
}

void BroadcastListener::receive() {
    pollfd fds[2] = {{socket_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
    // A readable wake pipe ends the loop, and so does a failed poll.
    while (::poll(fds, 2, -1) >= 0 && (fds[1].revents & POLLIN) == 0) {
        char name[256];
        // A datagram longer than the 256-byte buffer arrives cut short, so its name matches
        // nothing; got is the kept length, and the buffer is not zero-terminated.
        const ssize_t got = ::recv(socket_, name, sizeof(name), 0);
        if (got <= 0) {
            continue;
        }
        if (auto found = messages_.find(std::string(name, static_cast<std::size_t>(got)));
            found != messages_.end()) {
            // Posted rather than sent, because this runs on the listener's own thread.
            PostMessage(&target_, found->second);
        }
    }
}

void broadcastRegisteredMessage(const std::string& name, std::chrono::milliseconds timeout) {
    std::vector<BroadcastListener*> local;
    {
        std::lock_guard lock(listenersMutex);
        // Copied under the lock, so deliver, which calls into window code, runs without holding
        // it.
        local = listeners;
    }
    for (BroadcastListener* listener : local) {
        listener->deliver(name);
    }
    const std::string folder = BroadcastListener::folder();
    if (folder.empty()) {
        return;
    }
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string file = entry.path().filename().string();
        // This process's sockets were already reached through deliver above; non-sockets and other
        // users' files are never written to.
        if (file.rfind(ownPrefix(), 0) == 0 || !isOwnSocket(entry.path().string())) {
            continue;
        }
        const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        // For example, a 1500 ms timeout becomes 1 s and 500000 µs.
        timeval limit{static_cast<time_t>(timeout.count() / 1000),
                      static_cast<suseconds_t>(timeout.count() % 1000 * 1000)};
        ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof(limit));
        sockaddr_un address = addressOf(entry.path().string());
        if (::sendto(fd, name.data(), name.size(), 0, reinterpret_cast<sockaddr*>(&address), sizeof(address)) < 0 &&
            errno == ECONNREFUSED) {
            ::unlink(entry.path().c_str());  // left by a program that ended without closing
        }
        ::close(fd);
    }
}

}  // namespace ui
