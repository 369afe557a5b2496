/*
 * Finds the form's shapes by tag, moves the selection pen between them, asks the colour dialog for
 * a new colour and paints the swatches from AudioState. Choose selects before it asks, so the
 * selection moves even when the dialog is missing or cancelled.
 */
#include "audio/lighting/LedSwatches.h"

#include "platform/forms/TColorDialog.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TShape.h"

namespace {

constexpr forms::TColor kSelectedPen = 0xF0CAA6;
constexpr int kSelectedPenWidth = 3;
constexpr int kBlack = 0;

}  // namespace

LedSwatches::LedSwatches(forms::TForm& form, AudioState& state)
    : m_form(form), m_state(state), m_pDialog(form.Find<forms::TColorDialog>("ColorDialog")) {}

// The first shape in the form's order that carries the tag.
forms::TShape* LedSwatches::Swatch(int tag) const {
    // The map is built on the first lookup only. Emplace keeps the first shape for a tag. A form
    // with no shapes leaves the map empty, so the walk runs again on every lookup.
    if (m_byTag.empty()) {
        for (forms::TControl* control : m_form.Controls()) {
            if (auto* shape = dynamic_cast<forms::TShape*>(control)) {
                m_byTag.emplace(shape->Tag(), shape);
            }
        }
    }
    const auto found = m_byTag.find(tag);
    return found == m_byTag.end() ? nullptr : found->second;
}

void LedSwatches::Select(int tag) {
    // The previous swatch gets the plain black pen of width 1 back before the new one gets the
    // wide pen.
    if (forms::TShape* previous = Swatch(m_iLEDShapeTag)) {
        previous->SetPen({forms::clBlack, 1});
    }
    if (forms::TShape* chosen = Swatch(tag)) {
        chosen->SetPen({kSelectedPen, kSelectedPenWidth});
    }
    // The tag is kept even when no shape carries it.
    m_iLEDShapeTag = tag;
}

std::optional<int> LedSwatches::Choose(int tag) {
    Select(tag);
    // Without a dialog the selection has still moved, but no colour comes back.
    if (m_pDialog == nullptr) {
        return std::nullopt;
    }
    if (forms::TShape* swatch = Swatch(tag)) {
        m_pDialog->Color = swatch->Brush().Color;  // the picker opens at the swatch's colour
    }
    if (!m_pDialog->Execute() || m_pDialog->Color == kBlack) {
        return std::nullopt;
    }
    return static_cast<int>(m_pDialog->Color);
}

void LedSwatches::Paint() {
    // Palette index i goes to tag 151 + i, so index 0 is tag 151.
    for (std::size_t i = 0; i < kLedPaletteColors; ++i) {
        Paint(TagColor01Shape + static_cast<int>(i), m_state.m_iLEDColorRGB[i]);
    }
    Paint(TagColorBreatheShape, m_state.m_iLEDBreatheColorRGB);
    Paint(TagColorSingleShape, m_state.m_iLEDSingleColorRGB);
}

void LedSwatches::Paint(int tag, int rgb) {
    if (forms::TShape* swatch = Swatch(tag)) {
        swatch->SetBrushColor(static_cast<forms::TColor>(rgb));
    }
}
