#pragma once

#include <stdexcept>
#include <string>

namespace forms {

// A file the program needs could not be opened: a picture, a window outline,
// a form's layout. Its message names the file, so the user can mend it.
class EFOpenError : public std::runtime_error {
public:
    explicit EFOpenError(const std::string& path, const std::string& reason = "No such file or directory")
        : std::runtime_error("Cannot open file \"" + path + "\". " + reason), m_strPath(path) {}

    const std::string& Path() const { return m_strPath; }

private:
    std::string m_strPath;
};

}  // namespace forms
