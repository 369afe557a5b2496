/*
 * Holds the state that every owner-drawn control shares and the default answers of its virtual
 * hooks: mouse handlers that change nothing, a push-button accessible description, and reporting
 * to and repainting through the parent window. Each of those parent calls is skipped when there is
 * no parent.
 */
#include "keyboard/toolkit/CControlBase.h"

#include "keyboard/toolkit/ControlDrawing.h"
#include "keyboard/toolkit/RowWalk.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Messaging.h"

CControlBase::CControlBase(ui::Window* parent, ui::UINT id, const ui::Rect& rect, const std::string& text,
                           ui::BOOL visible, ui::BOOL disabled, ui::BOOL tracksMouse)
    : m_id(id),
      m_rect(rect),
      m_visible(visible),
      m_disabled(disabled),
      m_tracksMouse(tracksMouse),
      m_text(text),
      m_parent(parent),
      m_font(ControlFontSpec()) {}

CControlBase::~CControlBase() = default;

void CControlBase::SetRect(const ui::Rect& rect) {
    m_rect = rect;
}

ui::AccessibleElement CControlBase::AccessibleRow(int index, std::string name, const ui::Rect& rect,
                                                  bool selected, bool inSight) const {
    ui::AccessibleElement row;
    // The key pairs the control with the row index, so each row is a distinct element under the
    // control's own.
    row.key = {this, index};
    row.parent = {this};
    row.role = ui::AccessibleRole::listItem;
    row.name = std::move(name);
    row.rect = rect;
    row.state |= selected ? ui::accessibleSelected : 0u;
    row.state |= inSight ? 0u : ui::accessibleHidden;
    row.actions = {ui::AccessibleAction::pick};
    return row;
}

ui::BOOL CControlBase::ClickRowByKey(ui::FocusKey key, const RowView& view, int& firstRow, int rowHeight) {
    // A key that walks no row gives no view and so FALSE, as does a disabled control or one
    // without a parent.
    const std::optional<RowView> after = RowViewAfterKey(key, view);
    if (m_disabled || !after || !m_parent) {
        return ui::FALSE;
    }
    if (after->firstRow != firstRow) {
        firstRow = after->firstRow;
        InvalidateSelf();
    }
    const int row = after->selection - firstRow;
    // The click lands in the middle of the row, counted from the first visible one: with top 100,
    // rowHeight 20, firstRow 3 and selection 5, y = 100 + 40 + 10 = 150.
    m_parent->clickAt({(m_rect.left + m_rect.right) / 2, m_rect.top + rowHeight * row + rowHeight / 2});
    ui::announceFocusChange(*m_parent);
    return ui::TRUE;
}

void CControlBase::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::pushButton;
    element.name = GetText();
    element.actions = {ui::AccessibleAction::press};
}

ui::Rect CControlBase::GetRect() const {
    return m_rect;
}

void CControlBase::SetText(const std::string& text) {
    if (text == m_text) {
        return;
    }
    m_text = text;
    if (m_parent) {
        // The rectangle is repainted with erasing, so the old text is painted over.
        m_parent->invalidate(m_rect, ui::Erase::yes);
    }
}

std::string CControlBase::GetText() const {
    return m_text;
}

void CControlBase::SetVisible(ui::BOOL visible) {
    m_visible = visible;
}

ui::BOOL CControlBase::OnMouseMove(ui::UINT, int, int) {
    return ui::FALSE;
}
ui::BOOL CControlBase::OnLButtonDown(ui::UINT, int, int) {
    return ui::FALSE;
}
ui::BOOL CControlBase::OnLButtonUp(ui::UINT, int, int) {
    return ui::FALSE;
}
ui::BOOL CControlBase::OnLButtonDblClk(ui::UINT, int, int) {
    return ui::FALSE;
}

void CControlBase::Notify(ui::LPARAM code, ui::WPARAM wParam) const {
    if (m_parent) {
        ui::SendMessage(m_parent, m_id, wParam, code);
    }
}

void CControlBase::InvalidateSelf() const {
    if (m_parent) {
        m_parent->invalidate(m_rect);
    }
}
