/*
 * Keeps a checked flag for each radio button. When one becomes checked, the flag is cleared on
 * every other radio button of the owning form that has the same parent, and then the click is
 * raised. Siblings are unchecked by writing their flag directly, so they raise no click and do not
 * recurse. The round mark is painted pixel by pixel from each pixel's distance to its centre.
 */
#include "platform/forms/TRadioButton.h"

#include <cmath>

#include "platform/forms/LayoutProperties.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TForm.h"

namespace forms {

TRadioButton::TRadioButton(TForm& owner) : TControl(owner, Windowed::yes) {
    SetBounds(0, 0, 113, 17);
}

void TRadioButton::SetChecked(bool checked) {
    // The early return means setting Checked to true on a button that is already checked raises no
    // second click.
    if (checked_ == checked) {
        return;
    }
    checked_ = checked;
    Invalidate();
    if (checked) {
        UncheckSiblings();
        TControl::Click();
    }
}

void TRadioButton::UncheckSiblings() {
    // This scans all components of the owning form, not only the parent's children, and keeps
    // those that share this button's parent.
    for (const auto& component : Owner().Components()) {
        auto* other = dynamic_cast<TRadioButton*>(component.get());
        if (other != nullptr && other != this && other->Parent() == Parent() && other->checked_) {
            other->checked_ = false;
            other->Invalidate();
        }
    }
}

void TRadioButton::Click() {
    // A click on a checked button only raises the click. An unchecked button is checked first, and
    // SetChecked then raises the click.
    if (checked_) {
        TControl::Click();
    } else {
        SetChecked(true);
    }
}

void TRadioButton::Paint(ui::DeviceContext& dc, const ui::Rect& rect) {
    const ui::Rect mark = paintMarkAndCaption(dc, *this, rect, 13);
    // Pixel centres at x + 0.5 are measured from the centre of the 13-pixel mark. Distances from
    // 5.3 to 6.5 form the dark ring, smaller ones are window colour, and a dot of radius 2.6 is
    // filled in when the button is checked.
    const double centre = 6.5;
    for (int y = 0; y < mark.height(); ++y) {
        for (int x = 0; x < mark.width(); ++x) {
            const double d = std::hypot(x + 0.5 - centre, y + 0.5 - centre);
            if (d <= 6.5 && d > 5.3) {
                dc.fillRect(ui::rectAt(mark.left + x, mark.top + y, 1, 1), 0x333333);
            } else if (d <= 5.3) {
                dc.fillRect(ui::rectAt(mark.left + x, mark.top + y, 1, 1), checked_ && d <= 2.6 ? clWindowText : clWindow);
            }
        }
    }
}

bool TRadioButton::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                               std::string& error) {
    if (key == "Checked") {
        return layout::apply(value, error, [&](bool v) { SetChecked(v); });
    }
    return TControl::SetProperty(key, value, folder, error);
}

void TRadioButton::DescribeState(std::ostream& out) const {
    TControl::DescribeState(out);
    out << " checked=" << (checked_ ? 1 : 0);
}

bool TRadioButton::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::radioButton;
    element.name = Caption();
    element.state |= ui::accessibleCheckable | (Checked() ? ui::accessibleChecked : 0u);
    element.actions = {ui::AccessibleAction::press};
    return true;
}

}  // namespace forms
