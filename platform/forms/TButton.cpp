/*
 * Draws a push button and follows the left mouse button so the face appears pressed while it is
 * held. A click first raises OnClick through the base and then, when a modal result other than
 * zero is set, hands that result to the owning form. Layouts set the modal result through the
 * "ModalResult" key. Accessibility presents the button as a push button that can be pressed.
 */
#include "platform/forms/TButton.h"

#include "platform/forms/LayoutProperties.h"
#include "platform/forms/TForm.h"

namespace forms {

// The default size is 75 by 25. Layout keys such as Width and Height can change it later.
TButton::TButton(TForm& owner) : TControl(owner, Windowed::yes) {
    SetBounds(0, 0, 75, 25);
}

// The gray frame takes the outer pixel and the edge sits one pixel inside it. While the button is
// pressed, the edge turns sunken and the caption moves one pixel right and down.
void TButton::Paint(ui::DeviceContext& dc, const ui::Rect& rect) {
    dc.fillRect(rect, Color());
    dc.frameRect(rect, clGray);
    drawEdge(dc, {rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1},
             pressed_ ? Edge::sunken : Edge::raised);
    dc.setFont(layerFont(Font()));
    dc.setTextColor(Enabled() ? Font().Color : clGrayText);
    dc.setBkMode(ui::BkMode::transparent);
    const ui::Rect text = pressed_ ? rect.offset(1, 1) : rect;
    dc.drawText(Caption(), text, ui::DT_SINGLELINE | ui::DT_CENTER | ui::DT_VCENTER);
}

// Only the left button draws the button pressed. Other buttons still reach OnMouseDown through the
// base.
void TButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        pressed_ = true;
        Invalidate();
    }
    TControl::MouseDown(button, shift, x, y);
}

// A release of any button clears the pressed look, not only the left one.
void TButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (pressed_) {
        pressed_ = false;
        Invalidate();
    }
    TControl::MouseUp(button, shift, x, y);
}

// The base runs first, so OnClick sees the form before its modal result changes.
void TButton::Click() {
    TControl::Click();
    if (modalResult_ != 0) {
        Owner().SetModalResult(modalResult_);
    }
}

bool TButton::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                          std::string& error) {
    if (key == "ModalResult") {
        return layout::applyInt(value, error, [&](int v) { SetModalResult(v); });
    }
    return TControl::SetProperty(key, value, folder, error);
}

bool TButton::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::pushButton;
    element.name = Caption();
    element.actions = {ui::AccessibleAction::press};
    return true;
}

}  // namespace forms
