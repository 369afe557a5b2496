/*
 * Hosts owner-drawn controls in a dialog: it keeps them in groups, paints the background picture
 * and then each visible control, and routes the mouse to them through hover, press and release.
 * The mouse handlers share the hovered control, the pressed control and the press rectangle; hover
 * does not change while the button is held, so a release reaches the control that was pressed.
 * Keys move a focus ring among Tab stops in layout order and act by clicking controls through the
 * window, so they take the mouse's path. Popups sit in slots checked against their live windows.
 */
#include "keyboard/toolkit/CDlgBase.h"

#include <algorithm>

#include "keyboard/toolkit/CTabControl.h"
#include "keyboard/toolkit/CWndPopup.h"
#include "keyboard/toolkit/ControlDrawing.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/PaintDC.h"

namespace {
// Handed to the mouse tracker as its hover time.
constexpr unsigned kHoverMilliseconds = 1;
}  // namespace

CDlgBase::CDlgBase(ui::Window* owner) : ui::Dialog(owner), m_mouse(*this, kHoverMilliseconds) {
    // Without this the window gets no double clicks for OnLButtonDblClk.
    windowOptions().doubleClicks = true;
}

CDlgBase::~CDlgBase() {
    // The window may already be gone, so it is destroyed only while it still exists.
    if (exists()) {
        destroy();
    }
}

template <typename Visit>
void CDlgBase::ForEachControl(Visit&& visit) const {
    for (const auto& group : m_groups) {
        for (const auto& control : group) {
            visit(*control);
        }
    }
}

ui::BOOL CDlgBase::OnInitDialog() {
    setIcon(m_icon);
    setTitle(m_caption.empty() ? "Quelda Keyboard" : m_caption);
    m_dialogFont = ui::Font(DialogFontSpec());
    // The dialog is sized before the controls are made, so CreateControls receives the final
    // client rectangle.
    resize({m_width, m_height});
    setTopmost(false);
    if (showAfterInit() != ui::ShowCommand::hide) {
        show(ui::ShowCommand::show);
    }
    CreateControls(clientRect());
    // The dialog is centred on its owner only after it has been sized and its controls laid out.
    centerOn(dialogOwner());
    return ui::TRUE;
}

void CDlgBase::SetBackground(int bitmapId) {
    // Most windows take their shape from their background: decode it once.
    ui::Image picture = m_shapeBitmapId == bitmapId ? std::move(m_shapeBitmap) : LoadBitmapResource(bitmapId);
    m_shapeBitmapId = 0;
    // A picture that fails to load leaves the earlier background in place.
    if (picture.isNull()) {
        return;
    }
    m_backgroundWidth = picture.width();
    m_backgroundHeight = picture.height();
    m_background = std::make_unique<ui::MemoryDC>(std::move(picture));
    invalidate();
}

void CDlgBase::SetShapeFromBitmap(int bitmapId) {
    m_shapeBitmap = LoadBitmapResource(bitmapId);
    m_shapeBitmapId = bitmapId;
    // The decoded picture is kept after the shape is made, so a SetBackground call with the same
    // id that follows can reuse it.
    m_region = ShapeFromBitmap(m_shapeBitmap);
    setShape(m_region);
    invalidate();
}

// The groups are searched in order and the first control with the id wins; nullptr when none has
// it.
CControlBase* CDlgBase::FindControl(ui::UINT id) const {
    for (const auto& group : m_groups) {
        for (const auto& control : group) {
            if (control->GetId() == id) {
                return control.get();
            }
        }
    }
    return nullptr;
}

void CDlgBase::DrawBackground(ui::DeviceContext& dc, const ui::Rect& rect) {
    DrawBackgroundPicture(dc, rect);
    DrawControls(dc, rect);
}

void CDlgBase::DrawBackgroundPicture(ui::DeviceContext& dc, const ui::Rect& rect) const {
    if (m_background) {
        // Only the part of the paint area inside the picture is copied, to the same coordinates: a
        // 400x300 picture and an area (350,250)-(500,400) copy (350,250)-(400,300).
        ui::Rect visible = rect.intersected(ui::Rect{0, 0, m_backgroundWidth, m_backgroundHeight});
        if (!visible.isEmpty()) {
            dc.bitBlt(visible, *m_background, visible.topLeft());
        }
    }
}

void CDlgBase::DrawControls(ui::DeviceContext& dc, const ui::Rect& clip) {
    ForEachControl([&](CControlBase& control) {
        // Controls outside the clip are skipped, and group order is drawing order, so later
        // controls cover earlier ones.
        if (control.IsVisible() && control.GetRect().intersects(clip)) {
            control.Draw(dc, clip);
        }
    });
}

// The layer's window surface is already a buffer that is shown whole once
// the paint is done, so the controls draw straight into it: no flicker, and
// no second client-sized picture to fill and copy.
void CDlgBase::OnPaint() {
    ui::PaintDC screen(*this);
    // Nothing is drawn while the window is minimized.
    if (isMinimized()) {
        return;
    }
    ui::Rect area = screen.paintRect().intersected(clientRect());
    if (area.isEmpty()) {
        return;
    }
    // Clipping to the area keeps the controls from drawing beyond what is being repainted.
    screen.setClipRect(area);
    DrawBackground(screen, area);
    // Drawn where the focus went; the controls of these windows keep their places.
    if (m_focused && m_focused->IsVisible() && !m_focused->IsDisabled()) {
        m_focusRing.drawMark(screen, area);
    }
}

void CDlgBase::OnMouseMove(ui::UINT flags, ui::Point point) {
    const bool tracked = m_mouse.Track();
    // While the pointer stays inside the hovered control, only that control is told of the move,
    // and it is repainted only if its look changed.
    if (m_hovered && m_hovered->Contains(point.x, point.y) && tracked) {
        m_lastPoint = point;
        if (m_hovered->OnMouseMove(flags, point.x, point.y)) {
            invalidate(m_hovered->GetRect());
        }
        return;
    }
    // While the button is held, hover does not move to another control, so the release still
    // reaches the pressed one.
    if (m_mouse.Pressed()) {
        return;
    }
    m_lastPoint = point;
    CControlBase* under = nullptr;
    if (tracked) {
        // Every visible tracking control hears the move, so the ones the pointer left can drop
        // their highlight; the last one in group order that contains the point becomes hovered.
        ForEachControl([&](CControlBase& control) {
            if (!control.IsVisible() || !control.TracksMouse()) {
                return;
            }
            control.OnMouseMove(flags, point.x, point.y);
            if (control.Contains(point.x, point.y)) {
                under = &control;
            }
        });
    }
    // Both the old and the new hovered rectangles are repainted, even when they are the same
    // control.
    if (m_hovered) {
        invalidate(m_hovered->GetRect());
    }
    m_hovered = under;
    if (m_hovered) {
        invalidate(m_hovered->GetRect());
    }
}

void CDlgBase::OnMouseLeave() {
    m_mouse.Left();
    if (m_mouse.Pressed() || !m_hovered) {
        return;
    }
    // The hovered control gets one last move, at the cursor if the window is maximized and the
    // cursor is still over it, otherwise at kNoPoint; then hover is dropped.
    ui::Point point = kNoPoint;
    ui::Point cursor = screenToClient(ui::cursorPos());
    if (isMaximized() && m_hovered->Contains(cursor.x, cursor.y)) {
        point = cursor;
    }
    m_hovered->OnMouseMove(0, point.x, point.y);
    invalidate(m_hovered->GetRect());
    m_hovered = nullptr;
}

void CDlgBase::OnMouseHover(ui::UINT, ui::Point) {
    if (!m_hovered) {
        return;
    }
    // The cursor's position now is used, and the control is repainted only while it still lies
    // inside.
    ui::Point cursor = screenToClient(ui::cursorPos());
    if (m_hovered->Contains(cursor.x, cursor.y)) {
        m_lastPoint = cursor;
        invalidate(m_hovered->GetRect());
    }
}

// A press held by a control other than the hovered one is taken as lost: that control is told so
// with 0 and forgotten.
void CDlgBase::ReleaseStalePress() {
    if (m_pressedControl && m_pressedControl != m_hovered) {
        m_pressedControl->OnPressLost(0);
        m_pressedControl = nullptr;
    }
}

void CDlgBase::OnLButtonDown(ui::UINT flags, ui::Point point) {
    ReleaseStalePress();
    if (m_hovered && m_hovered->Contains(point.x, point.y)) {
        m_mouse.Press();
        m_pressedControl = m_hovered;
        m_pressRect = m_hovered->GetRect();
        CControlBase* pressed = m_hovered;
        // The handler may rebuild the controls, so the control must still be owned before its
        // rectangle is read.
        if (pressed->OnLButtonDown(flags, point.x, point.y) && StillOwns(pressed)) {
            invalidate(pressed->GetRect());
        }
        return;
    }
    m_pressRect = kNoRect;
    // A press outside every control is posted as a press on the caption, so the window can be
    // dragged by its body.
    ui::PostMessage(this, ui::WM_NCLBUTTONDOWN, ui::HTCAPTION, ui::pointParam(point));
}

void CDlgBase::OnLButtonUp(ui::UINT flags, ui::Point point) {
    // The hovered control is still the pressed one, since moves do not change hover while the
    // button is held.
    m_mouse.Release();
    if (CControlBase* control = m_hovered) {
        ui::UINT id = control->GetId();
        ui::BOOL changed = control->OnLButtonUp(flags, point.x, point.y);
        // The click may have run a dialog or rebuilt the controls.
        bool gone = !StillOwns(control);
        if (changed && !gone) {
            // Some control ids repaint the whole window after a changing release; every other
            // control repaints only its own rectangle.
            RepaintsWholeWindow(id) ? invalidate() : invalidate(control->GetRect());
        }
        if (gone) {
            m_hovered = nullptr;
            m_pressRect = kNoRect;
            return;
        }
    }
    // Hover survives the release only when the point is in the pressed rectangle or the hovered
    // control; otherwise it is cleared and the next move finds it again.
    bool inPress = m_pressRect.contains(point);
    bool inHovered = m_hovered && m_hovered->Contains(point.x, point.y);
    if (!inPress && !inHovered) {
        m_lastPoint = kNoPoint;
        m_hovered = nullptr;
    } else {
        m_lastPoint = point;
    }
    m_pressRect = kNoRect;
}

void CDlgBase::OnLButtonDblClk(ui::UINT flags, ui::Point point) {
    // The first control in group order that contains the point records its rectangle as the press
    // rectangle, but only a control of group 1 receives the double click.
    for (int group = 0; group < kGroups; ++group) {
        for (const auto& control : m_groups[static_cast<std::size_t>(group)]) {
            if (control->Contains(point.x, point.y)) {
                m_pressRect = control->GetRect();
                if (group == 1) {
                    control->OnLButtonDblClk(flags, point.x, point.y);
                }
                return;
            }
        }
    }
}

void CDlgBase::describeAccessible(ui::AccessibleElements& elements) const {
    ForEachControl([&](const CControlBase& control) {
        if (!control.IsVisible()) {
            return;
        }
        // Each visible control gives one element, and its list items are appended right after it.
        ui::AccessibleElement element;
        element.key = {&control};
        element.rect = control.GetRect();
        control.DescribeAccessible(element);
        if (element.name.empty()) {
            // The control's own description wins; the name set for a control without text is only
            // a fallback.
            element.name = control.AccessibleName();
        }
        element.state |= control.IsDisabled() ? ui::accessibleDisabled : 0u;
        element.state |= &control == m_focused ? ui::accessibleFocused : 0u;
        // Pressed is reported only while the button is actually held on that control.
        element.state |= &control == m_pressedControl && m_mouse.Pressed() ? ui::accessiblePressed : 0u;
        elements.push_back(std::move(element));
        const std::size_t firstItem = elements.size();
        control.DescribeAccessibleItems(elements);
        // In a focused list the keys act on the selected row: a reader hears that row.
        for (std::size_t i = firstItem; &control == m_focused && i < elements.size(); ++i) {
            elements[i].state |= elements[i].has(ui::accessibleSelected) ? ui::accessibleFocused : 0u;
        }
    });
}

std::string CDlgBase::accessibleName() const {
    return m_caption.empty() ? title() : m_caption;
}

bool CDlgBase::StillOwns(const CControlBase* control) const {
    bool found = false;
    // Ownership is checked by comparing addresses with every control in every group.
    ForEachControl([&](const CControlBase& candidate) { found = found || &candidate == control; });
    return found;
}

bool CDlgBase::RepaintsWholeWindow(ui::UINT id) const {
    switch (id) {
        case 2003:
        case 2004:
        case 2005:
        case 2049:
        case 2050:
        case 2051:
        case 2077:
            return true;
        default:
            return false;
    }
}

void CDlgBase::SetPopup(int kind, CWndPopup* popup) {
    // at() throws std::out_of_range for a kind outside the slots.
    auto& slot = m_popups.at(static_cast<std::size_t>(kind));
    slot.popup = popup;
    // The handle is stored so that Popup can tell when the popup's window has since been
    // destroyed.
    slot.window = popup ? popup->handle() : ui::WindowHandle{};
}

CWndPopup* CDlgBase::Popup(int kind) const {
    const auto& slot = m_popups.at(static_cast<std::size_t>(kind));
    // Once the window is gone the stored pointer is not handed out; the result is null.
    return ui::isWindow(slot.window) ? slot.popup : nullptr;
}

void CDlgBase::ClosePopup(int kind) {
    // Closing a popup counts as losing a press held elsewhere.
    ReleaseStalePress();
    auto& slot = m_popups.at(static_cast<std::size_t>(kind));
    if (slot.popup && ui::isWindow(slot.window)) {
        // The close is posted, so the popup ends later, while its slot is emptied at once.
        ui::PostMessage(slot.window, ui::WM_CLOSE);
    }
    slot = PopupSlot{};
}

void CDlgBase::SetFocusedControl(CControlBase* control) {
    m_focused = control;
    // A null control clears the ring with an empty rectangle.
    m_focusRing.focus(control, control ? control->GetRect() : ui::Rect{});
}

std::vector<ui::FocusStop> CDlgBase::FocusStops() const {
    std::vector<ui::FocusStop> stops;
    ForEachControl([&](const CControlBase& control) {
        // A Tab stop must take focus, be visible and enabled, and have a non-empty rectangle; the
        // stops are then sorted by their layout, not by group order.
        if (control.TakesFocus() && control.IsVisible() && !control.IsDisabled() && !control.GetRect().isEmpty()) {
            stops.push_back({&control, control.GetRect()});
        }
    });
    ui::FocusRing::sortByLayout(stops);
    return stops;
}

void CDlgBase::ForgetUnfocusableControl() {
    // A focused control that has since been hidden or disabled loses the focus before any key is
    // handled.
    if (m_focused && (!m_focused->IsVisible() || m_focused->IsDisabled())) {
        SetFocusedControl(nullptr);
    }
}

// A click in its middle through the layer's input, as a screen reader's
// action takes, so every effect of a click follows.
void CDlgBase::PressControl(CControlBase& control) {
    const ui::Rect r = control.GetRect();
    // The click hits the centre: a rectangle (10,20)-(110,50) is clicked at (60,35).
    clickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
}

bool CDlgBase::PreTranslateMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    // Only key presses are taken, and only in windows that take focus keys; everything else goes
    // the default way.
    if (message != ui::WM_KEYDOWN || !TakesFocusKeys()) {
        return ui::Dialog::PreTranslateMessage(message, wParam, lParam);
    }
    const ui::FocusKey key = ui::focusKeyOf(static_cast<int>(wParam));
    // Text going to an edit is left to it: only Return and Escape are handled.
    if (editHasFocus()) {
        // The edit keeps its keys, but a dialog still ends with Return and Escape.
        if (key == ui::FocusKey::confirm) {
            return OnConfirmKey();
        }
        return key == ui::FocusKey::cancel && OnCancelKey();
    }
    return OnFocusKey(key);
}

bool CDlgBase::OnFocusKey(ui::FocusKey key) {
    ForgetUnfocusableControl();
    // Returning false lets the captured key go on to the field; only Tab and Shift+Tab leave it.
    if (m_focused && m_focused->CapturesKeys() && key != ui::FocusKey::next && key != ui::FocusKey::previous) {
        return false;  // the field captures it
    }
    switch (key) {
        case ui::FocusKey::none:
            return false;
        case ui::FocusKey::next:
        case ui::FocusKey::previous:
            return MoveFocus(key == ui::FocusKey::next);
        case ui::FocusKey::nextPage:
        case ui::FocusKey::previousPage:
            return SwitchPageByKey(key == ui::FocusKey::nextPage);
        case ui::FocusKey::press:
            if (!m_focused || !m_focused->PressedBy(key)) {
                return false;
            }
            PressFocused();
            return true;
        case ui::FocusKey::confirm:
            // Return presses the focused control when that control takes Return; otherwise the
            // dialog confirms.
            if (m_focused && m_focused->PressedBy(key)) {
                PressFocused();
                return true;
            }
            return OnConfirmKey();
        case ui::FocusKey::cancel:
            return OnCancelKey();
        default:
            if (!m_focused) {
                return false;
            }
            // Any other key goes first to the focused control; when the control takes it, its
            // value change is announced, and otherwise the key may move within the control's
            // group.
            if (m_focused->OnFocusKey(key)) {
                ui::announceValueChange(*this);
                return true;
            }
            return MoveInGroup(*m_focused, key);
    }
}

bool CDlgBase::MoveFocus(bool forward) {
    const std::vector<ui::FocusStop> stops = FocusStops();
    // With no stop to go to, the key is not taken.
    const ui::FocusStop* stop = m_focusRing.neighbour(stops, forward);
    if (stop == nullptr) {
        return false;
    }
    // The stops are this window's own controls.
    SetFocusedControl(const_cast<CControlBase*>(static_cast<const CControlBase*>(stop->control)));
    return true;
}

void CDlgBase::PressFocused() {
    CControlBase* pressed = m_focused;
    // The handle is saved before the click, which may close the window, so both the window and the
    // control are checked before announcing.
    const ui::WindowHandle self = handle();
    PressControl(*pressed);
    if (ui::isWindow(self) && StillOwns(pressed) && pressed->GetFocusGroup() == FocusGroup::options) {
        ui::announceValueChange(*this);
    }
}

// Arrows move among the options of a group and choose the one they reach,
// as the dialog manager does among radio buttons and tabs.
bool CDlgBase::MoveInGroup(CControlBase& focused, ui::FocusKey key) {
    const FocusGroup group = focused.GetFocusGroup();
    if (group == FocusGroup::none) {
        return false;
    }
    std::vector<CControlBase*> members;
    // The members come from the Tab stops, so they are enabled, visible and in layout order.
    for (const ui::FocusStop& stop : FocusStops()) {
        auto* control = const_cast<CControlBase*>(static_cast<const CControlBase*>(stop.control));
        if (control->GetFocusGroup() == group) {
            members.push_back(control);
        }
    }
    const auto at = std::find(members.begin(), members.end(), &focused);
    // A focused control that is not among the stops moves nowhere.
    if (at == members.end()) {
        return false;
    }
    const int index = static_cast<int>(at - members.begin());
    const int last = static_cast<int>(members.size()) - 1;
    const int count = last + 1;
    int target = index;
    if (key == ui::FocusKey::stepBack) {
        // The step wraps around: with 3 members, stepping back from index 0 gives (0 + 3 - 1) % 3
        // = 2, and stepping forward from 2 gives 0.
        target = (index + count - 1) % count;
    } else if (key == ui::FocusKey::stepForward) {
        target = (index + 1) % count;
    } else if (key == ui::FocusKey::first || key == ui::FocusKey::last) {
        target = key == ui::FocusKey::first ? 0 : last;
    } else {
        return false;
    }
    SetFocusedControl(members[static_cast<std::size_t>(target)]);
    // The option reached is pressed at once, so the arrow also chooses it.
    PressFocused();
    return true;
}

// Ctrl+Tab: the page tab after the selected one is clicked; the focus stays.
bool CDlgBase::SwitchPageByKey(bool forward) {
    std::vector<CTabControl*> tabs;
    for (const ui::FocusStop& stop : FocusStops()) {
        auto* control = const_cast<CControlBase*>(static_cast<const CControlBase*>(stop.control));
        if (control->GetFocusGroup() == FocusGroup::pages) {
            tabs.push_back(static_cast<CTabControl*>(control));
        }
    }
    if (tabs.empty()) {
        return false;
    }
    const auto selected = std::find_if(tabs.begin(), tabs.end(), [](CTabControl* tab) { return tab->IsSelected(); });
    const std::size_t count = tabs.size();
    // When no tab is selected the count starts at index 0, so a forward key clicks the second tab.
    const std::size_t index = selected == tabs.end() ? 0 : static_cast<std::size_t>(selected - tabs.begin());
    PressControl(*tabs[forward ? (index + 1) % count : (index + count - 1) % count]);
    return true;
}

bool CDlgBase::OnConfirmKey() {
    // Return and Escape become the OK and Cancel commands, and the key is always reported as
    // taken.
    ui::SendMessage(this, ui::WM_COMMAND, ui::IDOK, 0);
    return true;
}

bool CDlgBase::OnCancelKey() {
    ui::SendMessage(this, ui::WM_COMMAND, ui::IDCANCEL, 0);
    return true;
}
