#pragma once

#include <string>

#include "platform/core/Json.h"

// A command's JSON reply: one compact line, ending with a line break.
std::string JsonLine(const core::Json& value);
