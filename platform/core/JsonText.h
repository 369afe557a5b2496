#pragma once

#include <string>

#include "platform/core/Json.h"

// The two forms the command programs print a value in.
namespace core {

// One line of JSON. Names come from devices and files: bytes that are not
// UTF-8 become U+FFFD instead of ending the program.
std::string jsonText(const Json& value);

// "key: value" lines, for people and for grep: nested keys joined with dots,
// arrays of plain values with commas, other arrays' items numbered from 1.
// Strings stand without quotes.
std::string keyValueLines(const Json& value);

}  // namespace core
