#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileStamp.h"
#include "platform/ui/PictureCacheFile.h"

namespace ui {

// One picture of a cache file, as its entry says once checked.
struct CachedPicture {
    std::string_view name;
    core::FileStamp source;
    picturecache::PixelFormat format = picturecache::PixelFormat::none;
    int width = 0;
    int height = 0;
    bool bitmap = false;
    std::size_t pixelsOffset = 0;  // from the start of the file
};

// The entries of a picture cache file (PictureCacheFile.h), read from its bytes
// with every offset and size checked against their length: whatever read()
// gives lies inside them. Names and the folder point into the bytes.
class PictureCacheIndex {
public:
    // nullopt when the bytes are no cache file of this machine or anything in
    // them points outside them; `why` then says what.
    static std::optional<PictureCacheIndex> read(std::string_view bytes, std::string& why);

    std::string_view folder() const { return folder_; }
    const std::vector<CachedPicture>& pictures() const { return pictures_; }
    const CachedPicture* find(std::string_view name) const;

private:
    std::string_view folder_;
    std::vector<CachedPicture> pictures_;
};

}  // namespace ui
