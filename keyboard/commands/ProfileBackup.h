#pragma once

#include <array>
#include <string>
#include <variant>

#include "keyboard/commands/CommandReply.h"
#include "keyboard/model/MacroLibrary.h"
#include "keyboard/model/ProfileRecord.h"

// A backup of the keyboard: a folder with the three on-board profiles as the
// configurator's own profile files and the macro library as its library file,
// so each part can be read, compared or applied alone (slot apply).
struct ProfileBackup {
    static constexpr int kProfiles = 3;

    std::array<ProfileRecord, kProfiles> profiles;
    MacroLibrary library;

    static std::string ProfilePath(const std::string& folder, int profile);  // profileN.psf, N = 1..3
    static std::string LibraryPath(const std::string& folder);               // MacroLibraryFile.mlf

    // All four files or nothing: a reply with exit code 2 naming the first
    // file that cannot be read or does not parse. Launch paths a profile file
    // leaves out come from `base`.
    static std::variant<ProfileBackup, CommandReply> Read(const std::string& folder,
                                                          const std::array<ProfileRecord, kProfiles>& base);
    // Makes the folder when missing; each file is replaced whole. Empty on success.
    std::string Write(const std::string& folder) const;
};

// One profile file, parsed; a reply with exit code 2 when it cannot be.
std::variant<ProfileRecord, CommandReply> ReadProfileFile(const std::string& path, const ProfileRecord& base);
