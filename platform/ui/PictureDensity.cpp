/*
 * Picks where a picture is loaded from for the current screen. screenScale asks the current
 * dispatcher's backend, or gives 1 without one. doubleSizeName inserts "@2x" before the extension.
 * doubleSizeFile tries that twin and then a PNG twin, and pictureSourceFor uses these only when
 * the screen is dense.
 */
#include "platform/ui/PictureDensity.h"

#include "platform/core/Path.h"
#include "platform/ui/detail/Dispatcher.h"

namespace ui {

double screenScale() {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    return dispatcher ? dispatcher->backend().screenScale() : 1.0;
}

std::string doubleSizeName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot inside a folder name is no extension: "Skins.v/Main" gives "Skins.v/Main@2x".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return hasExtension ? path.substr(0, dot) + "@2x" + path.substr(dot) : path + "@2x";
}

std::string doubleSizeFile(const std::string& path) {
    std::string twin = doubleSizeName(path);
    if (core::fileExists(twin)) {
        return twin;
    }
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = twin.find_last_of('.');
    // With no extension, or with a twin that already ends in ".png" and was just tried, there is
    // nothing else to look for.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || twin.ends_with(".png")) {
        return {};
    }
    twin.replace(dot, std::string::npos, ".png");
    return core::fileExists(twin) ? twin : std::string();
}

// Only a dense screen looks for the twin: a plain one never reads it.
PictureSource pictureSourceFor(const std::string& path) {
    // Any scale above 1, 1.5 included, looks for the twin.
    if (screenScale() > 1.0) {
        if (std::string twin = doubleSizeFile(path); !twin.empty()) {
            return {std::move(twin), 2.0};
        }
    }
    return {path, 1.0};
}

}  // namespace ui
