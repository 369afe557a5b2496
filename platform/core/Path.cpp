/*
 * Path text helpers and folder creation. joinPath and parentFolder work on strings only, and
 * ensureParentFolder creates missing parents with std::filesystem. ensurePrivateFolder makes a
 * folder 0700, checks it through a descriptor opened without following links, and strips group and
 * other permissions when needed.
 */
#include "platform/core/Path.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <system_error>

#include "platform/core/FileDescriptor.h"

namespace core {

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) {
        return std::string(name);
    }
    // Leading slashes of name are dropped, so ("/a", "/b") gives "/a/b". An empty folder returns
    // name unchanged, so ("", "/b") gives "/b".
    while (!name.empty() && name.front() == '/') {
        name.remove_prefix(1);
    }
    std::string path(folder);
    if (path.back() != '/') {
        path += '/';
    }
    path += name;
    return path;
}

std::string parentFolder(std::string_view path) {
    auto slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {};
    }
    // "/x" gives "/", "a/b" gives "a", and "name" gives "".
    if (slash == 0) {
        return "/";
    }
    return std::string(path.substr(0, slash));
}

bool fileExists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool ensureParentFolder(const std::string& path) {
    std::string folder = parentFolder(path);
    if (folder.empty()) {
        return true;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    return !error;
}

bool ensurePrivateFolder(const std::string& folder) {
    std::error_code ignored;
    if (const std::string parent = parentFolder(folder); !parent.empty()) {
        std::filesystem::create_directories(parent, ignored);
    }
    ::mkdir(folder.c_str(), 0700);
    // mkdir's result is not checked: an existing folder or a failed mkdir is judged by this open
    // and the checks after it. O_NOFOLLOW refuses a symlink, O_DIRECTORY refuses a file, and the
    // owner must be the current user.
    const FileDescriptor opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    if (opened.get() < 0 || ::fstat(opened.get(), &info) != 0 || info.st_uid != ::getuid()) {
        return false;
    }
    // The 07700 mask keeps the special and owner bits and clears group and other, so 0755 becomes
    // 0700.
    return (info.st_mode & 077) == 0 || ::fchmod(opened.get(), info.st_mode & 07700) == 0;
}

}  // namespace core
