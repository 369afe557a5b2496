/*
 * Lists the macro names of the set chosen by ShowSet, looked up in the library on every call, from
 * row m_firstRow down with one selected row. Drawing, hit testing and the accessible rows share
 * the same 20-pixel row arithmetic, so a change to it belongs in all three. BeginNewName puts an
 * edit control on the parent in the row after the last name, and CommitName checks its text, adds
 * the macro and tells the owner the outcome by notification.
 */
#include "keyboard/toolkit/CEditShowList.h"

#include "keyboard/model/MacroRules.h"
#include "keyboard/toolkit/RowWalk.h"

namespace {
constexpr ui::COLORREF kGround = ui::RGB(5, 16, 38);
constexpr ui::COLORREF kSelected = ui::RGB(53, 160, 222);
constexpr ui::COLORREF kText = ui::RGB(255, 255, 255);
}  // namespace

CEditShowList::CEditShowList(ui::Window* parent, ui::UINT id, const ui::Rect& rect, MacroLibrary* library,
                             const std::string& text, ui::BOOL visible, ui::BOOL disabled)
    : CControlBase(parent, id, rect, text, visible, disabled, ui::TRUE),
      m_library(library),
      m_visibleRows((rect.height() + 10) / kRowHeight) {
    m_takesFocus = true;
}

CEditShowList::~CEditShowList() = default;

MacroSet* CEditShowList::Set() const {
    return m_library ? m_library->GetSet(m_shownSet) : nullptr;
}

int CEditShowList::MacroCount() const {
    const MacroSet* set = Set();
    return set ? static_cast<int>(set->macros.size()) : 0;
}

void CEditShowList::ShowSet(int setIndex) {
    m_shownSet = setIndex;
    m_firstRow = 0;
    // Scrolls to the top and selects the first macro, or nothing (-1) for an empty or missing set.
    m_selection = MacroCount() > 0 ? 0 : -1;
    InvalidateSelf();
}

void CEditShowList::ScrollToEnd() {
    const int count = MacroCount();
    // Puts the last macro in the bottom row: 25 macros in 10 rows give a first row of 15, showing
    // 15 to 24; a shorter list stays at 0.
    m_firstRow = count > m_visibleRows ? count - m_visibleRows : 0;
    InvalidateSelf();
}

ui::BOOL CEditShowList::BeginNewName() {
    if (m_edit) {
        return ui::FALSE;
    }
    if (!Set() || !m_parent) {
        return ui::TRUE;
    }
    const int count = MacroCount();
    int row = count;
    // A full list scrolls so the editor gets the row after the last name: with 12 macros in 10
    // rows, m_firstRow becomes 3, macros 3 to 11 fill rows 0 to 8 and the editor takes row 9.
    if (count >= m_visibleRows) {
        m_firstRow = count - m_visibleRows + 1;
        row = m_visibleRows - 1;
    }
    const ui::Rect place{m_rect.left + 2, m_rect.top + kRowHeight * row + 2, m_rect.right - 2,
                         m_rect.top + kRowHeight * row + kRowHeight};
    m_edit = std::make_unique<ui::EditControl>();
    // If the window cannot be made, the pointer is dropped so HasPendingName stays false and a
    // later call can try again.
    if (!m_edit->create(*m_parent, kEditId, place)) {
        m_edit.reset();
        return ui::TRUE;
    }
    m_edit->setAccessibleName("New macro name");
    m_edit->setFocus();
    InvalidateSelf();
    return ui::TRUE;
}

std::string CEditShowList::GetEditText() const {
    return m_edit ? m_edit->text() : std::string{};
}

void CEditShowList::Draw(ui::DeviceContext& dc, const ui::Rect&) {
    dc.fillRect(m_rect, kGround);
    const MacroSet* set = Set();
    if (!set) {
        return;
    }
    ui::BkMode previousMode = dc.setBkMode(ui::BkMode::transparent);
    ui::COLORREF previousColor = dc.setTextColor(kText);
    ui::Font previousFont = dc.setFont(m_font);
    const int count = MacroCount();
    // Stops at the last macro, so a short list leaves the rest of the ground empty.
    for (int i = 0; i < m_visibleRows && m_firstRow + i < count; ++i) {
        const int index = m_firstRow + i;
        const ui::Rect row{m_rect.left + 2, m_rect.top + kRowHeight * i, m_rect.right - 2,
                           m_rect.top + kRowHeight * i + kRowHeight};
        if (index == m_selection) {
            dc.fillRect(row, kSelected);
        }
        dc.drawText(set->macros[static_cast<std::size_t>(index)].name, row,
                    ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_WORD_ELLIPSIS);
    }
    // Font, colour and mode go back in reverse order, leaving the context as the next control
    // expects it.
    dc.setFont(previousFont);
    dc.setTextColor(previousColor);
    dc.setBkMode(previousMode);
}

ui::BOOL CEditShowList::OnMouseMove(ui::UINT, int x, int y) {
    if (m_disabled) {
        return ui::FALSE;
    }
    return m_state.Move(Contains(x, y));
}

ui::BOOL CEditShowList::OnLButtonDown(ui::UINT, int x, int y) {
    if (m_disabled) {
        return ui::FALSE;
    }
    ui::BOOL changed = ui::FALSE;
    if (m_state.Press(Contains(x, y))) {
        // Counted from the first visible row, so a press below the last macro
        // of a scrolled list cannot select past the end.
        const int index = m_firstRow + (y - m_rect.top) / kRowHeight;
        // With m_firstRow 5 a press 47 pixels down gives 5 + 47 / 20 = 7; with only seven macros
        // that selects nothing, and a press on the selected row changes nothing either.
        if (index < MacroCount() && index != m_selection) {
            m_selection = index;
            changed = ui::TRUE;
        }
    }
    // Any press this list receives commits an open editor, inside the list or not, and counts as a
    // change whether the name was added or refused.
    if (m_edit) {
        CommitName();
        changed = ui::TRUE;
    }
    return changed;
}

ui::BOOL CEditShowList::OnLButtonUp(ui::UINT, int x, int y) {
    if (m_disabled) {
        return ui::FALSE;
    }
    // Only a release that ButtonState takes as ending a press here reports a click; the return is
    // FALSE in every case.
    if (m_state.Release(Contains(x, y))) {
        Notify(kNotifyClicked);
    }
    return ui::FALSE;
}

// A key goes to the row a click would have to hit: that row is scrolled into
// sight and clicked through the window, so the selection, a name still being
// typed and the owner's refresh all follow as for the mouse.
ui::BOOL CEditShowList::OnFocusKey(ui::FocusKey key) {
    return ClickRowByKey(key, {MacroCount(), m_selection, m_firstRow, m_visibleRows}, m_firstRow, kRowHeight);
}

// The duplicate check comes first but a name that is also too long reports
// its length, so the user fixes that first.
void CEditShowList::CommitName() {
    const std::string name = m_edit->text();
    // An empty name closes the editor with no notification.
    if (name.empty()) {
        CloseEdit();
        return;
    }
    MacroSet* set = Set();
    bool taken = false;
    if (set) {
        for (const MacroKey& macro : set->macros) {
            taken = taken || macro.name == name;
        }
    }
    if (NameLength(name) > kMacroNameLimit) {
        Notify(kNotifyNameTooLong);
        return;
    }
    if (taken) {
        Notify(kNotifyNameExists);
        return;
    }
    if (set) {
        set->AddMacro(name);
    }
    Notify(kNotifyNameAdded);
    CloseEdit();
}

void CEditShowList::CloseEdit() {
    if (m_edit) {
        // The window is destroyed before the object is released; the repaint runs even when no
        // editor was open.
        m_edit->destroy();
        m_edit.reset();
    }
    InvalidateSelf();
}

void CEditShowList::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::list;
    element.name = GetText();
}

void CEditShowList::DescribeAccessibleItems(ui::AccessibleElements& elements) const {
    const MacroSet* set = Set();
    const int count = MacroCount();
    for (int index = 0; set && index < count; ++index) {
        // Every macro gets an item, also those scrolled out: with m_firstRow 3, macro 1 has row
        // -2, a rectangle 40 pixels above the list, and is marked as out of sight.
        const int row = index - m_firstRow;
        const ui::Rect rect{m_rect.left + 2, m_rect.top + kRowHeight * row, m_rect.right - 2,
                            m_rect.top + kRowHeight * (row + 1)};
        elements.push_back(AccessibleRow(index, set->macros[static_cast<std::size_t>(index)].name, rect,
                                         index == m_selection, row >= 0 && row < m_visibleRows));
    }
}
