/*
 * Drawing helpers for the controls: a colour-keyed blit that refuses empty sizes, resource loaders
 * that set up the keyboard resources first, the control and dialog font specs, and
 * ShapeFromBitmap, which turns a picture into a window region row by row in logical pixels.
 */
#include "keyboard/toolkit/ControlDrawing.h"

#include "keyboard/resources/KeyboardResources.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <utility>
#include <vector>

ui::BOOL TransparentBlitKey(ui::DeviceContext& destination, int x, int y, int w, int h,
                            const ui::DeviceContext& source, int sx, int sy, int sw, int sh,
                            ui::COLORREF key) {
    // Any empty or negative size returns FALSE with nothing drawn; sizes become right and bottom
    // edges.
    if (w < 1 || h < 1 || sw < 1 || sh < 1) {
        return ui::FALSE;
    }
    bool ok = destination.transparentBlit(ui::Rect{x, y, x + w, y + h}, source,
                                          ui::Rect{sx, sy, sx + sw, sy + sh}, key);
    return ok ? ui::TRUE : ui::FALSE;
}

ui::BOOL LoadPngResource(int id, ui::Image& image) {
    InitKeyboardResources();
    // On a missing resource, image is left as it was.
    if (!ui::resourceExists(ui::ResourceKind::png, id)) {
        return ui::FALSE;
    }
    image = ui::Image::fromPngResource(id);
    return ui::TRUE;
}

bool PngResourceExists(int id) {
    InitKeyboardResources();
    return ui::resourceExists(ui::ResourceKind::png, id);
}

ui::Image LoadBitmapResource(int id) {
    InitKeyboardResources();
    return ui::Image::fromBitmapResource(id);
}

ui::FontSpec ControlFontSpec() {
    return ui::FontSpec{.height = 12, .width = 0, .weight = ui::FW_NORMAL, .face = "宋体"};
}

ui::FontSpec DialogFontSpec() {
    ui::FontSpec spec = ui::defaultGuiFont();
    spec.face = "宋体";
    spec.weight = ui::FW_SEMIBOLD;
    // Ten points at the logical DPI, truncated: 96 gives -960/72 = -13.
    spec.height = -(10 * ui::logicalPixelsPerInch()) / 72;
    return spec;
}

namespace {

// The device pixels [first, last) that logical pixel `at` covers.
std::pair<int, int> devicePixelsOf(int at, double scale, int limit) {
    // At scale 1.5, pixel 0 covers [0,2) and pixel 1 covers [1,3), so a shared device pixel counts
    // for both; last is at least first+1 and at most limit.
    const int first = static_cast<int>(at * scale);
    const int last = std::min(limit, std::max(first + 1, static_cast<int>(std::ceil((at + 1) * scale))));
    return {first, last};
}

}  // namespace

// The shape is in logical pixels. Of a picture drawn at twice the size a
// logical pixel is inside when none of its device pixels has the outside
// colour, so no fringe of that colour is ever shown.
ui::Region ShapeFromBitmap(const ui::Image& picture) {
    const ui::Argb outside = ui::argbOf(ui::RGB(255, 255, 0));
    const double scale = picture.scale();
    const ui::Size device = picture.pixelSize();
    // Alpha is forced to full, so only the colour decides.
    auto isOutside = [&](ui::Argb pixel) { return (pixel | 0xFF000000u) == outside; };
    std::vector<ui::Rect> runs;
    std::vector<bool> inside(static_cast<std::size_t>(picture.width()));
    for (int y = 0; y < picture.height(); ++y) {
        std::fill(inside.begin(), inside.end(), true);
        const auto [top, bottom] = devicePixelsOf(y, scale, device.height);
        for (int dy = top; dy < bottom; ++dy) {
            const std::span<const ui::Argb> row = picture.row(dy);
            for (std::size_t x = 0; x < inside.size(); ++x) {
                // At scale 1 each logical pixel is exactly one device pixel.
                if (scale == 1.0) {
                    inside[x] = !isOutside(row[x]);
                    continue;
                }
                const auto [left, right] = devicePixelsOf(static_cast<int>(x), scale, device.width);
                // Stops at the first outside pixel, and an outside pixel in an earlier device row
                // keeps it out.
                for (int dx = left; dx < right && inside[x]; ++dx) {
                    inside[x] = !isOutside(row[static_cast<std::size_t>(dx)]);
                }
            }
        }
        // Each maximal run of inside pixels becomes a one-row rectangle, left to right and top to
        // bottom, the order fromSortedRows takes; an all-outside row adds none.
        std::size_t x = 0;
        while (x < inside.size()) {
            while (x < inside.size() && !inside[x])
                ++x;
            const std::size_t start = x;
            while (x < inside.size() && inside[x])
                ++x;
            if (x > start) {
                runs.push_back(ui::Rect{static_cast<int>(start), y, static_cast<int>(x), y + 1});
            }
        }
    }
    return ui::Region::fromSortedRows(runs);
}
