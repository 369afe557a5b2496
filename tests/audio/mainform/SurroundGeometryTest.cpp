// The surround layout's arithmetic on its own: icons to rotations and back,
// the computed default layout, the motions' steps and limits, and the block's bytes.
#include <gtest/gtest.h>

#include <cmath>

#include "audio/mainform/SurroundGeometry.h"

namespace {

using namespace surround;

const Circle kShippedCircle{763, 293, 138};  // the default skin at 1366 x 768

Rotations Everywhere(double distance) {
    Rotations rotations{};
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        rotations[n] = {n * kPi / 4, distance};
    }
    return rotations;
}

TEST(SurroundGeometry, IconsTurnIntoAnglesAndDistancesWithYUp) {
    struct Case {
        SpeakerPosition icon;
        double angle;
        double distance;
    };
    const Case cases[] = {
        {{763, 293}, 0.0, 0.0},                  // exactly at the centre
        {{863, 293}, 0.0, 100.0},                // right
        {{763, 193}, kPi / 2, 100.0},            // above: y points up
        {{663, 293}, kPi, 100.0},                // left
        {{763, 393}, 3 * kPi / 2, 100.0},        // below: still within 0 .. 2 pi
        {{773, 296}, 2 * kPi - std::atan2(3.0, 10.0), std::sqrt(109.0)},
    };
    for (const Case& c : cases) {
        SpeakerPosition icon = c.icon;
        const Rotation r = RotationOf(icon, kShippedCircle, false);
        EXPECT_NEAR(r.m_dAngle, c.angle, 1e-12) << c.icon.m_iLeft << "," << c.icon.m_iTop;
        EXPECT_NEAR(r.m_dDistance, c.distance, 1e-12) << c.icon.m_iLeft << "," << c.icon.m_iTop;
        EXPECT_EQ(icon, c.icon);
    }
}

// The nudge is a place of its own; working out a rotation leaves the place it was given alone.
TEST(SurroundGeometry, AnOldSkinsOffPlaceIsNudgedOnlyWhenAsked) {
    EXPECT_EQ(Nudged(kOldVersionNudged, false), kOldVersionNudged);
    EXPECT_EQ(Nudged(kOldVersionNudged, true), (SpeakerPosition{665, 356}));
    EXPECT_EQ(Nudged({665, 356}, true), (SpeakerPosition{665, 356}));
    SpeakerPosition icon = kOldVersionNudged;
    const Rotation nudged = RotationOf(icon, kShippedCircle, true);
    EXPECT_EQ(icon, kOldVersionNudged);
    SpeakerPosition place{665, 356};
    const Rotation at = RotationOf(place, kShippedCircle, false);
    EXPECT_EQ(nudged.m_dAngle, at.m_dAngle);
    EXPECT_EQ(nudged.m_dDistance, at.m_dDistance);
}

TEST(SurroundGeometry, PlacesAreTruncatedTowardZero) {
    EXPECT_EQ(PositionOf({kPi / 4, 110.4}, kShippedCircle), (SpeakerPosition{841, 214}));
    EXPECT_EQ(PositionOf({5 * kPi / 4, 110.4}, kShippedCircle), (SpeakerPosition{684, 371}));
    EXPECT_EQ(PositionOf({}, kShippedCircle), (SpeakerPosition{763, 293}));
}

TEST(SurroundGeometry, TheComputedLayoutStandsOnTheInnerCircle) {
    const Positions layout = ComputedLayout(kShippedCircle);
    const Positions expected = {{
        {684, 214},  // L at 135 degrees
        {841, 214},  // R at 45
        {763, 182},  // C above
        {763, 224},  // SUB half as far
        {652, 293},  // LS
        {873, 293},  // RS
        {684, 371},  // LB at 225
        {841, 371},  // RB at 315
    }};
    EXPECT_EQ(layout, expected);
}

TEST(SurroundGeometry, TurningStepsEveryAngleByOneDegreeAndWraps) {
    Rotations rotations = Everywhere(100);
    rotations[SpeakerRB].m_dAngle = 2 * kPi - kStep / 2;
    const Rotations before = rotations;
    ASSERT_TRUE(Step(Motion::clockwise, rotations));
    for (std::size_t n = 0; n < SpeakerRB; ++n) {
        EXPECT_DOUBLE_EQ(rotations[n].m_dAngle, before[n].m_dAngle + 0.0174532925199432957) << n;
        EXPECT_EQ(rotations[n].m_dDistance, 100);
    }
    EXPECT_NEAR(rotations[SpeakerRB].m_dAngle, kStep / 2, 1e-12);
    ASSERT_TRUE(Step(Motion::counterclockwise, rotations));
    ASSERT_TRUE(Step(Motion::counterclockwise, rotations));
    EXPECT_NEAR(rotations[SpeakerL].m_dAngle, 2 * kPi - kStep, 1e-12);
}

TEST(SurroundGeometry, NarrowAndEnlargeStopForAllAtTheFirstSpeakerPastTheLimit) {
    Rotations rotations = Everywhere(60);
    rotations[SpeakerC].m_dDistance = 10.5;
    EXPECT_TRUE(Step(Motion::narrow, rotations));
    EXPECT_DOUBLE_EQ(rotations[SpeakerC].m_dDistance, 9.5);
    EXPECT_DOUBLE_EQ(rotations[SpeakerL].m_dDistance, 59);
    EXPECT_FALSE(Step(Motion::narrow, rotations));
    EXPECT_DOUBLE_EQ(rotations[SpeakerL].m_dDistance, 59);

    rotations = Everywhere(60);
    rotations[SpeakerSUB].m_dDistance = 109.5;
    EXPECT_TRUE(Step(Motion::enlarge, rotations));
    EXPECT_TRUE(Step(Motion::enlarge, rotations));
    EXPECT_DOUBLE_EQ(rotations[SpeakerSUB].m_dDistance, 111.5);
    EXPECT_FALSE(Step(Motion::enlarge, rotations));
    rotations[SpeakerSUB].m_dDistance = 111.0;
    EXPECT_FALSE(Step(Motion::enlarge, rotations)) << "111 pixels already stops it";
    EXPECT_FALSE(Step(Motion::none, rotations));
}

TEST(SurroundGeometry, TheBlockCarriesOnOffScaledDistancesAndAnglesLittleEndian) {
    Rotations rotations{};
    rotations[SpeakerL] = {kPi / 2, 69};          // half the radius: 0.85
    rotations[SpeakerR] = {0.0, 300};             // past the circle: held at 1.7
    rotations[SpeakerRB] = {2 * kPi - 1e-9, 138};  // rounds to 2 pi as a float: sent as 0
    const Block block = BuildBlock(true, rotations, 138);
    const std::uint8_t expected[][4] = {
        {0x01, 0x00, 0x00, 0x00},  // on
        {0x9A, 0x99, 0x59, 0x3F},  // L distance 0.85
        {0x9A, 0x99, 0xD9, 0x3F},  // R distance 1.7
        {0x00, 0x00, 0x00, 0x00},  // C at the centre
    };
    for (std::size_t word = 0; word < 4; ++word) {
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(block[4 * word + i], expected[word][i]) << "word " << word << " byte " << i;
        }
    }
    const std::uint8_t halfPi[] = {0xDB, 0x0F, 0xC9, 0x3F};
    EXPECT_TRUE(std::equal(halfPi, halfPi + 4, block.begin() + 36)) << "L's angle";
    EXPECT_TRUE(std::all_of(block.begin() + 64, block.end(), [](std::uint8_t b) { return b == 0; })) << "RB's angle";
    EXPECT_EQ(BuildBlock(false, rotations, 138)[0], 0);
}

TEST(SurroundGeometry, ADraggedIconsCornerStaysWithinTheRadius) {
    EXPECT_TRUE(InsideCircle({763 + 138, 293}, kShippedCircle));
    EXPECT_FALSE(InsideCircle({763 + 138, 294}, kShippedCircle));
    EXPECT_TRUE(InsideCircle({763, 293}, kShippedCircle));
}

// Directions as a listener says them: clockwise from ahead, which is up on the page.
TEST(SurroundGeometry, DirectionsAndReachAreTheListenersView) {
    const struct {
        double angle;
        double distance;
        int direction;
        int reach;
    } cases[] = {
        {kPi / 2, 138, 0, 100},         // ahead, on the circle
        {0, 69, 90, 50},                // right
        {kPi, 110.4, 270, 80},          // left
        {3 * kPi / 4, 10, 315, 7},      // ahead left
        {5 * kPi / 4, 10, 225, 7},      // behind left
        {kPi / 2 + 1e-9, 0, 0, 0},      // a hair left of ahead is still 0, not 360
    };
    for (const auto& c : cases) {
        const Rotation rotation{c.angle, c.distance};
        EXPECT_EQ(DirectionOf(rotation), c.direction) << c.angle;
        EXPECT_EQ(ReachOf(rotation, kShippedCircle), c.reach) << c.distance;
    }
    for (int direction = 0; direction < 360; ++direction) {
        ASSERT_EQ(DirectionOf(RotationAt(direction, 80, kShippedCircle)), direction);
    }
    EXPECT_EQ(ReachOf(RotationAt(0, 80, kShippedCircle), kShippedCircle), 80);
}

}  // namespace
