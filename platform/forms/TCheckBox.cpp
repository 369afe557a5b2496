/*
 * Draws a check box: a 13-pixel square on the left with the caption beside it, and a tick inside
 * when checked. A click toggles the state through SetChecked. Every real change, whether from a
 * click, from code or from a layout, repaints and raises OnClick through the base Click.
 * paintMarkAndCaption is the drawing step that the check box and radio buttons share.
 */
#include "platform/forms/TCheckBox.h"

#include "platform/forms/LayoutProperties.h"

namespace forms {

// The default size is 97 by 17.
TCheckBox::TCheckBox(TForm& owner) : TControl(owner, Windowed::yes) {
    SetBounds(0, 0, 97, 17);
}

// Setting the value it already has does nothing. Calling SetChecked(true) twice raises OnClick
// once.
void TCheckBox::SetChecked(bool checked) {
    if (checked_ != checked) {
        checked_ = checked;
        Invalidate();
        TControl::Click();
    }
}

// The base Click is not called here. SetChecked raises it, so OnClick fires exactly once for each
// toggle.
void TCheckBox::Click() {
    SetChecked(!checked_);
}

// The whole rectangle is filled first. The mark sits one pixel in from the left and is centred
// vertically: with a height of 17 and a mark of 13, it starts 2 pixels down. The caption starts 4
// pixels right of the mark.
ui::Rect paintMarkAndCaption(ui::DeviceContext& dc, const TControl& control, const ui::Rect& rect, int markSize) {
    dc.fillRect(rect, control.Color());
    const ui::Rect mark = ui::rectAt(rect.left + 1, rect.top + (rect.height() - markSize) / 2, markSize, markSize);
    dc.setFont(layerFont(control.Font()));
    dc.setTextColor(control.Enabled() ? control.Font().Color : clGrayText);
    dc.setBkMode(ui::BkMode::transparent);
    dc.drawText(control.Caption(), {mark.right + 4, rect.top, rect.right, rect.bottom},
                ui::DT_SINGLELINE | ui::DT_VCENTER);
    return mark;
}

void TCheckBox::Paint(ui::DeviceContext& dc, const ui::Rect& rect) {
    const ui::Rect box = paintMarkAndCaption(dc, *this, rect, 13);
    // The mark is filled with the window colour when enabled and the button face when disabled,
    // over the background that paintMarkAndCaption laid.
    dc.fillRect(box, Enabled() ? clWindow : clBtnFace);
    dc.frameRect(box, 0x333333);
    if (!checked_) {
        return;
    }
    // A tick of three-pixel strokes: down to the lower third, then up to the right.
    const int x = box.left + 3;
    // With the box at left 1 and top 2, x is 4 and y is 8. The falling strokes start at (4,8),
    // (5,9) and (6,10). The rising strokes start at (7,9) through (11,5), each one pixel higher.
    const int y = box.top + 6;
    for (int i = 0; i < 3; ++i) {
        dc.fillRect(ui::rectAt(x + i, y + i, 1, 3), clWindowText);
    }
    for (int i = 0; i < 5; ++i) {
        dc.fillRect(ui::rectAt(x + 3 + i, y + 1 - i, 1, 3), clWindowText);
    }
}

bool TCheckBox::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                            std::string& error) {
    if (key == "Checked") {
        // Layout values are design-time state: no handler is attached yet, so nothing fires.
        return layout::apply(value, error, [&](bool v) { SetChecked(v); });
    }
    return TControl::SetProperty(key, value, folder, error);
}

void TCheckBox::DescribeState(std::ostream& out) const {
    TControl::DescribeState(out);
    // The base state comes first, so "checked=" follows the caption.
    out << " checked=" << (checked_ ? 1 : 0);
}

bool TCheckBox::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::checkBox;
    element.name = Caption();
    // The state bits are OR'ed in, so bits already set on the element are kept.
    element.state |= ui::accessibleCheckable | (Checked() ? ui::accessibleChecked : 0u);
    element.actions = {ui::AccessibleAction::toggle};
    return true;
}

}  // namespace forms
