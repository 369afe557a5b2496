/*
 * Draws and drives a vertical scroll bar: LayOut splits it into up arrow, track and down arrow
 * from the arrow pictures' frame size, and SetScroll places the thumb from position, page and
 * total. Presses notify the owner with the part hit. A press on the thumb starts a drag that moves
 * m_dragRect and reports positions, and the release rebuilds the thumb through SetScroll. Focus
 * keys become a press and release on an arrow or on the track.
 */
#include "keyboard/toolkit/CVScrollBar.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/ui/Accessibility.h"

namespace {
constexpr ui::COLORREF kFace = ui::RGB(208, 215, 189);
constexpr ui::COLORREF kThumbLine = ui::RGB(31, 31, 31);
constexpr ui::COLORREF kThumbLineHover = ui::RGB(0, 255, 0);
constexpr ui::COLORREF kThumbFill = ui::RGB(118, 131, 80);
constexpr ui::COLORREF kThumbFillHover = ui::RGB(148, 162, 104);

// Rectangles here keep their bottom row inside (bottom = top + height - 1),
// so hit tests include it.
bool Inside(const ui::Rect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y <= r.bottom;
}
}  // namespace

CVScrollBar::CVScrollBar(ui::Window* parent, ui::UINT id, const ui::Rect& rect, const std::string& text,
                         ui::BOOL visible, ui::BOOL disabled, ui::BOOL)
    : CControlBase(parent, id, rect, text, visible, disabled, ui::TRUE) {
    m_takesFocus = true;
    LayOut();
}

void CVScrollBar::SetImages(int, int) {
    m_upImage.Load(kUpImage);
    m_downImage.Load(kDownImage);
    // Laid out again for the loaded arrows' frame size.
    LayOut();
}

void CVScrollBar::SetArrowImages(ui::Image up, ui::Image down) {
    m_upImage.SetImage(std::move(up));
    m_downImage.SetImage(std::move(down));
    LayOut();
}

void CVScrollBar::LayOut() {
    m_arrowWidth = m_downImage.FrameWidth();
    m_arrowHeight = m_downImage.FrameHeight();
    const ui::Rect& r = m_rect;
    m_upRect = {r.left, r.top, r.right, r.top + m_arrowHeight - 1};
    m_downRect = {r.left, r.bottom - m_arrowHeight + 1, r.right, r.bottom};
    m_track = {r.left, r.top + m_arrowHeight, r.right, r.bottom - m_arrowHeight + 1};
    m_thumb = m_track;
}

void CVScrollBar::SetScroll(int position, int page, int total) {
    // With no total, the thumb covers the whole track.
    if (total == 0) {
        m_thumb = m_track;
    } else {
        const double length = TrackLength();
        // Rounded scaling: a track top of 20, length 100, position 30, page 10 and total 200 give
        // top 35 and height 5, so the thumb spans rows 35..39.
        int top = m_track.top + static_cast<int>(std::floor(double(position) / total * length + 0.5));
        int height =
            std::min(TrackLength(), static_cast<int>(std::floor(double(page) / total * length + 0.5)));
        m_thumb = {m_track.left, top, m_track.right, std::min(top + height - 1, m_track.bottom)};
    }
    // Compared before storing, so only a real change is announced; the repaint always happens.
    const bool changed = position != m_position || page != m_page || total != m_total;
    m_position = position;
    m_page = page;
    m_total = total;
    InvalidateSelf();
    if (m_parent != nullptr && changed) {
        ui::announceValueChange(*m_parent);
    }
}

// Arrows are tested first, then only the row decides; callers check that the point is in the bar.
CVScrollBar::Part CVScrollBar::PartAt(int x, int y) const {
    if (Inside(m_upRect, x, y))
        return kUpArrow;
    if (Inside(m_downRect, x, y))
        return kDownArrow;
    if (y < m_thumb.top)
        return kTrackAbove;
    if (y > m_thumb.bottom)
        return kTrackBelow;
    return kThumb;
}

ui::BOOL CVScrollBar::OnMouseMove(ui::UINT, int x, int y) {
    if (m_disabled) {
        return ui::FALSE;
    }
    // Hover flags freeze while the button is held; leaving the bar without it ends a drag.
    if (m_state != 2) {
        bool inside = Contains(x, y);
        m_state = inside ? 1 : 0;
        m_overUp = inside && Inside(m_upRect, x, y);
        m_overDown = inside && Inside(m_downRect, x, y);
        m_overThumb = inside && Inside(m_thumb, x, y);
        if (m_state == 0) {
            m_dragging = false;
        }
    }
    if (m_dragging) {
        Drag(y);
    }
    return ui::TRUE;
}

// The thumb follows the pointer inside the track; the position is where its top lies.
void CVScrollBar::Drag(int y) {
    // Stored bottoms are inclusive, so this is the row count less one; max keeps the clamp valid
    // when the thumb is taller than the track.
    int height = m_dragRect.bottom - m_dragRect.top;
    int top = std::clamp(y - m_grabDistance, m_track.top, std::max(m_track.top, m_track.bottom - height));
    m_dragRect.top = top;
    m_dragRect.bottom = top + height;
    InvalidateSelf();
    // Widened against overflow, then truncated: a top of 65 in a track at 20 of length 100 with
    // total 200 gives 45*200/100 = 90.
    int position = static_cast<int>(static_cast<long long>(top - m_track.top) * m_total / TrackLength());
    if (position != m_position) {
        m_position = position;
        Notify(kNotifyThumbDragged);
    }
}

ui::BOOL CVScrollBar::OnLButtonDown(ui::UINT, int x, int y) {
    if (m_disabled || !Contains(x, y)) {
        return ui::FALSE;
    }
    m_state = 2;
    Part part = PartAt(x, y);
    if (part == kThumb) {
        m_dragging = true;
        m_dragRect = m_thumb;
        // Keeps the pointer at the same spot on the thumb, so the thumb does not jump.
        m_grabDistance = y - m_thumb.top;
    }
    // Every part is sent, the thumb included.
    Notify(kNotifyPressed, part);
    return ui::TRUE;
}

ui::BOOL CVScrollBar::OnFocusKey(ui::FocusKey key) {
    const int x = (m_rect.left + m_rect.right) / 2;
    std::optional<int> y;
    switch (key) {
        case ui::FocusKey::stepBack:
            y = (m_upRect.top + m_upRect.bottom) / 2;
            break;
        case ui::FocusKey::stepForward:
            y = (m_downRect.top + m_downRect.bottom) / 2;
            break;
        case ui::FocusKey::pageBack:  // just above the thumb, when the track shows there
            // Used only when that row lies strictly between the arrow and the thumb; otherwise the
            // key is taken and does nothing.
            y = m_thumb.top - 1 > m_upRect.bottom ? std::optional<int>(m_thumb.top - 1) : std::nullopt;
            break;
        case ui::FocusKey::pageForward:
            y = m_thumb.bottom + 1 < m_downRect.top ? std::optional<int>(m_thumb.bottom + 1) : std::nullopt;
            break;
        default:
            return ui::FALSE;
    }
    if (y) {
        // A click on that part, so the owner scrolls its list as for the mouse.
        OnLButtonDown(0, x, *y);
        OnLButtonUp(0, x, *y);
        InvalidateSelf();
    }
    return ui::TRUE;
}

ui::BOOL CVScrollBar::OnLButtonUp(ui::UINT, int x, int y) {
    if (m_disabled) {
        return ui::FALSE;
    }
    // The drag ends wherever the button comes up: a drag left running would
    // scroll on the next move over the bar with no button held.
    m_dragging = false;
    if (Contains(x, y)) {
        m_state = 1;
        Notify(kNotifyClicked);
    } else {
        m_state = 0;
    }
    // Rebuilds m_thumb from the position a drag may have left.
    SetScroll(m_position, m_page, m_total);
    return ui::TRUE;
}

void CVScrollBar::Draw(ui::DeviceContext& dc, const ui::Rect&) {
    dc.fillRect(m_rect, kFace);
    m_upImage.DrawFrame(
        dc, m_overUp ? 1 : 0,
        ui::Rect{m_rect.left, m_rect.top, m_rect.left + m_arrowWidth, m_rect.top + m_arrowHeight});
    m_downImage.DrawFrame(
        dc, m_overDown ? 1 : 0,
        ui::Rect{m_rect.left, m_downRect.top, m_rect.left + m_arrowWidth, m_downRect.top + m_arrowHeight});
    DrawThumb(dc);
}

void CVScrollBar::DrawThumb(ui::DeviceContext& dc) const {
    // The drag rectangle moves with the pointer; m_thumb waits for the release.
    ui::Rect thumb = m_dragging ? m_dragRect : m_thumb;
    thumb.bottom += 1;  // the stored bottom row is part of the thumb
    bool hovered = m_overThumb;
    dc.fillRect(thumb, hovered ? kThumbFillHover : kThumbFill);
    dc.frameRect(thumb, hovered ? kThumbLineHover : kThumbLine);
}

void CVScrollBar::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::slider;
    element.name = GetText();
    element.value = m_position;
    element.minimum = 0;
    // Where the page top can go: total 200 with page 10 gives 0..190.
    element.maximum = std::max(0, m_total - m_page);
}
