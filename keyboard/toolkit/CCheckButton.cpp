/*
 * A check box whose picture combines the press state with the check mark, whose click inverts the
 * check before notifying, and whose accessible element reports checkable and checked.
 */
#include "keyboard/toolkit/CCheckButton.h"

CCheckButton::CCheckButton(ui::Window* parent, ui::UINT id, const ui::Rect& rect, const std::string& text,
                           ui::BOOL visible, ui::BOOL disabled, ui::BOOL)
    : CButtonBase(parent, id, rect, text, visible, disabled, 7) {}

int CCheckButton::CurrentFrame() const {
    if (m_disabled) {
        return 6;
    }
    // The checked looks follow the three unchecked ones, so a checked box in press state 1 draws
    // frame 4.
    return m_state.Get() + (m_checked ? 3 : 0);
}

void CCheckButton::Draw(ui::DeviceContext& dc, const ui::Rect&) {
    DrawFrame(dc, CurrentFrame());
}

void CCheckButton::OnClick() {
    m_checked = !m_checked;
    Notify(kNotifyClicked);
}

void CCheckButton::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::checkBox;
    element.name = GetText();
    element.state |= ui::accessibleCheckable | (m_checked ? ui::accessibleChecked : 0u);
    element.actions = {ui::AccessibleAction::toggle};
}
