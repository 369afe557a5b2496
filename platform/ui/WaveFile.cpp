/*
 * Parses the chunk list of a RIFF WAVE file without reading any samples, and reports the format
 * fields and where the data chunk lies. The file must be a regular file beginning with "RIFF" and
 * "WAVE". readWaveInfo then walks the chunks from offset 12, keeps the first 16 bytes of each fmt
 * chunk and stops at the first data chunk. It gives a result only when a fmt chunk came before
 * that data chunk.
 */
#include "platform/ui/WaveFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <string_view>

#include "platform/core/FileDescriptor.h"
#include "platform/core/FileReader.h"

namespace ui {

namespace {

// Little-endian: the bytes 01 02 03 04 give 0x04030201.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

// False on a short read, so a truncated header is never parsed from stale bytes.
bool readBytes(std::ifstream& in, unsigned char* out, std::size_t count) {
    in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

}  // namespace

std::optional<WaveInfo> readWaveInfo(const std::string& path) {
    // A FIFO or a device in a sound's place would hold the stream's open.
    if (const core::FileDescriptor regular(core::openRegularFile(path)); regular.get() < 0) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        return std::nullopt;
    }
    // Opened at the end, so tellg gives the file's size, which bounds the chunk walk.
    const auto fileSize = static_cast<unsigned long long>(in.tellg());
    in.seekg(0);
    std::array<unsigned char, 12> riff{};
    if (!readBytes(in, riff.data(), riff.size()) || std::string_view(reinterpret_cast<char*>(riff.data()), 4) != "RIFF" ||
        std::string_view(reinterpret_cast<char*>(riff.data() + 8), 4) != "WAVE") {
        return std::nullopt;
    }
    WaveInfo info;
    bool haveFormat = false;
    unsigned long long offset = 12;
    std::array<unsigned char, 8> header{};
    // Stops once fewer than 8 bytes are left for a chunk header.
    while (offset + 8 <= fileSize) {
        in.seekg(static_cast<std::streamoff>(offset));
        if (!readBytes(in, header.data(), header.size())) {
            break;
        }
        const std::string_view id(reinterpret_cast<char*>(header.data()), 4);
        // The 32-bit size is widened so body + size cannot overflow.
        const unsigned long long size = le32(header.data() + 4);
        const unsigned long long body = offset + 8;
        // A fmt chunk shorter than 16 bytes is skipped like an unknown chunk.
        if (id == "fmt " && size >= 16) {
            std::array<unsigned char, 16> format{};
            if (!readBytes(in, format.data(), format.size())) {
                return std::nullopt;
            }
            info.formatTag = le16(format.data());
            info.channels = le16(format.data() + 2);
            info.samplesPerSecond = le32(format.data() + 4);
            info.bytesPerSecond = le32(format.data() + 8);
            info.bitsPerSample = le16(format.data() + 14);
            haveFormat = true;
        } else if (id == "data") {
            // A header that claims more than the file holds must not make the sound longer than it is.
            info.dataBytes = std::min(size, fileSize - body);
            info.dataOffset = body;
            if (!haveFormat || info.bytesPerSecond == 0) {
                return std::nullopt;
            }
            // 88200 data bytes at 176400 bytes per second give 500 ms.
            info.length = std::chrono::milliseconds(info.dataBytes * 1000 / info.bytesPerSecond);
            return info;
        }
        // A 17-byte chunk at offset 12 puts the next header at 12 + 8 + 17 + 1 = 38.
        offset = body + size + (size & 1);  // chunks are padded to even sizes
    }
    return std::nullopt;
}

}  // namespace ui
