// Knob positions to chip speeds: the ends exactly, the middle by percentage,
// either side fast, and the drag's 3-pixel offset.
#include "audio/lighting/LedSpeeds.h"

#include <gtest/gtest.h>

namespace {

// The shipped skin's breathe slider: a 250-pixel track from x 640, an 18-pixel knob.
constexpr LedTrack kTrack{640, 250, 18};
constexpr int kRight = 640 + 250 - 18;

TEST(LedSpeedsTest, AKnobPositionGivesItsSpeedOnEitherSide) {
    struct Case {
        int knobLeft;
        int speed, fastRightSpeed;
        std::optional<int> percent;
    } cases[] = {
        {640, 1, 255, std::nullopt},       // the left end
        {kRight, 255, 1, std::nullopt},    // the right end
        {640 + 116, 127, 128, 50},         // half-way
        {kRight + 3, 255, 1, 100},         // drawn past the end after a drag to it
        {0, 2, 253, 1},                    // a kept place left of the track counts as 1 %
        {641, 2, 253, 1},                  // one pixel in: 0 % counts as 1 %
    };
    for (const Case& c : cases) {
        const LedSpeed slow = ComputeLedSpeed(kTrack, c.knobLeft, false);
        EXPECT_EQ(slow.m_iSpeed, c.speed) << c.knobLeft;
        EXPECT_EQ(slow.m_iPercent, c.percent) << c.knobLeft;
        EXPECT_EQ(ComputeLedSpeed(kTrack, c.knobLeft, true).m_iSpeed, c.fastRightSpeed) << c.knobLeft;
    }
}

TEST(LedSpeedsTest, ADragKeepsTheKnobOnItsTrackDrawnThreePixelsRightExceptAtTheLeftEdge) {
    struct Case {
        int leftAtPress, dx;
        int knobLeft, percent, speed, fastRightSpeed;
    } cases[] = {
        {700, -500, 640, 1, 1, 255},             // far left: the slow end exactly
        {700, 1000, kRight + 3, 100, 255, 1},    // far right
        {640, 116, 640 + 116 + 3, 50, 127, 128}, // the middle
        {640, 1, 644, 1, 2, 253},                // one pixel off the edge
        {759, 0, 762, 51, 130, 125},             // pressed and let go: the offset adds up
    };
    for (const Case& c : cases) {
        const LedDragStep step = DragLedKnob(kTrack, c.leftAtPress, c.dx, false);
        EXPECT_EQ(step.m_iKnobLeft, c.knobLeft) << c.leftAtPress << "+" << c.dx;
        EXPECT_EQ(step.m_iPercent, c.percent) << c.leftAtPress << "+" << c.dx;
        EXPECT_EQ(step.m_iSpeed, c.speed) << c.leftAtPress << "+" << c.dx;
        EXPECT_EQ(DragLedKnob(kTrack, c.leftAtPress, c.dx, true).m_iSpeed, c.fastRightSpeed);
    }
}

}  // namespace
