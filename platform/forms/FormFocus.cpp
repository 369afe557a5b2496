/*
 * Keeps a reference to the form's own focused pointer, so SetFocused updates the form's record and
 * the focus ring together. Key first drops a focus that can no longer be held. It then sends Tab
 * keys to Move, press keys to Press, and the remaining keys to Step, which may hand radio buttons
 * to MoveAmongRadios. Stops is rebuilt from the form's controls on each call, so a change of
 * visibility or enablement counts at once.
 */
#include "platform/forms/FormFocus.h"

#include <algorithm>

#include "platform/forms/TForm.h"
#include "platform/forms/TRadioButton.h"
#include "platform/ui/Accessibility.h"

namespace forms {

// `focused` refers into the form, so this object must not outlive it.
FormFocus::FormFocus(TForm& form, TControl*& focused) : form_(form), ring_(form), focused_(focused) {}

// FormRect is relative to the form's client area; adding the client origin gives the window
// coordinates the ring works in.
ui::Rect FormFocus::WindowRectOf(const TControl& control) const {
    const ui::Point origin = form_.ClientOrigin();
    return control.FormRect().offset(origin.x, origin.y);
}

// A control of zero width or height never takes the focus, even when showing and enabled.
bool FormFocus::Focusable(const TControl& control) const {
    return control.TakesFocus() && control.Showing() && control.Enabled() && control.Width() > 0 &&
           control.Height() > 0;
}

// Clearing the focus hands the ring an empty rect.
void FormFocus::SetFocused(TControl* control) {
    focused_ = control;
    ring_.focus(control, control ? WindowRectOf(*control) : ui::Rect{});
}

void FormFocus::Forget(const TControl& control) {
    if (focused_ == &control) {
        SetFocused(nullptr);
    }
}

// Nothing is cached: each call reads the current controls and sorts them by layout.
std::vector<TControl*> FormFocus::Stops() const {
    std::vector<ui::FocusStop> stops;
    for (TControl* control : form_.Controls()) {
        if (Focusable(*control)) {
            stops.push_back({control, control->FormRect()});
        }
    }
    ui::FocusRing::sortByLayout(stops);
    std::vector<TControl*> ordered;
    ordered.reserve(stops.size());
    for (const ui::FocusStop& stop : stops) {
        // The stops are the form's own controls.
        ordered.push_back(const_cast<TControl*>(static_cast<const TControl*>(stop.control)));
    }
    return ordered;
}

bool FormFocus::Key(ui::FocusKey key) {
    // A focused control that was hidden or disabled is dropped first, so Tab then starts from the
    // first or last stop.
    if (focused_ != nullptr && !Focusable(*focused_)) {
        SetFocused(nullptr);
    }
    switch (key) {
        // Not taken: false leaves these keys to the caller.
        case ui::FocusKey::none:
        case ui::FocusKey::cancel:
        case ui::FocusKey::nextPage:
        case ui::FocusKey::previousPage:
            return false;
        case ui::FocusKey::next:
        case ui::FocusKey::previous:
            return Move(key == ui::FocusKey::next);
        case ui::FocusKey::press:
        case ui::FocusKey::confirm:
            return Press();
        default:
            return Step(key);
    }
}

bool FormFocus::Move(bool forward) {
    const std::vector<TControl*> stops = Stops();
    if (stops.empty()) {
        return false;
    }
    // With 4 stops and the focus on index 3, forward gives (3+1)%4 = 0, and backward from 0 gives
    // (0+4-1)%4 = 3. With no current stop, forward takes the first stop and backward the last.
    const auto at = std::find(stops.begin(), stops.end(), focused_);
    const std::size_t count = stops.size();
    std::size_t index = 0;
    if (at == stops.end()) {
        index = forward ? 0 : count - 1;
    } else {
        const auto current = static_cast<std::size_t>(at - stops.begin());
        index = forward ? (current + 1) % count : (current + count - 1) % count;
    }
    SetFocused(stops[index]);
    return true;
}

bool FormFocus::Press() {
    // A control that does not react to Space or Return leaves the key untaken.
    if (focused_ == nullptr || !focused_->PressedByKey()) {
        return false;
    }
    form_.ClickControl(*focused_);
    return true;
}

bool FormFocus::Step(ui::FocusKey key) {
    if (focused_ == nullptr) {
        return false;
    }
    // Radio buttons are checked before StepByKey, so arrows move among them rather than stepping
    // the button.
    if (dynamic_cast<TRadioButton*>(focused_) != nullptr) {
        return MoveAmongRadios(key);
    }
    if (!focused_->StepByKey(key)) {
        return false;
    }
    // Announced only when the control reports that its value changed.
    ui::announceValueChange(form_);
    return true;
}

// Radio buttons of one parent are one group: an arrow checks the next one.
bool FormFocus::MoveAmongRadios(ui::FocusKey key) {
    // Taken from Stops, so hidden or disabled radios are skipped and the group is in layout order.
    std::vector<TControl*> group;
    for (TControl* control : Stops()) {
        if (dynamic_cast<TRadioButton*>(control) != nullptr && control->Parent() == focused_->Parent()) {
            group.push_back(control);
        }
    }
    const auto at = std::find(group.begin(), group.end(), focused_);
    if (at == group.end()) {
        return false;
    }
    const auto count = static_cast<int>(group.size());
    const int index = static_cast<int>(at - group.begin());
    // The current index and the bounds 0 and count - 1 go to steppedPosition, and its result
    // indexes the group.
    const int target = ui::steppedPosition(key, index, 0, count - 1, 1, count);
    SetFocused(group[static_cast<std::size_t>(target)]);
    // The newly focused radio is clicked, so checking follows the focus.
    form_.ClickControl(*focused_);
    ui::announceValueChange(form_);
    return true;
}

void FormFocus::DrawMark(ui::DeviceContext& dc, const ui::Rect& clip) {
    // The mark is drawn only while the focused control can still hold the focus.
    if (focused_ != nullptr && Focusable(*focused_)) {
        ring_.drawMark(dc, clip);
    }
}

// Called as controls repaint, outside a paint: a moved knob takes its mark along.
void FormFocus::Follow() {
    if (focused_ != nullptr) {
        ring_.follow(WindowRectOf(*focused_));
    }
}

}  // namespace forms
