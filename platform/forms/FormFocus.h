#pragma once

#include <vector>

#include "platform/ui/DeviceContext.h"
#include "platform/ui/FocusRing.h"

namespace forms {

class TControl;
class TForm;

// The keyboard on a form: Tab walks the controls that take the focus in the
// order of the layout, Space and Return click the focused one as the mouse
// would, arrows step a track bar or move among radio buttons of one parent.
// The form's program sees every key first (TForm::OnFocusKey).
class FormFocus {
public:
    // `focused` is the form's own record of the focused control, kept here.
    FormFocus(TForm& form, TControl*& focused);

    TControl* Focused() const { return focused_; }
    // Moves the focus (null: none); the form repaints only the marks.
    void SetFocused(TControl* control);
    // The controls Tab walks now: showing, enabled, in the order of the layout.
    std::vector<TControl*> Stops() const;
    // True when the key was taken.
    bool Key(ui::FocusKey key);
    // After the form's controls are painted.
    void DrawMark(ui::DeviceContext& dc, const ui::Rect& clip);
    // A control asked to be repainted: the focused one may have moved.
    void Follow();
    // A control hidden, disabled or gone loses the focus.
    void Forget(const TControl& control);

private:
    bool Focusable(const TControl& control) const;
    bool Move(bool forward);
    bool Press();
    bool Step(ui::FocusKey key);
    bool MoveAmongRadios(ui::FocusKey key);
    ui::Rect WindowRectOf(const TControl& control) const;

    TForm& form_;
    ui::FocusRing ring_;
    TControl*& focused_;
};

}  // namespace forms
