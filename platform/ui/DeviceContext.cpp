/*
 * Paints onto an Image with a QPainter, keeping desktop-style drawing state beside it: text and
 * background colours, background mode, font, pen, current position and an optional clip. Each
 * drawing call goes through prepared(), which applies the stored clip and a composition mode and
 * turns antialiasing and smoothing off. If that painter is not active, because the image was null
 * or painting has finished, the call draws nothing. Lines and frames are built from rectangle
 * fills, and the blits scale pictures of another density. MemoryDC owns its Image through a heap
 * Holder, so the painter's target has a fixed address for the whole life of the context.
 */
#include "platform/ui/DeviceContext.h"

#include <QFontMetrics>
#include <QPainter>

#include <cstdlib>
#include <optional>

#include "platform/ui/detail/GraphicsData.h"
#include "platform/ui/detail/QtConvert.h"

namespace ui {

namespace detail {

// Drawing state lives here rather than in the QPainter, because prepared() rewrites the painter's
// settings on every call. The setters return the previous value through std::exchange. The
// defaults are black text on an opaque white background.
struct PainterData {
    QPainter painter;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    BkMode bkMode = BkMode::opaque;
    Font font;
    Pen pen;
    Point position;
    // Empty means no clip, and clipBox() then reports the whole image.
    std::optional<QRegion> clip;
};

}  // namespace detail

namespace {

// "&x" marks a mnemonic: the "&" is not drawn, "&&" draws one.
QString withoutPrefixes(const QString& text) {
    // Trace for "a&&b&c&": the first "&" is skipped and the second kept, the "&" before c is
    // dropped, and the trailing "&" with nothing after it is dropped too, giving "a&bc".
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size()) {
            ++i;
        } else if (text[i] == u'&') {
            continue;
        }
        result += text[i];
    }
    return result;
}

// DT_CENTER wins over DT_RIGHT. Vertical centring and bottom alignment count only with
// DT_SINGLELINE, otherwise text is top-aligned. DT_WORDBREAK is ignored on a single line.
int qtAlignment(unsigned format) {
    int flags = 0;
    if (format & DT_CENTER) {
        flags |= Qt::AlignHCenter;
    } else if (format & DT_RIGHT) {
        flags |= Qt::AlignRight;
    } else {
        flags |= Qt::AlignLeft;
    }
    if ((format & DT_SINGLELINE) && (format & DT_VCENTER)) {
        flags |= Qt::AlignVCenter;
    } else if ((format & DT_SINGLELINE) && (format & DT_BOTTOM)) {
        flags |= Qt::AlignBottom;
    } else {
        flags |= Qt::AlignTop;
    }
    if (format & DT_SINGLELINE) {
        flags |= Qt::TextSingleLine;
    } else if (format & DT_WORDBREAK) {
        flags |= Qt::TextWordWrap;
    }
    if (format & DT_NOCLIP) {
        flags |= Qt::TextDontClip;
    }
    return flags;
}

bool validSizes(const Rect& destination, const Rect& source) {
    return destination.width() >= 1 && destination.height() >= 1 && source.width() >= 1 &&
           source.height() >= 1;
}

// The source part with key-coloured pixels made fully transparent, at the
// source's own pixels: drawing scales it to its place.
QImage keyedCopy(const QImage& source, const QRect& sourcePixels, COLORREF key) {
    // The result starts fully transparent, so key-coloured pixels and any part lying outside the
    // source image stay transparent.
    QImage result(sourcePixels.size(), detail::kImageFormat);
    result.fill(Qt::transparent);
    const QRgb keyRgb = argbOf(key) & 0x00FFFFFFu;
    for (int y = 0; y < result.height(); ++y) {
        const int sy = sourcePixels.top() + y;
        if (sy < 0 || sy >= source.height()) {
            continue;
        }
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(sy));
        auto* out = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            const int sx = sourcePixels.left() + x;
            if (sx < 0 || sx >= source.width()) {
                continue;
            }
            // The key compares the stored colour bits, as a bitmap's raw pixels do.
            if ((in[sx] & 0x00FFFFFFu) != keyRgb) {
                // Alpha is ignored for the comparison, and every kept pixel is made fully opaque.
                out[x] = in[sx] | 0xFF000000u;
            }
        }
    }
    return result;
}

// The source rectangle in the picture's own pixels.
QRectF sourcePixels(const Image& picture, const Rect& source) {
    // Example: at scale 2, a 20 by 20 source at (10,5) becomes QRectF(20,10,40,40).
    const double scale = picture.scale();
    return QRectF(source.left * scale, source.top * scale, source.width() * scale, source.height() * scale);
}

// Whether the source's device pixels are stretched or shrunk on their way to
// the target's. One copied pixel for pixel is drawn plainly: smoothing it
// changes nothing but keeps the toolkit off its fast copies.
bool scales(const Rect& destination, double targetScale, const Rect& source, double sourceScale) {
    // Example: a destination 50 wide at target scale 2 covers 100 device pixels, and a source 100
    // wide at scale 1 does too, so it is not scaled.
    return destination.width() * targetScale != source.width() * sourceScale ||
           destination.height() * targetScale != source.height() * sourceScale;
}

}  // namespace

// The painter starts only on a non-null image. Otherwise every drawing call finds it inactive and
// draws nothing.
DeviceContext::DeviceContext(Image& target) : target_(&target), p_(std::make_unique<detail::PainterData>()) {
    if (!target.isNull()) {
        p_->painter.begin(&target.data().image);
    }
}

DeviceContext::~DeviceContext() {
    finishPainting();
}

// Ends the painter only while it is active, so both destructors can call it.
void DeviceContext::finishPainting() {
    if (p_->painter.isActive()) {
        p_->painter.end();
    }
}

COLORREF DeviceContext::setTextColor(COLORREF color) {
    return std::exchange(p_->textColor, color);
}
COLORREF DeviceContext::setBkColor(COLORREF color) {
    return std::exchange(p_->bkColor, color);
}
BkMode DeviceContext::setBkMode(BkMode mode) {
    return std::exchange(p_->bkMode, mode);
}
Font DeviceContext::setFont(const Font& font) {
    return std::exchange(p_->font, font);
}
const Font& DeviceContext::font() const {
    return p_->font;
}
Pen DeviceContext::setPen(const Pen& pen) {
    return std::exchange(p_->pen, pen);
}

void DeviceContext::setClipRect(const Rect& rect) {
    p_->clip = QRegion(detail::toQRect(rect));
}
void DeviceContext::setClipRegion(const Region& region) {
    p_->clip = region.data().region;
}
void DeviceContext::clearClip() {
    p_->clip.reset();
}
// The clip's bounding box, cut to the image's bounds.
Rect DeviceContext::clipBox() const {
    const Rect whole{0, 0, width(), height()};
    return p_->clip ? detail::fromQRect(p_->clip->boundingRect()).intersected(whole) : whole;
}

namespace {
// Applies the clip and a plain composition before each operation.
QPainter* prepared(detail::PainterData& p, QPainter::CompositionMode mode) {
    // The clip is applied again on each call because setClipRect and the other clip setters only
    // record it in PainterData.
    if (!p.painter.isActive()) {
        return nullptr;
    }
    if (p.clip) {
        p.painter.setClipRegion(*p.clip);
    } else {
        p.painter.setClipping(false);
    }
    p.painter.setCompositionMode(mode);
    p.painter.setRenderHint(QPainter::Antialiasing, false);
    p.painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    return &p.painter;
}
}  // namespace

void DeviceContext::fillRect(const Rect& rect, COLORREF color) {
    // Source composition replaces the target's pixels, alpha included, instead of blending with
    // them.
    if (QPainter* painter = prepared(*p_, QPainter::CompositionMode_Source)) {
        painter->fillRect(detail::toQRect(rect), detail::toQColor(color));
    }
}

void DeviceContext::frameRect(const Rect& rect, COLORREF color) {
    if (rect.isEmpty()) {
        return;
    }
    // Four one-pixel strips. Example {0,0,4,3}: row 0, row 2, column 0 and column 3.
    fillRect({rect.left, rect.top, rect.right, rect.top + 1}, color);
    fillRect({rect.left, rect.bottom - 1, rect.right, rect.bottom}, color);
    fillRect({rect.left, rect.top, rect.left + 1, rect.bottom}, color);
    fillRect({rect.right - 1, rect.top, rect.right, rect.bottom}, color);
}

void DeviceContext::moveTo(int x, int y) {
    p_->position = {x, y};
}

void DeviceContext::lineTo(int x, int y) {
    const Point from = p_->position;
    p_->position = {x, y};
    // The position has already moved, so a none pen still advances the current point.
    if (p_->pen.style == PenStyle::none) {
        return;
    }
    // Bresenham's walk, leaving out the end point as line drawing on the desktop does.
    const int width = std::max(1, p_->pen.width);
    const int dx = std::abs(x - from.x);
    const int dy = -std::abs(y - from.y);
    const int sx = from.x < x ? 1 : -1;
    const int sy = from.y < y ? 1 : -1;
    int error = dx + dy;
    Point at = from;
    for (int step = 0; at.x != x || at.y != y; ++step) {
        // A dash draws 4 steps and skips 2, and a dot skips every other step. The step count
        // restarts on each lineTo, so the pattern starts over on every segment.
        const bool dashGap = (p_->pen.style == PenStyle::dash && step % 6 >= 4) ||
                             (p_->pen.style == PenStyle::dot && step % 2 == 1);
        if (!dashGap) {
            fillRect(rectAt(at.x - (width - 1) / 2, at.y - (width - 1) / 2, width, width), p_->pen.color);
        }
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            at.x += sx;
        }
        if (doubled <= dx) {
            error += dx;
            at.y += sy;
        }
    }
}

void DeviceContext::drawImage(const Image& picture, const Rect& destination, const Rect& source) {
    if (picture.isNull() || !validSizes(destination, source)) {
        return;
    }
    // SourceOver blends the picture's alpha, and smoothing is on only when device pixels are
    // stretched or shrunk.
    if (QPainter* painter = prepared(*p_, QPainter::CompositionMode_SourceOver)) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform,
                               scales(destination, target_->scale(), source, picture.scale()));
        painter->drawImage(QRectF(detail::toQRect(destination)), picture.data().image,
                           sourcePixels(picture, source));
    }
}

void DeviceContext::drawImage(const Image& picture, int x, int y) {
    // The whole picture at its own size, placed with its corner at (x, y).
    drawImage(picture, rectAt(x, y, picture.width(), picture.height()),
              {0, 0, picture.width(), picture.height()});
}

bool DeviceContext::bitBlt(const Rect& destination, const Image& source, Point sourceOrigin) {
    // Copies a source area the same size as the destination, starting at sourceOrigin, with no
    // stretching.
    return stretchBlt(destination, source,
                      rectAt(sourceOrigin.x, sourceOrigin.y, destination.width(), destination.height()));
}

bool DeviceContext::stretchBlt(const Rect& destination, const Image& source, const Rect& sourceRect) {
    // Returns false only for an empty size or a null source. Having nothing to paint on still
    // returns true.
    if (!validSizes(destination, sourceRect) || source.isNull()) {
        return false;
    }
    if (QPainter* painter = prepared(*p_, QPainter::CompositionMode_Source)) {
        // A picture of another density is scaled smoothly, never pixel by pixel.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, source.scale() != target_->scale());
        painter->drawImage(QRectF(detail::toQRect(destination)), source.data().image,
                           sourcePixels(source, sourceRect));
    }
    return true;
}

bool DeviceContext::transparentBlit(const Rect& destination, const Image& source, const Rect& sourceRect,
                                    COLORREF key) {
    if (!validSizes(destination, sourceRect) || source.isNull()) {
        return false;
    }
    // The keyed copy is made at the source's device pixels, and toRect rounds any fractional
    // edges.
    const QImage keyed = keyedCopy(source.data().image, sourcePixels(source, sourceRect).toRect(), key);
    if (QPainter* painter = prepared(*p_, QPainter::CompositionMode_SourceOver)) {
        painter->setRenderHint(QPainter::SmoothPixmapTransform, source.scale() != target_->scale());
        // Pixels made transparent by the key leave the target unchanged under SourceOver.
        painter->drawImage(QRectF(detail::toQRect(destination)), keyed, QRectF(keyed.rect()));
    }
    return true;
}

int DeviceContext::drawText(std::string_view text, const Rect& rect, unsigned format) {
    QString shown = detail::toQString(text);
    if (!(format & DT_NOPREFIX)) {
        shown = withoutPrefixes(shown);
    }
    const QFont& qfont = p_->font.data().font();
    const QFontMetrics metrics(qfont);
    // Ellipsis applies only to single-line text and is cut to the rectangle's width, treated as
    // zero when the rectangle is inverted.
    if ((format & DT_SINGLELINE) && (format & (DT_WORD_ELLIPSIS | DT_END_ELLIPSIS))) {
        shown = metrics.elidedText(shown, Qt::ElideRight, std::max(0, rect.width()));
    }
    const int flags = qtAlignment(format);
    const QRect bounds = metrics.boundingRect(detail::toQRect(rect), flags, shown);
    QPainter* painter = prepared(*p_, QPainter::CompositionMode_SourceOver);
    if (painter == nullptr) {
        // The measured height is returned even when nothing can be drawn.
        return bounds.height();
    }
    if (p_->bkMode == BkMode::opaque) {
        // Only the area the text covers inside the rectangle gets the background colour, not the
        // whole rectangle.
        painter->fillRect(bounds.intersected(detail::toQRect(rect)), detail::toQColor(p_->bkColor));
    }
    painter->setFont(qfont);
    painter->setPen(detail::toQColor(p_->textColor));
    painter->drawText(detail::toQRect(rect), flags, shown);
    return bounds.height();
}

void DeviceContext::textOut(int x, int y, std::string_view text) {
    const Size extent = textExtent(text);
    // The one extra pixel of width and DT_NOCLIP keep the last glyph's edge from being cut off.
    // "&" is drawn as written.
    drawText(text, rectAt(x, y, extent.width + 1, extent.height), DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
}

Size DeviceContext::textExtent(std::string_view text) const {
    return p_->font.textExtent(text);
}

COLORREF DeviceContext::getPixel(int x, int y) const {
    return colorOf(target_->pixel(x, y));
}

void DeviceContext::setPixel(int x, int y, COLORREF color) {
    fillRect(rectAt(x, y, 1, 1), color);
}

MemoryDC::MemoryDC(int width, int height, Argb fill)
    : MemoryDC(std::make_unique<Holder>(Holder{Image(width, height, fill)})) {}

MemoryDC::MemoryDC(int width, int height, Argb fill, double scale)
    : MemoryDC(std::make_unique<Holder>(Holder{Image(width, height, fill, scale)})) {}

MemoryDC::MemoryDC(Image picture) : MemoryDC(std::make_unique<Holder>(Holder{std::move(picture)})) {}

MemoryDC::~MemoryDC() {
    finishPainting();
}

// The Holder is made before the DeviceContext base, so the painter begins on an image whose heap
// address stays the same when the unique_ptr moves into holder_. ~MemoryDC ends painting before
// holder_ and its image are destroyed.
MemoryDC::MemoryDC(std::unique_ptr<Holder> holder)
    : DeviceContext(holder->image), holder_(std::move(holder)) {}

}  // namespace ui
