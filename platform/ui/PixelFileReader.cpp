/*
 * Turns a pixel file's bytes into a QImage. ShapeOf checks the header and that the bytes hold
 * width * height 32-bit pixels past it. When the words are in this machine's order and aligned,
 * the image points at the bytes in place. Otherwise CopiedPixels copies the rows, swapping each
 * word when the file was written in the other byte order. readPixelFile takes ownership of its
 * bytes and hands them to the image, while readLastingPixelFile borrows bytes that must outlive
 * the image.
 */
#include "platform/ui/detail/PixelFileReader.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "platform/ui/PixelFile.h"
#include "platform/ui/detail/GraphicsData.h"

namespace ui::detail {

namespace {

constexpr std::uint64_t kMostPixels = 1u << 26;

std::uint32_t Swapped(std::uint32_t value) {
    return __builtin_bswap32(value);
}

void ReleaseBytes(void* bytes) {
    delete static_cast<QByteArray*>(bytes);
}

// What a pixel file's header says, when it holds a picture the bytes have room for.
struct Shape {
    int width = 0;
    int height = 0;
    bool swapped = false;
};

std::optional<Shape> ShapeOf(const char* bytes, std::size_t size) {
    pixelfile::Header header{};
    if (size < sizeof header) {
        return std::nullopt;
    }
    std::memcpy(&header, bytes, sizeof header);
    if (std::memcmp(header.magic, pixelfile::kMagic, sizeof header.magic) != 0) {
        return std::nullopt;
    }
    // A mark that reads reversed means the other byte order; such a file is accepted and its
    // fields and pixels are swapped.
    const bool swapped = header.byteOrder == Swapped(pixelfile::kByteOrderMark);
    if (!swapped && header.byteOrder != pixelfile::kByteOrderMark) {
        return std::nullopt;
    }
    const std::uint64_t width = swapped ? Swapped(header.width) : header.width;
    const std::uint64_t height = swapped ? Swapped(header.height) : header.height;
    // The 32-bit sides multiply in 64 bits without overflow, and under the 2^26 cap the times-four
    // product stays small. A 100 x 50 picture needs 20000 bytes after the header.
    if (width == 0 || height == 0 || width * height > kMostPixels ||
        static_cast<std::uint64_t>(size) - pixelfile::kHeaderSize < width * height * 4) {
        return std::nullopt;
    }
    return Shape{static_cast<int>(width), static_cast<int>(height), swapped};
}

bool InPlace(const Shape& shape, const char* pixels) {
    // Swapped words must be rewritten, and a start that is not 4-byte aligned cannot be used as
    // 32-bit words, so either case means copying.
    return !shape.swapped && reinterpret_cast<std::uintptr_t>(pixels) % alignof(std::uint32_t) == 0;
}

QImage CopiedPixels(const Shape& shape, const char* pixels) {
    QImage image(shape.width, shape.height, kImageFormat);
    const std::size_t rowBytes = static_cast<std::size_t>(shape.width) * 4;
    for (int y = 0; y < shape.height; ++y) {
        auto* out = reinterpret_cast<std::uint32_t*>(image.scanLine(y));
        // memcpy reads the source rows even when they are not aligned.
        std::memcpy(out, pixels + static_cast<std::size_t>(y) * rowBytes, rowBytes);
        if (shape.swapped) {
            for (int x = 0; x < shape.width; ++x) {
                out[x] = Swapped(out[x]);
            }
        }
    }
    return image;
}

}  // namespace

QImage readPixelFile(QByteArray bytes) {
    const auto shape = ShapeOf(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!shape) {
        return {};
    }
    char* pixels = bytes.data() + pixelfile::kHeaderSize;  // detaches: the image may be drawn on
    if (!InPlace(*shape, pixels)) {
        return CopiedPixels(*shape, pixels);
    }
    // The byte array moves to the heap and ReleaseBytes deletes it when the image no longer needs
    // the pixels, so they live exactly as long as the image data.
    auto* kept = new QByteArray(std::move(bytes));
    return QImage(reinterpret_cast<uchar*>(kept->data() + pixelfile::kHeaderSize), shape->width,
                  shape->height, shape->width * 4, kImageFormat, ReleaseBytes, kept);
}

// The bytes are not copied in the in-place case, so they must stay valid for as long as the image
// and its copies are used.
QImage readLastingPixelFile(const char* bytes, std::size_t size) {
    const auto shape = ShapeOf(bytes, size);
    if (!shape) {
        return {};
    }
    const char* pixels = bytes + pixelfile::kHeaderSize;
    if (!InPlace(*shape, pixels)) {
        return CopiedPixels(*shape, pixels);
    }
    // Read-only: the toolkit copies the pixels before anything is drawn on them.
    return QImage(reinterpret_cast<const uchar*>(pixels), shape->width, shape->height, shape->width * 4,
                  kImageFormat);
}

}  // namespace ui::detail
