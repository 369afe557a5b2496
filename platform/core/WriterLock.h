#pragma once

#include <chrono>
#include <string>

namespace core {

// The right to write to one program's device: a lock file held with flock.
// The program's window holds it for its whole run; a command-line program
// holds it while it carries a command out itself, so two of them, or one and
// a starting window, never interleave their reports on the device.
class WriterLock {
public:
    WriterLock() = default;
    ~WriterLock();
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;

    // Takes the lock file at `path` if nobody holds it; false otherwise (or
    // when the file cannot be made).
    bool tryAcquire(const std::string& path);
    // Waits up to `patience` for the holder to let go.
    bool acquire(const std::string& path, std::chrono::milliseconds patience);
    bool held() const { return fd_ >= 0; }
    void release();

private:
    int fd_ = -1;
};

// Opens (making it when missing) a lock file of this user: never through a
// link, never anything but a regular file of the user's own; -1 otherwise.
int openLockFile(const std::string& path);

}  // namespace core
