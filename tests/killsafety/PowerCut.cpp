/*
 * Models a disk that keeps only flushed data, by taking the place of the C library's fsync and
 * rename within the test program. Each fsync of a file records its identity, size and modification
 * time; each fsync of a folder marks the renames already recorded into that folder as having their
 * names flushed. Each successful rename records its target, the target's previous contents, and
 * whether the moved file still matched a flush record. arm() empties both lists before a save, and
 * cut() plays the recorded renames back from latest to first.
 */
#include "PowerCut.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace {

using Inode = std::pair<dev_t, ino_t>;

// A file's data as a flush left it: its size and change time then.
struct Flushed {
    Inode inode;
    off_t size = 0;
    timespec changed{};
};

// One successful rename: the target path, the identity of the folder holding it, and the two flush
// states that cut() reads.
struct Rename {
    std::string target;
    Inode folder;
    std::optional<std::string> before;  // what the target held; nullopt when it was not there
    bool dataFlushed = false;
    bool namesFlushed = false;
};

// Flush records accumulate in call order, and nothing but arm() removes them, so repeated flushes
// of one file leave several entries.
std::vector<Flushed> flushedFiles;
std::vector<Rename> renames;

Inode inodeOf(const struct stat& info) {
    return {info.st_dev, info.st_ino};
}

std::optional<std::string> contentsOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A file counts as flushed only if some record matches its identity, size and modification time
// exactly, so any write after its last fsync makes it count as unflushed.
bool flushedAsItIs(const struct stat& info) {
    for (const Flushed& file : flushedFiles) {
        if (file.inode == inodeOf(info) && file.size == info.st_size &&
            file.changed.tv_sec == info.st_mtim.tv_sec && file.changed.tv_nsec == info.st_mtim.tv_nsec) {
            return true;
        }
    }
    return false;
}

// RTLD_NEXT finds the next definition after this one, the C library's, so each wrapper can pass
// its call on to the real function.
template <typename Function>
Function real(const char* name) {
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

}  // namespace

extern "C" int fsync(int fd) {
    static auto realFsync = real<int (*)(int)>("fsync");
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            for (Rename& rename : renames) {
                // This marks only renames already recorded, so a rename made after the folder's
                // fsync stays unflushed until the folder is flushed again.
                rename.namesFlushed = rename.namesFlushed || rename.folder == inodeOf(info);
            }
        } else {
            flushedFiles.push_back({inodeOf(info), info.st_size, info.st_mtim});
        }
    }
    return realFsync(fd);
}

extern "C" int rename(const char* from, const char* to) {
    static auto realRename = real<int (*)(const char*, const char*)>("rename");
    // The target is read before the real rename, which replaces it; a missing target leaves
    // nullopt.
    Rename record{to, {}, contentsOf(to), false, false};
    struct stat file {};
    struct stat folder {};
    const std::string folderPath = std::filesystem::path(to).parent_path().string();
    // The source is examined before the rename because its path is gone afterwards, while its
    // identity stays the same. A target without a folder part, such as "a.ini", uses ".".
    const bool known = ::stat(from, &file) == 0 && ::stat(folderPath.empty() ? "." : folderPath.c_str(), &folder) == 0;
    const int result = realRename(from, to);
    // Failed renames and renames whose paths could not be examined are not recorded, and cut()
    // leaves them as they are.
    if (result == 0 && known) {
        record.folder = inodeOf(folder);
        record.dataFlushed = flushedAsItIs(file);
        renames.push_back(std::move(record));
    }
    return result;
}

namespace powercut {

void arm() {
    flushedFiles.clear();
    renames.clear();
}

void cut() {
    // Latest first, so a file renamed over twice ends as the disk last held it.
    for (auto rename = renames.rbegin(); rename != renames.rend(); ++rename) {
        // For example, "old" renamed over by "new" with only the folder flushed ends empty; with
        // nothing flushed it goes back to "old".
        if (!rename->namesFlushed) {
            if (rename->before) {
                std::ofstream(rename->target, std::ios::binary | std::ios::trunc) << *rename->before;
            } else {
                std::filesystem::remove(rename->target);
            }
        } else if (!rename->dataFlushed) {
            std::filesystem::resize_file(rename->target, 0);
        }
    }
    // The lists are emptied, so a second cut() changes nothing.
    arm();
}

}  // namespace powercut
