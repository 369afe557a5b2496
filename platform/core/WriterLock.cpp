/*
 * Gives an exclusive flock on a lock file of this user. openLockFile opens and checks the file,
 * and tryAcquire locks it without waiting and keeps the descriptor. acquire retries tryAcquire
 * until a deadline; release or the destructor closes the descriptor, which drops the lock.
 */
#include "platform/core/WriterLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace core {

int openLockFile(const std::string& path) {
    // Non-blocking: a FIFO put in the lock's place must not hold the open.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        return -1;
    }
    struct stat info {};
    // The check is made on the opened descriptor, so it holds for the very file that was opened.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

WriterLock::~WriterLock() {
    release();
}

bool WriterLock::tryAcquire(const std::string& path) {
    if (held()) {
        return true;
    }
    int fd = openLockFile(path);
    if (fd < 0) {
        return false;
    }
    // With LOCK_NB a held lock fails at once. The lock lasts while fd_ stays open.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    fd_ = fd;
    return true;
}

bool WriterLock::acquire(const std::string& path, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    // Retries every 10 ms until the deadline; a patience of zero still gets one try.
    while (!tryAcquire(path)) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

void WriterLock::release() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
}

}  // namespace core
