/*
 * Builds small pixel files in memory and checks what readPixelFile and readLastingPixelFile make
 * of them. PixelFile writes a header followed by the six words of kPixels, optionally with every
 * word byte-swapped, and ExpectPixels compares an image's rows word for word with kPixels. The
 * tests cover both byte orders and an unaligned start, who owns the pixels once they are read,
 * reading in place, and files that must give a null image.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "platform/ui/PixelFile.h"
#include "platform/ui/detail/PixelFileReader.h"

namespace {

// Six 32-bit words stored row by row: the first three form row 0 and the last three row 1.
constexpr std::uint32_t kPixels[] = {0xFF102030u, 0x80402010u, 0x00000000u,
                                     0xFFFFFFFFu, 0xFF000000u, 0x40404040u};

// A 3 × 2 pixel file; `swapped` writes every word the other way round, as a
// machine of the other byte order would.
QByteArray PixelFile(bool swapped = false, int width = 3, int height = 2) {
    // The swap applies to the header's order mark, to both sizes and to every pixel; the magic is
    // copied as bytes and stays as it is.
    auto word = [&](std::uint32_t value) { return swapped ? __builtin_bswap32(value) : value; };
    ui::pixelfile::Header header{};
    std::memcpy(header.magic, ui::pixelfile::kMagic, 4);
    header.byteOrder = word(ui::pixelfile::kByteOrderMark);
    header.width = word(static_cast<std::uint32_t>(width));
    header.height = word(static_cast<std::uint32_t>(height));
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    for (std::uint32_t pixel : kPixels) {
        const std::uint32_t stored = word(pixel);
        bytes.append(reinterpret_cast<const char*>(&stored), 4);
    }
    return bytes;
}

void ExpectPixels(const QImage& image) {
    ASSERT_EQ(image.size(), QSize(3, 2));
    for (int y = 0; y < 2; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < 3; ++x) {
            // The index is y * 3 + x, so x 1, y 1 is kPixels[4].
            EXPECT_EQ(row[x], kPixels[y * 3 + x]) << x << "," << y;
        }
    }
}

}  // namespace

TEST(PixelFile, PixelsAreTakenAsTheyLieOrSwappedOrRealigned) {
    ExpectPixels(ui::detail::readPixelFile(PixelFile()));
    ExpectPixels(ui::detail::readPixelFile(PixelFile(true)));
    // Bytes that start one byte off a word boundary.
    const QByteArray shifted = QByteArray("x") + PixelFile();
    // sliced(1) drops the leading x, leaving the file one byte further along.
    ExpectPixels(ui::detail::readPixelFile(shifted.sliced(1)));
}

// The picture outlives the bytes it was read from, and drawing on it leaves them alone.
TEST(PixelFile, ThePictureOwnsWhatItUses) {
    QByteArray bytes = PixelFile();
    const QByteArray original = bytes;
    QImage image = ui::detail::readPixelFile(bytes);
    // Once zeroed and emptied, the source can no longer hold what the image shows, yet pixel 1,0
    // must still match a fresh read.
    bytes.fill('\0');
    bytes.clear();
    image.setPixel(0, 0, 0xFF00FF00u);
    EXPECT_EQ(image.pixel(1, 0), QImage(ui::detail::readPixelFile(original)).pixel(1, 0));
    // The copy taken beforehand is still the file it was, so reading never wrote into its bytes.
    EXPECT_EQ(original, PixelFile());
}

// An embedded picture stored as it is: used where it lies until drawn on,
// which copies it and leaves the program's own bytes alone.
TEST(PixelFile, ALastingFileIsReadInPlaceAndCopiedOnlyWhenDrawnOn) {
    const QByteArray lasting = PixelFile();
    const QByteArray swapped = PixelFile(true);
    ExpectPixels(
        ui::detail::readLastingPixelFile(swapped.constData(), static_cast<std::size_t>(swapped.size())));
    QImage image =
        ui::detail::readLastingPixelFile(lasting.constData(), static_cast<std::size_t>(lasting.size()));
    ExpectPixels(image);
    // In native order the image's pixels are the buffer's own bytes, starting right after the
    // 16-byte header.
    EXPECT_EQ(reinterpret_cast<const char*>(image.constBits()), lasting.constData() + 16) << "not copied";
    image.setPixel(0, 0, 0xFF00FF00u);
    // Drawing moves the image onto its own copy, and the buffer keeps its bytes unchanged.
    EXPECT_NE(reinterpret_cast<const char*>(image.constBits()), lasting.constData() + 16);
    EXPECT_EQ(lasting, PixelFile());
    // 15 bytes are one short of the header.
    EXPECT_TRUE(ui::detail::readLastingPixelFile(lasting.constData(), 15).isNull());
}

TEST(PixelFile, DamagedFilesGiveNoPicture) {
    struct Case {
        const char* what;
        QByteArray bytes;
    };
    QByteArray badMagic = PixelFile();
    badMagic[0] = 'X';
    QByteArray badOrder = PixelFile();
    badOrder[4] = 9;
    QByteArray cut = PixelFile();
    cut.chop(1);
    // Each case breaks one thing: no bytes at all, a header one byte short, the magic, the order
    // mark, one pixel byte missing, a zero width or height, three rows declared where two are
    // stored, a picture of 65536 by 65536, and sizes of -1 that become the largest 32-bit value.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"header cut", PixelFile().left(15)},
        {"other magic", badMagic},
        {"unknown byte order", badOrder},
        {"one byte short", cut},
        {"no width", PixelFile(false, 0, 2)},
        {"no height", PixelFile(false, 3, 0)},
        {"more rows than bytes", PixelFile(false, 3, 3)},
        {"a huge picture", PixelFile(false, 0x10000, 0x10000)},
        {"sizes that overflow", PixelFile(false, -1, -1)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(ui::detail::readPixelFile(c.bytes).isNull()) << c.what;
    }
}
