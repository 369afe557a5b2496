/*
 * Builds a picture cache file in memory and writes it in one step. pictureFileNames lists the
 * folder's pictures, the plain ones sorted and then the "@2x" ones sorted. writePictureCache lays
 * out the header, the folder text, a zeroed entry table and the names, then stamps, decodes and
 * appends each picture. It fills in the header and the entry table only at the end, once every
 * offset is known. WrittenPixels holds the growing buffer by reference and hashes each block of
 * rows already appended, so identical pictures share one block.
 */
#include "platform/ui/PictureCacheWriter.h"

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>

#include "platform/core/FileDescriptor.h"
#include "platform/core/FileReader.h"
#include "platform/core/FileStamp.h"
#include "platform/core/Path.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureCacheFile.h"
#include "platform/ui/detail/GraphicsData.h"

namespace ui {

namespace {

using picturecache::Entry;
using picturecache::Header;
using picturecache::PixelFormat;

// Each byte goes through unsigned char because std::tolower is undefined for negative values other
// than EOF.
std::string Lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool IsPictureName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    // A name that is all extension, such as ".png", is not a picture; ".." gives an empty
    // extension and fails below.
    if (dot == std::string::npos || dot == 0) {
        return false;
    }
    const std::string extension = Lowered(name.substr(dot + 1));
    return extension == "bmp" || extension == "png" || extension == "jpg" || extension == "jpeg";
}

bool IsDoubleDensity(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot != std::string::npos && dot >= 3 && name.compare(dot - 3, 3, "@2x") == 0;
}

std::uint64_t AlignedUp(std::uint64_t value, std::uint64_t alignment) {
    // Rounds up to a multiple: AlignedUp(100, 64) is (163 / 64) * 64 = 128, and 128 stays 128.
    return (value + alignment - 1) / alignment * alignment;
}

bool StartsAsBitmap(const std::string& path) {
    const core::FileDescriptor file(core::openRegularFile(path));
    char magic[2] = {};
    // Reads only the first two bytes; a file that cannot be opened or is shorter than two bytes
    // counts as no bitmap.
    return file.get() >= 0 && ::pread(file.get(), magic, 2, 0) == 2 && magic[0] == 'B' && magic[1] == 'M';
}

// Copies width * 4 bytes of each scan line, dropping any padding the image keeps, so the stored
// rows are packed back to back.
std::string RowsOf(const QImage& image) {
    const std::size_t rowBytes = static_cast<std::size_t>(image.width()) * 4;
    std::string rows;
    rows.reserve(rowBytes * static_cast<std::size_t>(image.height()));
    for (int y = 0; y < image.height(); ++y) {
        rows.append(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes);
    }
    return rows;
}

// The pixels written so far, by their hash, so a picture that is another's
// copy (a skin's page backgrounds often are) points at the same pixels.
class WrittenPixels {
public:
    explicit WrittenPixels(const std::string& bytes) : bytes_(bytes) {}

    // Equal hashes are confirmed by comparing the bytes themselves, so a hash collision never
    // shares pixels that differ.
    std::optional<std::uint64_t> find(std::string_view rows) const {
        const auto [first, last] = offsets_.equal_range(std::hash<std::string_view>{}(rows));
        for (auto it = first; it != last; ++it) {
            // A block near the end of the buffer gives a shorter view here and so compares
            // unequal.
            if (std::string_view(bytes_).substr(it->second, rows.size()) == rows) {
                return it->second;
            }
        }
        return std::nullopt;
    }
    void add(std::string_view rows, std::uint64_t offset) {
        offsets_.emplace(std::hash<std::string_view>{}(rows), offset);
    }

private:
    // Held as a reference rather than a view because the buffer is resized as pictures are
    // appended, which can move its data.
    const std::string& bytes_;
    std::unordered_multimap<std::size_t, std::uint64_t> offsets_;
};

// The picture's rows appended at the next boundary, or found among those
// written already; its entry says where.
void AppendPixels(std::string& bytes, WrittenPixels& written, const QImage& decoded, Entry& entry) {
    // An RGB32 image is kept as it is; any other format is converted to detail::kImageFormat.
    const QImage image = decoded.format() == QImage::Format_RGB32 ? decoded
                                                                  : decoded.convertToFormat(detail::kImageFormat);
    // The format recorded follows the converted image: RGB32 is opaque, and anything else is
    // marked premultiplied alpha.
    entry.format = static_cast<std::uint32_t>(image.format() == QImage::Format_RGB32 ? PixelFormat::opaque
                                                                                    : PixelFormat::premultipliedAlpha);
    entry.width = static_cast<std::uint32_t>(image.width());
    entry.height = static_cast<std::uint32_t>(image.height());
    const std::string rows = RowsOf(image);
    // A copy of earlier pixels only takes their offset, and nothing is appended.
    if (const std::optional<std::uint64_t> same = written.find(rows)) {
        entry.pixelsOffset = *same;
        return;
    }
    // Zero padding up to the next 64-byte boundary: a buffer of 1000 bytes grows to 1024 and the
    // rows start there.
    bytes.resize(AlignedUp(bytes.size(), picturecache::kPixelAlignment), '\0');
    entry.pixelsOffset = bytes.size();
    bytes += rows;
    written.add(rows, entry.pixelsOffset);
}

}  // namespace

std::vector<std::string> pictureFileNames(const std::string& folder) {
    std::vector<std::string> plain, dense;
    // A folder that cannot be opened yields no names, and writePictureCache then writes a cache
    // with no entries.
    const std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(folder.c_str()), ::closedir);
    if (listing == nullptr) {
        return {};
    }
    // readdir returns entries in no set order, hence the sorting below; "." and ".." fail
    // IsPictureName.
    while (const dirent* found = ::readdir(listing.get())) {
        const std::string name = found->d_name;
        if (IsPictureName(name)) {
            (IsDoubleDensity(name) ? dense : plain).push_back(name);
        }
    }
    std::sort(plain.begin(), plain.end());
    std::sort(dense.begin(), dense.end());
    // Plain names come first and "@2x" names after, matching the layout in which dense pixels
    // follow the plain ones.
    plain.insert(plain.end(), dense.begin(), dense.end());
    return plain;
}

bool writePictureCache(const std::string& folder, const std::string& cachePath, const std::string& recordedFolder,
                       core::FileAccess access) {
    const std::vector<std::string> names = pictureFileNames(folder);
    Header header{};
    std::memcpy(header.magic, picturecache::kMagic, sizeof header.magic);
    header.byteOrder = picturecache::kByteOrderMark;
    header.version = picturecache::kVersion;
    header.folderOffset = sizeof header;
    header.folderSize = recordedFolder.size();
    // Entries start on an 8-byte boundary after the folder text: 56 header bytes plus a 13-byte
    // folder end at 69, so the table starts at 72.
    header.entriesOffset = AlignedUp(header.folderOffset + header.folderSize, alignof(Entry));
    header.entryCount = names.size();
    // Sized for the header, folder and table and zero-filled, so every entry reads as zeros,
    // format none included, until it is filled in.
    std::string bytes(header.entriesOffset + names.size() * sizeof(Entry), '\0');
    recordedFolder.copy(bytes.data() + header.folderOffset, recordedFolder.size());
    std::vector<Entry> entries(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        // Names follow the table back to back, with no terminator and no alignment.
        entries[i].nameOffset = bytes.size();
        entries[i].nameSize = static_cast<std::uint32_t>(names[i].size());
        bytes += names[i];
    }
    bool denseStarted = false;
    WrittenPixels written(bytes);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string path = core::joinPath(folder, names[i]);
        // Stamped before the decoding: a file written meanwhile looks changed afterwards.
        const std::optional<core::FileStamp> stamp = core::fileStamp(path);
        if (stamp) {
            entries[i].sourceSize = stamp->size;
            entries[i].sourceSeconds = stamp->writtenSeconds;
            entries[i].sourceNanoseconds = stamp->writtenNanoseconds;
        }
        // The bitmap flag is recorded even for a file that fails to decode.
        entries[i].bitmap = StartsAsBitmap(path) ? 1 : 0;
        const Image decoded = Image::decodeFile(path);
        // When stamping fails or decoding gives nothing, the zeroed format stays none and no
        // pixels are written.
        if (!stamp || decoded.isNull()) {
            continue;  // PixelFormat::none: looked for in the file itself, as without a cache
        }
        // The first "@2x" picture that has pixels pads the buffer to a 4096-byte page. Since the
        // names are sorted with the dense ones last, later appended pixels land on or after that
        // page.
        if (IsDoubleDensity(names[i]) && !denseStarted) {
            bytes.resize(AlignedUp(bytes.size(), picturecache::kLargeAlignment), '\0');
            denseStarted = true;
        }
        AppendPixels(bytes, written, decoded.data().image, entries[i]);
    }
    // The header goes in last because fileSize is known only now; the filled entries overwrite the
    // zeroed table.
    header.fileSize = bytes.size();
    std::memcpy(bytes.data(), &header, sizeof header);
    std::memcpy(bytes.data() + header.entriesOffset, entries.data(), entries.size() * sizeof(Entry));
    // The whole buffer is handed over in one replace, and the result is whether that succeeded.
    return core::replaceFileAtomically(cachePath, bytes, access);
}

}  // namespace ui
