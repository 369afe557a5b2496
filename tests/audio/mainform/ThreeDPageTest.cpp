// The 3D effect on the emulated headset: its sliders dragged through the
// panel's mouse hook with their link modes, "3D-EN", FBM, RESET, the state
// read back from the headset and what closing leaves, seen in registers 256,
// 394 to 396, 461/462 and the SDK's calls.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelFixture.h"
#include "audio/settings/ProfileStrings.h"

namespace {

class ThreeDPageTest : public PanelFixture {
public:
    void Open() {
        PanelFixture::Open();
        form->ChangePage(Page3D);
        driver.runUntilIdle();
    }
    void DragTo(const std::string& knob, int top) { Drag(knob, 0, top - Control(knob).Top()); }
    std::vector<std::string> ThreeDCalls() const {
        std::vector<std::string> calls;
        for (const std::string& line : Log()) {
            if (line.starts_with("3D") || line.starts_with("config 3D")) {
                calls.push_back(line);
            }
        }
        return calls;
    }
    std::uint8_t Buffer(std::size_t at) const { return form->State().m_byPresetBuffer[at]; }
};

TEST_F(ThreeDPageTest, EachSliderMoveWritesRegisters394To396) {
    Open();
    struct Case {
        const char* knob;
        int top;
        std::uint8_t r395;
        std::uint8_t r396;
    } cases[] = {
        {"D3LAlphaSliderImage", 105, 0xF3, 0xA3},  // top of the travel: 15
        {"D3LBetaSliderImage", 225, 0xF0, 0xA3},   // bottom: 0
        {"D3RAlphaSliderImage", 165, 0xF0, 0x83},  // 15 - 60 * 15 / 120 = 8
        {"D3RBetaSliderImage", 113, 0xF0, 0x8E},   // 15 - 8 * 15 / 120 = 14
        {"D3RBetaSliderImage", 60, 0xF0, 0x8F},    // above the travel: held at 105
    };
    for (const Case& c : cases) {
        DragTo(c.knob, c.top);
        EXPECT_EQ(Register(394), 0x01) << c.knob << " FBM stays on";
        EXPECT_EQ(Register(395), c.r395) << c.knob << " to " << c.top;
        EXPECT_EQ(Register(396), c.r396) << c.knob << " to " << c.top;
    }
    EXPECT_EQ(Control("D3RBetaSliderImage").Top(), 105);
    EXPECT_EQ(Buffer(231), 0xF0) << "the record is packed into the preset buffer";
    EXPECT_EQ(Buffer(232), 0x8F);
}

TEST_F(ThreeDPageTest, LinkModesCycleAndMoveTheOtherChannel) {
    Open();
    EXPECT_EQ(form->ThreeD().AlphaMode(), ThreeDPage::Unset);
    for (int mode : {ThreeDPage::Independent, ThreeDPage::Follow, ThreeDPage::Mirror}) {
        Click("D3AlphaImage");
        EXPECT_EQ(form->ThreeD().AlphaMode(), mode);
    }
    EXPECT_EQ(Picture("D3AlphaImage"), "D3AlphaInvImage.bmp");
    DragTo("D3LAlphaSliderImage", 105);
    EXPECT_EQ(Control("D3RAlphaSliderImage").Top(), 225) << "mirrored";
    EXPECT_EQ(Register(395), 0xF3);
    EXPECT_EQ(Register(396), 0x03);

    Click("D3BetaImage");
    Click("D3BetaImage");
    EXPECT_EQ(Picture("D3BetaImage"), "D3BetaDepImage.bmp");
    DragTo("D3RBetaSliderImage", 153);
    EXPECT_EQ(Control("D3LBetaSliderImage").Top(), 153) << "following";
    EXPECT_EQ(Register(395), 0xF9);
    EXPECT_EQ(Register(396), 0x09);

    Click("D3AlphaImage");
    EXPECT_EQ(form->ThreeD().AlphaMode(), ThreeDPage::Independent) << "after mirror comes independent again";
}

TEST_F(ThreeDPageTest, EnSwitchesTheSdkAndTheProcessingBitRaisingTheTuneNibbles) {
    Open();
    headset->change([](sim::HeadsetChip& chip) {
        chip.registers[461] = 0xAA;
        chip.registers[462] = 0x5A;
    });
    headset->log().clear();
    Click("D33DENImage");
    EXPECT_EQ(form->State().m_i3DEN, 1);
    EXPECT_TRUE(headset->chip().threeDOn);
    EXPECT_EQ(ThreeDCalls(), (std::vector<std::string>{"config 3D", "3D 1", "3D state"}));
    EXPECT_EQ(Register(256) & 0x80, 0x80);
    EXPECT_EQ(Register(461), 0xFF);
    EXPECT_EQ(Register(462), 0x5F);
    EXPECT_EQ(Picture("D33DENImage"), "D33DENImageDown.bmp");

    form->ChangePage(PageEQ);
    Click("EQ3DENLabel");  // the caption carries the switch's tag
    EXPECT_EQ(form->State().m_i3DEN, 0);
    EXPECT_FALSE(headset->chip().threeDOn);
    EXPECT_EQ(Register(256) & 0x80, 0);
}

// The switch goes once more only when the state read back differs; a read
// that fails says nothing about the switch.
TEST_F(ThreeDPageTest, TheSwitchIsSetOnceMoreOnlyWhenTheStateReadDiffers) {
    struct Case {
        const char* refused;
        std::vector<std::string> calls;
    } cases[] = {
        {"3D 1", {"config 3D", "3D state", "3D 1"}},
        {"3D state", {"config 3D", "3D 1"}},
    };
    Open();
    for (const Case& c : cases) {
        if (form->State().m_i3DEN != 0) {
            Click("D33DENImage");
        }
        headset->failCommand(c.refused, 1);
        headset->log().clear();
        Click("D33DENImage");
        EXPECT_EQ(ThreeDCalls(), c.calls) << c.refused << " refused";
        EXPECT_TRUE(headset->chip().threeDOn) << c.refused << " refused";
    }
}

// A knob moved within one parameter's rows (or pushed past the end of its
// travel) changes nothing on the headset: no exchange is made for it.
TEST_F(ThreeDPageTest, AKnobMoveThatChangesNoParameterSendsNothing) {
    Open();
    auto exchanges = [this] {
        const std::vector<std::string> log = Log();
        return std::count(log.begin(), log.end(), "end of exchange");
    };
    DragTo("D3LAlphaSliderImage", 145);  // alpha 10, as it was
    DragTo("D3LBetaSliderImage", 105);   // beta 15
    headset->log().clear();
    DragTo("D3LAlphaSliderImage", 152);  // 15 - 47 * 15 / 120 is still 10
    Drag("D3LBetaSliderImage", 0, -30);  // held at the top
    EXPECT_EQ(Control("D3LAlphaSliderImage").Top(), 152) << "the knob follows the mouse all the same";
    EXPECT_EQ(exchanges(), 0);
    DragTo("D3LAlphaSliderImage", 153);  // 9
    EXPECT_EQ(exchanges(), 1);
    EXPECT_EQ(Register(395), 0x9F);
}

TEST_F(ThreeDPageTest, FbmFlipsBitZeroOf394AndResetBringsTheDefaultsBack) {
    Open();
    headset->change([](sim::HeadsetChip& chip) { chip.registers[394] = 0x41; });
    Click("D3FBMImage");
    EXPECT_EQ(form->State().m_iFBM, 0);
    EXPECT_EQ(Register(394), 0x40);
    EXPECT_EQ(Buffer(161) & 0x40, 0);
    DragTo("D3LAlphaSliderImage", 225);

    Click("D3ResetImage");
    EXPECT_EQ(form->State().m_iFBM, 1);
    EXPECT_EQ(Register(394), 0x41);
    EXPECT_EQ(Register(395), 0xA3);
    EXPECT_EQ(Register(396), 0xA3);
    EXPECT_EQ(Buffer(161), 0x7B);
    EXPECT_EQ(Control("D3LAlphaSliderImage").Top(), ThreeDPage::TopFor(10));
}

// What the chip refuses is taken back: FBM and a knob show what the headset holds.
TEST_F(ThreeDPageTest, ARefusedFbmOrKnobShowsWhatTheHeadsetHolds) {
    Open();
    headset->change([](sim::HeadsetChip& chip) { chip.registers[394] = 0x41; });
    const int knob = Control("D3LAlphaSliderImage").Top();
    const std::uint8_t buffer = Buffer(161);

    headset->failCommand("select 0x018A", 1);
    Click("D3FBMImage");
    EXPECT_EQ(form->State().m_iFBM, 1);
    EXPECT_EQ(Register(394), 0x41);

    headset->failCommand("select 0x018A", 1);
    form->ThreeD().SliderMoved(ThreeDPage::LeftAlpha, ThreeDPage::TopFor(2));
    EXPECT_EQ(Control("D3LAlphaSliderImage").Top(), knob);
    EXPECT_EQ(form->State().m_byLeftAlpha, 10);
    EXPECT_EQ(Buffer(161), buffer);

    Click("D3FBMImage");
    EXPECT_EQ(form->State().m_iFBM, 0) << "the next click goes the right way";
    EXPECT_EQ(Register(394), 0x40);
}

// The headset's own state: the SDK's answer or the EEPROM's flag turns 3D
// on; neither leaves it as it was.
TEST_F(ThreeDPageTest, TheHeadsetsStateTurns3DOnButNeverOff) {
    Open();
    struct Case {
        bool sdkOn;
        bool eepromOn;
        int before;
        int after;
    } cases[] = {{true, false, 0, 1}, {false, true, 0, 1}, {false, false, 0, 0}, {false, false, 1, 1}};
    for (const Case& c : cases) {
        if (form->State().m_i3DEN != c.before) {
            Click("D33DENImage");
        }
        if (form->State().m_iFBM != 0) {
            Click("D3FBMImage");
        }
        headset->change([&](sim::HeadsetChip& chip) { chip.threeDOn = c.sdkOn; });
        form->ThreeD().ReadFromHeadset(c.eepromOn);
        EXPECT_EQ(form->State().m_i3DEN, c.after);
        EXPECT_EQ(form->State().m_iFBM, 1);
        EXPECT_EQ(Register(394), c.after != 0 ? 0x41 : 0x01);
        EXPECT_EQ(headset->chip().threeDOn, c.after != 0);
    }
}

TEST_F(ThreeDPageTest, ClosingLeavesTheDefaultsWithFbmOnAnd3DOff) {
    Open();
    Click("D33DENImage");
    Click("D3FBMImage");
    DragTo("D3RAlphaSliderImage", 220);
    Close();
    const sim::HeadsetChip chip = headset->chip();
    EXPECT_FALSE(chip.threeDOn);
    EXPECT_EQ(chip.registers[256], 0);
    EXPECT_EQ(chip.registers[394] & 0x01, 0x01);
    EXPECT_EQ(chip.registers[395], 0xA3);
    EXPECT_EQ(chip.registers[396], 0xA3);
}

// At start-up a profile that takes 3D from the headset gets it from the
// EEPROM's flag byte (bit 4) even while the SDK says off.
TEST_F(ThreeDPageTest, StartUpTakes3DFromTheEepromsFlagWhenTheProfileAsks) {
    PanelFixture::Open();
    Close();
    WriteIniString(ProfileFile("LastProfile.ini"), "EQ", "EQFromEEPROM", "1");
    WriteIniString(ProfileFile("LastProfile.ini"), "3D", "3DFromEEPROM", "1");
    headset->change([](sim::HeadsetChip& chip) {
        chip.eeprom[1][7] = 0x10;
        chip.threeDOn = false;
    });
    Open();
    EXPECT_EQ(form->State().m_i3DEN, 1);
    EXPECT_TRUE(headset->chip().threeDOn);
    EXPECT_EQ(Register(394), 0x41);
    EXPECT_EQ(Picture("D33DENImage"), "D33DENImageDown.bmp");
}

// With the two effects exclusive, a start-up whose profile turns the surround
// on and whose headset then reads 3D on leaves only 3D on.
TEST_F(ThreeDPageTest, StartUpWith3DFromTheHeadsetKeepsTheExclusion) {
    Configure("3DV7ch1MutuallyExclusive=0", "3DV7ch1MutuallyExclusive=1");
    PanelFixture::Open();
    Close();
    WriteIniString(ProfileFile("LastProfile.ini"), "3D", "3DEN", "0");
    WriteIniString(ProfileFile("LastProfile.ini"), "EQ", "EQFromEEPROM", "1");
    WriteIniString(ProfileFile("LastProfile.ini"), "3D", "3DFromEEPROM", "1");
    WriteIniString(ProfileFile("LastProfile.ini"), "Virtual7ch1", "7ch1EN", "1");
    headset->change([](sim::HeadsetChip& chip) { chip.eeprom[1][7] = 0x10; });
    Open();
    EXPECT_EQ(form->State().m_i3DEN, 1);
    EXPECT_TRUE(headset->chip().threeDOn);
    EXPECT_EQ(form->State().m_i7ch1EN, 0);
    EXPECT_FALSE(headset->chip().surroundOn);
}

TEST_F(ThreeDPageTest, TheEqualizersResetAppliesThe3DStateAgain) {
    Open();
    Click("D33DENImage");
    form->ChangePage(PageEQ);
    headset->change([](sim::HeadsetChip& chip) { chip.threeDOn = false; });
    Click("EQResetImage");
    EXPECT_TRUE(headset->chip().threeDOn);
}

}  // namespace
