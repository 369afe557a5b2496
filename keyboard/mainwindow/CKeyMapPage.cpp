/*
 * Builds and runs the key-map page: a row of small G tabs and one skinned button per key of the
 * keyboard picture. Each button shows a key's label, its default code and its current code.
 * ShowProfile copies a profile record's key map into the buttons. A click on a key button opens
 * the setting dialog, and the code the dialog picks comes back as a window message. AssignCode
 * then writes it into the current profile's key map, repaints the button and marks the key map as
 * a pending write. Key button ids are kFirstKeyButton plus the key's index, and AssignCode turns
 * an id back into that index.
 */
#include "keyboard/mainwindow/CKeyMapPage.h"

#include <string>

#include "keyboard/dialogs/CKeyMapSettingDlg.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/model/KeyButtons.h"
#include "keyboard/resources/KeyboardLayout.h"
#include "keyboard/toolkit/CKeyboardButton.h"
#include "keyboard/toolkit/CTabControl.h"

void CKeyMapPage::CreateControls(bool shown) {
    // Every G tab is created with the MACRO tab's id, so a click on one reaches the window as a
    // click on that tab and switches to the macro page. The accessible name is one-based, so g = 0
    // is named G1.
    for (int g = 0; g < layout::kGKeyCount; ++g) {
        layout::ControlPlace place{ids::kMacroTab, layout::gKeyRect(g), layout::gKeyImageId(g)};
        auto* tab = m_window.AddControl(CTarvikDlg::kKeyMapGroup, MakeButton<CTabControl>(&m_window, place, shown));
        tab->SetAccessibleName("G" + std::to_string(g + 1) + " MACRO");
    }
    for (int n = 0; n < kKeyButtonCount; ++n) {
        const KeyButton* key = KeyButtonAt(n);
        layout::ControlPlace place{ids::kFirstKeyButton + static_cast<unsigned>(n),
                                   layout::keyButtonPlace(n).rect, layout::keyImageId(n)};
        auto* button = m_window.AddControl(CTarvikDlg::kKeyMapGroup,
                                           MakeButton<CKeyboardButton>(&m_window, place, shown));
        // Both codes start as the key's default; ShowProfile later replaces the second with the
        // profile's code.
        button->SetKey(key->label, key->defaultCode, key->defaultCode);
    }
}

void CKeyMapPage::ShowProfile(const ProfileRecord& record) {
    for (int n = 0; n < kKeyButtonCount; ++n) {
        auto* button = static_cast<CKeyboardButton*>(
            m_window.FindControl(ids::kFirstKeyButton + static_cast<ui::UINT>(n)));
        // A key whose control cannot be found is skipped.
        if (button) {
            const KeyButton* key = KeyButtonAt(n);
            button->SetKey(key->label, key->defaultCode, ButtonCode(record.keyMap, n));
        }
    }
}

// The small G tabs carry the MACRO tab's id and would stay lit from the click that left.
void CKeyMapPage::OnPageShown(bool current) {
    // Leaving the page needs nothing.
    if (!current) {
        return;
    }
    for (const auto& control : m_window.Group(CTarvikDlg::kKeyMapGroup)) {
        if (control->GetId() == ids::kMacroTab) {
            static_cast<CTabControl*>(control.get())->ResetState();
        }
    }
}

bool CKeyMapPage::OnControlMessage(ui::UINT id, ui::LPARAM code) {
    // Ids outside the key range are left for the other parts. Inside it every notification is
    // consumed, but only a click opens the dialog.
    if (id < ids::kFirstKeyButton || id > ids::kLastKeyButton) {
        return false;
    }
    if (code == kNotifyClicked) {
        OpenKeyMapDialog(id);
    }
    return true;
}

bool CKeyMapPage::OnWindowMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (message != kKeyCodeResult) {
        return false;
    }
    // wParam is taken as the button id, and only the low byte of lParam is taken as the code.
    AssignCode(static_cast<ui::UINT>(wParam), static_cast<KeyMapCode>(lParam & 0xFF));
    return true;
}

CKeyboardButton* CKeyMapPage::KeyButtonOf(ui::UINT id) const {
    if (id < ids::kFirstKeyButton || id > ids::kLastKeyButton) {
        return nullptr;
    }
    return dynamic_cast<CKeyboardButton*>(m_window.FindControl(id));
}

void CKeyMapPage::OpenKeyMapDialog(ui::UINT id) {
    if (const CKeyboardButton* button = KeyButtonOf(id)) {
        // The dialog starts from the button's name and its first and second codes.
        CKeyMapSettingDlg dialog(&m_window, id, button->m_keyName, button->m_firstCode, button->m_secondCode);
        dialog.DoModal();  // its code arrives as 0x42A before DoModal returns
    }
}

// Keys with a second function get their key-own code back; the button shows
// whether the key now differs from its default.
void CKeyMapPage::AssignCode(ui::UINT id, KeyMapCode code) {
    CKeyboardButton* button = KeyButtonOf(id);
    if (!button) {
        return;  // not a key of the picture
    }
    // For example, id kFirstKeyButton + 3 is index 3 of the key map.
    const int n = static_cast<int>(id - ids::kFirstKeyButton);
    KeyMap& keyMap = m_window.Data().profiles.Record(g_currentProfile).keyMap;
    AssignButtonCode(keyMap, n, code);
    // The button shows what the key map now holds, read back through ButtonCode, not the code that
    // was passed in.
    button->SetKey(button->m_keyName, button->m_firstCode, ButtonCode(keyMap, n));
    m_window.invalidate(button->GetRect());
    // The key map is only marked for the current profile; the write itself is left to the pending
    // writes.
    m_window.Pending().Mark(PendingWrites::kKeyMap, g_currentProfile);
}
