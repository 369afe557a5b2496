/*
 * Reads and writes a backup folder of three profile files and one macro library file. Read parses
 * the profiles in order, each against its own base record, then the library, and stops at the
 * first failure with that reply. Write makes the folder, then replaces each file atomically with
 * owner-only access and returns the first error as text. Both go through ProfilePath and
 * LibraryPath, so they always agree on file names.
 */
#include "keyboard/commands/ProfileBackup.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

#include "keyboard/commands/KeyboardCommand.h"
#include "keyboard/model/MacroFiles.h"
#include "keyboard/model/ProfileFiles.h"
#include "platform/core/AtomicFile.h"

// The index is 0-based and the name 1-based: folder "backup" with profile 0 gives
// "backup/profile1.psf".
std::string ProfileBackup::ProfilePath(const std::string& folder, int profile) {
    return (std::filesystem::path(folder) / ("profile" + std::to_string(profile + 1) + ".psf")).string();
}

std::string ProfileBackup::LibraryPath(const std::string& folder) {
    return (std::filesystem::path(folder) / "MacroLibraryFile.mlf").string();
}

// There are two failures, both kBadArgument: a file that cannot be read, and one that reads but
// does not parse.
std::variant<ProfileRecord, CommandReply> ReadProfileFile(const std::string& path,
                                                          const ProfileRecord& base) {
    const auto text = core::readWholeFile(path);
    if (!text) {
        return Failure(kBadArgument, "cannot read " + path, "check the path");
    }
    auto record = ParseProfileFile(*text, base);
    if (!record) {
        return Failure(kBadArgument, path + " is not a profile file",
                       "give a .psf file the configurator or 'queldactl export' wrote");
    }
    return *record;
}

std::variant<ProfileBackup, CommandReply> ProfileBackup::Read(
    const std::string& folder, const std::array<ProfileRecord, kProfiles>& base) {
    ProfileBackup backup;
    // A failing profile ends the read at once, so the later profiles and the library are not read.
    for (int p = 0; p < kProfiles; ++p) {
        auto record = ReadProfileFile(ProfilePath(folder, p), base[static_cast<std::size_t>(p)]);
        if (auto* failure = std::get_if<CommandReply>(&record)) {
            return *failure;
        }
        backup.profiles[static_cast<std::size_t>(p)] = std::get<ProfileRecord>(record);
    }
    const std::string libraryPath = LibraryPath(folder);
    const auto text = core::readWholeFile(libraryPath);
    if (!text) {
        return Failure(kBadArgument, "cannot read " + libraryPath, "give a folder 'queldactl export' made");
    }
    auto library = ParseMacroLibrary(*text);
    if (!library) {
        return Failure(kBadArgument, libraryPath + " is not a macro library file",
                       "give a folder 'queldactl export' made");
    }
    backup.library = std::move(*library);
    return backup;
}

std::string ProfileBackup::Write(const std::string& folder) const {
    // Its parents as "mkdir -p" makes them; recorded macros may hold typed
    // text, so the folder itself, when new, is the user's alone.
    std::filesystem::path made(folder);
    if (!made.has_filename()) {
        made = made.parent_path();  // "backup/" names "backup"
    }
    std::error_code error;
    // Parents get create_directories' default permissions; only the last part is made with 0700. A
    // bare name such as "backup" has no parent, so this step is skipped.
    if (const auto parent = made.parent_path(); !parent.empty()) {
        std::filesystem::create_directories(parent, error);
    }
    // This runs only when the parents were made. EEXIST counts as success, and an existing folder
    // keeps its own mode.
    if (!error && ::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
        error = std::error_code(errno, std::generic_category());
    }
    if (error) {
        return "cannot make the folder " + folder + " (" + error.message() + ")";
    }
    // A failure partway leaves the files already written in place, so the folder can hold a mix of
    // new and old files.
    for (int p = 0; p < kProfiles; ++p) {
        const std::string path = ProfilePath(folder, p);
        if (!core::replaceFileAtomically(path, ProfileFileText(profiles[static_cast<std::size_t>(p)]),
                                         core::FileAccess::ownerOnly)) {
            return "cannot write " + path;
        }
    }
    if (!core::replaceFileAtomically(LibraryPath(folder), MacroLibraryText(library),
                                     core::FileAccess::ownerOnly)) {
        return "cannot write " + LibraryPath(folder);
    }
    // An empty string is the success value that the header promises.
    return {};
}
