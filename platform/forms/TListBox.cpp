/*
 * Holds a list of strings with an optional selected index, paints the rows one below another
 * inside a sunken box, and maps left clicks to rows. itemIndex_ is kept either -1 or inside the
 * list: every method that replaces or empties the items, or picks an index, enforces this.
 * Painting and hit testing share one layout, with a 2-pixel inset and rows ItemHeight apart.
 */
#include "platform/forms/TListBox.h"

#include "platform/forms/LayoutProperties.h"

namespace forms {

TListBox::TListBox(TForm& owner) : TControl(owner, Windowed::yes) {
    SetBounds(0, 0, 121, 97);
    SetColor(clWindow);
}

void TListBox::SetItems(std::vector<std::string> items) {
    items_ = std::move(items);
    // A selection past the new end is dropped rather than moved; for example, index 4 with 3 new
    // items becomes -1.
    if (itemIndex_ >= Count()) {
        itemIndex_ = -1;
    }
    Invalidate();
}

void TListBox::AddItem(const std::string& text) {
    items_.push_back(text);
    Invalidate();
}

void TListBox::Clear() {
    items_.clear();
    itemIndex_ = -1;
    Invalidate();
}

void TListBox::SetItemIndex(int index) {
    // Any negative or too-large index selects nothing. There is no repaint when the selection
    // stays the same.
    const int next = index >= 0 && index < Count() ? index : -1;
    if (next != itemIndex_) {
        itemIndex_ = next;
        Invalidate();
    }
}

int TListBox::ItemHeight() const {
    // Row height is one line of the layer font plus 2 pixels.
    return layerFont(Font()).lineHeight() + 2;
}

void TListBox::Paint(ui::DeviceContext& dc, const ui::Rect& rect) {
    dc.fillRect(rect, Color());
    drawEdge(dc, rect, Edge::sunken);
    dc.setFont(layerFont(Font()));
    dc.setBkMode(ui::BkMode::transparent);
    const int height = ItemHeight();
    for (int i = 0; i < Count(); ++i) {
        const ui::Rect row = ui::rectAt(rect.left + 2, rect.top + 2 + i * height, rect.width() - 4, height);
        // Rows that would start inside the bottom 2-pixel inset or below it are not drawn, and the
        // last row drawn may be cut off.
        if (row.top >= rect.bottom - 2) {
            break;
        }
        const bool selected = i == itemIndex_;
        if (selected) {
            dc.fillRect(row, clHighlight);
        }
        dc.setTextColor(selected ? clHighlightText : Font().Color);
        dc.drawText(items_[static_cast<std::size_t>(i)], row.offset(2, 0),
                    ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX);
    }
}

void TListBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
    if (button == TMouseButton::mbLeft) {
        // This uses the same 2-pixel inset as Paint, so with ItemHeight 18, y = 21 gives row 1.
        // Division truncates toward zero, so without the y >= 2 check a click at y 0 or 1 would
        // pick row 0. Clicks below the last row leave the selection as it is.
        const int row = (y - 2) / ItemHeight();
        if (y >= 2 && row < Count()) {
            SetItemIndex(row);
        }
    }
    TControl::MouseDown(button, shift, x, y);
}

bool TListBox::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                           std::string& error) {
    if (key == "Items") {
        // Items replaces the whole list with the value's texts, passing them to SetItems.
        SetItems(value.texts());
        return true;
    }
    if (key == "ItemIndex") {
        return layout::applyInt(value, error, [&](int v) { SetItemIndex(v); });
    }
    return TControl::SetProperty(key, value, folder, error);
}

void TListBox::DescribeState(std::ostream& out) const {
    TControl::DescribeState(out);
    out << " items=" << Count() << " index=" << itemIndex_;
}

bool TListBox::DescribeAccessible(ui::AccessibleElement& element) const {
    element.role = ui::AccessibleRole::list;
    element.name = Caption();
    return true;
}

}  // namespace forms
