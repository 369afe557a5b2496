/*
 * Route picks the control that gets a mouse message. While a button is held that is the control it
 * was pressed on; otherwise it is the control under the pointer, or the form's own events when
 * there is none. The first button down records pressed_ and captures the mouse. The matching up
 * releases the capture and may click. pressed_ is shared by Route, Click and ControlHidden, and
 * Click fills it in before routing a synthetic down and up.
 */
#include "platform/forms/FormMouseRouter.h"

#include "platform/forms/TForm.h"
#include "platform/ui/Messaging.h"

namespace forms {

namespace {

// Only the left, right, shift and control flags are carried over; any other flag in wParam is
// dropped.
TShiftState shiftOf(ui::WPARAM keys) {
    TShiftState shift = 0;
    shift |= (keys & ui::MK_LBUTTON) != 0 ? ssLeft : 0;
    shift |= (keys & ui::MK_RBUTTON) != 0 ? ssRight : 0;
    shift |= (keys & ui::MK_SHIFT) != 0 ? ssShift : 0;
    shift |= (keys & ui::MK_CONTROL) != 0 ? ssCtrl : 0;
    return shift;
}

// Double-click messages count as button downs.
bool isButtonDown(ui::UINT message) {
    return message == ui::WM_LBUTTONDOWN || message == ui::WM_RBUTTONDOWN || message == ui::WM_LBUTTONDBLCLK ||
           message == ui::WM_RBUTTONDBLCLK;
}

// Any message that is not a right-button one counts as left.
TMouseButton buttonOf(ui::UINT message) {
    return message == ui::WM_RBUTTONDOWN || message == ui::WM_RBUTTONUP || message == ui::WM_RBUTTONDBLCLK
               ? TMouseButton::mbRight
               : TMouseButton::mbLeft;
}

bool isDoubleClick(ui::UINT message) {
    return message == ui::WM_LBUTTONDBLCLK || message == ui::WM_RBUTTONDBLCLK;
}

}  // namespace

FormMouseRouter::FormMouseRouter(TForm& form) : form_(form) {}

// The capture is released so later messages go by the pointer's position again.
void FormMouseRouter::ControlHidden(const TControl& control) {
    if (pressed_ == &control) {
        pressed_ = nullptr;
        ui::releaseCapture();
    }
}

void FormMouseRouter::Route(ui::UINT message, ui::WPARAM wParam, ui::Point client) {
    // While pressed, every message goes to the pressed control, even with the pointer outside it.
    TControl* target = pressed_ != nullptr ? pressed_ : form_.ControlAtPos(client);
    if (target == nullptr) {
        ToForm(message, wParam, client);
        return;
    }
    const ui::Point at = target->FormToControl(client);
    // A double click adds ssDouble to the shift state.
    const TShiftState shift = shiftOf(wParam) | (isDoubleClick(message) ? ssDouble : 0);
    if (message == ui::WM_MOUSEMOVE) {
        target->MouseMove(shift, at.x, at.y);
        return;
    }
    const TMouseButton button = buttonOf(message);
    if (isButtonDown(message)) {
        // A second button held with the first changes neither pressed_ nor its button. With left
        // held, a right down and its up reach the same control, but that up does not end the
        // press; the left up does.
        if (pressed_ == nullptr) {
            pressed_ = target;
            pressedButton_ = button;
            form_.setCapture();
        }
        target->MouseDown(button, shift, at.x, at.y);
        // DblClick only follows a left double click, after MouseDown.
        if (isDoubleClick(message) && button == TMouseButton::mbLeft) {
            target->DblClick();
        }
        return;
    }
    // An up with no press active goes to the control under the pointer, and it never clicks.
    const bool endsPress = pressed_ == target && button == pressedButton_;
    if (endsPress) {
        pressed_ = nullptr;
        ui::releaseCapture();
    }
    target->MouseUp(button, shift, at.x, at.y);
    // The up handler may have hidden it; a click needs the pointer still on the control.
    const ui::Rect own = ui::rectAt(0, 0, target->Width(), target->Height());
    // The bounds are in the control's own coordinates, which is where `at` lies.
    if (endsPress && button == TMouseButton::mbLeft && own.contains(at) && target->Showing()) {
        target->Click();
    }
}

// Does nothing while a real press is under way.
void FormMouseRouter::Click(TControl& target) {
    if (pressed_ != nullptr) {
        return;  // the mouse is in the middle of a click of its own
    }
    const ui::Rect r = target.FormRect();
    // For a FormRect of 10,20 to 50,40 the middle is (30,30).
    const ui::Point middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    // Held as a press is, so both halves reach this control whatever lies above it.
    pressed_ = &target;
    pressedButton_ = TMouseButton::mbLeft;
    // With pressed_ already set, this down neither captures nor replaces the recorded button.
    Route(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, middle);
    // The down handler may have hidden the control and cleared pressed_; in that case no up is
    // sent.
    if (pressed_ == &target) {
        Route(ui::WM_LBUTTONUP, 0, middle);
    }
}

// Each form event runs only when assigned. A left up also raises OnClick, after OnMouseUp; a right
// up only raises OnMouseUp.
void FormMouseRouter::ToForm(ui::UINT message, ui::WPARAM wParam, ui::Point client) {
    const TShiftState shift = shiftOf(wParam) | (isDoubleClick(message) ? ssDouble : 0);
    if (message == ui::WM_MOUSEMOVE) {
        if (form_.OnMouseMove) {
            form_.OnMouseMove(&form_, shift, client.x, client.y);
        }
        return;
    }
    if (isButtonDown(message)) {
        if (form_.OnMouseDown) {
            form_.OnMouseDown(&form_, buttonOf(message), shift, client.x, client.y);
        }
        return;
    }
    if (form_.OnMouseUp) {
        form_.OnMouseUp(&form_, buttonOf(message), shift, client.x, client.y);
    }
    if (message == ui::WM_LBUTTONUP && form_.OnClick) {
        form_.OnClick(&form_);
    }
}

}  // namespace forms
