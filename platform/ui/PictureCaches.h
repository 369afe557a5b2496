#pragma once

#include <optional>
#include <string>

#include "platform/core/FileStamp.h"
#include "platform/ui/Image.h"

namespace ui {

// From now on Image::fromFile and Image::headerOfFile take the pictures of
// `folder` from a cache file of decoded pictures (PictureCache.h): the one the
// folder came with when it is up to date, else the user's own in
// `userCacheFolder` (made there now, private to the user, when it is missing or
// out of date). Without a usable cache the pictures are decoded from their
// files as before. Called again for the same folder, it checks again.
void cachePicturesOf(const std::string& folder, const std::string& userCacheFolder);

// The picture of the file at `path`, from its folder's cache when the file is
// still the one the cache was made from.
std::optional<Image> cachedPicture(const std::string& path);
std::optional<Image::FileHeader> cachedPictureHeader(const std::string& path);
// The same for a caller that has just looked at the file: `stamp` is what it
// found, and the file is not looked at again.
std::optional<Image> cachedPicture(const std::string& path, const core::FileStamp& stamp);
std::optional<Image::FileHeader> cachedPictureHeader(const std::string& path, const core::FileStamp& stamp);

// Where cachePicturesOf keeps the user's own cache of `folder`.
std::string userPictureCachePath(const std::string& userCacheFolder, const std::string& folder);

// Every folder decoded from its files again (pictures handed out stay valid).
void forgetPictureCaches();

}  // namespace ui
