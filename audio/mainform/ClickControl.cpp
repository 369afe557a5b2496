#include "audio/mainform/ClickControl.h"

#include "platform/forms/TControl.h"
#include "platform/forms/TForm.h"

bool ClickControl(forms::TForm& form, const std::string& name, forms::TShiftState shift) {
    auto* control = form.Find<forms::TControl>(name);
    if (control == nullptr) {
        return false;
    }
    // Each handler may change the page; the control itself stays, the form owns it.
    if (control->OnMouseDown) {
        control->OnMouseDown(control, forms::TMouseButton::mbLeft, shift | forms::ssLeft, 0, 0);
    }
    if (control->OnMouseUp) {
        control->OnMouseUp(control, forms::TMouseButton::mbLeft, shift, 0, 0);
    }
    if (control->OnClick) {
        control->OnClick(control);
    }
    return true;
}
