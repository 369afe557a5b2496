#pragma once

#include <functional>
#include <optional>

#include "platform/forms/TComponent.h"
#include "platform/ui/AccessibleElement.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/FocusRing.h"

namespace forms {

using TMouseEvent = std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;

enum class Windowed { no, yes };

// A component with a place on its form. Controls are drawn by their form in
// creation order: first those without a window of their own (images, labels,
// shapes, bevels), then the windowed ones (check boxes, buttons, track bars...)
// above them. Positions are relative to the parent: the form, or a group box.
class TControl : public TComponent {
public:
    TControl(TForm& owner, Windowed windowed);

    int Left() const { return bounds_.left; }
    int Top() const { return bounds_.top; }
    int Width() const { return bounds_.width(); }
    int Height() const { return bounds_.height(); }
    void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
    void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
    void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
    void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
    void SetBounds(int left, int top, int width, int height);
    ui::Rect BoundsRect() const { return bounds_; }
    // The control's rectangle in the form's client coordinates.
    ui::Rect FormRect() const;
    ui::Point FormToControl(ui::Point formPoint) const;

    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    // Shown itself and inside shown parents.
    bool Showing() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font);
    // Both at once: a label sizes itself to them once, not once for each.
    void SetCaptionAndFont(const std::string& caption, const TFont& font);
    TColor Color() const { return color_; }
    void SetColor(TColor color);

    // A group box, or null for the form itself.
    TControl* Parent() const { return parent_; }
    void SetParent(TControl* parent);
    virtual bool AcceptsChildren() const { return false; }
    bool IsWindowed() const { return windowed_ == Windowed::yes; }

    void Invalidate();

    // Draws the control at `rect` (its place on the window's surface).
    virtual void Paint(ui::DeviceContext& dc, const ui::Rect& rect) = 0;

    // Input from the form, in the control's client coordinates. The base
    // versions raise the events; controls with a behaviour of their own (a
    // check box toggles, a track bar follows the pointer) add to them.
    virtual void MouseDown(TMouseButton button, TShiftState shift, int x, int y);
    virtual void MouseMove(TShiftState shift, int x, int y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, int x, int y);
    virtual void Click();
    virtual void DblClick();

    // Keyboard: whether Tab stops here. Controls a user works with do (check
    // boxes, track bars, and pictures, labels and shapes that answer a click
    // as buttons); a program may say otherwise for one of them.
    bool TakesFocus() const { return tabStop_.value_or(Interactive()); }
    void SetTabStop(bool stop) { tabStop_ = stop; }
    // Whether Space and Return act on it as a left click does.
    virtual bool PressedByKey() const { return true; }
    // An arrow or paging key while it has the focus; true when taken.
    virtual bool StepByKey(ui::FocusKey) { return false; }

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;

    // What assistive technology is told: role, name, state, actions; false
    // leaves the control out (a decoration nobody acts on).
    virtual bool DescribeAccessible(ui::AccessibleElement& element) const;
    // Items of a list, each a child of the control's element.
    virtual void DescribeAccessibleItems(ui::AccessibleElements&) const {}
    // The label whose caption names this picture control, so its name
    // follows the language the captions come from.
    void SetLabelledBy(const TControl* label) { labelledBy_ = label; }
    const TControl* LabelledBy() const { return labelledBy_; }
    // The name of a picture control with no label at all.
    void SetAccessibleName(std::string name) { accessibleName_ = std::move(name); }
    const std::string& AccessibleName() const { return accessibleName_; }

    bool SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                     std::string& error) override;
    void DescribeState(std::ostream& out) const override;

protected:
    // Takes input of its own, or stands for a button through its events.
    virtual bool Interactive() const { return OnClick || OnMouseDown || OnMouseUp; }
    // Sizes the control to its content when it sizes itself (labels, images).
    virtual void AdjustSize() {}
    // For captions: whether to write it in the state dump.
    virtual bool HasCaption() const { return true; }

private:
    Windowed windowed_;
    ui::Rect bounds_{0, 0, 0, 0};
    bool visible_ = true;
    bool enabled_ = true;
    std::string caption_;
    TFont font_;
    TColor color_ = clBtnFace;
    TControl* parent_ = nullptr;
    std::optional<bool> tabStop_;
    const TControl* labelledBy_ = nullptr;
    std::string accessibleName_;
};

// Font and text-drawing helpers the controls share.
ui::Font layerFont(const TFont& font);
// Writes `text` quoted, with quotes and backslashes escaped, as the dump does.
void writeQuoted(std::ostream& out, const std::string& text);
// Fills with a light top-left and a dark bottom-right edge (raised) or the reverse.
enum class Edge { raised, sunken };
void drawEdge(ui::DeviceContext& dc, const ui::Rect& rect, Edge edge);

}  // namespace forms
