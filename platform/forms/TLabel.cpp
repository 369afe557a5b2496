/*
 * Draws a caption through the device context's text drawing and, when AutoSize is on and word wrap
 * off, fits the control's bounds to the measured text. shownText turns the caption into the text
 * as it appears, so that sizing and the accelerator underline use the same string drawText shows.
 * Setters that change how the text is measured call AdjustSize; the others only repaint. Sizing is
 * skipped while the owning form is loading and runs again from Loaded.
 */
#include "platform/forms/TLabel.h"

#include "platform/forms/LayoutProperties.h"
#include "platform/forms/TForm.h"

namespace forms {

namespace {

// The caption as it is measured: "&x" counts as "x" and "&&" as "&". `accel`
// gets the byte offset of the first marked character in the shown text.
std::string shownText(const std::string& caption, bool accelerators, std::size_t* accel = nullptr) {
    if (!accelerators) {
        return caption;
    }
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        // A lone '&' at the very end has no character after it and is kept as it is; for example
        // "a&" stays "a&".
        if (caption[i] == '&' && i + 1 < caption.size()) {
            ++i;
            // Only the first marked character is recorded, and "&&" never records one because its
            // second '&' is shown as text. For "Save &As &Now" the shown text is "Save As Now" and
            // accel is 5, the offset of "A".
            if (caption[i] != '&' && accel != nullptr && *accel == std::string::npos) {
                *accel = shown.size();
            }
        }
        shown += caption[i];
    }
    return shown;
}

// The length in bytes of the UTF-8 character starting at `text[at]`.
std::size_t characterLength(const std::string& text, std::size_t at) {
    std::size_t length = 1;
    // UTF-8 continuation bytes have the form 10xxxxxx, so counting them after the lead byte gives
    // 2 for "é" and 3 for "€". The count stops at the string's end and never reads past a cut-off
    // sequence.
    while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80) {
        ++length;
    }
    return length;
}

}  // namespace

TLabel::TLabel(TForm& owner) : TControl(owner, Windowed::no) {
    SetBounds(0, 0, 65, 17);
    // Unless the owner is loading, this measures the empty caption at once, so the label starts 0
    // wide and one line high instead of 65 by 17.
    AdjustSize();
}

void TLabel::SetAutoSize(bool autoSize) {
    autoSize_ = autoSize;
    AdjustSize();
}

void TLabel::SetTransparent(bool transparent) {
    transparent_ = transparent;
    Invalidate();
}

void TLabel::SetAlignment(TAlignment alignment) {
    alignment_ = alignment;
    Invalidate();
}

void TLabel::SetLayout(TTextLayout layout) {
    layout_ = layout;
    Invalidate();
}

void TLabel::SetWordWrap(bool wordWrap) {
    wordWrap_ = wordWrap;
    AdjustSize();
    Invalidate();
}

void TLabel::SetShowAccelChar(bool show) {
    showAccelChar_ = show;
    AdjustSize();
    Invalidate();
}

void TLabel::AdjustSize() {
    // Wrapped text keeps the bounds it was given, because its height depends on its width. During
    // loading the sizing waits for Loaded, which runs after the properties are set.
    if (!autoSize_ || wordWrap_ || Owner().Loading()) {
        return;
    }
    const ui::Font font = layerFont(Font());
    const std::string text = shownText(Caption(), showAccelChar_);
    // An empty caption is measured as one space, so the label keeps a line's height while its
    // width is set to 0.
    const ui::Size extent = font.textExtent(text.empty() ? " " : text);
    SetBounds(Left(), Top(), text.empty() ? 0 : extent.width, extent.height);
}

bool TLabel::Loaded(std::string& /*error*/) {
    AdjustSize();
    return true;
}

unsigned TLabel::TextFormat() const {
    // Without DT_NOPREFIX the text drawer consumes the '&' marks itself. The vertical flags below
    // are added only for single-line text, so wrapped text always starts at the top.
    unsigned format = wordWrap_ ? ui::DT_WORDBREAK : ui::DT_SINGLELINE;
    if (!showAccelChar_) {
        format |= ui::DT_NOPREFIX;
    }
    if (alignment_ == TAlignment::taCenter) {
        format |= ui::DT_CENTER;
    } else if (alignment_ == TAlignment::taRightJustify) {
        format |= ui::DT_RIGHT;
    }
    if (!wordWrap_ && layout_ == TTextLayout::tlCenter) {
        format |= ui::DT_VCENTER;
    } else if (!wordWrap_ && layout_ == TTextLayout::tlBottom) {
        format |= ui::DT_BOTTOM;
    }
    return format;
}

void TLabel::Paint(ui::DeviceContext& dc, const ui::Rect& rect) {
    if (!transparent_) {
        dc.fillRect(rect, Color());
    }
    dc.setFont(layerFont(Font()));
    dc.setTextColor(Enabled() ? Font().Color : clGrayText);
    dc.setBkMode(ui::BkMode::transparent);
    dc.drawText(Caption(), rect, TextFormat());
    // The underline is drawn separately, and only for single-line text, because its position is
    // worked out for a single line.
    if (showAccelChar_ && !wordWrap_) {
        UnderlineAccelerator(dc, rect);
    }
}

void TLabel::UnderlineAccelerator(ui::DeviceContext& dc, const ui::Rect& rect) const {
    std::size_t accel = std::string::npos;
    const std::string shown = shownText(Caption(), true, &accel);
    if (accel == std::string::npos) {
        return;
    }
    const ui::Font font = layerFont(Font());
    // The line's left edge is found from the full shown width, following the same alignment as the
    // flags given to drawText. For example, text 40 wide centred in 100 starts 30 in.
    const int width = font.textExtent(shown).width;
    int left = rect.left;
    if (alignment_ == TAlignment::taCenter) {
        left += (rect.width() - width) / 2;
    } else if (alignment_ == TAlignment::taRightJustify) {
        left = rect.right - width;
    }
    // The line's top follows the same rules as DT_VCENTER and DT_BOTTOM, using one line's height.
    int top = rect.top;
    if (layout_ == TTextLayout::tlCenter) {
        top += (rect.height() - font.lineHeight()) / 2;
    } else if (layout_ == TTextLayout::tlBottom) {
        top = rect.bottom - font.lineHeight();
    }
    // The underline is 1 pixel high, one pixel below the baseline. It starts after the width of
    // the text before the marked character and is as wide as that one character, which may take
    // several UTF-8 bytes.
    const int before = font.textExtent(shown.substr(0, accel)).width;
    const int letter = font.textExtent(shown.substr(accel, characterLength(shown, accel))).width;
    dc.fillRect(ui::rectAt(left + before, top + font.ascent() + 1, letter, 1),
                Enabled() ? Font().Color : clGrayText);
}

bool TLabel::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                         std::string& error) {
    // Each key goes through its setter, so resizing and repainting happen just as they do when set
    // from code. Any other key falls through to TControl.
    if (key == "AutoSize") {
        return layout::apply(value, error, [&](bool v) { SetAutoSize(v); });
    }
    if (key == "Transparent") {
        return layout::apply(value, error, [&](bool v) { SetTransparent(v); });
    }
    if (key == "WordWrap") {
        return layout::apply(value, error, [&](bool v) { SetWordWrap(v); });
    }
    if (key == "ShowAccelChar") {
        return layout::apply(value, error, [&](bool v) { SetShowAccelChar(v); });
    }
    if (key == "Alignment") {
        return layout::applyEnum<TAlignment>(value, error,
                                             {{"taLeftJustify", TAlignment::taLeftJustify},
                                              {"taRightJustify", TAlignment::taRightJustify},
                                              {"taCenter", TAlignment::taCenter}},
                                             [&](TAlignment v) { SetAlignment(v); });
    }
    if (key == "Layout") {
        return layout::applyEnum<TTextLayout>(
            value, error,
            {{"tlTop", TTextLayout::tlTop}, {"tlCenter", TTextLayout::tlCenter}, {"tlBottom", TTextLayout::tlBottom}},
            [&](TTextLayout v) { SetLayout(v); });
    }
    return TControl::SetProperty(key, value, folder, error);
}

// A label that is clicked is a button; one with text is read; an empty one is nothing.
bool TLabel::DescribeAccessible(ui::AccessibleElement& element) const {
    if (TControl::DescribeAccessible(element)) {
        return true;
    }
    // This point is reached only when the base description does not apply.
    element.role = ui::AccessibleRole::staticText;
    element.name = Caption();
    return !Caption().empty();
}

}  // namespace forms
