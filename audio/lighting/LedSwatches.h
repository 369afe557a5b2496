#pragma once

#include <functional>
#include <map>
#include <optional>

#include "audio/settings/AudioState.h"

namespace forms {
class TForm;
class TShape;
class TColorDialog;
}  // namespace forms

// The tags of the lighting page's colour swatches.
enum LedSwatchTag : int {
    TagColor01Shape = 151,  // palette colours 1 to 7: 151 to 157
    TagColor07Shape = 157,
    TagColor10Shape = 160,  // 158 to 160: hidden, they select and keep nothing
    TagColorBreatheShape = 183,
    TagColorSingleShape = 184,
};

// The lighting page's colour swatches: the seven palette colours, the
// breathe colour and the single colour, painted from the sound state. A
// click selects a swatch (a wide light pen) and asks for its colour; black
// counts as no choice.
class LedSwatches {
public:
    LedSwatches(forms::TForm& form, AudioState& state);

    static bool IsSwatch(int tag) {
        return (tag >= TagColor01Shape && tag <= TagColor10Shape) || tag == TagColorBreatheShape ||
               tag == TagColorSingleShape;
    }
    // The tag selected last.
    int SelectedTag() const { return m_iLEDShapeTag; }

    // Moves the selection to `tag` and asks for a colour: the colour chosen,
    // or nothing when cancelled or black. The caller stores and sends it.
    std::optional<int> Choose(int tag);
    // Every swatch in the colour the state keeps.
    void Paint();
    void Paint(int tag, int rgb);

private:
    forms::TShape* Swatch(int tag) const;
    void Select(int tag);

    forms::TForm& m_form;
    AudioState& m_state;
    forms::TColorDialog* m_pDialog = nullptr;
    int m_iLEDShapeTag = TagColor01Shape;
    // The form's shapes by their tags, gathered at the first look: a walk over
    // every control for each swatch cost more than painting all of them.
    mutable std::map<int, forms::TShape*> m_byTag;
};
