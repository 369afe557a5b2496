// The Virtual7.1 page on the emulated headset: speakers dragged, the motions
// on the 20 ms timer with their limits, the default layout both ways, a
// profile's layout, the 3D effect excluding the surround, the "Bee" test and
// closing, seen in the icons, the page's rotation state and the last block the
// headset got.
#include <gtest/gtest.h>

#include <bit>
#include <chrono>
#include <cmath>
#include <filesystem>

#include "PanelFixture.h"
#include "audio/settings/ProfileStrings.h"
#include "audio/settings/SoundProfileKeys.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TMediaPlayer.h"
#include "platform/forms/TTimer.h"

namespace {

using surround::kPi;
using surround::kStep;

// Icon control names indexed by speaker number, so kIcons[SpeakerC] is the C icon; the order must
// follow the speaker constants.
constexpr const char* kIcons[kSpeakers] = {"VirtualLImage",  "VirtualRImage",  "VirtualCImage",  "VirtualSUBImage",
                                           "VirtualLSImage", "VirtualRSImage", "VirtualLBImage", "VirtualRBImage"};

// One speaker's pair as decoded from the last surround block the emulated chip received.
struct SentSpeaker {
    float distance;
    float angle;
};

class SurroundPageTest : public PanelFixture {
public:
    // Opens the panel on the surround page and records the skin's circle. The radius is asserted
    // because the pixel numbers in these tests are worked out for 138.
    void Open() {
        PanelFixture::Open();
        form->ChangePage(PageVirtual7ch1);
        driver.runUntilIdle();
        circle = form->Surround().circle();
        ASSERT_EQ(circle.m_iRadius, 138) << "the numbers below are the shipped skin's";
    }
    // Advances the emulated clock by one 20 ms timer period per tick and then runs the events, so
    // Ticks(5) covers 100 ms and five timer runs.
    void Ticks(int count) {
        driver.advance(std::chrono::milliseconds(20 * count));
        driver.runUntilIdle();
    }
    // The icon's top-left corner, which is the point speaker positions record.
    SpeakerPosition Icon(std::size_t speaker) {
        const forms::TControl& icon = Control(kIcons[speaker]);
        return {icon.Left(), icon.Top()};
    }
    // Drags by the difference from where the icon stands. For example, C at 763,182 moved to
    // 760,260 is a drag of -3, +78. The assert makes sure the icon landed exactly there.
    void DragIcon(std::size_t speaker, SpeakerPosition to) {
        const SpeakerPosition from = Icon(speaker);
        Drag(kIcons[speaker], to.m_iLeft - from.m_iLeft, to.m_iTop - from.m_iTop);
        ASSERT_EQ(Icon(speaker), to);
    }
    const surround::Rotations& Rotations() { return form->Surround().Rotations(); }
    // The first little-endian word of the block. Byte 3 is cast before its shift so the promoted
    // int is not shifted into its sign bit.
    std::uint32_t SentOn() const {
        const auto block = headset->chip().surroundBlock;
        return block[0] | block[1] << 8 | block[2] << 16 | static_cast<std::uint32_t>(block[3]) << 24;
    }
    // Speaker n's distance is the float at byte 4 + 4n and its angle the float at 36 + 4n, both
    // little-endian, so the eight distances fill bytes 4..35 and the angles follow. For C (index
    // 2), those are bytes 12 and 44.
    SentSpeaker Sent(std::size_t speaker) const {
        const auto block = headset->chip().surroundBlock;
        auto real = [&](std::size_t at) {
            std::uint32_t word = block[at] | block[at + 1] << 8 | block[at + 2] << 16 |
                                 static_cast<std::uint32_t>(block[at + 3]) << 24;
            return std::bit_cast<float>(word);
        };
        return {real(4 + 4 * speaker), real(36 + 4 * speaker)};
    }
    // A profile as the panel wrote it, to start from.
    void WriteProfilesOnce() {
        // One open and close leaves the profile files as the panel writes them, so a test can edit
        // them before its own Open.
        PanelFixture::Open();
        Close();
    }

    // Set by Open; it holds nothing before that.
    surround::Circle circle;
};

// At start every icon and stored position follows the computed layout. The surround is off, so the
// on word is 0, but the layout is sent all the same.
TEST_F(SurroundPageTest, TheSpeakersStartAtTheComputedLayoutAndItReachesTheHeadset) {
    Open();
    const surround::Positions layout = surround::ComputedLayout(circle);
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        EXPECT_EQ(Icon(n), layout[n]) << kIcons[n];
        EXPECT_EQ(form->State().m_speakerPositions[n], layout[n]);
    }
    EXPECT_EQ(SentOn(), 0u);
    // C stands 111 pixels above the centre; distances are scaled so the radius 138 maps to 1.7,
    // giving 111 * 1.7 / 138, about 1.367, with angle pi/2 for straight up.
    EXPECT_FLOAT_EQ(Sent(SpeakerC).distance, static_cast<float>(111 * 1.7 / 138));
    EXPECT_FLOAT_EQ(Sent(SpeakerC).angle, static_cast<float>(kPi / 2));
    EXPECT_FLOAT_EQ(headset->chip().surroundScalar, 2.0f);

    // RESET after a drag brings the computed layout back.
    DragIcon(SpeakerLS, {700, 300});
    Click("VirtualResetImage");
    EXPECT_EQ(Icon(SpeakerLS), layout[SpeakerLS]);
    // LS stands left of the centre in the computed layout, hence angle pi.
    EXPECT_FLOAT_EQ(Sent(SpeakerLS).angle, static_cast<float>(kPi));
}

TEST_F(SurroundPageTest, WithDefaultIniTheLayoutComesFromTheDefaultProfileAtStartAndOnReset) {
    WriteProfilesOnce();
    const std::string defaults = ProfileFile("DefaultProfile.ini");
    // Without a last profile, whose layout would follow the default one at start.
    std::filesystem::rename(ProfileFile("LastProfile.ini"), defaults);
    const surround::Positions wanted = {{{700, 250}, {820, 250}, {760, 200}, {760, 240},
                                         {680, 300}, {850, 300}, {700, 350}, {820, 350}}};
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        WriteIniString(defaults, "Virtual7ch1", kSpeakerKeys[n],
                       std::to_string(wanted[n].m_iLeft) + "," + std::to_string(wanted[n].m_iTop));
    }
    // Switches the configuration's DefaultIni from 0 to 1 before the panel opens.
    Configure("DefaultIni=0", "DefaultIni=1");
    Open();
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        EXPECT_EQ(Icon(n), wanted[n]) << kIcons[n];
    }
    DragIcon(SpeakerC, {760, 260});
    Click("VirtualResetLabel");  // the caption carries RESET's tag
    EXPECT_EQ(Icon(SpeakerC), wanted[SpeakerC]);
    // The default C at 760,200 is 3 left of and 93 above the centre 763,293, so the sent distance
    // is hypot(3, 93) * 1.7 / 138, about 1.146.
    EXPECT_NEAR(Sent(SpeakerC).distance, std::hypot(3.0, 93.0) * 1.7 / 138, 1e-6);

    // A default profile without a speaker's place leaves RESET with the computed layout.
    WriteIniString(defaults, "Virtual7ch1", "RB", "");
    Click("VirtualResetImage");
    EXPECT_EQ(Icon(SpeakerC), surround::ComputedLayout(circle)[SpeakerC]);
}

TEST_F(SurroundPageTest, ASpeakerDraggedOntoTheCentreSendsDistanceAndAngleZero) {
    Open();
    // C stands exactly 111 away, the Enlarge limit, so nothing grows.
    Click("VirtualEnlargeImage");  // C stands 111 away: nothing grows
    DragIcon(SpeakerSUB, {circle.m_iCentreX, circle.m_iCentreY});
    // On the centre both numbers are zero.
    EXPECT_EQ(Sent(SpeakerSUB).distance, 0.0f);
    EXPECT_EQ(Sent(SpeakerSUB).angle, 0.0f);
    EXPECT_EQ(form->State().m_speakerPositions[SpeakerSUB], (SpeakerPosition{763, 293}));
    EXPECT_TRUE(Control<forms::TTimer>("Timer").Enabled()) << "released: the animation runs again";

    // Past the circle the icon stays where it last was.
    DragIcon(SpeakerRS, {circle.m_iCentreX + 130, circle.m_iCentreY});
    Drag(kIcons[SpeakerRS], 20, 0);
    EXPECT_EQ(Icon(SpeakerRS), (SpeakerPosition{circle.m_iCentreX + 138, circle.m_iCentreY}));
}

// Clockwise is ignored while the surround is off. Once on, each tick adds kStep to every angle,
// wrapped into 0..2 pi; the distances stay the same and every icon is redrawn from its rotation.
TEST_F(SurroundPageTest, ClockwiseTurnsEveryAngleByOneDegreePerTick) {
    Open();
    Click("VirtualClockwiseImage");
    EXPECT_EQ(form->Surround().Motion(), surround::Motion::none) << "only while the surround is on";
    Click("VirtualEnableImage");
    Click("VirtualClockwiseImage");
    EXPECT_EQ(Picture("VirtualClockwiseImage"), "VirtualClockwiseDownImage.bmp");
    const surround::Rotations before = Rotations();
    Ticks(1);
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        const double angle = surround::NormalAngle(before[n].m_dAngle + kStep);
        EXPECT_NEAR(Rotations()[n].m_dAngle, angle, 1e-12) << kIcons[n];
        EXPECT_EQ(Sent(n).angle, static_cast<float>(angle)) << kIcons[n];
        EXPECT_EQ(Rotations()[n].m_dDistance, before[n].m_dDistance);
        EXPECT_EQ(Icon(n), surround::PositionOf(Rotations()[n], circle));
    }
    EXPECT_EQ(SentOn(), 1u);
    Ticks(9);
    // Ten ticks in all give ten steps; C, starting at pi/2, does not wrap.
    EXPECT_NEAR(Rotations()[SpeakerC].m_dAngle, before[SpeakerC].m_dAngle + 10 * kStep, 1e-12);

    Click("VirtualCounterclockwiseImage");
    // The new motion replaces the old one, and ten steps back return C to its start.
    Ticks(10);
    EXPECT_NEAR(Rotations()[SpeakerC].m_dAngle, before[SpeakerC].m_dAngle, 1e-12);
    Click("VirtualEnableImage");
    EXPECT_EQ(form->Surround().Motion(), surround::Motion::none) << "the surround off stops the turning";
}

// SUB dragged to 10, 3 from the centre stands 10.44 away: Narrow takes one
// step, then no speaker moves any more.
TEST_F(SurroundPageTest, NarrowStopsAtTheFirstSpeakerUnderTenPixels) {
    // SUB at +10, -3 from the centre stands sqrt(109), about 10.44, away. One narrow step takes
    // every distance down by 1, leaving SUB at 9.44, under 10, so the other four ticks move
    // nothing.
    Open();
    DragIcon(SpeakerSUB, {circle.m_iCentreX + 10, circle.m_iCentreY - 3});
    const surround::Rotations before = Rotations();
    Click("VirtualNarrowImage");
    Ticks(5);
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        EXPECT_NEAR(Rotations()[n].m_dDistance, before[n].m_dDistance - 1, 1e-12) << kIcons[n];
    }
    // The headset gets SUB's new distance: (sqrt(109) - 1) * 1.7 / 138.
    EXPECT_NEAR(Sent(SpeakerSUB).distance, (std::sqrt(109.0) - 1) * 1.7 / 138, 1e-6);
}

// Three steps in, then out again: L (111.72 away at the start) stops Enlarge
// once it is past 111, everything back where it began.
TEST_F(SurroundPageTest, EnlargeStopsOnceASpeakerIs111PixelsAway) {
    // C starts at 111, so Enlarge takes no step. Three narrow steps bring C to 108 and L to
    // 108.72; enlarging then takes three steps, until C is back at 111 and L at 111.72, and stops
    // there, which restores the start.
    Open();
    const surround::Rotations start = Rotations();
    Click("VirtualEnlargeImage");
    Ticks(3);
    EXPECT_NEAR(Rotations()[SpeakerL].m_dDistance, start[SpeakerL].m_dDistance, 1e-12) << "C stands 111 away";
    Click("VirtualNarrowImage");
    EXPECT_EQ(form->Surround().Motion(), surround::Motion::narrow) << "one motion at a time";
    Ticks(3);
    Click("VirtualEnlargeImage");
    Ticks(10);
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        EXPECT_NEAR(Rotations()[n].m_dDistance, start[n].m_dDistance, 1e-9) << kIcons[n];
    }
}

TEST_F(SurroundPageTest, With3DExcludingIt3DStopsTheRotationAndSwitchesTheSurroundOff) {
    // Switches the configuration's 3DV7ch1MutuallyExclusive from 0 to 1 before the panel opens.
    Configure("3DV7ch1MutuallyExclusive=0", "3DV7ch1MutuallyExclusive=1");
    Open();
    Click("VirtualEnableImage");
    Click("VirtualClockwiseImage");
    Ticks(2);
    ASSERT_TRUE(headset->chip().surroundOn);

    form->ChangePage(PageEQ);
    // Switching 3D on here turns the surround off in the state, on the chip and in the block's on
    // word. It also stops the motion and hides the surround's switches.
    Click("EQ3DENImage");
    EXPECT_EQ(form->State().m_i3DEN, 1);
    EXPECT_TRUE(headset->chip().threeDOn);
    EXPECT_EQ(form->State().m_i7ch1EN, 0);
    EXPECT_FALSE(headset->chip().surroundOn);
    EXPECT_EQ(SentOn(), 0u);
    EXPECT_EQ(form->Surround().Motion(), surround::Motion::none);
    for (const char* name : {"VirtualEnableImage", "VirtualClockwiseImage", "VirtualClockwiseLabel"}) {
        EXPECT_FALSE(Control(name).Visible()) << name;
    }
    const surround::Rotations stopped = Rotations();
    // Five more ticks leave C's angle where it stopped.
    Ticks(5);
    EXPECT_EQ(Rotations()[SpeakerC].m_dAngle, stopped[SpeakerC].m_dAngle);

    form->ChangePage(PageVirtual7ch1);
    EXPECT_TRUE(Control("VirtualEnableImage").Visible()) << "shown again with its page";
    EXPECT_EQ(Picture("VirtualEnableImage"), "VirtualEnableImageUp.bmp");

    // And the other way: the surround on switches 3D off and hides its switch.
    Click("VirtualEnableImage");
    EXPECT_TRUE(headset->chip().surroundOn);
    EXPECT_FALSE(headset->chip().threeDOn);
    // The chip register the test reads back must have bit 0x80 clear.
    EXPECT_EQ(Register(256) & 0x80, 0);
    EXPECT_FALSE(Control("EQ3DENImage").Visible());
}

// With the shipped configuration the two effects do not exclude each other.
TEST_F(SurroundPageTest, WithoutExclusionBothEffectsStayOn) {
    Open();
    Click("VirtualEnableImage");
    form->ChangePage(PageEQ);
    Click("EQ3DENImage");
    EXPECT_TRUE(headset->chip().threeDOn);
    EXPECT_TRUE(headset->chip().surroundOn);
}

// The profile turns the surround on and moves L and RB. L at 700,260 is 63 left of and 33 above
// the centre, giving angle pi - atan2(33, 63) and distance hypot(63, 33) * 1.7 / 138. RB at
// 800,330 is 37 right and 37 below, giving angle 2 pi - pi/4.
TEST_F(SurroundPageTest, AProfileWithTheSurroundOnAndMovedSpeakersLoadsSendsAndIsWrittenBack) {
    WriteProfilesOnce();
    const std::string last = ProfileFile("LastProfile.ini");
    WriteIniString(last, "Virtual7ch1", "7ch1EN", "1");
    WriteIniString(last, "Virtual7ch1", "L", "700,260");
    WriteIniString(last, "Virtual7ch1", "RB", "800,330");
    Open();
    EXPECT_EQ(Icon(SpeakerL), (SpeakerPosition{700, 260}));
    EXPECT_EQ(Icon(SpeakerRB), (SpeakerPosition{800, 330}));
    EXPECT_TRUE(headset->chip().surroundOn);
    EXPECT_EQ(SentOn(), 1u);
    EXPECT_NEAR(Sent(SpeakerL).distance, std::hypot(63.0, 33.0) * 1.7 / 138, 1e-6);
    EXPECT_NEAR(Sent(SpeakerL).angle, kPi - std::atan2(33.0, 63.0), 1e-6);
    EXPECT_NEAR(Sent(SpeakerRB).angle, 2 * kPi - std::atan2(37.0, 37.0), 1e-6);
    // Closing writes the layout back: the moved places as loaded, and C at its computed place.
    Close();
    std::string value;
    ReadIniString(last, "Virtual7ch1", "L", value);
    EXPECT_EQ(value, "700,260");
    ReadIniString(last, "Virtual7ch1", "RB", value);
    EXPECT_EQ(value, "800,330");
    ReadIniString(last, "Virtual7ch1", "C", value);
    EXPECT_EQ(value, "763,182");
}

// After seven ticks of turning and with both effects on, closing sends the surround off and the
// computed layout, so C goes back to angle pi/2.
TEST_F(SurroundPageTest, ClosingLeaves3DAndTheSurroundOffWithTheDefaultLayout) {
    Open();
    Click("VirtualEnableImage");
    Click("VirtualClockwiseImage");
    Ticks(7);
    form->ChangePage(PageEQ);
    Click("EQ3DENImage");
    ASSERT_TRUE(headset->chip().threeDOn && headset->chip().surroundOn);
    Close();
    EXPECT_FALSE(headset->chip().threeDOn);
    EXPECT_FALSE(headset->chip().surroundOn);
    EXPECT_EQ(SentOn(), 0u);
    EXPECT_FLOAT_EQ(Sent(SpeakerC).angle, static_cast<float>(kPi / 2)) << "the default layout";
}

// A speaker taken while a motion carries it moves on from where the motion
// put it, not from where the press found it.
TEST_F(SurroundPageTest, ADragStartedWhileTheSpeakersTurnMovesOnFromWhereTheIconIs) {
    Open();
    Click("VirtualEnableImage");
    Click("VirtualClockwiseImage");
    const forms::TControl& icon = Control(kIcons[SpeakerC]);
    // The press lands on C's centre while the clockwise motion is running.
    const ui::Point pressed{icon.Left() + icon.Width() / 2, icon.Top() + icon.Height() / 2};
    driver.mouseMove(*form, pressed);
    driver.mouseDown(*form, pressed);
    Ticks(5);
    const SpeakerPosition carried = Icon(SpeakerC);
    // Makes sure the five ticks moved the icon; otherwise the test would prove nothing.
    ASSERT_NE(carried.m_iLeft, pressed.x - icon.Width() / 2) << "the motion moved the icon under the pointer";
    driver.mouseMove(*form, {pressed.x, pressed.y + 4});
    driver.mouseUp(*form, {pressed.x, pressed.y + 4});
    driver.runUntilIdle();
    // The 4-pixel move is added to the place the motion reached, not to the place of the press.
    EXPECT_EQ(Icon(SpeakerC), (SpeakerPosition{carried.m_iLeft, carried.m_iTop + 4}));
}

// Removal shows the surround off, its motion included, and stops the
// animation timer; the next arrival takes the turning up again.
TEST_F(SurroundPageTest, RemovalShowsTheMotionOffAndStopsTheTimerUntilTheNextArrival) {
    Open();
    Click("VirtualEnableImage");
    Click("VirtualClockwiseImage");
    Ticks(2);
    // Unplugging shows the surround and the motion as off and stops the animation timer.
    headset->unplug();
    driver.runUntilIdle();
    EXPECT_EQ(Picture("VirtualEnableImage"), "VirtualEnableImageUp.bmp");
    EXPECT_EQ(Picture("VirtualClockwiseImage"), "VirtualClockwiseUpImage.bmp");
    EXPECT_FALSE(Control<forms::TTimer>("Timer").Enabled());

    // On arrival, the motion's picture and the timer come back, and one tick turns C by one step
    // again.
    headset->plugInto(machine);
    driver.runUntilIdle();
    ASSERT_TRUE(form->Device().m_bDeviceActive);
    EXPECT_EQ(Picture("VirtualClockwiseImage"), "VirtualClockwiseDownImage.bmp");
    EXPECT_TRUE(Control<forms::TTimer>("Timer").Enabled());
    const double angle = Rotations()[SpeakerC].m_dAngle;
    Ticks(1);
    EXPECT_NEAR(Rotations()[SpeakerC].m_dAngle, angle + kStep, 1e-12);
}

// The bee, started with the surround on, takes the speakers round and is stopped by its check box.
TEST_F(SurroundPageTest, TheBeeTakesEverySpeakerRoundAndGivesThemBack) {
    Open();
    Click("VirtualEnableImage");
    const surround::Rotations layout = Rotations();
    Click("BeeCheckBox");
    ASSERT_TRUE(form->Surround().BeeRunning());
    // The bee starts at angle 0, 1.6 * 138 / 2 = 110.4 out, which is 873,293 after truncation; C's
    // icon and the bee image both stand there.
    const SpeakerPosition bee = surround::PositionOf({0.0, 1.6 * 138 / 2}, circle);
    EXPECT_TRUE(Control("BeeImage").Visible());
    EXPECT_EQ(Icon(SpeakerC), bee);
    EXPECT_EQ(Control("BeeImage").Left(), bee.m_iLeft);
    EXPECT_EQ(Control<forms::TMediaPlayer>("MediaPlayer1").Mode(), forms::TMPModes::mpPlaying);
    EXPECT_GT(Control<forms::TMediaPlayer>("MediaPlayer1").Length(), 0) << "bee.wav is shipped";

    // Both clicks are ignored while the bee runs.
    Click("VirtualClockwiseImage");
    Click("VirtualResetImage");
    EXPECT_EQ(form->Surround().Motion(), surround::Motion::none) << "ignored while the bee flies";
    // Forty-five bee ticks of 10 ms each; every speaker shares the bee's angle, 45 steps below 2
    // pi.
    driver.advance(std::chrono::milliseconds(10 * 45));
    driver.runUntilIdle();
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        EXPECT_NEAR(Rotations()[n].m_dAngle, 2 * kPi - 45 * kStep, 1e-9) << kIcons[n];
    }
    EXPECT_NEAR(Sent(SpeakerR).angle, 2 * kPi - 45 * kStep, 1e-6);
    EXPECT_EQ(Control("BeeImage").Left(), Icon(SpeakerL).m_iLeft);

    // The sound loops: past its end it plays again.
    driver.advance(std::chrono::milliseconds(1500));
    driver.runUntilIdle();
    EXPECT_EQ(Control<forms::TMediaPlayer>("MediaPlayer1").Mode(), forms::TMPModes::mpPlaying);

    // Unchecking hides the bee, stops both bee timers and unloads the player. Every angle goes
    // back to the layout saved before the bee started, and the headset is sent that layout again.
    Click("BeeCheckBox");
    EXPECT_FALSE(Control("BeeImage").Visible());
    EXPECT_FALSE(Control<forms::TTimer>("BeeTimer").Enabled());
    EXPECT_FALSE(Control<forms::TTimer>("BeePlayTimer").Enabled());
    EXPECT_EQ(Control<forms::TMediaPlayer>("MediaPlayer1").Mode(), forms::TMPModes::mpNotReady);
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        EXPECT_EQ(Rotations()[n].m_dAngle, layout[n].m_dAngle) << kIcons[n];
        EXPECT_EQ(Icon(n), form->State().m_speakerPositions[n]);
    }
    EXPECT_FLOAT_EQ(Sent(SpeakerC).angle, static_cast<float>(kPi / 2)) << "the headset follows the layout again";
}

TEST_F(SurroundPageTest, TheBeeRestsWhileTheHeadsetIsOutAndFliesOnWhenItIsBack) {
    // Ten bee ticks first, so the bee is partway round before the headset is unplugged.
    Open();
    Click("VirtualEnableImage");
    Click("BeeCheckBox");
    driver.advance(std::chrono::milliseconds(10 * 10));
    driver.runUntilIdle();
    const double angle = Rotations()[SpeakerC].m_dAngle;

    headset->unplug();
    driver.runUntilIdle();
    ASSERT_FALSE(form->Device().m_bDeviceActive);
    EXPECT_FALSE(Control<forms::TTimer>("BeeTimer").Enabled());
    // While the headset is out, the bee timer is off and half a second moves nothing.
    driver.advance(std::chrono::milliseconds(500));
    driver.runUntilIdle();
    EXPECT_EQ(Rotations()[SpeakerC].m_dAngle, angle);

    headset->plugInto(machine);
    driver.runUntilIdle();
    ASSERT_TRUE(form->Device().m_bDeviceActive);
    ASSERT_TRUE(form->Surround().BeeRunning());
    EXPECT_TRUE(Control<forms::TTimer>("BeeTimer").Enabled());
    const double back = Rotations()[SpeakerC].m_dAngle;
    // After the headset returns, five 10 ms ticks turn C back by five steps from where it rested.
    driver.advance(std::chrono::milliseconds(10 * 5));
    driver.runUntilIdle();
    EXPECT_NEAR(Rotations()[SpeakerC].m_dAngle, back - 5 * kStep, 1e-9);
}

TEST_F(SurroundPageTest, AProfileOpenedWhileTheBeeFliesKeepsItsLayout) {
    WriteProfilesOnce();
    // A copy of the written profile with L moved to 700,260, opened through the Load menu while
    // the bee runs.
    const std::string saved = ProfileFile("Moved.ini");
    std::filesystem::copy_file(ProfileFile("LastProfile.ini"), saved);
    WriteIniString(saved, "Virtual7ch1", "L", "700,260");
    Open();
    Click("BeeCheckBox");
    driver.answerFileDialog(saved);
    Click("Menu2Image");  // Load
    // Loading stops the bee and unchecks its box, and the loaded layout is shown and sent, not the
    // bee's.
    EXPECT_FALSE(form->Surround().BeeRunning());
    EXPECT_FALSE(Control<forms::TCheckBox>("BeeCheckBox").Checked());
    EXPECT_EQ(Icon(SpeakerL), (SpeakerPosition{700, 260}));
    EXPECT_NEAR(Sent(SpeakerL).angle, kPi - std::atan2(33.0, 63.0), 1e-6);
}

TEST_F(SurroundPageTest, TheBeeIsOfferedOnlyOnItsPageWhenTheConfigurationSaysSo) {
    Open();
    EXPECT_TRUE(Control("BeeCheckBox").Visible());
    form->ChangePage(PageEQ);
    EXPECT_FALSE(Control("BeeCheckBox").Visible());
    // Switches the configuration's Bee from 1 to 0; the next drawing of the page hides the box.
    Configure("Bee=1", "Bee=0");
    form->ChangePage(PageVirtual7ch1);
    EXPECT_FALSE(Control("BeeCheckBox").Visible()) << "the key is read each time the page is drawn";
}

// A skin with another circle: each speaker keeps its angle, its distance
// scaled by the ratio of the radii, around the new centre.
TEST_F(SurroundPageTest, ANewSkinsCircleScalesTheLayout) {
    Open();
    DragIcon(SpeakerL, {700, 260});
    const surround::Rotations before = Rotations();
    // Half the shipped radius and a different centre, so every distance should halve.
    const surround::Circle smaller{560, 251, 69};
    form->Surround().circle = [smaller] { return smaller; };
    // The circle callable is replaced first, so SkinChanged reads the new circle; 138 is the
    // radius the layout was built for. Each speaker keeps its angle, its distance is scaled by 69
    // / 138, and both the icons and the stored positions follow.
    form->Surround().SkinChanged(138);
    for (std::size_t n = 0; n < kSpeakers; ++n) {
        EXPECT_NEAR(Rotations()[n].m_dDistance, before[n].m_dDistance / 2, 1e-12) << kIcons[n];
        EXPECT_EQ(Rotations()[n].m_dAngle, before[n].m_dAngle) << kIcons[n];
        EXPECT_EQ(Icon(n), surround::PositionOf(Rotations()[n], smaller)) << kIcons[n];
        EXPECT_EQ(form->State().m_speakerPositions[n], Icon(n));
    }
}

}  // namespace
