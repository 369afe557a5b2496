/*
 * Thin wrappers over the private-profile reader and writer that fix the buffer sizes and give
 * callers a constant result instead of the writer's.
 */
#include "audio/settings/ProfileStrings.h"

#include "platform/profile/PrivateProfile.h"

int ReadIniString(const std::string& path, const std::string& section, const std::string& key,
                  std::string& destination) {
    // The size passed is one more than the character limit, which is what caps the value at 255
    // characters.
    destination = profile::readString(path, section, key, "", kIniStringCharacters + 1);
    return 0;
}

int ReadIniString(const profile::ProfileReader& file, std::string_view section, std::string_view key,
                  std::string& destination) {
    destination = file.readString(section, key, "", kIniStringCharacters + 1);
    return 0;
}

int WriteIniString(const std::string& path, const std::string& section, const std::string& key,
                   const std::string& value) {
    // The writer's result is dropped, so this always returns 0.
    profile::writeString(path, section, key, value);
    return 0;
}

int WriteIniStrings(const std::string& path, const std::vector<profile::Entry>& entries) {
    profile::writeStrings(path, entries);
    return 0;
}

int ReadConfigString(const std::string& path, const std::string& section, const std::string& key,
                     std::string& destination) {
    return ReadConfigString(profile::ProfileReader(path), section, key, destination);
}

int ReadConfigString(const profile::ProfileReader& file, std::string_view section, std::string_view key,
                     std::string& destination) {
    std::string value = file.readString(section, key, "", kConfigStringCharacters + 1);
    // An empty value counts as missing, so a key set to nothing keeps the caller's default.
    if (value.empty()) {
        return 1;
    }
    destination = std::move(value);
    return 0;
}
