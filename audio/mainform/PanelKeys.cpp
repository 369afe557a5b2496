/*
 * Handles the form's focus keys before the form does. Page keys click the next or previous page
 * tab, and stepping keys on a focused control go to SliderHook, with the new value announced when
 * the slider moved. The pageOf and currentPage callbacks supply the page numbers, so this class
 * holds no page state of its own. OnFocusKey returns whether it handled the key.
 */
#include "audio/mainform/PanelKeys.h"

#include <algorithm>
#include <vector>

#include "audio/mainform/SliderHook.h"
#include "platform/forms/TControl.h"
#include "platform/forms/TForm.h"
#include "platform/ui/Accessibility.h"

PanelKeys::PanelKeys(forms::TForm& form, SliderHook& sliders, std::function<int(const forms::TControl&)> pageOf,
                     std::function<int()> currentPage)
    : m_form(form), m_sliders(sliders), m_pageOf(std::move(pageOf)), m_currentPage(std::move(currentPage)) {}

void PanelKeys::Install() {
    // The handler captures this, so the PanelKeys object must outlive the form's use of
    // OnFocusKey.
    m_form.OnFocusKey = [this](forms::TControl* focused, ui::FocusKey key) { return OnFocusKey(focused, key); };
}

bool PanelKeys::OnFocusKey(forms::TControl* focused, ui::FocusKey key) {
    if (key == ui::FocusKey::nextPage || key == ui::FocusKey::previousPage) {
        return SwitchPage(key == ui::FocusKey::nextPage);
    }
    // The value change is announced only when SliderHook reports that it stepped the focused
    // control.
    if (ui::stepsPosition(key) && focused != nullptr && m_sliders.Step(focused, key)) {
        ui::announceValueChange(m_form);
        return true;
    }
    return false;
}

// The page tabs the window shows, in the order of the layout; the one after
// the shown page is clicked, as the mouse would.
bool PanelKeys::SwitchPage(bool forward) {
    std::vector<forms::TControl*> tabs;
    // Tabs are collected in focus order. A control whose page is 0 is not a tab.
    for (forms::TControl* control : m_form.FocusStops()) {
        if (m_pageOf(*control) != 0) {
            tabs.push_back(control);
        }
    }
    if (tabs.empty()) {
        return false;
    }
    const int shown = m_currentPage();
    const auto at = std::find_if(tabs.begin(), tabs.end(),
                                 [&](const forms::TControl* tab) { return m_pageOf(*tab) == shown; });
    const std::size_t count = tabs.size();
    std::size_t index = 0;
    // If no tab matches the shown page, index stays 0 and the first tab is clicked, whichever the
    // direction.
    if (at != tabs.end()) {
        const auto current = static_cast<std::size_t>(at - tabs.begin());
        // Wraps around: with 4 tabs and current 0, backward gives (0+4-1)%4 = 3, and forward from
        // 3 gives 0. Adding count first keeps the unsigned value from going below zero.
        index = forward ? (current + 1) % count : (current + count - 1) % count;
    }
    // The click goes through the tab's own click handling, so the page changes just as it would
    // with the mouse.
    m_form.ClickControl(*tabs[index]);
    return true;
}
