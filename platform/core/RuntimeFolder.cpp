/*
 * Finds a folder for per-user runtime files and checks that it is private. $XDG_RUNTIME_DIR is
 * tried first, then /run/user/<uid>; each must be owned by the user and not writable by group or
 * others. Otherwise /tmp/quelda-sonvair-<uid> is made, which must be exactly 0700. A RuntimeFolder
 * carries a path and its problem, and describe words it; the two base folders are shared state
 * behind basesMutex.
 */
#include "platform/core/RuntimeFolder.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <optional>

#include "platform/core/Path.h"

namespace core {

namespace {

std::mutex basesMutex;
std::string runUserBase = "/run/user";
std::string temporaryBase = "/tmp";

std::string uidText() {
    return std::to_string(::getuid());
}

std::string runUserFolder() {
    std::lock_guard lock(basesMutex);
    // Example: uid 1000 gives "/run/user/1000".
    return joinPath(runUserBase, uidText());
}

std::string temporaryFolder() {
    std::lock_guard lock(basesMutex);
    return joinPath(temporaryBase, "quelda-sonvair-" + uidText());
}

// A relative or empty $XDG_RUNTIME_DIR is to be ignored.
std::optional<std::string> sessionFolder() {
    const char* folder = std::getenv("XDG_RUNTIME_DIR");
    if (folder == nullptr || folder[0] != '/') {
        return std::nullopt;
    }
    return std::string(folder);
}

// A folder the session gave only has to keep others from writing in it; one
// we make ourselves must be exactly as we made it.
enum class MadeBy { session, us };

RuntimeFolder inspect(const std::string& path, MadeBy madeBy) {
    RuntimeFolder folder{path};
    struct stat info {};
    // lstat does not follow links, so a symlink here is reported as notAFolder instead of its
    // target being checked.
    if (::lstat(path.c_str(), &info) != 0) {
        folder.problem = RuntimeFolderProblem::missing;
        return folder;
    }
    folder.owner = info.st_uid;
    // Example: a session folder with mode 0755 passes and 0775 fails; a folder made here must be
    // exactly 0700, so 0755 or 01700 fails.
    const bool tooOpen = madeBy == MadeBy::us ? (info.st_mode & 07777) != 0700 : (info.st_mode & 022) != 0;
    // Checks run in order of type, owner, then mode, and the first problem found is the one
    // reported. The owner is recorded either way for describe.
    if (!S_ISDIR(info.st_mode)) {
        folder.problem = RuntimeFolderProblem::notAFolder;
    } else if (info.st_uid != ::getuid()) {
        folder.problem = RuntimeFolderProblem::notOwned;
    } else if (tooOpen) {
        folder.problem = RuntimeFolderProblem::openToOthers;
    }
    return folder;
}

// mkdir neither follows a link nor changes what is there already; lstat then
// says whether what is there is ours. Nothing is ever changed by its path.
RuntimeFolder makePrivate(const std::string& path) {
    // EEXIST is not an error here: inspect then decides whether what is already there may be used.
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
        return RuntimeFolder{path, RuntimeFolderProblem::cannotCreate};
    }
    return inspect(path, MadeBy::us);
}

}  // namespace

RuntimeFolder runtimeFolder() {
    if (auto session = sessionFolder()) {
        // A candidate is returned as soon as it tests true; otherwise the next is tried. Only the
        // temporary folder's result comes back whatever its problem.
        if (RuntimeFolder folder = inspect(*session, MadeBy::session)) {
            return folder;
        }
    }
    if (RuntimeFolder folder = inspect(runUserFolder(), MadeBy::session)) {
        return folder;
    }
    return makePrivate(temporaryFolder());
}

RuntimeFolder runtimeSubfolder(const std::string& name) {
    RuntimeFolder base = runtimeFolder();
    // A base that fails comes back as it is, so the caller sees the base's path and problem, not
    // the subfolder's.
    if (!base) {
        return base;
    }
    // The subfolder is held to the same exact-0700 rule as a folder made here.
    return makePrivate(joinPath(base.path, name));
}

std::string describe(const RuntimeFolder& folder) {
    const std::string what = "the runtime folder " + folder.path;
    switch (folder.problem) {
        case RuntimeFolderProblem::none:
            return what + " is private to this user";
        case RuntimeFolderProblem::missing:
            return what + " is not there";
        case RuntimeFolderProblem::cannotCreate:
            return what + " cannot be made";
        case RuntimeFolderProblem::notAFolder:
            return what + " is not a folder but a link or a file";
        case RuntimeFolderProblem::notOwned:
            // Example: "belongs to root (uid 0), not to this user".
            return what + " belongs to " + describeUser(folder.owner) + ", not to this user";
        case RuntimeFolderProblem::openToOthers:
            return what + " is open to other users";
    }
    // Reached only for a value outside the listed cases.
    return what;
}

std::string describeUser(uid_t uid) {
    // A uid with no password entry is shown by number alone.
    if (const passwd* entry = ::getpwuid(uid); entry != nullptr && entry->pw_name != nullptr) {
        return std::string(entry->pw_name) + " (uid " + std::to_string(uid) + ")";
    }
    return "uid " + std::to_string(uid);
}

void setRuntimeFolderBases(const std::string& runUser, const std::string& temporary) {
    std::lock_guard lock(basesMutex);
    // An empty argument restores the default base.
    runUserBase = runUser.empty() ? "/run/user" : runUser;
    temporaryBase = temporary.empty() ? "/tmp" : temporary;
}

}  // namespace core
