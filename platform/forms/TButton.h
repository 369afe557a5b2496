/*
 * Declares the push button. It has a window of its own, Tab stops on it unless told otherwise, and
 * it carries a modal result that a click gives to its form.
 */
#pragma once

#include "platform/forms/TControl.h"

namespace forms {

// A push button: raised, drawn pressed while the left button is held on it.
class TButton : public TControl {
public:
    explicit TButton(TForm& owner);

    std::string_view KindName() const override { return "TButton"; }
    int ModalResult() const { return modalResult_; }
    void SetModalResult(int result) { modalResult_ = result; }

    void Paint(ui::DeviceContext& dc, const ui::Rect& rect) override;
    bool DescribeAccessible(ui::AccessibleElement& element) const override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    void Click() override;
    bool SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                     std::string& error) override;

private:
    bool pressed_ = false;
    // Zero means a click leaves the form's modal result alone.
    int modalResult_ = 0;

protected:
    bool Interactive() const override { return true; }
};

}  // namespace forms
