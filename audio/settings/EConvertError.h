#pragma once

#include <exception>
#include <string>
#include <string_view>

// A configuration value that must be an integer was not one. Start-up shows
// the message and ends the program; from a menu the message is shown and the
// panel goes on. The panel's only exception of its own.
class EConvertError : public std::exception {
public:
    explicit EConvertError(std::string_view text)
        : m_strText(text), m_strMessage("'" + m_strText + "' is not a valid integer value") {}

    const char* what() const noexcept override { return m_strMessage.c_str(); }
    const std::string& Text() const { return m_strText; }

    // Names the file, section and key the text came from in the message, so
    // the user can mend it. The first location given holds: the reader
    // nearest the text knows it best.
    void Locate(std::string_view file, std::string_view section, std::string_view key) {
        if (m_bLocated) {
            return;
        }
        m_bLocated = true;
        m_strMessage += " in [" + std::string(section) + "] " + std::string(key) + " of " + std::string(file);
    }

private:
    std::string m_strText;
    std::string m_strMessage;
    bool m_bLocated = false;
};

// The value of `read()`; a conversion error it raises names where its text came from.
template <class Read>
auto ReadLocated(std::string_view file, std::string_view section, std::string_view key, Read&& read)
    -> decltype(read()) {
    try {
        return read();
    } catch (EConvertError& error) {
        error.Locate(file, section, key);
        throw;
    }
}
