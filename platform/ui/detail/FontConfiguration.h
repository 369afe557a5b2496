#pragma once

namespace ui::detail {

// Waits until the font set-up that prepareFonts() started is read (Font.h);
// returns at once when none was started or it is done.
void awaitFontConfiguration();

}  // namespace ui::detail
