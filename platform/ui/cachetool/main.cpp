// Writes the picture cache of each folder given (its pictures decoded once,
// PictureCacheFile.h) into that folder, where the programs find it: the build
// runs it over the skins it draws, and they are installed together.
//
//   quelda-picture-cache FOLDER...
#include <cstdio>
#include <string>

#include "platform/core/Path.h"
#include "platform/ui/PictureCacheFile.h"
#include "platform/ui/PictureCacheWriter.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quelda-picture-cache FOLDER...\n");
        return 2;
    }
    for (int i = 1; i < argc; ++i) {
        const std::string folder = argv[i];
        const std::string cache = core::joinPath(folder, ui::picturecache::kFolderCacheName);
        if (!ui::writePictureCache(folder, cache, folder, core::FileAccess::asBefore)) {
            std::fprintf(stderr, "quelda-picture-cache: cannot write %s\n", cache.c_str());
            return 1;
        }
    }
    return 0;
}
