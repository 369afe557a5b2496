#include "platform/core/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <signal.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/FileReader.h"
#include "platform/core/Path.h"

namespace core {

namespace {

constexpr long kNoFault = -1;
std::atomic<long> faultAfterBytes{kNoFault};

bool writeAll(int fd, std::string_view contents) {
    long limit = faultAfterBytes.load();
    std::size_t allowed = contents.size();
    if (limit != kNoFault && static_cast<std::size_t>(limit) < allowed) {
        allowed = static_cast<std::size_t>(limit);
    }
    std::size_t written = 0;
    while (written < allowed) {
        ssize_t n = ::write(fd, contents.data() + written, allowed - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return allowed == contents.size();
}

// A fresh file beside `path`, created with `mode` (0666 for the usual) so
// that the kernel applies the umask: changing the umask to learn it would
// change it for every thread.
int createTemporary(const std::string& path, std::string& name, mode_t mode) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + ".tmp";
        int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// The file being replaced keeps its permissions.
bool keepMode(int fd, const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return true;
    }
    return ::fchmod(fd, info.st_mode & 07777) == 0;
}

// The rename is only on disk once the folder holding the names is.
void syncFolder(const std::string& path) {
    std::string folder = parentFolder(path);
    int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// A decimal number as std::to_string writes it.
bool plainNumber(std::string_view text) {
    return !text.empty() && text.size() <= 10 && (text == "0" || text[0] != '0') &&
           text.find_first_not_of("0123456789") == std::string_view::npos;
}

// "<pid>.<n>.tmp", exactly as createTemporary names them: the pid of the
// process that was writing; nullopt for any other name.
std::optional<pid_t> writerOf(std::string_view suffix) {
    if (!suffix.ends_with(".tmp")) {
        return std::nullopt;
    }
    suffix.remove_suffix(4);
    const std::size_t dot = suffix.find('.');
    if (dot == std::string_view::npos || !plainNumber(suffix.substr(0, dot)) ||
        !plainNumber(suffix.substr(dot + 1))) {
        return std::nullopt;
    }
    const long pid = std::strtol(std::string(suffix.substr(0, dot)).c_str(), nullptr, 10);
    return pid > 0 ? std::optional(static_cast<pid_t>(pid)) : std::nullopt;
}

// A save takes a moment: a temporary older than this was left by a writer
// that died, even one whose pid this machine cannot see (another machine on
// a shared home, another pid namespace).
constexpr std::chrono::minutes kStaleAfter{5};

bool isStaleTemporary(const std::string& path, pid_t writer) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
        return false;
    }
    const auto written = std::chrono::system_clock::from_time_t(info.st_mtim.tv_sec);
    if (std::chrono::system_clock::now() - written < kStaleAfter) {
        return false;
    }
    return writer != ::getpid() && ::kill(writer, 0) != 0 && errno == ESRCH;
}

// A process killed in the middle of a save leaves its temporary file; the
// next save of the same file takes away those whose writer is gone, so a
// crash-prone week does not fill the folder. Only files of exactly our
// temporaries' names are looked at; a writer that still runs (or a pid taken
// again since) keeps its file.
void removeStaleTemporaries(const std::string& path) {
    namespace fs = std::filesystem;
    const fs::path target(path);
    const std::string prefix = target.filename().string() + ".";
    std::error_code error;
    for (const auto& entry :
         fs::directory_iterator(target.parent_path().empty() ? "." : target.parent_path(), error)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(prefix)) {
            continue;
        }
        const auto writer = writerOf(std::string_view(name).substr(prefix.size()));
        if (writer && isStaleTemporary(entry.path().string(), *writer)) {
            ::unlink(entry.path().c_str());
        }
    }
}

}  // namespace

bool replaceFileAtomically(const std::string& path, std::string_view contents, FileAccess access) {
    std::string temporary;
    const bool ownerOnly = access == FileAccess::ownerOnly;
    int fd = createTemporary(path, temporary, ownerOnly ? 0600 : 0666);
    if (fd < 0) {
        return false;
    }
    const bool modeSet = ownerOnly ? ::fchmod(fd, 0600) == 0 : keepMode(fd, path);
    bool ok = modeSet && writeAll(fd, contents) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temporary.c_str(), path.c_str()) == 0) {
        syncFolder(path);
        removeStaleTemporaries(path);
        return true;
    }
    ::unlink(temporary.c_str());
    return false;
}

std::optional<std::string> readWholeFile(const std::string& path) {
    FileContents contents = readFile(path);
    if (!contents) {
        return std::nullopt;
    }
    return std::move(contents.bytes);
}

void failWritesAfterBytes(std::optional<std::size_t> bytes) {
    faultAfterBytes.store(bytes ? static_cast<long>(*bytes) : kNoFault);
}

}  // namespace core
