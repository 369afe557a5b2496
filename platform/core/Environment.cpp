/*
 * Resolves per-user folders from the environment with fallbacks: an XDG variable first, else a
 * folder under home, where home is $HOME, then the password entry's folder, then /tmp.
 * environmentVariable maps APPDATA and USERPROFILE onto the config and home folders when they are
 * unset.
 */
#include "platform/core/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Path.h"

namespace core {

namespace {

std::optional<std::string> rawVariable(const std::string& name) {
    const char* value = std::getenv(name.c_str());
    if (value == nullptr) {
        return std::nullopt;
    }
    return std::string(value);
}

std::string homeFolder() {
    // A set but empty HOME counts as unset.
    if (auto home = rawVariable("HOME"); home && !home->empty()) {
        return *home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        return entry->pw_dir;
    }
    return "/tmp";
}

}  // namespace

std::string userConfigFolder() {
    if (auto config = rawVariable("XDG_CONFIG_HOME"); config && !config->empty()) {
        return *config;
    }
    return joinPath(homeFolder(), ".config");
}

std::string userCacheFolder() {
    if (auto cache = rawVariable("XDG_CACHE_HOME"); cache && !cache->empty()) {
        return *cache;
    }
    return joinPath(homeFolder(), ".cache");
}

std::optional<std::string> environmentVariable(std::string_view name) {
    std::string key(name);
    // A set variable wins even when it is empty, so an empty APPDATA gives "" rather than the
    // config folder.
    if (auto value = rawVariable(key)) {
        return value;
    }
    if (key == "APPDATA") {
        return userConfigFolder();
    }
    if (key == "USERPROFILE") {
        return homeFolder();
    }
    return std::nullopt;
}

std::string appDataFolder() {
    // For this key environmentVariable never gives nullopt: it returns either the variable or
    // userConfigFolder.
    return *environmentVariable("APPDATA");
}

std::string userProfileFolder() {
    return *environmentVariable("USERPROFILE");
}

}  // namespace core
