#include "platform/ui/detail/BitmapFileReader.h"

#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "platform/ui/detail/GraphicsData.h"

namespace ui::detail {

namespace {

constexpr std::uint64_t kMostPixels = 1u << 26;
constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER; later headers may carry colour spaces

std::uint16_t Little16(const uchar* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t Little32(const uchar* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

}  // namespace

std::optional<PlainBitmap> readPlainBitmapHeader(const QByteArray& bytes, std::uint64_t fileSize) {
    if (static_cast<std::uint64_t>(bytes.size()) < kFileHeaderSize + kInfoHeaderSize) {
        return std::nullopt;
    }
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    if (p[0] != 'B' || p[1] != 'M') {
        return std::nullopt;
    }
    const std::uint32_t offset = Little32(p + 10);
    const std::uint32_t infoSize = Little32(p + 14);
    const auto width = static_cast<std::int32_t>(Little32(p + 18));
    const auto height = static_cast<std::int32_t>(Little32(p + 22));
    const std::uint16_t planes = Little16(p + 26);
    const std::uint16_t bits = Little16(p + 28);
    const std::uint32_t compression = Little32(p + 30);
    if (infoSize != kInfoHeaderSize || planes != 1 || bits != 24 || compression != 0 || width <= 0 ||
        height == 0 || height == INT32_MIN) {
        return std::nullopt;
    }
    PlainBitmap header;
    header.width = width;
    header.height = static_cast<int>(std::llabs(height));
    header.bottomUp = height > 0;
    header.offset = offset;
    header.stride = (static_cast<std::uint64_t>(width) * 3 + 3) & ~std::uint64_t{3};
    const auto rows = static_cast<std::uint64_t>(header.height);
    if (static_cast<std::uint64_t>(width) * rows > kMostPixels || offset < kFileHeaderSize + kInfoHeaderSize ||
        offset > fileSize || fileSize - offset < header.stride * rows) {
        return std::nullopt;
    }
    return header;
}

namespace {

std::uint32_t Load32(const uchar* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

#if defined(__x86_64__)
// Four pixels per shuffle of sixteen bytes, twelve of them used: it stops while
// six pixels are left, so it never reads past the row. Returns the pixels done.
__attribute__((target("ssse3"))) int ConvertRowSsse3(const uchar* in, std::uint32_t* out, int width) {
    const __m128i order = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int x = 0;
    for (; x + 6 <= width; x += 4, in += 12) {
        const __m128i bgr = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x),
                         _mm_or_si128(_mm_shuffle_epi8(bgr, order), opaque));
    }
    return x;
}

bool HasSsse3() {
    static const bool has = __builtin_cpu_supports("ssse3");
    return has;
}
#endif

// Three-byte B,G,R pixels to opaque 0xAARRGGBB words. Four pixels are twelve
// bytes, three words: shifting those words into place does per pixel what a
// byte-by-byte assembly does per byte. A processor with byte shuffles does
// four pixels in one.
void ConvertRow(const uchar* in, std::uint32_t* out, int width) {
    constexpr std::uint32_t opaque = 0xFF000000u;
    int x = 0;
#if defined(__x86_64__)
    if (HasSsse3()) {
        x = ConvertRowSsse3(in, out, width);
        in += 3 * x;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        for (; x + 4 <= width; x += 4, in += 12) {
            const std::uint32_t a = Load32(in);
            const std::uint32_t b = Load32(in + 4);
            const std::uint32_t c = Load32(in + 8);
            out[x] = a | opaque;
            out[x + 1] = a >> 24 | b << 8 | opaque;
            out[x + 2] = b >> 16 | c << 16 | opaque;
            out[x + 3] = c >> 8 | opaque;
        }
    }
    for (; x < width; ++x, in += 3) {
        out[x] =
            opaque | static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[1]) << 8 | in[0];
    }
}

}  // namespace

QImage readPlainBitmap(const QByteArray& bytes) {
    const auto header = readPlainBitmapHeader(bytes, static_cast<std::uint64_t>(bytes.size()));
    if (!header) {
        return {};
    }
    // Such a bitmap has no alpha channel, and kept without one its pixels are
    // copied rather than blended wherever it is drawn.
    QImage image(header->width, header->height, QImage::Format_RGB32);
    if (image.isNull()) {
        return {};
    }
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    const auto rows = static_cast<std::uint64_t>(header->height);
    for (std::uint64_t y = 0; y < rows; ++y) {
        const uchar* in = p + header->offset + (header->bottomUp ? rows - 1 - y : y) * header->stride;
        ConvertRow(in, reinterpret_cast<std::uint32_t*>(image.scanLine(static_cast<int>(y))), header->width);
    }
    return image;
}

}  // namespace ui::detail
