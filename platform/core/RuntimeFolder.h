#pragma once

#include <sys/types.h>

#include <string>

namespace core {

// Why no private runtime folder could be had.
enum class RuntimeFolderProblem {
    none,
    missing,       // not there (a folder the session names, or /run/user/<uid>)
    cannotCreate,  // mkdir failed for another reason than the name being taken
    notAFolder,    // a link, a file, anything but a real folder
    notOwned,      // someone else's folder
    openToOthers,  // others may write in it (or, for the folder we make, read it)
};

struct RuntimeFolder {
    std::string path;  // the folder, or the one that failed the check
    RuntimeFolderProblem problem = RuntimeFolderProblem::none;
    uid_t owner = 0;  // who owns it, when it is there

    explicit operator bool() const { return problem == RuntimeFolderProblem::none; }
};

// The user's private folder for every socket, lock and broadcast endpoint of
// our programs, decided the same way by each of them so that a command run
// from cron, ssh or sudo finds the window of the desktop session:
//   1. $XDG_RUNTIME_DIR when set and sound: a real folder (not a link) of
//      this user that nobody else may write to;
//   2. else /run/user/<uid> when it is there and sound (what the session's
//      $XDG_RUNTIME_DIR is when the login manager made one);
//   3. else /tmp/quelda-sonvair-<uid>, made here with mkdir(0700) and then
//      checked with lstat: a real folder, owned by the user, mode 0700.
// Names in /tmp can be taken first by anyone: a folder that fails the check
// is never used, nor changed; the feature that needed it is refused.
RuntimeFolder runtimeFolder();

// A folder `name` inside runtimeFolder(), made 0700 when missing and checked
// like the runtime folder itself.
RuntimeFolder runtimeSubfolder(const std::string& name);

// One line for a message: which folder and what is wrong with it.
std::string describe(const RuntimeFolder& folder);

// "name (uid N)", or "uid N" for a user without a name.
std::string describeUser(uid_t uid);

// Test seam: the folders that stand for /run/user and /tmp. Empty strings
// bring the real ones back.
void setRuntimeFolderBases(const std::string& runUser, const std::string& temporary);

}  // namespace core
