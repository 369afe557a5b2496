/*
 * Tab buttons that select a page or a profile by writing a fixed value into the global
 * g_currentPage or g_currentProfile; the selected state, the focus group and the click all look
 * the tab up in the same id table.
 */
#include "keyboard/toolkit/CTabControl.h"

int g_currentPage = 0;
int g_currentProfile = 0;

namespace {

// Which global number a tab writes, and the value it writes there.
struct TabTarget {
    int* number;
    int value;
};

// What each tab id selects; null for ids outside the table.
TabTarget TargetOf(ui::UINT id) {
    switch (id) {
        case 2003:
            return {&g_currentPage, 0};
        case 2004:
            return {&g_currentPage, 1};
        case 2005:
            return {&g_currentPage, 2};
        case 2077:
            return {&g_currentPage, 3};
        case 2049:
            return {&g_currentProfile, 0};
        case 2050:
            return {&g_currentProfile, 1};
        case 2051:
            return {&g_currentProfile, 2};
        default:
            return {nullptr, 0};
    }
}

}  // namespace

CTabControl::CTabControl(ui::Window* parent, ui::UINT id, const ui::Rect& rect, const std::string& text,
                         ui::BOOL visible, ui::BOOL disabled, ui::BOOL)
    : CButtonBase(parent, id, rect, text, visible, disabled, 3) {}

bool CTabControl::IsSelected() const {
    TabTarget target = TargetOf(m_id);
    // A tab is selected while its global holds its value, so a click on one tab deselects the
    // others of the same number without touching them.
    return target.number && *target.number == target.value;
}

FocusGroup CTabControl::GetFocusGroup() const {
    const int* number = TargetOf(m_id).number;
    if (number == nullptr) {
        return FocusGroup::none;
    }
    // The group follows from which number the tab writes.
    return number == &g_currentPage ? FocusGroup::pages : FocusGroup::profiles;
}

void CTabControl::Draw(ui::DeviceContext& dc, const ui::Rect&) {
    DrawFrame(dc, CurrentFrame());
}

void CTabControl::OnClick() {
    TabTarget target = TargetOf(m_id);
    // Ids outside the table still notify a click but change no number.
    if (target.number) {
        *target.number = target.value;
    }
    Notify(kNotifyClicked);
}

void CTabControl::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::pageTab;
    element.name = GetText();
    element.state |= IsSelected() ? ui::accessibleSelected : 0u;
    element.actions = {ui::AccessibleAction::press};
}
