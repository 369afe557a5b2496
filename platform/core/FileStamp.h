#pragma once

#include <optional>
#include <string>

namespace core {

// What tells a file changed: its size and the time it was written.
struct FileStamp {
    long long size = 0;
    long long writtenSeconds = 0;
    long long writtenNanoseconds = 0;
    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// Nothing when there is no regular file at `path`.
std::optional<FileStamp> fileStamp(const std::string& path);

}  // namespace core
