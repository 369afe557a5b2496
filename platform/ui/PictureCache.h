#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/FileStamp.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureCacheIndex.h"

namespace ui {

// One picture cache file (PictureCacheFile.h) mapped read-only: its pictures
// are drawn from the mapped pages, so only what is drawn is ever read from
// disk, and the pages are shared by every run. A picture handed out keeps the
// mapping alive after the cache is dropped.
//
// A source file is unchanged when its size and write time are the ones kept
// for it. Installing and packing keep a file's size but not always its time to
// the nanosecond (installs drop the fraction, packages may set every file to
// one date), so a cache that came with its folder also counts a source of the
// same size that was not written after the cache as unchanged.
class PictureCache : public std::enable_shared_from_this<PictureCache> {
public:
    // Who made the file: one that came with the folder, or the user's own in
    // a folder of theirs (which must be the user's and name this folder).
    enum class Maker { folder, user };

    // The cache at `path` for the pictures of `folder`; null when there is none,
    // and, with a debug line, when it is damaged or stale (the folder's picture
    // files are no longer the ones it was made from).
    static std::shared_ptr<const PictureCache> open(const std::string& path, const std::string& folder, Maker maker);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The entry of file `name`, when it holds a picture and the file, now of
    // `stamp`, is still the one it was made from.
    const CachedPicture* find(std::string_view name, const core::FileStamp& stamp) const;
    Image picture(const CachedPicture& entry) const;

private:
    PictureCache(const void* mapped, std::size_t size, PictureCacheIndex index, Maker maker, core::FileStamp made);
    bool Unchanged(const CachedPicture& entry, const core::FileStamp& stamp) const;
    bool MadeFromTheseFiles(const std::string& folder, std::string& why) const;

    const void* mapped_;
    std::size_t size_;
    PictureCacheIndex index_;
    Maker maker_;
    core::FileStamp made_;  // of the cache file itself
};

}  // namespace ui
