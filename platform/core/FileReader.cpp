/*
 * Reads whole regular files into memory and reports why a read failed. readFile opens without
 * blocking, then consults the test seam injectedError, then checks through the open descriptor
 * that it is a regular file. It sizes the buffer to st_size and lets readToEnd read up to the real
 * end. Failures come back as a ReadError with empty bytes, not as exceptions.
 */
#include "platform/core/FileReader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <new>

#include "platform/core/FileDescriptor.h"

namespace core {

namespace {

// Set by failReadsOfExistingFiles; atomic so a test can switch it while other threads read.
std::atomic<ReadError> injectedError{ReadError::none};

}  // namespace

bool readToEnd(int fd, std::string& bytes) {
    std::size_t done = 0;
    for (;;) {
        // The buffer grows by 4096 only when full. A file that grew past st_size keeps being read,
        // and one that shrank is trimmed at end of file.
        if (done == bytes.size()) {
            bytes.resize(bytes.size() + 4096);
        }
        ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
        // An interrupted read is retried instead of reported as failure.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        if (n == 0) {
            bytes.resize(done);
            return true;
        }
        done += static_cast<std::size_t>(n);
    }
}

FileContents readFile(const std::string& path) {
    FileContents contents;
    // Non-blocking: a FIFO without a writer must not hold the caller up. It
    // changes nothing for the regular files that are read.
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.get() < 0) {
        // ENOENT or ENOTDIR means missing; any other error, such as EACCES, means cannotOpen.
        contents.error = errno == ENOENT || errno == ENOTDIR ? ReadError::missing : ReadError::cannotOpen;
        return contents;
    }
    // The injected error applies only after a successful open, so files that do not exist still
    // report missing.
    if (ReadError injected = injectedError.load(); injected != ReadError::none) {
        contents.error = injected;
        return contents;
    }
    struct stat info {};
    // fstat on the descriptor checks the very file that will be read, not whatever the path names
    // later.
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        contents.error = ReadError::notRegularFile;
        return contents;
    }
    try {
        // A huge st_size makes resize throw bad_alloc or length_error; both become noMemory with
        // the bytes left empty.
        contents.bytes.resize(static_cast<std::size_t>(info.st_size));
        if (!readToEnd(file.get(), contents.bytes)) {
            contents.bytes.clear();
            contents.error = ReadError::readFailed;
        }
    } catch (const std::bad_alloc&) {
        contents.bytes = std::string();
        contents.error = ReadError::noMemory;
    } catch (const std::length_error&) {
        contents.bytes = std::string();
        contents.error = ReadError::noMemory;
    }
    return contents;
}

int openRegularFile(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    // A failed open already gives -1. A descriptor that is not a regular file, or whose fstat
    // fails, is closed and -1 is returned instead.
    if (fd >= 0 && (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(fd);
        return -1;
    }
    return fd;
}

void failReadsOfExistingFiles(ReadError error) {
    injectedError.store(error);
}

}  // namespace core
