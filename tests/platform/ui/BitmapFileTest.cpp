#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QImage>
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "platform/ui/Image.h"
#include "platform/ui/detail/BitmapFileReader.h"
#include "platform/ui/detail/GraphicsData.h"
#include "support/TempFolder.h"

namespace {

void Put16(QByteArray& bytes, int at, std::uint16_t value) {
    bytes[at] = static_cast<char>(value & 0xFF);
    bytes[at + 1] = static_cast<char>(value >> 8);
}

void Put32(QByteArray& bytes, int at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// A 24-bit bitmap of width × height with a different colour in every pixel,
// rows padded to four bytes; a negative height stores them top down.
QByteArray Bitmap(int width, int height, std::uint16_t bits = 24, std::uint32_t compression = 0,
                  std::uint32_t infoSize = 40) {
    const int rows = height < 0 ? -height : height;
    const int stride = (width * 3 + 3) & ~3;
    const int offset = 14 + static_cast<int>(infoSize);
    QByteArray bytes(offset + stride * rows, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put32(bytes, 2, static_cast<std::uint32_t>(bytes.size()));
    Put32(bytes, 10, static_cast<std::uint32_t>(offset));
    Put32(bytes, 14, infoSize);
    Put32(bytes, 18, static_cast<std::uint32_t>(width));
    Put32(bytes, 22, static_cast<std::uint32_t>(height));
    Put16(bytes, 26, 1);
    Put16(bytes, 28, bits);
    Put32(bytes, 30, compression);
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < width; ++x) {
            const int at = offset + y * stride + x * 3;
            bytes[at] = static_cast<char>(17 * x + 3);
            bytes[at + 1] = static_cast<char>(29 * y + 5);
            bytes[at + 2] = static_cast<char>(x * y + 200);
        }
    }
    return bytes;
}

// In Qt's own format too: a bitmap without an alpha channel.
QImage DecodedByQt(const QByteArray& bytes) {
    return QImage::fromData(bytes, "BMP");
}

// The pixels alone, whatever format holds them.
QImage Pixels(const QImage& image) {
    return image.convertToFormat(ui::detail::kImageFormat);
}

// Widths 1..9 meet every row padding, and rows taken four pixels at a time
// with none, one, two and three pixels left over; wider ones take several
// turns of four before their rest. Both row orders.
TEST(BitmapFile, PlainBitmapsGiveQtsPixels) {
    for (int width : {1, 2, 3, 4, 5, 6, 7, 8, 9, 14, 21, 64}) {
        for (int height : {3, -3}) {
            const QByteArray bytes = Bitmap(width, height);
            const QImage expected = DecodedByQt(bytes);
            ASSERT_FALSE(expected.isNull()) << width << "x" << height;
            EXPECT_EQ(ui::detail::readPlainBitmap(bytes), expected) << width << "x" << height;
        }
    }
}

TEST(BitmapFile, OtherBitmapsAreLeftToQt) {
    QByteArray truncated = Bitmap(4, 4);
    truncated.chop(1);
    for (const QByteArray& bytes : {Bitmap(4, 4, 32), Bitmap(4, 4, 24, 1), Bitmap(4, 4, 24, 0, 124), truncated,
                                    Bitmap(0, 4), QByteArray("BM"), QByteArray("PNG is not this")}) {
        EXPECT_TRUE(ui::detail::readPlainBitmap(bytes).isNull());
    }
}

TEST(BitmapFile, FilesLoadTheSameWhicheverReaderTakesThem) {
    TempFolder folder;
    const QByteArray plain = Bitmap(5, 3);
    const QByteArray deep = Bitmap(3, 2, 32);
    const QByteArray large = Bitmap(160, 150);  // over the size read whole: mapped instead
    ASSERT_GT(large.size(), 64 * 1024);
    folder.write("plain.bmp", plain.toStdString());
    folder.write("deep.bmp", deep.toStdString());
    folder.write("large.bmp", large.toStdString());
    EXPECT_EQ(Pixels(ui::Image::fromFile(folder.file("plain.bmp")).data().image), Pixels(DecodedByQt(plain)));
    EXPECT_EQ(Pixels(ui::Image::fromFile(folder.file("large.bmp")).data().image), Pixels(DecodedByQt(large)));
    EXPECT_EQ(Pixels(ui::Image::fromFile(folder.file("deep.bmp")).data().image), Pixels(DecodedByQt(deep)));
    const QImage badge = DecodedByQt(plain).copy(0, 0, 4, 2);
    ASSERT_TRUE(badge.save(QString::fromStdString(folder.file("badge.png")), "PNG"));
    EXPECT_EQ(Pixels(ui::Image::fromFile(folder.file("badge.png")).data().image), Pixels(badge));
    EXPECT_FALSE(ui::Image::headerOfFile(folder.file("missing.bmp")));

    // Sizes without decoding; bitmaps are told apart whichever reader gives the size.
    for (const auto& [file, size, bitmap] :
         {std::tuple{"plain.bmp", ui::Size{5, 3}, true}, std::tuple{"deep.bmp", ui::Size{3, 2}, true},
          std::tuple{"badge.png", ui::Size{4, 2}, false}}) {
        const auto header = ui::Image::headerOfFile(folder.file(file));
        ASSERT_TRUE(header) << file;
        EXPECT_EQ(header->size, size) << file;
        EXPECT_EQ(header->bitmap, bitmap) << file;
    }

    // Decoded several at once, each comes back in its place; a missing file gives a null picture.
    const std::vector<ui::Image> pictures =
        ui::Image::fromFiles({folder.file("deep.bmp"), folder.file("missing.bmp"), folder.file("plain.bmp"),
                              folder.file("badge.png")});
    ASSERT_EQ(pictures.size(), 4u);
    EXPECT_EQ(Pixels(pictures[0].data().image), Pixels(DecodedByQt(deep)));
    EXPECT_TRUE(pictures[1].isNull());
    EXPECT_EQ(Pixels(pictures[2].data().image), Pixels(DecodedByQt(plain)));
    EXPECT_EQ(Pixels(pictures[3].data().image), Pixels(badge));
}

// A FIFO (or a folder) given as a picture is no picture, at once: nothing
// waits for a writer that never comes.
TEST(BitmapFile, OnlyRegularFilesArePictures) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("skin.bmp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(folder.file("skin.png").c_str(), 0600), 0);
    for (const std::string& path : {folder.file("skin.bmp"), folder.file("skin.png"), folder.path()}) {
        EXPECT_TRUE(ui::Image::fromFile(path).isNull()) << path;
        EXPECT_FALSE(ui::Image::headerOfFile(path)) << path;
    }
}

}  // namespace
