#pragma once

#include <vector>

#include "platform/ui/Types.h"

namespace ui {

class DeviceContext;
class Window;

// What a key asks of a window that draws its own controls.
enum class FocusKey {
    none,
    next,          // Tab
    previous,      // Shift+Tab
    press,         // Space
    confirm,       // Return
    cancel,        // Escape
    stepBack,      // Left, Up
    stepForward,   // Right, Down
    pageBack,      // Page Up
    pageForward,   // Page Down
    first,         // Home
    last,          // End
    nextPage,      // Ctrl+Tab
    previousPage,  // Ctrl+Shift+Tab
};

// The key as the focus model sees it, with the modifiers held now.
FocusKey focusKeyOf(int virtualKey);

// Whether the key steps a position (a line, a page or to an end), as
// steppedPosition takes it.
bool stepsPosition(FocusKey key);

// A slider's or track bar's position after a key: a line step, a page step
// or an end, within [minimum, maximum]. `stepForward` counts up; sliders
// drawn upside down turn the key round themselves.
int steppedPosition(FocusKey key, int position, int minimum, int maximum, int line, int page);

// One control that can take the focus: its identity (the toolkit's control)
// and its place in the window's client area.
struct FocusStop {
    const void* control = nullptr;
    Rect rect;
};

// The keyboard focus of a window whose controls are drawn, not native: which
// control keys act on, the order Tab walks, and the mark that shows it. The
// toolkits hand it the controls that can take the focus now (shown and
// enabled); it never repaints more than the old and the new mark.
class FocusRing {
public:
    explicit FocusRing(Window& window);

    const void* focused() const { return focused_; }
    const Rect& focusedRect() const { return rect_; }

    // Stops in the order the layout reads: rows from top to bottom, each row
    // from left to right.
    static void sortByLayout(std::vector<FocusStop>& stops);
    // The stop after (or before) the focused one, wrapping round; the first
    // (or last) when the focused control is not among them. Null when empty.
    const FocusStop* neighbour(const std::vector<FocusStop>& stops, bool forward) const;

    // Moves the focus (null: none) and tells assistive technology; false when
    // it was there already.
    bool focus(const void* control, const Rect& rect);
    // The focused control moved or changed size.
    void follow(const Rect& rect);
    void clear() { focus(nullptr, {}); }

    // Draws the mark when the focused control's surroundings are in `clip`.
    void drawMark(DeviceContext& dc, const Rect& clip) const;
    // What the mark covers around a control.
    static Rect markRect(const Rect& control);

private:
    void invalidateMark() const;

    Window& window_;
    const void* focused_ = nullptr;
    Rect rect_;
};

}  // namespace ui
