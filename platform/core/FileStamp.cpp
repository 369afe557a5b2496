/*
 * Takes a file's size and modification time to the nanosecond from stat, which follows links;
 * anything but a regular file gives nothing, and stamps are equal only when all three fields
 * match.
 */
#include "platform/core/FileStamp.h"

#include <sys/stat.h>

namespace core {

std::optional<FileStamp> fileStamp(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return FileStamp{static_cast<long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
                     static_cast<long long>(status.st_mtim.tv_nsec)};
}

}  // namespace core
