#pragma once

#include <functional>

#include "platform/ui/FocusRing.h"

namespace forms {
class TControl;
class TForm;
}  // namespace forms
class SliderHook;

// The panel's own keys on top of the form's focus: arrows on a slider knob
// move the slider, Ctrl+Tab and Ctrl+Shift+Tab click the next or previous
// page tab.
class PanelKeys {
public:
    // `pageOf` gives the page a control switches to (0: none); `currentPage` the shown page.
    PanelKeys(forms::TForm& form, SliderHook& sliders, std::function<int(const forms::TControl&)> pageOf,
              std::function<int()> currentPage);

    // Becomes the form's first look at every focus key.
    void Install();
    bool OnFocusKey(forms::TControl* focused, ui::FocusKey key);

private:
    bool SwitchPage(bool forward);

    forms::TForm& m_form;
    SliderHook& m_sliders;
    std::function<int(const forms::TControl&)> m_pageOf;
    std::function<int()> m_currentPage;
};
