/*
 * Parses a picture cache file's bytes into an index. HeaderOf copies out and checks the header
 * first. Then read() copies each fixed-size entry out of the entry table and has PictureOf check
 * it, and gives up on the first one that fails. Every offset and size is compared against the
 * length of the bytes with Inside, so the folder view, the name views and the pixel offsets kept
 * in the index need no further bounds checks. find() is a linear search by name over the checked
 * pictures.
 */
#include "platform/ui/PictureCacheIndex.h"

#include <cstring>

namespace ui {

namespace {

using picturecache::Entry;
using picturecache::Header;
using picturecache::PixelFormat;

// Whether [offset, offset + size) lies inside `total` bytes, without overflowing.
bool Inside(std::uint64_t offset, std::uint64_t size, std::uint64_t total) {
    // Compares size with the room left rather than computing offset + size, which could wrap:
    // offset 10, size 2^64 - 5 and total 100 leave 90 bytes of room, so this is false, while the
    // sum would wrap to 5 and pass.
    return offset <= total && size <= total - offset;
}

std::optional<Header> HeaderOf(std::string_view bytes, std::string& why) {
    Header header{};
    if (bytes.size() < sizeof header) {
        why = "shorter than its header";
        return std::nullopt;
    }
    // Copied out rather than cast, so bytes that start at any address are read correctly.
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, picturecache::kMagic, sizeof header.magic) != 0) {
        why = "not a picture cache";
    } else if (header.byteOrder != picturecache::kByteOrderMark || header.version != picturecache::kVersion) {
        why = "written by another machine or version";
    } else if (header.fileSize != bytes.size()) {
        why = "cut short or grown since it was written";
    } else if (!Inside(header.folderOffset, header.folderSize, bytes.size())) {
        why = "its folder lies outside the file";
    } else if (header.entryCount > bytes.size() / sizeof(Entry) ||
               !Inside(header.entriesOffset, header.entryCount * sizeof(Entry), bytes.size())) {
        // Also reached when entryCount exceeds what the bytes could hold at 64 bytes an entry.
        // That bound is tested first so that entryCount * sizeof(Entry) cannot overflow before
        // Inside sees it.
        why = "its entries lie outside the file";
    } else {
        return header;
    }
    return std::nullopt;
}

bool KnownFormat(std::uint32_t format) {
    return format == static_cast<std::uint32_t>(PixelFormat::none) ||
           format == static_cast<std::uint32_t>(PixelFormat::opaque) ||
           format == static_cast<std::uint32_t>(PixelFormat::premultipliedAlpha);
}

// The entry's picture, when everything it points at lies inside the bytes.
std::optional<CachedPicture> PictureOf(const Entry& entry, std::string_view bytes) {
    // The name must be non-empty and lie inside the bytes, and the format must be one of the three
    // known values. The nanoseconds must lie in [0, 1e9) so the stamp is a valid time.
    if (entry.nameSize == 0 || !Inside(entry.nameOffset, entry.nameSize, bytes.size()) ||
        !KnownFormat(entry.format) || entry.sourceSize < 0 || entry.sourceNanoseconds < 0 ||
        entry.sourceNanoseconds >= 1'000'000'000) {
        return std::nullopt;
    }
    CachedPicture picture;
    picture.name = bytes.substr(entry.nameOffset, entry.nameSize);
    // An entry names a file directly in the folder, so a name containing a slash is refused as
    // damage.
    if (picture.name.find('/') != std::string_view::npos) {
        return std::nullopt;
    }
    picture.source = {entry.sourceSize, entry.sourceSeconds, entry.sourceNanoseconds};
    picture.format = static_cast<PixelFormat>(entry.format);
    picture.bitmap = entry.bitmap != 0;
    // An entry of format none carries no pixels, so its width, height and offset stay zero and are
    // not checked.
    if (picture.format == PixelFormat::none) {
        return picture;
    }
    // Both factors are widened to 64 bits before multiplying. With the product capped at
    // kMostPixels (2^26), pixels * 4 is at most 2^28, so the Inside test cannot overflow either.
    const std::uint64_t pixels = std::uint64_t{entry.width} * entry.height;
    if (entry.width == 0 || entry.height == 0 || pixels > picturecache::kMostPixels ||
        entry.pixelsOffset % alignof(std::uint32_t) != 0 || !Inside(entry.pixelsOffset, pixels * 4, bytes.size())) {
        return std::nullopt;
    }
    // Each side is at least 1 and their product is at most 2^26, so each side fits in an int.
    picture.width = static_cast<int>(entry.width);
    picture.height = static_cast<int>(entry.height);
    picture.pixelsOffset = static_cast<std::size_t>(entry.pixelsOffset);
    return picture;
}

}  // namespace

// The folder and name views point into `bytes`, so the caller must keep those bytes alive as long
// as the index.
std::optional<PictureCacheIndex> PictureCacheIndex::read(std::string_view bytes, std::string& why) {
    const std::optional<Header> header = HeaderOf(bytes, why);
    if (!header) {
        return std::nullopt;
    }
    PictureCacheIndex index;
    index.folder_ = bytes.substr(header->folderOffset, header->folderSize);
    // entryCount is already bounded by the byte length / 64, so this reserve stays proportionate
    // to the file.
    index.pictures_.reserve(header->entryCount);
    for (std::uint64_t i = 0; i < header->entryCount; ++i) {
        Entry entry{};
        std::memcpy(&entry, bytes.data() + header->entriesOffset + i * sizeof entry, sizeof entry);
        std::optional<CachedPicture> picture = PictureOf(entry, bytes);
        if (!picture) {
            // A single bad entry rejects the whole file rather than being skipped.
            why = "entry " + std::to_string(i) + " points outside the file";
            return std::nullopt;
        }
        index.pictures_.push_back(*picture);
    }
    return index;
}

// Linear in the entry count; when two entries share a name, the first one wins.
const CachedPicture* PictureCacheIndex::find(std::string_view name) const {
    for (const CachedPicture& picture : pictures_) {
        if (picture.name == name) {
            return &picture;
        }
    }
    return nullptr;
}

}  // namespace ui
