/*
 * Decides which folder a program loads its files from. A folder set with setProgramFolder wins,
 * then a non-empty override environment variable. After that comes the executable's own folder, or
 * a private per-user config folder when the executable runs from an installed bin folder with the
 * private library folder beside it. chosenFolder is shared and guarded by folderMutex.
 */
#include "platform/core/ProgramFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/core/Environment.h"
#include "platform/core/Path.h"

#ifndef QUELDA_PRIVATE_LIBDIR
// Relative to the parent of the executable's bin folder.
#define QUELDA_PRIVATE_LIBDIR "lib/quelda-sonvair"
#endif

namespace core {

namespace {

std::mutex folderMutex;
std::string chosenFolder;

// The folder given with setProgramFolder, else the override variable's.
std::optional<std::string> toldFolder(const char* overrideVariable) {
    {
        std::lock_guard lock(folderMutex);
        // An empty chosenFolder means none was set, so setProgramFolder("") switches the choice
        // off.
        if (!chosenFolder.empty()) {
            return chosenFolder;
        }
    }
    if (overrideVariable != nullptr) {
        const char* value = std::getenv(overrideVariable);
        if (value != nullptr && *value != '\0') {
            return value;
        }
    }
    return std::nullopt;
}

}  // namespace

void setProgramFolder(const std::string& folder) {
    std::lock_guard lock(folderMutex);
    chosenFolder = folder;
}

std::string executableFolder() {
    std::vector<char> buffer(4096);
    // readlink adds no terminator, so the string is built from the returned length.
    ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size() - 1);
    // When the link cannot be read, "." (the current folder) stands in.
    if (length <= 0) {
        return ".";
    }
    return parentFolder(std::string(buffer.data(), static_cast<size_t>(length)));
}

std::string programFolder(const char* overrideVariable) {
    return toldFolder(overrideVariable).value_or(executableFolder());
}

std::string programFolder(const char* overrideVariable, const std::string& installedName) {
    if (auto told = toldFolder(overrideVariable)) {
        return *told;
    }
    return runsInstalled() ? userProgramFolder(installedName) : executableFolder();
}

bool runsInstalled() {
    const std::filesystem::path bin(executableFolder());
    std::error_code error;
    // Example: an executable at /usr/bin/tool sits in "bin", so /usr/lib/quelda-sonvair must be a
    // folder for it to count as installed.
    return bin.filename() == "bin" &&
           std::filesystem::is_directory(bin.parent_path() / QUELDA_PRIVATE_LIBDIR, error);
}

// Settings, profiles and recorded macros (typed text) are the user's alone.
std::string userProgramFolder(const std::string& name) {
    const std::string folder = joinPath(userConfigFolder(), name);
    ensurePrivateFolder(folder);  // the loaders say what they cannot write
    return folder;
}

}  // namespace core
