/*
 * Base behaviour shared by all controls: bounds relative to the parent, visibility, enabling,
 * caption, font, colour and parent. Each setter that changes something calls Invalidate, which
 * asks the owning form to repaint the control's form rectangle. The mouse and click methods only
 * raise the matching events for subclasses to extend. SetProperty maps layout keys onto these
 * setters. The file also holds the shared helpers for building fonts, quoting dump text and
 * drawing raised or sunken edges.
 */
#include "platform/forms/TControl.h"

#include "platform/forms/LayoutValue.h"
#include "platform/forms/TForm.h"
#include "platform/forms/LayoutProperties.h"

namespace forms {

TControl::TControl(TForm& owner, Windowed windowed) : TComponent(owner), windowed_(windowed) {}

void TControl::SetBounds(int left, int top, int width, int height) {
    // A negative width or height becomes 0. Unchanged bounds do nothing. Otherwise the old area
    // and then the new one are invalidated, so both get repainted.
    const ui::Rect next = ui::rectAt(left, top, std::max(0, width), std::max(0, height));
    if (next == bounds_) {
        return;
    }
    Invalidate();
    bounds_ = next;
    Invalidate();
}

// Each ancestor's left and top are added. For example, a control at (5,10) inside a group box at
// (20,30) yields (25,40).
ui::Rect TControl::FormRect() const {
    ui::Rect rect = bounds_;
    for (const TControl* p = parent_; p != nullptr; p = p->parent_) {
        rect = rect.offset(p->bounds_.left, p->bounds_.top);
    }
    return rect;
}

ui::Point TControl::FormToControl(ui::Point formPoint) const {
    const ui::Rect rect = FormRect();
    return {formPoint.x - rect.left, formPoint.y - rect.top};
}

void TControl::SetVisible(bool visible) {
    if (visible_ != visible) {
        visible_ = visible;
        Invalidate();
        // Only hiding is reported to the form. Showing just repaints.
        if (!visible) {
            Owner().ControlHidden(*this);
        }
    }
}

bool TControl::Showing() const {
    for (const TControl* c = this; c != nullptr; c = c->parent_) {
        // Any hidden ancestor makes the control not showing, whatever its own flag says.
        if (!c->visible_) {
            return false;
        }
    }
    return true;
}

void TControl::SetEnabled(bool enabled) {
    if (enabled_ != enabled) {
        enabled_ = enabled;
        Invalidate();
    }
}

void TControl::SetCaption(const std::string& caption) {
    if (caption_ != caption) {
        caption_ = caption;
        // AdjustSize runs before Invalidate, so a control that sizes itself repaints at its new
        // size.
        AdjustSize();
        Invalidate();
    }
}

void TControl::SetFont(const TFont& font) {
    if (!(font_ == font)) {
        font_ = font;
        AdjustSize();
        Invalidate();
    }
}

void TControl::SetCaptionAndFont(const std::string& caption, const TFont& font) {
    if (caption_ == caption && font_ == font) {
        return;
    }
    caption_ = caption;
    font_ = font;
    // One AdjustSize serves both changes.
    AdjustSize();
    Invalidate();
}

void TControl::SetColor(TColor color) {
    if (color_ != color) {
        color_ = color;
        Invalidate();
    }
}

void TControl::SetParent(TControl* parent) {
    // A parent that refuses children is ignored without a report. Null is always accepted and
    // returns the control to the form. Since FormRect depends on the parent, both the old and the
    // new place are invalidated.
    if (parent != nullptr && !parent->AcceptsChildren()) {
        return;
    }
    Invalidate();
    parent_ = parent;
    Invalidate();
}

void TControl::Invalidate() {
    // Invalidate works in form coordinates, which include the offsets of all parents.
    Owner().InvalidateFormRect(FormRect());
}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseDown) {
        OnMouseDown(this, button, shift, x, y);
    }
}

void TControl::MouseMove(TShiftState shift, int x, int y) {
    if (OnMouseMove) {
        OnMouseMove(this, shift, x, y);
    }
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
    if (OnMouseUp) {
        OnMouseUp(this, button, shift, x, y);
    }
}

void TControl::Click() {
    if (OnClick) {
        OnClick(this);
    }
}

void TControl::DblClick() {
    if (OnDblClick) {
        OnDblClick(this);
    }
}

bool TControl::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                           std::string& error) {
    if (key == "Left" || key == "Top" || key == "Width" || key == "Height") {
        int v = 0;
        if (!layout::toInt(value, v, error)) {
            return false;
        }
        // The other three values come from the current bounds. For example, Width 100 on a 75 by
        // 25 control at (10,20) becomes SetBounds(10, 20, 100, 25).
        const ui::Rect r = bounds_;
        SetBounds(key == "Left" ? v : r.left, key == "Top" ? v : r.top, key == "Width" ? v : r.width(),
                  key == "Height" ? v : r.height());
        return true;
    }
    if (key == "Bounds") {
        const auto v = value.integers();
        // Anything other than exactly four integers is rejected before the bounds change.
        if (!v || v->size() != 4) {
            error = "Bounds wants four integers: left top width height";
            return false;
        }
        SetBounds(static_cast<int>((*v)[0]), static_cast<int>((*v)[1]), static_cast<int>((*v)[2]),
                  static_cast<int>((*v)[3]));
        return true;
    }
    if (key == "Visible") {
        return layout::apply(value, error, [&](bool v) { SetVisible(v); });
    }
    if (key == "Enabled") {
        return layout::apply(value, error, [&](bool v) { SetEnabled(v); });
    }
    if (key == "Caption") {
        return layout::applyText(value, error, [&](const std::string& v) { SetCaption(v); });
    }
    if (key == "Color") {
        return layout::applyColor(value, error, [&](TColor v) { SetColor(v); });
    }
    if (key.starts_with("Font.")) {
        // A copy is edited, so a bad sub-key such as "Font.Size" leaves the font unchanged. The
        // rest of the key after "Font." is passed on.
        TFont font = font_;
        if (!layout::setFontProperty(font, key.substr(5), value, error)) {
            return false;
        }
        SetFont(font);
        return true;
    }
    return TComponent::SetProperty(key, value, folder, error);
}

void TControl::DescribeState(std::ostream& out) const {
    const ui::Rect r = FormRect();
    // The position is the form rectangle. "visible" means Showing, with parents included.
    // "enabled" is written only when it is off.
    out << " at=" << r.left << ',' << r.top << " size=" << r.width() << 'x' << r.height()
        << " visible=" << (Showing() ? 1 : 0);
    if (!enabled_) {
        out << " enabled=0";
    }
    TComponent::DescribeState(out);
    if (HasCaption()) {
        out << " caption=";
        writeQuoted(out, caption_);
    }
}

ui::Font layerFont(const TFont& font) {
    ui::FontSpec spec;
    spec.height = font.Height();
    // Each style bit maps separately: bold to the bold weight, italic and underline to their
    // flags.
    spec.weight = (font.Style & fsBold) != 0 ? ui::FW_BOLD : ui::FW_NORMAL;
    spec.face = font.Name;
    spec.italic = (font.Style & fsItalic) != 0;
    spec.underline = (font.Style & fsUnderline) != 0;
    return ui::Font(spec);
}

int TFont::Height() const {
    // Points become pixels, rounded to nearest by adding half of 72, and are returned negated. At
    // 96 pixels per inch, Size 9 gives (864 + 36) / 72 = 12, so the result is -12.
    return -((Size * ui::logicalPixelsPerInch() + 36) / 72);
}

void writeQuoted(std::ostream& out, const std::string& text) {
    out << '"';
    // Only quotes and backslashes get a backslash in front, so the dump can be read back without
    // ambiguity.
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out << '\\';
        }
        out << c;
    }
    out << '"';
}

void drawEdge(ui::DeviceContext& dc, const ui::Rect& rect, Edge edge) {
    if (rect.isEmpty()) {
        return;
    }
    const TColor light = edge == Edge::raised ? clBtnHighlight : clBtnShadow;
    const TColor dark = edge == Edge::raised ? clBtnShadow : clBtnHighlight;
    // The dark lines are drawn last. They overwrite the bottom-left and top-right corner pixels
    // that the light lines drew.
    dc.fillRect(ui::rectAt(rect.left, rect.top, rect.width(), 1), light);
    dc.fillRect(ui::rectAt(rect.left, rect.top, 1, rect.height()), light);
    dc.fillRect(ui::rectAt(rect.left, rect.bottom - 1, rect.width(), 1), dark);
    dc.fillRect(ui::rectAt(rect.right - 1, rect.top, 1, rect.height()), dark);
}

// A control with a click or press handler is a button; the rest is decoration.
bool TControl::DescribeAccessible(ui::AccessibleElement& element) const {
    // These are the same three handlers that make Interactive true in the base class.
    if (!OnClick && !OnMouseDown && !OnMouseUp) {
        return false;
    }
    element.role = ui::AccessibleRole::pushButton;
    element.name = Caption();
    element.actions = {ui::AccessibleAction::press};
    return true;
}

}  // namespace forms
