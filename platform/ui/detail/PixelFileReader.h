#pragma once

#include <QByteArray>
#include <QImage>

#include <cstddef>

namespace ui::detail {

// The picture of a pixel file (platform/ui/PixelFile.h). It keeps `bytes`
// alive and uses its pixels in place when their words are in this machine's
// order and aligned; otherwise it copies them. A null image when the bytes
// are no pixel file or hold fewer pixels than their header says.
QImage readPixelFile(QByteArray bytes);
// The same for a pixel file that lasts as long as the program (an embedded
// picture stored as it is): its pixels are used where they lie, read-only, so
// nothing is copied until something draws on the picture.
QImage readLastingPixelFile(const char* bytes, std::size_t size);

}  // namespace ui::detail
