#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/CommandChannel.h"
#include "platform/core/RuntimeFolder.h"
#include "platform/core/WriterLock.h"

namespace core {

// A named lock that only one process of the user's session can hold at a time.
// It is a lock file in the user's private runtime folder (RuntimeFolder.h)
// held with flock, so it goes away with the process however it ends. The holder also listens on a local
// socket beside the lock from the moment it holds it, so a later start can ask
// it to come to the front even while the holder is still starting, and a
// command-line program can hand it a command (see CommandChannel.h). The holder
// also holds the name's writer lock, waiting briefly for a command-line program
// that works on the device at the moment.
class SingleInstanceLock {
public:
    explicit SingleInstanceLock(const std::string& name);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    // False when another process (or another lock object) holds the name, or
    // when the lock file could not be made at all (see unavailable).
    bool acquired() const { return lockFd_ >= 0; }
    // The lock file could not be made (e.g. the runtime folder is missing or
    // not writable): nobody can hold the name, so it guards nothing.
    bool unavailable() const { return unavailable_; }
    // Why, for a message: the runtime folder's fault or the file's.
    std::string whyUnavailable() const;

    // Holder only: called on a background thread whenever a later start asks
    // for the front; post to the window thread from there. Requests that came
    // before the handler was given are answered once, at once, on this thread.
    void onActivationRequest(std::function<void()> handler);

    // Holder only: carries out the commands command-line programs send, called
    // on the background thread one command at a time (the next one waits); it
    // must do the work on the window thread and return the reply. Commands
    // that come before the handler is given wait for it, up to a few seconds.
    void onCommand(CommandHandler handler);

    // Non-holder: asks the holder to come to the front. False when nobody
    // answered (always for the holder itself).
    bool requestActivation() const;

    // Sends a command to the holder of `name` and waits for its reply. Empty
    // when nobody listens; kProgramBusy when the holder took it but did not
    // answer; kCommandFailed, with nothing sent, when another user listens there.
    static std::optional<CommandReply> sendCommand(const std::string& name, const std::vector<std::string>& args);

    // The file names used for `name`, empty without a private runtime folder;
    // tests and diagnostics only.
    static std::string lockPath(const std::string& name);
    static std::string socketPath(const std::string& name);
    static std::string writerPath(const std::string& name);

private:
    void startListening();
    void listen();
    void stopListening();
    void answer(int client);
    CommandReply runCommand(const std::vector<std::string>& args);

    std::string name_;
    RuntimeFolder folder_;
    int lockFd_ = -1;
    bool unavailable_ = false;
    int socketFd_ = -1;
    int wakeFd_[2] = {-1, -1};
    std::mutex handlerMutex_;  // the listener reads what the holder's thread sets
    std::function<void()> handler_;
    int pendingRequests_ = 0;
    CommandHandler commandHandler_;
    bool stopping_ = false;
    std::condition_variable handlerGiven_;
    WriterLock writer_;
    std::thread listener_;
};

}  // namespace core
