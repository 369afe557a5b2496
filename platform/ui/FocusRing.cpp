/*
 * Turns keys into focus actions, steps slider positions, orders the stops a window can focus by
 * layout, and remembers which control has the focus and where its mark lies. Each focus change or
 * move invalidates the old and the new mark area only, and drawMark paints the mark during the
 * window's paint.
 */
#include "platform/ui/FocusRing.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Accessibility.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Controls whose middles lie this close vertically count as one row.
constexpr int kRowSlack = 6;
// The mark: two bright lines round the control inside a dark one, so it
// shows on the dark skins and on light pictures alike.
constexpr int kMarkReach = 3;
constexpr COLORREF kMarkInner = RGB(255, 196, 0);
constexpr COLORREF kMarkOuter = RGB(0, 0, 0);

Rect grown(const Rect& r, int by) {
    // Grows the rectangle outward on all four sides; by 3, the rectangle {10,10,20,20} becomes
    // {7,7,23,23}.
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

int middleY(const Rect& r) {
    return (r.top + r.bottom) / 2;
}

FocusKey arrowKeyOf(int virtualKey) {
    switch (virtualKey) {
        case VK_LEFT:
        case VK_UP:
            return FocusKey::stepBack;
        case VK_RIGHT:
        case VK_DOWN:
            return FocusKey::stepForward;
        case VK_PRIOR:
            return FocusKey::pageBack;
        case VK_NEXT:
            return FocusKey::pageForward;
        case VK_HOME:
            return FocusKey::first;
        case VK_END:
            return FocusKey::last;
        default:
            return FocusKey::none;
    }
}

}  // namespace

FocusKey focusKeyOf(int virtualKey) {
    const bool shift = modifierHeld(VK_SHIFT);
    const bool control = modifierHeld(VK_CONTROL);
    // Alt is checked first, so no Alt combination reaches a control. Ctrl turns Tab into page
    // moves and blocks Space, Return and the arrow keys, but Escape cancels with any modifier.
    if (modifierHeld(VK_MENU)) {
        return FocusKey::none;  // Alt combinations belong to the desktop
    }
    switch (virtualKey) {
        case VK_TAB:
            if (control) {
                return shift ? FocusKey::previousPage : FocusKey::nextPage;
            }
            return shift ? FocusKey::previous : FocusKey::next;
        case VK_SPACE:
            return control ? FocusKey::none : FocusKey::press;
        case VK_RETURN:
            return control ? FocusKey::none : FocusKey::confirm;
        case VK_ESCAPE:
            return FocusKey::cancel;
        default:
            return control ? FocusKey::none : arrowKeyOf(virtualKey);
    }
}

bool stepsPosition(FocusKey key) {
    switch (key) {
        case FocusKey::stepBack:
        case FocusKey::stepForward:
        case FocusKey::pageBack:
        case FocusKey::pageForward:
        case FocusKey::first:
        case FocusKey::last:
            return true;
        default:
            return false;
    }
}

int steppedPosition(FocusKey key, int position, int minimum, int maximum, int line, int page) {
    int next = position;
    switch (key) {
        case FocusKey::stepBack:
            next -= line;
            break;
        case FocusKey::stepForward:
            next += line;
            break;
        case FocusKey::pageBack:
            next -= page;
            break;
        case FocusKey::pageForward:
            next += page;
            break;
        case FocusKey::first:
            next = minimum;
            break;
        case FocusKey::last:
            next = maximum;
            break;
        default:
            break;
    }
    return std::clamp(next, minimum, std::max(minimum, maximum));
}

FocusRing::FocusRing(Window& window) : window_(window) {}

// Rows are gathered from the top: a control whose middle lies within a few
// pixels of the first middle of the row joins it.
void FocusRing::sortByLayout(std::vector<FocusStop>& stops) {
    // Stable, so stops with the same middle keep the order they were given in.
    std::stable_sort(stops.begin(), stops.end(),
                     [](const FocusStop& a, const FocusStop& b) { return middleY(a.rect) < middleY(b.rect); });
    std::vector<std::pair<int, std::size_t>> rows(stops.size());
    int row = 0;
    int rowTop = stops.empty() ? 0 : middleY(stops.front().rect);
    for (std::size_t i = 0; i < stops.size(); ++i) {
        // rowTop is the middle of the row's first stop and does not follow later members, so close
        // middles cannot drift a row downward: with slack 6, middles 10, 14, 17 and 30 fall in
        // rows 0, 0, 1 and 2.
        if (middleY(stops[i].rect) > rowTop + kRowSlack) {
            ++row;
            rowTop = middleY(stops[i].rect);
        }
        rows[i] = {row, i};
    }
    std::vector<FocusStop> ordered;
    ordered.reserve(stops.size());
    std::stable_sort(rows.begin(), rows.end(), [&](const auto& a, const auto& b) {
        // Within a row stops go left to right; the stable sort keeps the middle order when left
        // edges are equal.
        return a.first != b.first ? a.first < b.first : stops[a.second].rect.left < stops[b.second].rect.left;
    });
    for (const auto& entry : rows) {
        ordered.push_back(stops[entry.second]);
    }
    stops = std::move(ordered);
}

const FocusStop* FocusRing::neighbour(const std::vector<FocusStop>& stops, bool forward) const {
    if (stops.empty()) {
        return nullptr;
    }
    const auto at = std::find_if(stops.begin(), stops.end(),
                                 [this](const FocusStop& stop) { return stop.control == focused_; });
    if (at == stops.end()) {
        return forward ? &stops.front() : &stops.back();
    }
    const auto index = static_cast<std::size_t>(at - stops.begin());
    const std::size_t count = stops.size();
    // Wraps with modular arithmetic: with three stops, backward from index 0 gives (0 + 2) % 3 =
    // 2.
    return &stops[forward ? (index + 1) % count : (index + count - 1) % count];
}

bool FocusRing::focus(const void* control, const Rect& rect) {
    // Refocusing the same control only moves its mark and makes no announcement.
    if (control == focused_) {
        follow(rect);
        return false;
    }
    // Invalidated before and after the change so both the old and the new mark areas repaint.
    invalidateMark();
    focused_ = control;
    rect_ = control ? rect : Rect{};
    invalidateMark();
    announceFocusChange(window_);
    return true;
}

void FocusRing::follow(const Rect& rect) {
    // Does nothing without a focused control or when the rectangle has not changed.
    if (focused_ == nullptr || rect == rect_) {
        return;
    }
    invalidateMark();
    rect_ = rect;
    invalidateMark();
}

Rect FocusRing::markRect(const Rect& control) {
    return grown(control, kMarkReach);
}

void FocusRing::invalidateMark() const {
    // Skipped once the window no longer exists.
    if (focused_ != nullptr && window_.exists()) {
        window_.invalidate(markRect(rect_));
    }
}

void FocusRing::drawMark(DeviceContext& dc, const Rect& clip) const {
    if (focused_ == nullptr || !markRect(rect_).intersects(clip)) {
        return;
    }
    // frameRect draws inside its rectangle, so the dark ring lies three pixels outside the control
    // and the two bright rings two and one pixel outside, never on the control itself.
    dc.frameRect(grown(rect_, kMarkReach), kMarkOuter);
    dc.frameRect(grown(rect_, kMarkReach - 1), kMarkInner);
    dc.frameRect(grown(rect_, kMarkReach - 2), kMarkInner);
}

}  // namespace ui
