#pragma once

#include <string>

#include "platform/core/Json.h"

// A command's JSON reply: one compact line. Text from files and the keyboard
// may not be valid UTF-8; its bad bytes become U+FFFD, so the line always parses.
std::string JsonLine(const core::Json& value);
