#pragma once

#include <optional>

// One speed slider of the lighting page: its track's left edge and width and
// its knob's width, in form pixels. The knob travels from the track's left
// edge to `Right()`.
struct LedTrack {
    int m_iLeft = 0;
    int m_iWidth = 0;
    int m_iKnobWidth = 0;

    int Right() const { return m_iLeft + m_iWidth - m_iKnobWidth; }
};

// A speed for the chip (1 to 255) and, for a knob between the ends, the
// slider's percentage (1 to 100).
struct LedSpeed {
    int m_iSpeed = 1;
    std::optional<int> m_iPercent;
};

// The speed of a knob whose left edge is at `knobLeft`. Slow at the left end
// unless the skin makes the right end the slow one.
LedSpeed ComputeLedSpeed(const LedTrack& track, int knobLeft, bool fastRightSide);

// One step of a knob drag: where the knob is drawn (and its position kept),
// its percentage and speed.
struct LedDragStep {
    int m_iKnobLeft = 0;
    int m_iPercent = 1;
    int m_iSpeed = 1;
};

// The knob was at `leftAtPress` when the button went down and the pointer has
// moved `dx` since. The knob stays on its track and is drawn 3 pixels right of
// its place except at the track's left edge.
LedDragStep DragLedKnob(const LedTrack& track, int leftAtPress, int dx, bool fastRightSide);
