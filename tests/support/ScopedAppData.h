#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Points APPDATA at a test's folder, where the panel keeps its per-user
// files, for the object's lifetime; what was there before comes back.
class ScopedAppData {
public:
    explicit ScopedAppData(const std::string& folder) {
        if (const char* old = std::getenv("APPDATA")) {
            old_ = old;
        }
        ::setenv("APPDATA", folder.c_str(), 1);
    }
    ~ScopedAppData() { old_ ? ::setenv("APPDATA", old_->c_str(), 1) : ::unsetenv("APPDATA"); }
    ScopedAppData(const ScopedAppData&) = delete;
    ScopedAppData& operator=(const ScopedAppData&) = delete;

private:
    std::optional<std::string> old_;
};
