#pragma once

#include <string>

namespace ui {

// Device pixels per logical pixel of the primary screen: 1 on a plain screen,
// 2 on a dense one, 1.5 and the like in between. 1 outside a UI session.
double screenScale();

// The name of a picture's twin drawn at twice the size, which lies beside it:
// "Skin/Main.bmp" -> "Skin/Main@2x.bmp".
std::string doubleSizeName(const std::string& path);

// The twin beside the picture at `path`, or an empty text when it has none:
// in the picture's own format, else as PNG ("Skin/Main@2x.png"), which is how
// the shipped skins bring the twins of their bitmaps, to keep them small.
std::string doubleSizeFile(const std::string& path);

// Where a picture is decoded from for the screen: on a dense screen its
// twice-the-size twin when there is one (scale 2), else the file itself
// (scale 1), which is then scaled smoothly where it is drawn.
struct PictureSource {
    std::string path;
    double scale = 1.0;
};
PictureSource pictureSourceFor(const std::string& path);

}  // namespace ui
