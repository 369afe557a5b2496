/*
 * Keeps one picture cache per folder in a process-wide map. A mutex guards the map because lookups
 * also come from a decoding thread. cachePicturesOf picks a folder's cache: the folder's own file
 * when it opens, else the user's, written anew when missing or stale. The result replaces or
 * removes the folder's map entry. A lookup splits a path into folder and file name, copies the
 * cache's shared pointer out under the lock, and asks the cache for an entry that matches the
 * file's current stamp.
 */
#include "platform/ui/PictureCaches.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "platform/core/DebugOutput.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/Path.h"
#include "platform/ui/PictureCache.h"
#include "platform/ui/PictureCacheWriter.h"

namespace ui {

namespace {

constexpr const char* kUserCachePrefix = "pictures-";
constexpr const char* kUserCacheSuffix = ".cache";

// Pictures are decoded on a helper thread too (PictureDecoding).
std::mutex cachesMutex;
// std::less<> lets find() take a string_view without building a std::string.
std::map<std::string, std::shared_ptr<const PictureCache>, std::less<>> caches;

std::shared_ptr<const PictureCache> CacheOfFolder(std::string_view folder) {
    const std::lock_guard lock(cachesMutex);
    const auto found = caches.find(folder);
    // The shared pointer is copied under the lock, so the cache stays alive for the caller even if
    // the map entry is replaced meanwhile.
    return found == caches.end() ? nullptr : found->second;
}

// The hash of the folder text names the user's cache file, so the same folder text always maps to
// the same file.
std::uint64_t NameHash(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

// The folder a user cache file was made for, read from its header alone.
std::optional<std::string> RecordedFolder(int folderFd, const char* name) {
    // O_NOFOLLOW leaves a symbolic link in the cache folder unopened, and O_NONBLOCK keeps a FIFO
    // with a cache's name from blocking the open.
    const core::FileDescriptor file(::openat(folderFd, name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    picturecache::Header header{};
    if (file.get() < 0 || ::pread(file.get(), &header, sizeof header, 0) != sizeof header ||
        std::memcmp(header.magic, picturecache::kMagic, sizeof header.magic) != 0 || header.folderSize > 4096) {
        return std::nullopt;
    }
    std::string folder(header.folderSize, '\0');
    const auto offset = static_cast<off_t>(header.folderOffset);
    if (::pread(file.get(), folder.data(), folder.size(), offset) != static_cast<ssize_t>(folder.size())) {
        return std::nullopt;
    }
    return folder;
}

// The user's caches of folders that are gone (a skin deleted, a test's
// temporary copy) are removed when a new one is made.
void RemoveCachesOfVanishedFolders(const std::string& userCacheFolder) {
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(userCacheFolder.c_str()), ::closedir);
    if (listing == nullptr) {
        return;
    }
    while (const dirent* found = ::readdir(listing.get())) {
        const std::string_view name = found->d_name;
        if (!name.starts_with(kUserCachePrefix) || !name.ends_with(kUserCacheSuffix)) {
            continue;
        }
        const std::optional<std::string> folder = RecordedFolder(::dirfd(listing.get()), found->d_name);
        struct stat status {};
        // Removed only when stat reports that the folder does not exist. Any other error, such as
        // a denied permission, and any file whose header cannot be read, leave the cache in place.
        if (folder && ::stat(folder->c_str(), &status) != 0 && errno == ENOENT) {
            ::unlinkat(::dirfd(listing.get()), found->d_name, 0);
        }
    }
}

std::shared_ptr<const PictureCache> UsersCache(const std::string& folder, const std::string& userCacheFolder) {
    // The folder must be the user's private one before any cache in it is opened or written.
    if (!core::ensurePrivateFolder(userCacheFolder)) {
        core::debugOutput("***** picture cache folder " + userCacheFolder + " is not the user's own: not used *****");
        return nullptr;
    }
    const std::string path = userPictureCachePath(userCacheFolder, folder);
    if (auto cache = PictureCache::open(path, folder, PictureCache::Maker::user)) {
        return cache;
    }
    // The folder serves both as the source and as the folder recorded in the file, and the file is
    // written for its owner alone.
    if (!writePictureCache(folder, path, folder, core::FileAccess::ownerOnly)) {
        core::debugOutput("***** picture cache " + path + " could not be written *****");
        return nullptr;
    }
    // Cleanup of caches for deleted folders runs only after a successful write.
    RemoveCachesOfVanishedFolders(userCacheFolder);
    // The new file is opened and checked like any other. This can still give null, for instance
    // when a picture was rewritten while the cache was being made.
    return PictureCache::open(path, folder, PictureCache::Maker::user);
}

std::pair<std::string_view, std::string_view> FolderAndName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        // A path without a slash gives an empty folder and name.
        return {};
    }
    const std::string_view whole = path;
    return {whole.substr(0, slash), whole.substr(slash + 1)};
}

}  // namespace

void cachePicturesOf(const std::string& folder, const std::string& userCacheFolder) {
    std::shared_ptr<const PictureCache> cache;
    // A folder without picture files gets no cache, and its map entry is erased below, so no empty
    // cache files are made for it.
    if (!pictureFileNames(folder).empty()) {
        cache = PictureCache::open(core::joinPath(folder, picturecache::kFolderCacheName), folder,
                                   PictureCache::Maker::folder);
        if (cache == nullptr) {
            cache = UsersCache(folder, userCacheFolder);
        }
    }
    // The lock covers only the map update; opening and writing a cache happen outside it, so
    // lookups are not held up meanwhile.
    const std::lock_guard lock(cachesMutex);
    if (cache != nullptr) {
        caches[folder] = std::move(cache);
    } else {
        caches.erase(folder);
    }
}

namespace {

// A picture's entry in the cache of its folder, when that cache holds the
// file as it is now; the cache is kept alive with it.
struct FreshEntry {
    std::shared_ptr<const PictureCache> cache;
    const CachedPicture* entry = nullptr;
};

// `stamp`: the file as it is now, when the caller has just looked.
std::optional<FreshEntry> FreshEntryOf(const std::string& path, std::optional<core::FileStamp> stamp) {
    const auto [folder, name] = FolderAndName(path);
    std::shared_ptr<const PictureCache> cache = CacheOfFolder(folder);
    if (cache == nullptr) {
        return std::nullopt;
    }
    // The file is stamped only when its folder has a cache, so uncached folders cost no extra
    // stat.
    if (!stamp) {
        stamp = core::fileStamp(path);
    }
    const CachedPicture* entry = stamp ? cache->find(name, *stamp) : nullptr;
    if (entry == nullptr) {
        return std::nullopt;
    }
    // The cache's shared pointer travels with the entry pointer, which points into that cache's
    // index and must not outlive it.
    return FreshEntry{std::move(cache), entry};
}

std::optional<Image> PictureOf(const std::optional<FreshEntry>& fresh) {
    if (!fresh) {
        return std::nullopt;
    }
    return fresh->cache->picture(*fresh->entry);
}

std::optional<Image::FileHeader> HeaderOf(const std::optional<FreshEntry>& fresh) {
    if (!fresh) {
        return std::nullopt;
    }
    // The header is built from the entry alone, without opening the picture file.
    return Image::FileHeader{{fresh->entry->width, fresh->entry->height}, fresh->entry->bitmap};
}

}  // namespace

std::optional<Image> cachedPicture(const std::string& path) {
    return PictureOf(FreshEntryOf(path, std::nullopt));
}

std::optional<Image::FileHeader> cachedPictureHeader(const std::string& path) {
    return HeaderOf(FreshEntryOf(path, std::nullopt));
}

std::optional<Image> cachedPicture(const std::string& path, const core::FileStamp& stamp) {
    return PictureOf(FreshEntryOf(path, stamp));
}

std::optional<Image::FileHeader> cachedPictureHeader(const std::string& path, const core::FileStamp& stamp) {
    return HeaderOf(FreshEntryOf(path, stamp));
}

std::string userPictureCachePath(const std::string& userCacheFolder, const std::string& folder) {
    char hash[17] = {};
    // Sixteen hex digits plus the terminator fill the 17-byte buffer exactly.
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(NameHash(folder)));
    return core::joinPath(userCacheFolder, std::string(kUserCachePrefix) + hash + kUserCacheSuffix);
}

void forgetPictureCaches() {
    const std::lock_guard lock(cachesMutex);
    // Only the map is cleared; an Image or FreshEntry already taken holds its own shared pointer
    // to the cache.
    caches.clear();
}

}  // namespace ui
