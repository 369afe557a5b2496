/*
 * Ties each of the three speed knobs to its two images on the form and to its speed and position
 * fields in the sound state, then turns mouse drags into new places, speeds and percentages. A
 * drag runs Press, a Move for each mouse step, then Release, which hands the effect to the
 * released callback. The page uses that callback to send the speed and, when the headset refuses
 * it, calls TakeBack, which puts back what Press noted. Slide and the accessibility calls run the
 * same three steps, so a screen reader moves a knob the way the mouse does.
 */
#include "audio/lighting/LedKnobs.h"

#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/ui/Accessibility.h"

namespace {

const char* StemOf(LedEffect effect) {
    switch (effect) {
        case LedEffect::breathe: return "ColorBreathe";
        case LedEffect::rainbow: return "ColorRainbow";
        default: return "ColorPulsating";
    }
}

}  // namespace

LedKnobs::LedKnobs(forms::TForm& form, AudioState& state) : m_state(state) {
    const std::array<std::pair<int*, int*>, 3> fields = {
        std::pair{&state.m_iLEDBreatheSpeed, &state.m_iLEDBreatheSliderPos},
        std::pair{&state.m_iLEDRainbowSpeed, &state.m_iLEDRainbowSliderPos},
        std::pair{&state.m_iLEDMultiBreatheSpeed, &state.m_iLEDMultiBreatheSliderPos}};
    for (LedEffect effect : kLedEffects) {
        const std::string stem = StemOf(effect);
        Knob& knob = KnobOf(effect);
        // Find may leave either pointer null, and Track then returns an empty track.
        knob.m_pKnob = form.Find<forms::TImage>(stem + "SliderImage");
        knob.m_pTrack = form.Find<forms::TImage>(stem + "BarImage");
        // The pairs follow the order of kLedEffects, so the effect's value minus one picks its
        // pair: breathe (1) takes index 0, multi-breathe (3) index 2.
        std::tie(knob.m_pSpeed, knob.m_pPosition) = fields[static_cast<std::size_t>(effect) - 1];
    }
}

void LedKnobs::Wire() {
    for (LedEffect effect : kLedEffects) {
        forms::TImage* knob = KnobOf(effect).m_pKnob;
        if (knob == nullptr) {
            continue;
        }
        // The mouse x is relative to the knob. Adding the knob's form left gives form coordinates,
        // so the cursor's travel since the press stays right while the knob moves under it.
        knob->OnMouseDown = [this, effect, knob](forms::TObject*, forms::TMouseButton b, forms::TShiftState, int x,
                                                 int) { Press(effect, b, knob->FormRect().left + x); };
        knob->OnMouseMove = [this, effect, knob](forms::TObject*, forms::TShiftState, int x, int) {
            Move(effect, knob->FormRect().left + x);
        };
        knob->OnMouseUp = [this, effect](forms::TObject*, forms::TMouseButton b, forms::TShiftState, int, int) {
            Release(effect, b);
        };
    }
}

LedTrack LedKnobs::Track(LedEffect effect) const {
    const Knob& knob = KnobOf(effect);
    if (knob.m_pKnob == nullptr || knob.m_pTrack == nullptr) {
        return {};
    }
    return {knob.m_pTrack->Left(), knob.m_pTrack->Width(), knob.m_pKnob->Width()};
}

void LedKnobs::Place() {
    for (LedEffect effect : kLedEffects) {
        Knob& knob = KnobOf(effect);
        if (knob.m_pKnob != nullptr) {
            // A kept position left of the track, such as a position of 0, is raised to the track's
            // left: with the track at 40, a position of 0 places the knob at 40.
            knob.m_pKnob->SetLeft(std::max(*knob.m_pPosition, Track(effect).m_iLeft));
        }
    }
}

void LedKnobs::ComputeSpeeds() {
    for (LedEffect effect : kLedEffects) {
        Knob& knob = KnobOf(effect);
        if (knob.m_pKnob == nullptr) {
            continue;
        }
        const LedSpeed speed = ComputeLedSpeed(Track(effect), knob.m_pKnob->Left(), FastRightSide());
        *knob.m_pSpeed = speed.m_iSpeed;
        // When ComputeLedSpeed gives no percentage, the last one stays.
        knob.m_iPercent = speed.m_iPercent.value_or(knob.m_iPercent);
    }
}

// The track is noted at the press: the drag keeps to it even if the skin
// moves it meanwhile.
void LedKnobs::Press(LedEffect effect, forms::TMouseButton button, int formX) {
    Knob& knob = KnobOf(effect);
    if (button != forms::TMouseButton::mbLeft || knob.m_pKnob == nullptr || knob.m_pTrack == nullptr) {
        return;
    }
    // Move passes DragLedKnob this press's knob left and the cursor's travel since this press, so
    // each move measures from the press and not from the last move.
    m_drag = Drag{Track(effect), formX, knob.m_pKnob->Left(), knob.m_pKnob->Top()};
    // Noted for TakeBack, which restores exactly these values.
    knob.m_iLeftAtPress = knob.m_pKnob->Left();
    knob.m_iPositionAtPress = *knob.m_pPosition;
    knob.m_iSpeedAtPress = *knob.m_pSpeed;
    knob.m_iPercentAtPress = knob.m_iPercent;
}

void LedKnobs::TakeBack(LedEffect effect) {
    Knob& knob = KnobOf(effect);
    *knob.m_pPosition = knob.m_iPositionAtPress;
    *knob.m_pSpeed = knob.m_iSpeedAtPress;
    knob.m_iPercent = knob.m_iPercentAtPress;
    if (knob.m_pKnob != nullptr) {
        knob.m_pKnob->SetLeft(knob.m_iLeftAtPress);
        // The owner is told, so assistive tools read the restored percentage.
        ui::announceValueChange(knob.m_pKnob->Owner());
    }
}

void LedKnobs::Move(LedEffect effect, int formX) {
    if (!m_drag) {
        return;
    }
    Knob& knob = KnobOf(effect);
    const LedDragStep step = DragLedKnob(m_drag->m_track, m_drag->m_iKnobLeft, formX - m_drag->m_iCursorX,
                                         FastRightSide());
    knob.m_pKnob->SetBounds(step.m_iKnobLeft, m_drag->m_iKnobTop, knob.m_pKnob->Width(), knob.m_pKnob->Height());
    *knob.m_pPosition = step.m_iKnobLeft;
    *knob.m_pSpeed = step.m_iSpeed;
    knob.m_iPercent = step.m_iPercent;
    ui::announceValueChange(knob.m_pKnob->Owner());
}

void LedKnobs::Slide(LedEffect effect, int percent) {
    const Knob& knob = KnobOf(effect);
    if (knob.m_pKnob == nullptr || knob.m_pTrack == nullptr) {
        return;
    }
    const LedTrack track = Track(effect);
    // With m_iLeft 10, Right() 110 and percent 50: 10 + 100 * 50 / 100 = 60.
    const int left = track.m_iLeft + (track.Right() - track.m_iLeft) * percent / 100;
    // A press at form x 0, then a move to the target's distance from the knob, gives a cursor
    // travel equal to that distance, so DragLedKnob sets the place, speed and percentage as a
    // mouse drag would.
    Press(effect, forms::TMouseButton::mbLeft, 0);
    Move(effect, left - knob.m_pKnob->Left());
    Release(effect, forms::TMouseButton::mbLeft);
}

void LedKnobs::Release(LedEffect effect, forms::TMouseButton button) {
    if (!m_drag) {
        return;
    }
    // Only the left button ends the drag; the callback follows while a drag was open.
    if (button == forms::TMouseButton::mbLeft) {
        m_drag.reset();
    }
    if (released) {
        released(effect);
    }
}

void LedKnobs::DescribeAccessible(ui::AccessibleElements& elements) const {
    for (LedEffect effect : kLedEffects) {
        const Knob& knob = KnobOf(effect);
        // Each track's element is dropped, so the knob alone stands for the control.
        std::erase_if(elements, [&](const ui::AccessibleElement& element) {
            return knob.m_pTrack != nullptr && element.key.control == knob.m_pTrack;
        });
        for (ui::AccessibleElement& element : elements) {
            if (knob.m_pKnob != nullptr && element.key.control == knob.m_pKnob) {
                element.role = ui::AccessibleRole::slider;
                element.minimum = 0;
                element.maximum = 100;
                element.value = knob.m_iPercent;
                // With its actions cleared, the slider changes through its value, which
                // SetAccessibleValue turns into a Slide.
                element.actions.clear();
            }
        }
    }
}

bool LedKnobs::SetAccessibleValue(const ui::AccessibleElement& element, int percent) {
    for (LedEffect effect : kLedEffects) {
        if (KnobOf(effect).m_pKnob != nullptr && element.key.control == KnobOf(effect).m_pKnob) {
            // A value of 130 is clamped to 100 and slides the knob to the track's right end.
            Slide(effect, std::clamp(percent, 0, 100));
            return true;
        }
    }
    return false;
}
