#pragma once

#include <QFont>
#include <QImage>
#include <QRegion>

#include <cmath>
#include <optional>

#include "platform/ui/Font.h"

namespace ui::detail {

struct RegionData {
    QRegion region;
};

// Every picture is kept premultiplied so that painting and copying stay fast.
inline constexpr QImage::Format kImageFormat = QImage::Format_ARGB32_Premultiplied;

struct ImageData {
    QImage image;
};

// Device pixels for a length in logical pixels, and back. Rounded outwards:
// a surface covers every device pixel its window touches, and its logical
// size comes back unchanged.
inline int devicePixels(int logical, double scale) {
    return scale == 1.0 ? logical : static_cast<int>(std::ceil(logical * scale - 1e-9));
}
inline int logicalPixels(int device, double scale) {
    return scale == 1.0 ? device : static_cast<int>(std::floor(device / scale + 1e-9));
}
// The device pixels a logical rectangle covers.
inline QRect deviceRect(const QRect& logical, double scale) {
    if (scale == 1.0) {
        return logical;
    }
    const int left = static_cast<int>(std::floor(logical.left() * scale + 1e-9));
    const int top = static_cast<int>(std::floor(logical.top() * scale + 1e-9));
    const int right = static_cast<int>(std::ceil((logical.left() + logical.width()) * scale - 1e-9));
    const int bottom = static_cast<int>(std::ceil((logical.top() + logical.height()) * scale - 1e-9));
    return QRect(left, top, right - left, bottom - top);
}

// The face for a font description, matched once per description (Font.cpp).
QFont matchedFont(const FontSpec& spec);

struct FontData {
    FontSpec spec;
    // Matched on first use: matching starts the system's font set-up, which a
    // window that shows no text yet need not wait for.
    mutable std::optional<QFont> matched;
    const QFont& font() const {
        if (!matched) {
            matched = matchedFont(spec);
        }
        return *matched;
    }
};

}  // namespace ui::detail
