/*
 * Converts each speaker icon's pixel place into a polar rotation around the circle's centre and
 * back, with y flipped so that angles grow counterclockwise on screen. DirectionOf, ReachOf and
 * RotationAt express the same rotation as listener degrees and percent of the radius. Step and
 * Turn change a whole set of rotations for one timer tick. BuildBlock packs the on flag and the
 * eight rotations into the byte block sent to the SDK.
 */
#include "audio/mainform/SurroundGeometry.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace surround {

namespace {

// Least significant byte first: 0x01020304 at offset 4 fills bytes 4..7 with 04 03 02 01.
void putLe32(Block& block, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        block[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
}

// The cast truncates toward zero, so 497.77 becomes 497 and -0.5 becomes 0.
SpeakerPosition truncated(double left, double top) {
    return {static_cast<int>(left), static_cast<int>(top)};
}

}  // namespace

double NormalAngle(double angle) {
    const double full = 2.0 * kPi;
    // fmod keeps the sign of its input: -pi/2 stays -pi/2 and is then shifted up to 3pi/2.
    angle = std::fmod(angle, full);
    if (angle < 0.0) {
        angle += full;
    }
    // fmod of a tiny negative value can round up to exactly 2 pi.
    return angle >= full ? 0.0 : angle;
}

SpeakerPosition Nudged(SpeakerPosition icon, bool oldVersion) {
    if (oldVersion && icon == kOldVersionNudged) {
        return {icon.m_iLeft + 1, icon.m_iTop + 1};
    }
    return icon;
}

Rotation RotationOf(SpeakerPosition icon, const Circle& circle, bool oldVersion) {
    // An icon exactly on the centre gets angle 0 and distance 0, and it is not nudged.
    if (icon.m_iLeft == circle.m_iCentreX && icon.m_iTop == circle.m_iCentreY) {
        return {};
    }
    icon = Nudged(icon, oldVersion);
    const double dx = icon.m_iLeft - circle.m_iCentreX;
    // Screen y grows downward, so it is flipped. With centre (560,251), an icon at (670,251) gives
    // angle 0 and distance 110, and one at (560,141) gives pi/2.
    const double dy = circle.m_iCentreY - icon.m_iTop;
    return {NormalAngle(std::atan2(dy, dx)), std::sqrt(dx * dx + dy * dy)};
}

SpeakerPosition PositionOf(const Rotation& rotation, const Circle& circle) {
    return truncated(circle.m_iCentreX + std::cos(rotation.m_dAngle) * rotation.m_dDistance,
                     circle.m_iCentreY - std::sin(rotation.m_dAngle) * rotation.m_dDistance);
}

// The page's angles run counterclockwise from the right; a listener's
// directions clockwise from ahead, which is up on the page.
int DirectionOf(const Rotation& rotation) {
    // Up on the page (pi/2) gives 0 degrees and right (0) gives 90. A value such as 359.6 rounds
    // to 360, which the % turns back into 0.
    const int degrees = static_cast<int>(std::lround(NormalAngle(kPi / 2 - rotation.m_dAngle) * 180.0 / kPi));
    return degrees % 360;
}

int ReachOf(const Rotation& rotation, const Circle& circle) {
    // A radius of zero or less would divide by zero, so the reach is 0.
    if (circle.m_iRadius <= 0) {
        return 0;
    }
    // A distance of 55 on a radius of 110 gives 50.
    return static_cast<int>(std::lround(rotation.m_dDistance * 100.0 / circle.m_iRadius));
}

Rotation RotationAt(int direction, int reach, const Circle& circle) {
    // Direction 90 with reach 100 on a radius of 110 gives angle 0 and distance 110.
    return {NormalAngle(kPi / 2 - direction * kPi / 180.0), reach * circle.m_iRadius / 100.0};
}

Positions ComputedLayout(const Circle& circle) {
    // With radius 110 and centre (560,251): h=55 and d=88, so C is (560,163), SUB (560,196), LS
    // (472,251) and L at 135 degrees (497,188).
    const double h = circle.m_iRadius / 2.0;
    const double d = 1.6 * h;
    const double cx = circle.m_iCentreX;
    const double cy = circle.m_iCentreY;
    auto onCircle = [&](double degrees) {
        const double a = degrees * kPi / 180.0;
        return truncated(cx + std::cos(a) * d, cy - std::sin(a) * d);
    };
    Positions layout{};
    layout[SpeakerL] = onCircle(135);
    layout[SpeakerR] = onCircle(45);
    layout[SpeakerC] = truncated(cx, cy - d);
    layout[SpeakerSUB] = truncated(cx, cy - h);
    layout[SpeakerLS] = truncated(cx - d, cy);
    layout[SpeakerRS] = truncated(cx + d, cy);
    layout[SpeakerLB] = onCircle(225);
    layout[SpeakerRB] = onCircle(315);
    return layout;
}

void Turn(Rotations& rotations, double delta) {
    for (Rotation& r : rotations) {
        r.m_dAngle = NormalAngle(r.m_dAngle + delta);
    }
}

bool Step(Motion motion, Rotations& rotations) {
    auto all = [&](auto test) { return std::all_of(rotations.begin(), rotations.end(), test); };
    auto scale = [&](double by) {
        for (Rotation& r : rotations) {
            r.m_dDistance += by;
        }
    };
    switch (motion) {
        case Motion::clockwise:
            Turn(rotations, kStep);
            return true;
        case Motion::counterclockwise:
            Turn(rotations, -kStep);
            return true;
        case Motion::narrow:
            // Narrow moves every speaker one pixel nearer, and only while all of them are at least
            // 10 away. A single speaker below 10 stops the whole set.
            if (!all([](const Rotation& r) { return r.m_dDistance >= kNarrowLimit; })) {
                return false;
            }
            scale(-1.0);
            return true;
        case Motion::enlarge:
            // Enlarge goes on while every distance is under 111, so a speaker at 110.5 still takes
            // one more step, to 111.5.
            if (!all([](const Rotation& r) { return r.m_dDistance < kEnlargeLimit; })) {
                return false;
            }
            scale(1.0);
            return true;
        case Motion::none:
            break;
    }
    return false;
}

bool InsideCircle(SpeakerPosition icon, const Circle& circle) {
    const long dx = icon.m_iLeft - circle.m_iCentreX;
    const long dy = icon.m_iTop - circle.m_iCentreY;
    const long r = circle.m_iRadius;
    // Squared distances are compared, so the edge counts as inside: dx=110 with radius 110 passes.
    return dx * dx + dy * dy <= r * r;
}

Block BuildBlock(bool on, const Rotations& rotations, int radius) {
    Block block{};
    putLe32(block, 0, on ? 1u : 0u);
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        // Distance 55 on radius 110 gives 0.85. Anything beyond the radius is clamped to 1.7, and
        // a radius of zero or less sends 0.
        const double scaled = radius > 0 ? rotations[n].m_dDistance * kMaxBlockDistance / radius : 0.0;
        const float distance = static_cast<float>(std::clamp(scaled, 0.0, kMaxBlockDistance));
        // Distances fill bytes 4..35 and angles bytes 36..67, four bytes per speaker, each holding
        // the float's raw bits.
        putLe32(block, 4 + 4 * n, std::bit_cast<std::uint32_t>(distance));
        // An angle just below 2 pi rounds to 2 pi in single precision; the block wants it below.
        float angle = static_cast<float>(rotations[n].m_dAngle);
        if (angle >= static_cast<float>(2.0 * kPi)) {
            angle = 0.0f;
        }
        putLe32(block, 36 + 4 * n, std::bit_cast<std::uint32_t>(angle));
    }
    return block;
}

}  // namespace surround
