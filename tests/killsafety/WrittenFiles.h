#pragma once

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// One file a program keeps, with the program's own code that writes it and
// the code its next start reads it with. Every function takes the scratch
// folder that stands in for the user's folders.
struct WrittenFile {
    std::string name;
    // Puts in place what the program finds before its first write of the file.
    std::function<void(const std::string& folder)> prepare;
    std::function<std::string(const std::string& folder)> path;
    // One save of the file; versions 0 and 1 differ in what they hold.
    std::function<void(const std::string& folder, int version)> write;
    // Success when the next start reads the file without calling it damaged.
    std::function<testing::AssertionResult(const std::string& folder)> readsCleanly;
};

// The configurator's profile file, settings and macro library; the panel's
// last profile, a saved profile, its per-user configuration and registry store.
std::vector<WrittenFile> writtenFiles();

// The file's name as a test's name ("panel_last_profile").
std::string testName(const WrittenFile& file);

// Names the file in test output rather than dumping its bytes.
inline void PrintTo(const WrittenFile& file, std::ostream* out) {
    *out << file.name;
}
