#pragma once

#include <string>
#include <string_view>

namespace core {

// `text` made safe to print on a terminal: control characters (C0 but line
// feed and tab, DEL, and C1 in UTF-8) are written as escapes ("\x1b",
// "\u009b"), so a name read from a file or a device cannot move the cursor,
// retitle the window or clear the screen. Everything else is kept.
std::string terminalSafe(std::string_view text);

}  // namespace core
