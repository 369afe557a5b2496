#pragma once

#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"

namespace ui {

// The picture files (.bmp, .png, .jpg, .jpeg) directly in `folder`, as a cache
// of it holds them: the plain ones by name, then the "<name>@2x.<ext>" ones.
std::vector<std::string> pictureFileNames(const std::string& folder);

// Decodes every picture file of `folder` and writes the cache file
// (PictureCacheFile.h) to `cachePath` as a whole; the old file stays as it was
// when this fails. `recordedFolder` is the folder named in the file.
bool writePictureCache(const std::string& folder, const std::string& cachePath, const std::string& recordedFolder,
                       core::FileAccess access);

}  // namespace ui
