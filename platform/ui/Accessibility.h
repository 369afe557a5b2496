#pragma once

namespace ui {

class Window;

// Tells assistive technology (a screen reader) that something it may be
// following in a window's own drawn controls changed. They cost nothing while
// no assistive technology listens.
void announceFocusChange(Window& window);  // the focused control moved
void announceValueChange(Window& window);  // the focused or a shown control's value changed
void announcePageChange(Window& window);   // another page of controls is shown

}  // namespace ui
