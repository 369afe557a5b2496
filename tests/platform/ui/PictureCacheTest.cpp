/*
 * Checks that pictures read through Image::fromFile match what decoding their files gives, whether
 * they come from the cache file in the skin's folder, from a cache made for the user, or from the
 * file itself. Each test gets a skin folder filled by WritePictures and an empty area for user
 * caches. cachePicturesOf uses the folder's own cache while its stamps still match the files, and
 * otherwise makes one under the user folder. Damage and staleness are reported as lines to the
 * debug sink, which are gathered in debugLines and read back with Said, and the index tests parse
 * the cache bytes with PictureCacheIndex to check their layout.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QImage>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/DebugOutput.h"
#include "platform/core/FileStamp.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureCacheFile.h"
#include "platform/ui/PictureCacheIndex.h"
#include "platform/ui/PictureCacheWriter.h"
#include "platform/ui/PictureCaches.h"
#include "platform/ui/detail/GraphicsData.h"
#include "support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using ui::picturecache::Entry;
using ui::picturecache::Header;

// The names WritePictures creates, each checked by ExpectDecodedPictures; broken.bmp is included
// so that a file which does not decode is checked as well.
const std::vector<std::string> kPictures = {"plain.bmp", "badge.png", "plain@2x.png", "broken.bmp"};

// Pixels vary with position, so any reordering or shift shows up: at x 1, y 2 red is 7, green 22
// and blue 3, and with alpha the alpha is 17; without alpha every pixel is opaque.
QImage Gradient(int width, int height, bool alpha) {
    QImage image(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgba(x * 7 % 256, y * 11 % 256, (x + y) % 256, alpha ? (x * 17) % 256 : 255));
        }
    }
    return image;
}

// Pixels row by row after conversion to ARGB32, so pictures stored in different formats compare by
// colour alone.
std::vector<QRgb> Pixels(const ui::Image& picture) {
    const QImage image = picture.data().image.convertToFormat(QImage::Format_ARGB32);
    std::vector<QRgb> pixels;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            pixels.push_back(image.pixel(x, y));
        }
    }
    return pixels;
}

// A skin's folder in small: a plain bitmap, a picture with alpha, the bitmap's
// double-density twin (a PNG, as the shipped skins bring them) and a bitmap
// that does not decode.
void WritePictures(const TempFolder& folder) {
    ASSERT_TRUE(Gradient(13, 7, false).save(QString::fromStdString(folder.file("plain.bmp")), "BMP"));
    ASSERT_TRUE(Gradient(9, 9, true).save(QString::fromStdString(folder.file("badge.png")), "PNG"));
    ASSERT_TRUE(Gradient(26, 14, false).save(QString::fromStdString(folder.file("plain@2x.png")), "PNG"));
    // Starts like a bitmap but holds no real one, so decoding it fails.
    folder.write("broken.bmp", "BM not really a bitmap");
}

// Sets both the access time and the write time to a whole second; with AT_FDCWD, utimensat takes
// the path as given, whether relative or absolute.
void SetWriteTime(const std::string& path, time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

class PictureCacheTest : public ::testing::Test {
protected:
    // Pictures are written before each test and every debug line is caught, so a test can demand
    // that nothing at all was said.
    PictureCacheTest() {
        WritePictures(skin);
        core::setDebugSink([this](std::string_view line) { debugLines.emplace_back(line); });
    }
    // The sink is emptied first and forgetPictureCaches is called next, both before the temporary
    // folders are removed as members after this body runs.
    ~PictureCacheTest() override {
        core::setDebugSink({});
        ui::forgetPictureCaches();
    }

    // The cache that ships with the folder lies inside it under kFolderCacheName; the user's own
    // cache lies under userFolder, at the path userPictureCachePath derives from the skin's path.
    std::string shippedCache() const { return skin.file(ui::picturecache::kFolderCacheName); }
    std::string userFolder() const { return userCache.file("sonvair-app"); }
    std::string userCachePath() const { return ui::userPictureCachePath(userFolder(), skin.path()); }
    void MakeShippedCache() const {
        // Made from the pictures as they are at this moment, so any later change to them leaves
        // this cache stale.
        ASSERT_TRUE(ui::writePictureCache(skin.path(), shippedCache(), skin.path(), core::FileAccess::asBefore));
    }
    std::string Said() const {
        std::string all;
        for (const std::string& line : debugLines) {
            all += line + "\n";
        }
        return all;
    }
    // Every picture as the program gets it equals the one decoded from its file.
    void ExpectDecodedPictures() const {
        for (const std::string& name : kPictures) {
            const std::string path = skin.file(name);
            const ui::Image decoded = ui::Image::decodeFile(path);
            const ui::Image loaded = ui::Image::fromFile(path);
            // Either both results are null, as for broken.bmp, or neither is; their sizes and
            // pixels must then match too.
            EXPECT_EQ(loaded.isNull(), decoded.isNull()) << name;
            EXPECT_EQ(loaded.size(), decoded.size()) << name;
            EXPECT_EQ(Pixels(loaded), Pixels(decoded)) << name;
        }
    }

    TempFolder skin, userCache;
    std::vector<std::string> debugLines;
};

TEST_F(PictureCacheTest, PicturesComeFromTheFoldersCacheWhereTheyLie) {
    MakeShippedCache();
    // The shipped cache has just been made, so it matches every file, and nothing is said or
    // written for the user.
    ui::cachePicturesOf(skin.path(), userFolder());
    ExpectDecodedPictures();
    const auto header = ui::Image::headerOfFile(skin.file("plain@2x.png"));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->size, (ui::Size{26, 14}));
    EXPECT_FALSE(header->bitmap);
    EXPECT_EQ(Said(), "");
    EXPECT_FALSE(fs::exists(userFolder())) << "the folder's own cache was up to date";

    // Served from the cache, not decoded: a picture replaced by another of the
    // same length and write time still shows the cached one.
    const ui::Image before = ui::Image::fromFile(skin.file("plain.bmp"));
    // The file's stamp is kept, the picture is inverted and saved at the same 13 by 7 (so the file
    // length is unchanged), and then the old times are put back, so both size and write time match
    // what the cache recorded.
    struct stat status {};
    ASSERT_EQ(::stat(skin.file("plain.bmp").c_str(), &status), 0);
    QImage other = Gradient(13, 7, false);
    other.invertPixels();
    ASSERT_TRUE(other.save(QString::fromStdString(skin.file("plain.bmp")), "BMP"));
    const timespec times[2] = {status.st_mtim, status.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, skin.file("plain.bmp").c_str(), times, 0), 0);
    // fromFile still gives the cached pixels while decodeFile reads the new ones, which shows the
    // lookup went by the stamp alone.
    EXPECT_EQ(Pixels(ui::Image::fromFile(skin.file("plain.bmp"))), Pixels(before));
    EXPECT_NE(Pixels(ui::Image::decodeFile(skin.file("plain.bmp"))), Pixels(before));
}

TEST_F(PictureCacheTest, AStaleCacheIsIgnoredAndTheUsersOwnMadeInItsPlace) {
    struct Change {
        const char* what;
        std::function<void(const TempFolder&)> make;
    };
    // Each change leaves the shipped cache out of date in one way: a newer write time, a longer
    // file, a different picture, the twin redrawn and dated later, a file added, or a file
    // removed.
    const std::vector<Change> changes = {
        {"touched", [](const TempFolder& f) { SetWriteTime(f.file("plain.bmp"), ::time(nullptr) + 100); }},
        {"resized", [](const TempFolder& f) { f.write("badge.png", f.read("badge.png") + "tail"); }},
        {"replaced",
         [](const TempFolder& f) { ASSERT_TRUE(Gradient(5, 5, true).save(QString::fromStdString(f.file("badge.png")))); }},
        {"twin redrawn",
         [](const TempFolder& f) {
             QImage other = Gradient(26, 14, false);
             other.invertPixels();
             ASSERT_TRUE(other.save(QString::fromStdString(f.file("plain@2x.png")), "PNG"));
             SetWriteTime(f.file("plain@2x.png"), ::time(nullptr) + 100);
         }},
        {"added", [](const TempFolder& f) { f.write("extra.png", f.read("badge.png")); }},
        {"removed", [](const TempFolder& f) { fs::remove(f.file("plain@2x.png")); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        // Each round starts from scratch: no user cache, the pictures rewritten, the added file
        // taken out, and a fresh shipped cache; only then is the change applied.
        fs::remove_all(userFolder());
        WritePictures(skin);
        fs::remove(skin.file("extra.png"));
        MakeShippedCache();
        change.make(skin);
        debugLines.clear();
        ui::cachePicturesOf(skin.path(), userFolder());
        // The shipped cache must be named as ignored and a user cache must be made, while every
        // picture still matches its file.
        EXPECT_NE(Said().find("picture cache " + shippedCache() + " ignored"), std::string::npos) << Said();
        EXPECT_TRUE(fs::exists(userCachePath()));
        ExpectDecodedPictures();
    }
}

// Installing drops the fraction of a second from every file's time, and a
// package may give them all one date: the folder's own cache stays in use.
TEST_F(PictureCacheTest, AnInstalledCopyWhoseTimesWereCutIsStillUpToDate) {
    MakeShippedCache();
    for (const std::string& name : kPictures) {
        // Every picture and the cache are given one and the same whole-second time, so any
        // fractions are gone and the cache is no longer newer than the pictures.
        SetWriteTime(skin.file(name), 1'700'000'000);
    }
    SetWriteTime(shippedCache(), 1'700'000'000);
    ui::cachePicturesOf(skin.path(), userFolder());
    EXPECT_EQ(Said(), "");
    EXPECT_FALSE(fs::exists(userFolder()));
    ExpectDecodedPictures();
}

TEST_F(PictureCacheTest, APictureChangedAfterItsFolderWasCachedIsDecodedFromItsFile) {
    // Run once with the plain bitmap and once with its double-density PNG twin, each saved in its
    // own format.
    for (const auto& [name, format] : {std::pair{"plain.bmp", "BMP"}, std::pair{"plain@2x.png", "PNG"}}) {
        SCOPED_TRACE(name);
        WritePictures(skin);
        MakeShippedCache();
        ui::cachePicturesOf(skin.path(), userFolder());
        debugLines.clear();
        // A 4 by 3 picture replaces one the cache holds at a different size, so the file's stamp
        // no longer matches.
        ASSERT_TRUE(Gradient(4, 3, false).save(QString::fromStdString(skin.file(name)), format));
        // Both the picture and its header come from the new file, and the change is reported by
        // the file's name.
        EXPECT_EQ(ui::Image::fromFile(skin.file(name)).size(), (ui::Size{4, 3}));
        EXPECT_EQ(ui::Image::headerOfFile(skin.file(name))->size, (ui::Size{4, 3}));
        EXPECT_NE(Said().find(std::string(name) + " changed since the cache was made"), std::string::npos) << Said();
    }
}

// A caller that has just looked at a file hands over what it found: that,
// not the file looked at again, decides whether the cached picture is the file.
TEST_F(PictureCacheTest, ALookupWithTheCallersStampTrustsThatStamp) {
    MakeShippedCache();
    ui::cachePicturesOf(skin.path(), userFolder());
    const std::string path = skin.file("plain.bmp");
    // The stamp of the file as it is now; the cases below alter it the way a caller's outdated
    // view of the file would.
    const core::FileStamp now = *core::fileStamp(path);
    // Only a stamp equal to the cached one is served; one byte more in size, or a write time an
    // hour later, gives neither a picture nor a header.
    const struct {
        const char* what;
        core::FileStamp stamp;
        bool served;
    } cases[] = {
        {"as the file is", now, true},
        {"another size", {now.size + 1, now.writtenSeconds, now.writtenNanoseconds}, false},
        {"written after the cache", {now.size, now.writtenSeconds + 3600, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<ui::Image> picture = ui::cachedPicture(path, c.stamp);
        const std::optional<ui::Image::FileHeader> header = ui::cachedPictureHeader(path, c.stamp);
        ASSERT_EQ(picture.has_value(), c.served);
        ASSERT_EQ(header.has_value(), c.served);
        if (c.served) {
            EXPECT_EQ(Pixels(*picture), Pixels(ui::Image::decodeFile(path)));
            // 13 by 7 is the size WritePictures gives plain.bmp.
            EXPECT_EQ(header->size, (ui::Size{13, 7}));
        }
    }
}

// The cache file's bytes with one thing spoiled.
struct Damage {
    const char* what;
    // Changes the bytes in place; each case spoils one field or the length.
    std::function<void(std::string&)> spoil;
};

// Copies the header from the start of the bytes to find where the entry table lies, then copies
// entry i from entriesOffset plus i entry sizes; memcpy reads the packed bytes whatever their
// alignment.
Entry EntryAt(const std::string& bytes, std::size_t i) {
    Header header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    Entry entry{};
    std::memcpy(&entry, bytes.data() + header.entriesOffset + i * sizeof entry, sizeof entry);
    return entry;
}

// Writes an entry back to the same place EntryAt reads it from.
void PutEntry(std::string& bytes, std::size_t i, const Entry& entry) {
    Header header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    std::memcpy(bytes.data() + header.entriesOffset + i * sizeof entry, &entry, sizeof entry);
}

// Reads the header, lets change alter it, and writes it back over the first bytes.
void PutHeader(std::string& bytes, const std::function<void(Header&)>& change) {
    Header header{};
    std::memcpy(&header, bytes.data(), sizeof header);
    change(header);
    std::memcpy(bytes.data(), &header, sizeof header);
}

TEST_F(PictureCacheTest, ADamagedCacheIsIgnoredWithADebugLine) {
    MakeShippedCache();
    const std::string good = skin.read(ui::picturecache::kFolderCacheName);
    std::string why;
    // The good bytes must parse, so each failure below comes from its one spoiled field.
    ASSERT_TRUE(ui::PictureCacheIndex::read(good, why)) << why;
    const std::vector<Damage> damages = {
        {"truncated", [](std::string& b) { b.resize(b.size() - 100); }},
        {"header only", [](std::string& b) { b.resize(sizeof(Header) - 1); }},
        {"wrong magic", [](std::string& b) { b[0] = 'X'; }},
        {"pixels past the end",
         [](std::string& b) {
             Entry e = EntryAt(b, 0);
             // Points the first entry's pixels 8 bytes before the end, too few bytes for its
             // picture.
             e.pixelsOffset = b.size() - 8;
             PutEntry(b, 0, e);
         }},
        {"pixels offset overflowing",
         [](std::string& b) {
             Entry e = EntryAt(b, 0);
             // An offset 3 short of the largest 64-bit value, so adding any length to it wraps
             // round.
             e.pixelsOffset = ~std::uint64_t{0} - 3;
             PutEntry(b, 0, e);
         }},
        {"picture larger than the file",
         [](std::string& b) {
             Entry e = EntryAt(b, 2);
             // Gives the third entry a height of 0x7FFFFFFF, which needs far more pixel bytes than
             // the file holds.
             e.height = 0x7FFFFFFF;
             PutEntry(b, 2, e);
         }},
        {"name outside",
         [](std::string& b) {
             Entry e = EntryAt(b, 1);
             // Makes the second entry's name start at the very end of the bytes.
             e.nameOffset = b.size();
             PutEntry(b, 1, e);
         }},
        {"entries beyond the file", [](std::string& b) { PutHeader(b, [](Header& h) { h.entryCount = 1ull << 60; }); }},
        {"folder beyond the file", [](std::string& b) { PutHeader(b, [&b](Header& h) { h.folderSize = b.size(); }); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        std::string bytes = good;
        damage.spoil(bytes);
        // Each spoiled copy is first rejected by the parser, then written as the shipped cache to
        // show that cachePicturesOf ignores it with a debug line and the pictures still decode.
        EXPECT_FALSE(ui::PictureCacheIndex::read(bytes, why));
        skin.write(ui::picturecache::kFolderCacheName, bytes);
        fs::remove_all(userFolder());
        debugLines.clear();
        ui::cachePicturesOf(skin.path(), userFolder());
        EXPECT_NE(Said().find("picture cache " + shippedCache() + " ignored"), std::string::npos) << Said();
        ExpectDecodedPictures();
    }
}

TEST_F(PictureCacheTest, AUsersSkinGetsACacheOfItsOwnOnFirstUse) {
    // No shipped cache exists, so this first use makes the user's own.
    ui::cachePicturesOf(skin.path(), userFolder());
    ExpectDecodedPictures();
    struct stat folder {}, file {};
    ASSERT_EQ(::stat(userFolder().c_str(), &folder), 0);
    ASSERT_EQ(::stat(userCachePath().c_str(), &file), 0);
    // The folder may be entered only by the user, and the file may be read and written only by the
    // user.
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_EQ(Said(), "");

    // Used again as it is, the next time.
    ui::cachePicturesOf(skin.path(), userFolder());
    struct stat again {};
    ASSERT_EQ(::stat(userCachePath().c_str(), &again), 0);
    // The same inode means the cache was kept rather than written anew.
    EXPECT_EQ(again.st_ino, file.st_ino);

    // One others may write is not trusted: made again, the user's alone.
    ASSERT_EQ(::chmod(userCachePath().c_str(), 0666), 0);
    ui::cachePicturesOf(skin.path(), userFolder());
    EXPECT_NE(Said().find("is not the user's own"), std::string::npos) << Said();
    ASSERT_EQ(::stat(userCachePath().c_str(), &again), 0);
    // The cache that was made again is 0600 once more.
    EXPECT_EQ(again.st_mode & 0777, 0600u);
    ExpectDecodedPictures();
}

TEST_F(PictureCacheTest, TheUsersCachesOfFoldersThatAreGoneAreRemoved) {
    std::string goneCache;
    {
        // The gone folder is a TempFolder in its own scope, so it is removed at the closing brace
        // while its user cache stays behind.
        TempFolder gone;
        WritePictures(gone);
        ui::cachePicturesOf(gone.path(), userFolder());
        goneCache = ui::userPictureCachePath(userFolder(), gone.path());
        ASSERT_TRUE(fs::exists(goneCache));
    }
    // Caching another folder removes the user cache whose folder is gone and keeps the one it has
    // just made.
    ui::cachePicturesOf(skin.path(), userFolder());
    EXPECT_FALSE(fs::exists(goneCache));
    EXPECT_TRUE(fs::exists(userCachePath()));
}

TEST_F(PictureCacheTest, DoubleDensityPicturesLieAfterThePlainOnes) {
    MakeShippedCache();
    std::string why;
    const std::string bytes = skin.read(ui::picturecache::kFolderCacheName);
    const auto index = ui::PictureCacheIndex::read(bytes, why);
    ASSERT_TRUE(index) << why;
    const ui::CachedPicture* dense = index->find("plain@2x.png");
    ASSERT_NE(dense, nullptr);
    // The twin's pixels start on a kLargeAlignment boundary.
    EXPECT_EQ(dense->pixelsOffset % ui::picturecache::kLargeAlignment, 0u);
    for (const char* plain : {"plain.bmp", "badge.png"}) {
        const ui::CachedPicture* picture = index->find(plain);
        ASSERT_NE(picture, nullptr);
        // Each plain picture's pixels, at 4 bytes per pixel, end at or before the start of the
        // twin's; plain.bmp's 13 by 7 pixels take 364 bytes.
        EXPECT_LE(picture->pixelsOffset + picture->width * picture->height * 4u, dense->pixelsOffset) << plain;
    }
}

// A picture that is another's copy points at the same pixels; one of the
// same size that differs keeps its own.
TEST_F(PictureCacheTest, IdenticalPicturesAreStoredOnce) {
    // copy.bmp has exactly plain.bmp's bytes; other.bmp is its inverse at the same 13 by 7, so it
    // has the same length but different pixels.
    skin.write("copy.bmp", skin.read("plain.bmp"));
    QImage other = Gradient(13, 7, false);
    other.invertPixels();
    ASSERT_TRUE(other.save(QString::fromStdString(skin.file("other.bmp")), "BMP"));
    MakeShippedCache();
    std::string why;
    const std::string bytes = skin.read(ui::picturecache::kFolderCacheName);
    const auto index = ui::PictureCacheIndex::read(bytes, why);
    ASSERT_TRUE(index) << why;
    const auto offset = [&](const char* name) { return index->find(name)->pixelsOffset; };
    // The copy shares plain.bmp's pixel offset, while the inverted picture keeps an offset of its
    // own.
    EXPECT_EQ(offset("copy.bmp"), offset("plain.bmp"));
    EXPECT_NE(offset("other.bmp"), offset("plain.bmp"));

    ui::cachePicturesOf(skin.path(), userFolder());
    EXPECT_EQ(Said(), "");
    // Served through the shared pixels, the copy still shows plain.bmp's picture.
    EXPECT_EQ(Pixels(ui::Image::fromFile(skin.file("copy.bmp"))), Pixels(ui::Image::decodeFile(skin.file("plain.bmp"))));
    EXPECT_EQ(Pixels(ui::Image::fromFile(skin.file("other.bmp"))), Pixels(ui::Image::decodeFile(skin.file("other.bmp"))));
    ExpectDecodedPictures();
}

}  // namespace
