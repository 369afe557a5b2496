#pragma once

#include <array>
#include <cstdint>

#include "audio/settings/AudioState.h"

// The virtual 7.1 layout as numbers: where each speaker icon stands, its
// rotation state around the listener, the steps of the four motions and the
// 68-byte block the SDK takes. Angles are radians in the mathematical sense
// with y pointing up; distances are pixels from the circle's centre.
namespace surround {

inline constexpr double kPi = 3.14159265358979323846;
inline constexpr double kStep = kPi / 180.0;      // one motion step of an angle
inline constexpr double kMaxBlockDistance = 1.7;  // the block's distance at the circle's edge
inline constexpr double kNarrowLimit = 10.0;      // Narrow stops once a speaker is nearer
inline constexpr double kEnlargeLimit = 111.0;    // Enlarge stops once a speaker is this far
inline constexpr std::size_t kBlockBytes = 68;

using Block = std::array<std::uint8_t, kBlockBytes>;

// The circle the speakers move in, in form pixels.
struct Circle {
    int m_iCentreX = 560;
    int m_iCentreY = 251;
    int m_iRadius = 110;
};

struct Rotation {
    double m_dAngle = 0.0;  // 0 <= angle < 2 pi
    double m_dDistance = 0.0;
};

using Rotations = std::array<Rotation, kSpeakers>;
using Positions = std::array<SpeakerPosition, kSpeakers>;

enum class Motion { none, clockwise, counterclockwise, narrow, enlarge };

// An older skin's designed place that sits one pixel off.
inline constexpr SpeakerPosition kOldVersionNudged{664, 355};

// With `oldVersion` an icon at exactly kOldVersionNudged stands one pixel
// right and down; any other place stays as it is.
SpeakerPosition Nudged(SpeakerPosition icon, bool oldVersion);
// The rotation of an icon standing at `icon`, taken from its nudged place.
Rotation RotationOf(SpeakerPosition icon, const Circle& circle, bool oldVersion);
// Where an icon stands for a rotation, truncated toward zero.
SpeakerPosition PositionOf(const Rotation& rotation, const Circle& circle);

// A speaker as a listener would place it: its direction in whole degrees
// clockwise from straight ahead (0 ahead, 90 right, 180 behind, 270 left),
// and its reach in percent of the circle's radius (100 on the circle).
int DirectionOf(const Rotation& rotation);
int ReachOf(const Rotation& rotation, const Circle& circle);
// The rotation of a speaker placed so.
Rotation RotationAt(int direction, int reach, const Circle& circle);

// The layout the panel computes when the default profile gives none.
Positions ComputedLayout(const Circle& circle);

// One 20 ms step of a motion; false when nothing moved (no motion, or Narrow
// and Enlarge at their limits).
bool Step(Motion motion, Rotations& rotations);
// Every angle turned by `delta`, kept within 0 .. 2 pi.
void Turn(Rotations& rotations, double delta);
double NormalAngle(double angle);

// A dragged icon's top-left corner must stay inside the circle.
bool InsideCircle(SpeakerPosition icon, const Circle& circle);

// The block for DLLQ9_SetVirtual7ch1: on/off, eight distances scaled to 0 ..
// 1.7 of the radius, eight angles, little-endian.
Block BuildBlock(bool on, const Rotations& rotations, int radius);

}  // namespace surround
