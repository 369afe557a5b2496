/*
 * Draws one key of the keyboard picture from its frames, showing whether the key was given a code
 * other than its default.
 */
#include "keyboard/toolkit/CKeyboardButton.h"

CKeyboardButton::CKeyboardButton(ui::Window* parent, ui::UINT id, const ui::Rect& rect,
                                 const std::string& text, ui::BOOL visible, ui::BOOL disabled, ui::BOOL)
    : CButtonBase(parent, id, rect, text, visible, disabled, 3) {}

void CKeyboardButton::SetKey(const std::string& name, std::uint8_t firstCode, std::uint8_t secondCode) {
    // The key id is copied from the control id as it is at the time of the call.
    m_keyId = m_id;
    m_keyName = name;
    m_firstCode = firstCode;
    m_secondCode = secondCode;
    m_modified = firstCode != secondCode ? ui::TRUE : ui::FALSE;
}

int CKeyboardButton::CurrentFrame() const {
    // Frame 2 replaces only the resting frame; other states show their own frame even for a
    // modified key.
    if (m_state.Get() == ButtonState::normal && m_modified) {
        return 2;
    }
    return m_state.Get();
}

void CKeyboardButton::Draw(ui::DeviceContext& dc, const ui::Rect&) {
    DrawFrame(dc, CurrentFrame());
}

// A key cap is named by its key; the key it sends now is its description.
void CKeyboardButton::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::pushButton;
    element.name = m_keyName.empty() ? GetText() : m_keyName;
    element.actions = {ui::AccessibleAction::press};
}
