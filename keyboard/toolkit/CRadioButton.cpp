/*
 * Keeps the choice between radio buttons 2013 and 2014 in the global word g_radioState, one bit
 * each; a click sets the clicked button's bit and clears the other, and drawing and the accessible
 * checked state read the bits back.
 */
#include "keyboard/toolkit/CRadioButton.h"

ui::UINT g_radioState = kRadioStateInitial;

namespace {
constexpr ui::UINT kGroupBits = (1u << 7) | (1u << 8);
}

ui::UINT RadioBitOf(ui::UINT id) {
    switch (id) {
        case 2013:
            return 1u << 7;
        case 2014:
            return 1u << 8;
        default:
            return 0;
    }
}

CRadioButton::CRadioButton(ui::Window* parent, ui::UINT id, const ui::Rect& rect, const std::string& text,
                           ui::BOOL visible, ui::BOOL disabled, ui::BOOL)
    : CButtonBase(parent, id, rect, text, visible, disabled, 3) {}

ui::BOOL CRadioButton::SetImage(int) {
    return CButtonBase::SetImage(kImageId);
}

bool CRadioButton::IsSelected() const {
    ui::UINT bit = RadioBitOf(m_id);
    return bit != 0 && (g_radioState & bit) != 0;
}

int CRadioButton::CurrentFrame() const {
    return IsSelected() ? 2 : m_state.Get();
}

void CRadioButton::Draw(ui::DeviceContext& dc, const ui::Rect&) {
    DrawFrame(dc, CurrentFrame());
}

void CRadioButton::OnClick() {
    if (ui::UINT bit = RadioBitOf(m_id)) {
        // Only the two group bits change: if bit 8 was set, a click on 2013 clears it and sets bit
        // 7, and every other bit of the word stays as it was.
        g_radioState = (g_radioState & ~kGroupBits) | bit;
    }
    Notify(kNotifyClicked);
}

void CRadioButton::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::radioButton;
    element.name = GetText();
    element.state |= ui::accessibleCheckable | (IsSelected() ? ui::accessibleChecked : 0u);
    element.actions = {ui::AccessibleAction::press};
}
