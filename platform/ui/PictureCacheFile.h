#pragma once

#include <cstdint>

// A folder's pictures decoded once and kept in one file that the programs map
// and draw from where the pixels lie, as desktop icon caches do. Layout: the
// header, the folder the pictures came from (text), the entries, their names,
// then the pixels: the rows, top row first, of 32-bit words in the byte order
// of the machine that wrote them, each picture on a 64-byte boundary (a
// picture that is another's copy names the same pixels). The plain pictures
// come first and the "@2x" ones after them, from a page of
// their own on, so a window at 1x never has them read from disk.
//
// Each entry keeps the size and write time of its source file: a cache whose
// folder no longer holds exactly those files is stale and not used.
namespace ui::picturecache {

inline constexpr char kMagic[8] = {'Q', 'P', 'I', 'C', 'A', 'C', 'H', 'E'};
inline constexpr std::uint32_t kByteOrderMark = 0x01020304u;
inline constexpr std::uint32_t kVersion = 1;
// The cache a folder of pictures brings along (a shipped skin's).
inline constexpr const char* kFolderCacheName = "pictures.cache";
inline constexpr std::uint64_t kPixelAlignment = 64;
inline constexpr std::uint64_t kLargeAlignment = 4096;
// No single picture is larger (the pixel files' limit too).
inline constexpr std::uint64_t kMostPixels = std::uint64_t{1} << 26;

enum class PixelFormat : std::uint32_t {
    none = 0,                 // the source gave no picture: it is decoded from the file, as without a cache
    opaque = 1,               // 0xFFRRGGBB, alpha ignored
    premultipliedAlpha = 2,   // 0xAARRGGBB, colour premultiplied by alpha
};

struct Header {
    char magic[8];
    std::uint32_t byteOrder;
    std::uint32_t version;
    std::uint64_t fileSize;  // of the whole file, so a shortened one is told at once
    std::uint64_t folderOffset;
    std::uint64_t folderSize;
    std::uint64_t entriesOffset;
    std::uint64_t entryCount;
};
static_assert(sizeof(Header) == 56);

struct Entry {
    std::uint64_t nameOffset;  // the file's name in the folder
    std::uint32_t nameSize;
    std::uint32_t format;  // PixelFormat
    std::int64_t sourceSize;
    std::int64_t sourceSeconds;
    std::int64_t sourceNanoseconds;
    std::uint32_t width;
    std::uint32_t height;
    std::uint64_t pixelsOffset;
    std::uint32_t bitmap;  // the source starts as a Windows bitmap ("BM")
    std::uint32_t reserved;
};
static_assert(sizeof(Entry) == 64);

}  // namespace ui::picturecache
