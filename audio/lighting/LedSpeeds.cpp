/*
 * Turns a speed knob's place on its track into a chip speed of 1 to 255 and, between the ends, a
 * percentage of 1 to 100. ComputeLedSpeed reads a knob at rest and DragLedKnob follows a drag from
 * the place it was pressed. Both take the exact extremes at the ends and otherwise scale the
 * percentage to 255ths, mirrored when fast is on the right.
 */
#include "audio/lighting/LedSpeeds.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kSlowest = 1;
constexpr int kFastest = 255;
constexpr int kDrawnRightOfPlace = 3;

// Example: track width 110 and knob width 10 give a travel of 100, so a distance of 37 gives 37, a
// distance of 0 still gives 1 and anything past the travel gives 100.
int Percent(const LedTrack& track, int distance) {
    const int travel = std::max(track.m_iWidth - track.m_iKnobWidth, 1);  // a knob as wide as its track
    return std::clamp(distance * 100 / travel, 1, 100);
}

// Mirroring a full 255 gives 0, which becomes the slowest speed 1.
int Sided(int v, bool fastRightSide) {
    const int speed = fastRightSide ? kFastest - v : v;
    return speed == 0 ? kSlowest : speed;
}

// The two ends give the extreme speeds exactly; between them the
// percentage's 255ths never reach them.
std::optional<int> EndSpeed(const LedTrack& track, int x, bool fastRightSide) {
    if (x == track.m_iLeft) {
        return fastRightSide ? kFastest : kSlowest;
    }
    if (x == track.Right()) {
        return fastRightSide ? kSlowest : kFastest;
    }
    return std::nullopt;
}

}  // namespace

LedSpeed ComputeLedSpeed(const LedTrack& track, int knobLeft, bool fastRightSide) {
    if (auto end = EndSpeed(track, knobLeft, fastRightSide)) {
        return {*end, std::nullopt};
    }
    // Example: 37 percent scales to 37 * 255 / 100 = 94, or 255 - 94 = 161 when fast is on the
    // right.
    const int percent = Percent(track, knobLeft - track.m_iLeft);
    return {Sided(percent * kFastest / 100, fastRightSide), percent};
}

LedDragStep DragLedKnob(const LedTrack& track, int leftAtPress, int dx, bool fastRightSide) {
    // The upper bound never falls below the left edge, so a knob wider than its track still clamps
    // to the left edge.
    const int x = std::clamp(leftAtPress + dx, track.m_iLeft, std::max(track.Right(), track.m_iLeft));
    LedDragStep step;
    step.m_iKnobLeft = x == track.m_iLeft ? x : x + kDrawnRightOfPlace;
    step.m_iPercent = Percent(track, std::abs(x - track.m_iLeft));
    const int v = std::clamp(step.m_iPercent * kFastest / 100, kSlowest, kFastest);
    step.m_iSpeed = EndSpeed(track, x, fastRightSide).value_or(Sided(v, fastRightSide));
    return step;
}
