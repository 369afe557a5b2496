/*
 * Maps a picture cache file read-only and accepts it only if it is a regular, non-empty file whose
 * index can be read and, for the user's own cache, one owned by the user, writable by nobody else
 * and made for the same folder. It also requires every picture file now in the folder to match its
 * entry. find checks a single file's stamp again before use, and picture wraps the mapped pixels
 * in a QImage without copying them. A heap-held shared_ptr, released through ReleaseCache, keeps
 * the mapping alive for as long as any such image exists.
 */
#include "platform/ui/PictureCache.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>
#include <vector>

#include "platform/core/DebugOutput.h"
#include "platform/core/FileDescriptor.h"
#include "platform/core/Path.h"
#include "platform/ui/PictureCacheWriter.h"
#include "platform/ui/detail/GraphicsData.h"

namespace ui {

namespace {

void Ignored(const std::string& path, const std::string& why) {
    core::debugOutput("***** picture cache " + path + " ignored: " + why + " *****");
}

// Another user's file, or one others may change, is not read as the user's own.
bool OwnedAlone(const struct stat& status) {
    // 022 are the group and other write bits: mode 0644 passes, 0664 does not.
    return status.st_uid == ::getuid() && (status.st_mode & 022) == 0;
}

void ReleaseCache(void* cache) {
    // Called by QImage once its last copy lets go of the pixels; dropping this shared_ptr may free
    // the cache and unmap the file.
    delete static_cast<std::shared_ptr<const PictureCache>*>(cache);
}

}  // namespace

PictureCache::PictureCache(const void* mapped, std::size_t size, PictureCacheIndex index, Maker maker,
                           core::FileStamp made)
    : mapped_(mapped), size_(size), index_(std::move(index)), maker_(maker), made_(made) {}

bool PictureCache::Unchanged(const CachedPicture& entry, const core::FileStamp& stamp) const {
    // Identical stamps always count as unchanged.
    if (entry.source == stamp) {
        return true;
    }
    const auto time = [](const core::FileStamp& s) { return std::pair(s.writtenSeconds, s.writtenNanoseconds); };
    // Otherwise only a Maker::folder cache still accepts a file of the same size written no later
    // than the cache file itself: a 2000-byte picture written at 100 s passes against a cache made
    // at 200 s, while one written at 300 s does not.
    return maker_ == Maker::folder && entry.source.size == stamp.size && time(stamp) <= time(made_);
}

// Whether the folder's picture files are exactly the ones the cache was made from.
bool PictureCache::MadeFromTheseFiles(const std::string& folder, std::string& why) const {
    const std::vector<std::string> names = pictureFileNames(folder);
    // Equal counts, together with every name being found below, mean that the two sets of pictures
    // are the same.
    if (names.size() != index_.pictures().size()) {
        why = "pictures were added to or removed from " + folder;
        return false;
    }
    for (const std::string& name : names) {
        const CachedPicture* picture = index_.find(name);
        const std::optional<core::FileStamp> stamp = core::fileStamp(core::joinPath(folder, name));
        if (picture == nullptr || !stamp || !Unchanged(*picture, *stamp)) {
            why = name + " changed since the cache was made";
            return false;
        }
    }
    return true;
}

PictureCache::~PictureCache() {
    ::munmap(const_cast<void*>(mapped_), size_);
}

std::shared_ptr<const PictureCache> PictureCache::open(const std::string& path, const std::string& folder,
                                                       Maker maker) {
    // The user's own file is never reached through a link someone else placed.
    const int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | (maker == Maker::user ? O_NOFOLLOW : 0);
    // O_NONBLOCK keeps open from waiting on a FIFO, which the S_ISREG check below then rejects.
    const core::FileDescriptor file(::open(path.c_str(), flags));
    if (file.get() < 0) {
        // A missing cache is the usual case and is not reported.
        if (errno != ENOENT) {
            Ignored(path, "it cannot be opened");
        }
        return nullptr;
    }
    struct stat status {};
    // An empty file is rejected before mmap, which does not accept a zero length.
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_size <= 0) {
        Ignored(path, "not a file with pictures");
        return nullptr;
    }
    if (maker == Maker::user && !OwnedAlone(status)) {
        Ignored(path, "it is not the user's own");
        return nullptr;
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, file.get(), 0);
    if (mapped == MAP_FAILED) {
        Ignored(path, "it cannot be mapped");
        return nullptr;
    }
    // Read from disk only where a picture is handed out (picture() asks for it
    // ahead): no read-around that would bring neighbouring pictures, and with
    // them large blocks of the file into the process, at the first touch.
    ::madvise(mapped, size, MADV_RANDOM);
    std::string why;
    std::optional<PictureCacheIndex> index =
        PictureCacheIndex::read(std::string_view(static_cast<const char*>(mapped), size), why);
    // Only the user's own cache is tied to its folder, through the folder name stored in its
    // index.
    if (index && maker == Maker::user && index->folder() != folder) {
        why = "it was made for " + std::string(index->folder());
        index.reset();
    }
    // Before a PictureCache exists, the mapping has to be undone here; after that, its destructor
    // undoes it.
    if (!index) {
        ::munmap(mapped, size);
        Ignored(path, why);
        return nullptr;
    }
    // The cache file's own size and write time, which Unchanged compares against as made_.
    const core::FileStamp made{static_cast<long long>(status.st_size), static_cast<long long>(status.st_mtim.tv_sec),
                               static_cast<long long>(status.st_mtim.tv_nsec)};
    std::shared_ptr<const PictureCache> cache(new PictureCache(mapped, size, std::move(*index), maker, made));
    // On failure the new cache is destroyed here, which unmaps the file.
    if (!cache->MadeFromTheseFiles(folder, why)) {
        Ignored(path, why);
        return nullptr;
    }
    return cache;
}

const CachedPicture* PictureCache::find(std::string_view name, const core::FileStamp& stamp) const {
    const CachedPicture* picture = index_.find(name);
    // An entry with PixelFormat::none is listed in the index but has no pixels to hand out.
    if (picture == nullptr || picture->format == picturecache::PixelFormat::none) {
        return nullptr;
    }
    if (!Unchanged(*picture, stamp)) {
        core::debugOutput("***** picture cache: " + std::string(name) + " changed since the cache was made *****");
        return nullptr;
    }
    return picture;
}

// Read-only in place: the toolkit copies the pixels before anything draws on them.
Image PictureCache::picture(const CachedPicture& entry) const {
    const auto* pixels = static_cast<const uchar*>(mapped_) + entry.pixelsOffset;
    // The picture's pages are read from disk at once, in the background, before it is drawn.
    const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    // Rounded down to a page start, as madvise needs: an offset of 10000 with 4096-byte pages
    // gives 8192, and a 16x16 picture ends at 11024, so 2832 bytes are advised.
    const std::size_t first = entry.pixelsOffset / page * page;
    const std::size_t end = entry.pixelsOffset + static_cast<std::size_t>(entry.width) * entry.height * 4;
    ::madvise(static_cast<char*>(const_cast<void*>(mapped_)) + first, end - first, MADV_WILLNEED);
    const QImage::Format format = entry.format == picturecache::PixelFormat::opaque ? QImage::Format_RGB32
                                                                                    : detail::kImageFormat;
    // Each image handed out keeps the cache alive through this heap-held pointer until
    // ReleaseCache runs, so the mapping outlives every image made from it.
    auto* keeper = new std::shared_ptr<const PictureCache>(shared_from_this());
    Image result;
    // Rows are width times four bytes, with no padding between them.
    result.data().image = QImage(pixels, entry.width, entry.height, static_cast<qsizetype>(entry.width) * 4, format,
                                 ReleaseCache, keeper);
    return result;
}

}  // namespace ui
