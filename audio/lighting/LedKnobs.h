#pragma once

#include <array>
#include <functional>
#include <optional>

#include "audio/lighting/LedSpeeds.h"
#include "audio/settings/AudioState.h"
#include "platform/forms/FormTypes.h"
#include "platform/ui/AccessibleElement.h"

namespace forms {
class TForm;
class TImage;
}  // namespace forms

// The lighting effects in the order of `m_iLEDEffectMode` (1 to 3).
enum class LedEffect : int { breathe = 1, rainbow = 2, multiBreathe = 3 };
inline constexpr std::array<LedEffect, 3> kLedEffects = {LedEffect::breathe, LedEffect::rainbow,
                                                         LedEffect::multiBreathe};

// The three speed knobs of the lighting page, dragged left and right along
// their tracks with the left button. Each keeps its place, speed and
// percentage in the sound state as it moves.
class LedKnobs {
public:
    LedKnobs(forms::TForm& form, AudioState& state);

    // The knob of this effect was let go.
    std::function<void(LedEffect)> released;

    // The knobs take their mouse events.
    void Wire();
    LedTrack Track(LedEffect effect) const;
    // Each knob at its kept place, never left of its track.
    void Place();
    // The speeds from where the knobs stand.
    void ComputeSpeeds();
    int Percent(LedEffect effect) const { return KnobOf(effect).m_iPercent; }

    // A drag in form coordinates: the press, each move, the release.
    void Press(LedEffect effect, forms::TMouseButton button, int formX);
    void Move(LedEffect effect, int formX);
    void Release(LedEffect effect, forms::TMouseButton button);
    // A whole drag that leaves the knob `percent` (0..100) of the way along its track.
    void Slide(LedEffect effect, int percent);
    // The knob back where its last drag began, with that speed: the headset refused the new one.
    void TakeBack(LedEffect effect);

    // Assistive technology: each knob is a slider of 0..100 percent, its track part of it.
    void DescribeAccessible(ui::AccessibleElements& elements) const;
    // Slides a knob there; false for other elements.
    bool SetAccessibleValue(const ui::AccessibleElement& element, int percent);

private:
    struct Knob {
        forms::TImage* m_pKnob = nullptr;
        forms::TImage* m_pTrack = nullptr;
        int* m_pSpeed = nullptr;
        int* m_pPosition = nullptr;
        int m_iPercent = 0;
        // As the last press found them.
        int m_iLeftAtPress = 0;
        int m_iPositionAtPress = 0;
        int m_iSpeedAtPress = 1;
        int m_iPercentAtPress = 0;
    };
    struct Drag {
        LedTrack m_track;
        int m_iCursorX = 0;
        int m_iKnobLeft = 0;
        int m_iKnobTop = 0;
    };
    Knob& KnobOf(LedEffect effect) { return m_knobs[static_cast<std::size_t>(effect) - 1]; }
    const Knob& KnobOf(LedEffect effect) const { return m_knobs[static_cast<std::size_t>(effect) - 1]; }
    bool FastRightSide() const { return m_state.m_iLEDFastRightSide == 1; }

    AudioState& m_state;
    std::array<Knob, 3> m_knobs;
    std::optional<Drag> m_drag;
};
