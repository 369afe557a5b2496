// The EQ page on the emulated headset: sliders dragged through the panel's
// mouse hook, the presets, "EQ-EN", RESET and the EEPROM, seen in the page's
// controls and in what reached the headset.
#include <gtest/gtest.h>

#include <filesystem>

#include <algorithm>
#include <functional>

#include "PanelFixture.h"
#include "audio/device/EqualizerImage.h"
#include "audio/mainform/EqualizerMath.h"
#include "audio/settings/ProfileStrings.h"
#include "platform/forms/TLabel.h"

namespace {

// Band names in slider order: index n builds the control names "EQ<name>SliderImage" and
// "EQ<name>ValueLabel", and band n's gain sits in registers 288 + 2n (low byte) and 289 + 2n (high
// part).
constexpr const char* kBands[kEqBands] = {"60Hz", "300Hz", "1200Hz", "3600Hz", "12000Hz"};
// Registers 288 to 297 with every band at 0x400: low byte 0x00, high 0x04. Register 297 also
// carries the flag bits in its upper nibble, so band 4's high part reads 0xE4 there.
const std::vector<std::uint16_t> kFlatRegisters = {0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0xE4};

class EqualizerPageTest : public PanelFixture {
public:
    // Every position, label and register value the tests expect is worked out for a travel of 226
    // pixels. Open must run before Top, Middle or Bottom, because the travel field is only set
    // here.
    void Open() {
        PanelFixture::Open();
        travel = form->Presentation().Skin().Settings().m_eqSlider;
        ASSERT_EQ(travel.m_iLength, 226) << "the numbers below are the shipped skin's";
    }

    std::string Knob(std::size_t band) const { return std::string("EQ") + kBands[band] + "SliderImage"; }
    int KnobTop(std::size_t band) { return Control(Knob(band)).Top(); }
    std::string Value(std::size_t band) { return Control(std::string("EQ") + kBands[band] + "ValueLabel").Caption(); }
    // Drags by the difference from the knob's present top, so the target is an absolute top. The
    // horizontal move is zero.
    void DragTo(std::size_t band, int top) { Drag(Knob(band), 0, top - KnobTop(band)); }
    int Top() const { return travel.m_iTop; }
    // Integer halving: 226 / 2 puts the middle at offset 113, which the math maps to exactly 0x400
    // (flat). Bottom, at offset 226, maps to 0x200.
    int Middle() const { return travel.m_iTop + travel.m_iLength / 2; }
    int Bottom() const { return travel.m_iTop + travel.m_iLength; }

    // The page's own record of the five gains, as opposed to what the chip holds.
    std::array<std::uint16_t, kEqBands> Gains() const { return form->State().m_eqRecord.m_wEQValue; }
    // The emulated chip's switch: what reached the headset, not the page's EQ-EN button.
    bool EqualizerOn() const { return headset->chip().equalizerOn; }
    std::vector<std::uint16_t> EqualizerRegisters() const {
        std::vector<std::uint16_t> values;
        // Ten registers, 288 to 297: two per band, low byte first.
        for (std::uint16_t reg = 288; reg <= 297; ++reg) {
            values.push_back(Register(reg));
        }
        return values;
    }
    // The SDK's equalizer calls, refused ones marked "!".
    std::vector<std::string> SdkCalls() const {
        // Keeps the SDK's equalizer lines in log order, including the refused ones that carry a
        // "!" prefix.
        std::vector<std::string> calls;
        for (const std::string& line : Log()) {
            if (line.starts_with("equalizer") || line.starts_with("config equalizer") || line.starts_with("!equalizer")) {
                calls.push_back(line);
            }
        }
        return calls;
    }
    // The prefix "write 0x012" takes in addresses 0x0120 to 0x012F, which includes 288 (0x120) to
    // 297 (0x129), the equalizer's registers.
    long RegisterWrites() const {
        auto lines = Log();
        return std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("write 0x012"); });
    }
    std::string SkinFile(const char* key) {
        // The root skin names its pictures with their folder: only the file counts.
        return std::filesystem::path(form->Presentation().Skin().Settings().Image("EQ", key).m_strFileName)
            .filename()
            .string();
    }

    // Copied from the skin in Open; it is meaningless before that call.
    SliderTravel travel;
};

TEST_F(EqualizerPageTest, TheMiddleWithTheOthersFlatHoldsTheEqualizerOffWhileEqEnShowsOn) {
    Open();
    Click("EQEQENImage");
    EXPECT_EQ(form->State().m_iEQEN, 1);
    EXPECT_EQ(Picture("EQEQENImage"), SkinFile("EQEQENImageDown"));
    // With all five bands flat, switching EQ-EN on still sends "equalizer 0" to the chip.
    EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"config equalizer", "equalizer 0"})) << "all bands flat";

    // Moving band 1 off the middle puts a nonzero low byte in register 290 and turns the chip on.
    DragTo(1, Top() + 20);
    EXPECT_TRUE(EqualizerOn());
    EXPECT_NE(Register(290), 0x00);

    // The log is cleared so that back() below refers to this drag alone.
    headset->log().clear();
    // Back at the middle, band 1 is flat again, so the chip goes off while the page's switch and
    // its Down picture stay.
    DragTo(1, Middle());
    EXPECT_EQ(Gains()[1], kFlatGain);
    EXPECT_FALSE(EqualizerOn());
    EXPECT_EQ(SdkCalls().back(), "equalizer 0");
    EXPECT_EQ(form->State().m_iEQEN, 1);
    EXPECT_EQ(Picture("EQEQENImage"), SkinFile("EQEQENImageDown"));

    DragTo(3, Bottom());
    EXPECT_TRUE(EqualizerOn()) << "a band away from the middle switches it on again";
}

// Band 4 shares register 297 with the four flags: only its low nibble moves.
TEST_F(EqualizerPageTest, TopMiddleAndBottomReadAsTheirGainsInLabelsAndRegisters) {
    Open();
    // The upper nibble 0x5 is preset so the band 4 cases show it surviving: 0x200 gives 0x52 and
    // 0x9FF gives 0x59.
    headset->change([](sim::HeadsetChip& chip) { chip.registers[297] = 0x50; });
    struct Case {
        std::size_t band;
        // A pointer to member picks which of Top, Middle and Bottom each case drags to.
        int (EqualizerPageTest::*target)() const;
        const char* label;
        std::uint8_t low, high;
    } cases[] = {
        {0, &EqualizerPageTest::Top, "9ff", 0xFF, 0x09},
        {2, &EqualizerPageTest::Middle, "400", 0x00, 0x04},
        {4, &EqualizerPageTest::Bottom, "200", 0x00, 0x52},
        {4, &EqualizerPageTest::Top, "9ff", 0xFF, 0x59},
    };
    for (const Case& c : cases) {
        // A first drag away from the target makes the second one a real move, even for band 2,
        // whose knob already sits at the middle.
        DragTo(c.band, Top() + 30);
        DragTo(c.band, (this->*c.target)());
        EXPECT_EQ(Value(c.band), c.label) << c.band;
        // Band 4 reads registers 296 and 297; the others read lower pairs.
        EXPECT_EQ(Register(static_cast<std::uint16_t>(288 + 2 * c.band)), c.low) << c.band;
        EXPECT_EQ(Register(static_cast<std::uint16_t>(289 + 2 * c.band)), c.high) << c.band;
    }
}

TEST_F(EqualizerPageTest, BarsMoveTheKnobToThePressAndDragsStayWithinTheTravel) {
    Open();
    // A press on the bar or its lit lower part puts the knob's middle there.
    const ui::Rect bar = Control("EQ1200HzBarImage").FormRect();
    const int height = Control(Knob(2)).Height();
    // The press is aimed at the knob's middle, so the knob's top lands at Top() + 40, and the math
    // maps offset 40 to 0x7E0.
    driver.click(*form, {bar.left + bar.width() / 2, Top() + 40 + height / 2});
    EXPECT_EQ(KnobTop(2), Top() + 40);
    EXPECT_EQ(Value(2), "7e0");
    // Offset 200 maps to 0x276, which is split into 0x76 in register 292 and 0x02 in register 293,
    // band 2's pair.
    driver.click(*form, {bar.left + bar.width() / 2, Top() + 200 + height / 2});
    EXPECT_EQ(KnobTop(2), Top() + 200);
    EXPECT_EQ(Value(2), "276");
    EXPECT_EQ(Register(292), 0x76);
    EXPECT_EQ(Register(293), 0x02);

    std::string error;
    const auto start = forms::locateControl(Knob(2), error);
    ASSERT_TRUE(start) << error;
    const int left = Control(Knob(2)).Left();
    driver.mouseMove(*form, start->point);
    driver.mouseDown(*form, start->point);
    // Far past the top and off to the side: the knob clamps to the top, and its Left stays
    // unchanged, which is checked below.
    driver.mouseMove(*form, {start->point.x + 300, start->point.y - 1000});
    EXPECT_EQ(KnobTop(2), Top());
    driver.mouseMove(*form, {start->point.x + 300, start->point.y - 400});
    EXPECT_EQ(KnobTop(2), Top()) << "still beyond the top";
    // Far below the start, the knob clamps to the bottom, which maps to 0x200, so register 292
    // gets low byte 0x00.
    driver.mouseMove(*form, {start->point.x, start->point.y + 1000});
    EXPECT_EQ(KnobTop(2), Bottom());
    driver.mouseUp(*form, {start->point.x, start->point.y + 1000});
    EXPECT_EQ(Control(Knob(2)).Left(), left);
    EXPECT_EQ(Value(2), "200");
    EXPECT_EQ(Register(292), 0x00);

    // After the release the pointer's moves do nothing.
    driver.mouseMove(*form, start->point);
    EXPECT_EQ(KnobTop(2), Bottom());
}

TEST_F(EqualizerPageTest, PresetsShowTheirButtonAndCaptionAndAFlatOneWritesNothing) {
    Open();
    Click("EQEQENImage");
    // Band 0 at the top (0x9FF) makes the equalizer non-flat, so the chip is on before the presets
    // are clicked.
    DragTo(0, Top());
    ASSERT_TRUE(EqualizerOn());

    headset->log().clear();
    Click("EQS2Image");
    // The "Game" preset is all flat, so no equalizer register is written at all.
    EXPECT_EQ(RegisterWrites(), 0);
    EXPECT_FALSE(EqualizerOn()) << "a flat preset holds the equalizer off";
    EXPECT_EQ(form->State().m_iEQEN, 1);
    EXPECT_EQ(Control("SXLabel").Caption(), "Game");
    EXPECT_EQ(Picture("EQS2Image"), SkinFile("EQS2ImageDown"));
    EXPECT_EQ(Picture("EQS1Image"), SkinFile("EQS1ImageUp"));
    EXPECT_EQ(Value(0), "400");
    EXPECT_EQ(Control(Knob(0)).Top(), Middle());

    headset->log().clear();
    Click("EQS1Label");  // the caption on the button passes its press on
    // "Music" writes each of the ten registers once: band 0 becomes 0x9FF and the rest stay flat.
    EXPECT_EQ(RegisterWrites(), 10);
    EXPECT_EQ(EqualizerRegisters(),
              (std::vector<std::uint16_t>{0xFF, 0x09, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0xE4}));
    EXPECT_TRUE(EqualizerOn());
    EXPECT_EQ(Control("SXLabel").Caption(), "Music");
    EXPECT_EQ(Value(0), "9ff");
    EXPECT_EQ(KnobTop(0), Top());
}

// Pulled out in the middle of a change, the headset comes back with what the
// page shows: the record's five gains and the switch.
TEST_F(EqualizerPageTest, AHeadsetPulledOutDuringAChangeGetsThePagesGainsAndSwitchOnItsReturn) {
    // The cases run in order on one page: "EQ-EN on" switches back what "EQ-EN off" switched, and
    // the last drag starts from the first drag's bottom.
    struct Case {
        const char* what;
        int callsBeforeUnplug;
        std::function<void()> change;
        bool on;
    } cases[] = {
        {"a drag", 1, [this] { DragTo(1, Bottom()); }, true},
        {"EQ-EN off", 0, [this] { Click("EQEQENImage"); }, false},
        {"EQ-EN on", 0, [this] { Click("EQEQENImage"); }, true},
        {"a drag back", 2, [this] { DragTo(1, Top() + 30); }, true},
    };
    Open();
    Click("EQEQENImage");
    DragTo(0, Top());
    ASSERT_TRUE(EqualizerOn());
    for (const Case& c : cases) {
        headset->unplugAfter(c.callsBeforeUnplug);
        c.change();
        headset->unplugAfter(-1);
        ASSERT_FALSE(headset->plugged()) << c.what;
        // The page has to see the removal before the headset comes back.
        driver.runUntilIdle();
        headset->plugInto(machine);
        driver.runUntilIdle();
        ASSERT_TRUE(form->Device().m_bDeviceActive) << c.what;
        EXPECT_EQ(EqualizerOn(), c.on) << c.what;
        for (std::size_t band = 0; c.on && band < kEqBands; ++band) {
            // Band 4's high register also holds the flags, so only its low nibble joins the gain;
            // for example, 0xFF with 0xE9 gives 0x9FF.
            const int held = Register(static_cast<std::uint16_t>(288 + 2 * band)) |
                             (Register(static_cast<std::uint16_t>(289 + 2 * band)) & 0x0F) << 8;
            EXPECT_EQ(held, Gains()[band]) << c.what << ", band " << band;
        }
    }
}

TEST_F(EqualizerPageTest, TheSwitchIsSetAgainWhenItsReadBackDiffers) {
    Open();
    // A non-flat band is needed so that switching on really sends "equalizer 1" and reads the
    // state back.
    DragTo(0, Top());
    headset->log().clear();
    Click("EQEQENImage");
    EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"config equalizer", "equalizer 1", "equalizer state"}));

    headset->log().clear();
    // Only the next read-back is refused; the expected calls show the switch being sent again
    // after it.
    headset->failCommand("equalizer state", 1);
    Click("EQEQENImage");
    EXPECT_EQ(SdkCalls(),
              (std::vector<std::string>{"config equalizer", "equalizer 0", "!equalizer state", "equalizer 0"}));
    EXPECT_EQ(Picture("EQEQENImage"), SkinFile("EQEQENImageUp"));
}

// The refused gain is taken back: the knob, the label and the preset show
// what the headset holds, and the next move sends again.
TEST_F(EqualizerPageTest, AFailingRegisterEndsTheBandsExchangeAndTheScreenKeepsWhatTheHeadsetHolds) {
    Open();
    const std::string shown = Value(1);
    const std::uint16_t held = Gains()[1];
    const int top = KnobTop(1);
    // 0x0122 is register 290, band 1's low byte. Selecting it fails once, so this drag's exchange
    // stops there.
    headset->failCommand("select 0x0122", 1);
    Drag(Knob(1), 0, -4);
    const auto lines = Log();
    const auto refused = std::find(lines.begin(), lines.end(), "!select 0x0122");
    ASSERT_NE(refused, lines.end());
    EXPECT_EQ(std::find(refused, lines.end(), "end of exchange"), lines.end());
    EXPECT_EQ(Value(1), shown);
    EXPECT_EQ(Gains()[1], held);
    EXPECT_EQ(KnobTop(1), top);

    // The knob did not move, so the same four pixels are dragged again; this time 0x438 reaches
    // the chip, and its low byte 0x38 lands in register 290.
    Drag(Knob(1), 0, -4);
    EXPECT_EQ(Log().back(), "end of exchange");
    EXPECT_EQ(Value(1), "438");
    EXPECT_EQ(Register(290), 0x38);
}

TEST_F(EqualizerPageTest, WithoutTheHeadsetAKnobPressShowsTheWarning) {
    headset->unplug();
    Open();
    const int top = KnobTop(0);
    // With no headset, the drag ends in a single warning box and the knob stays put.
    Drag(Knob(0), 0, -50);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].text, "The headset is not connected.");
    EXPECT_EQ(KnobTop(0), top);
}

TEST_F(EqualizerPageTest, ResetTakesTheDefaultProfilesBandsSnappedToTheirSliders) {
    Configure("DefaultIni=0", "DefaultIni=2");
    // S1 lists five gains and then the switch. 1024 is 0x400, and 0x500 is not on the scale, so it
    // snaps to 0x4F5 at offset 95.
    config.write("SonvairApp/DefaultProfile.ini", "[EQ]\r\nS1=0x708,0x2FE,1024,0x500,0x9FF,1\r\n");
    Open();
    DragTo(0, Bottom());
    DragTo(4, Middle());
    Click("EQResetImage");
    EXPECT_EQ(Gains(), (std::array<std::uint16_t, kEqBands>{0x708, 0x2FE, 0x400, 0x4F5, 0x9FF}));
    EXPECT_EQ(KnobTop(3), Top() + 95);
    EXPECT_EQ(Value(3), "4f5");
    EXPECT_EQ(form->State().m_iEQEN, 1);
    EXPECT_EQ(EqualizerRegisters(),
              (std::vector<std::uint16_t>{0x08, 0x07, 0xFE, 0x02, 0x00, 0x04, 0xF5, 0x04, 0xFF, 0xE9}));
    EXPECT_TRUE(EqualizerOn());
    // The reset also stores the snapped gains into preset 1.
    EXPECT_EQ(form->State().Preset(1).m_wEQValue, Gains());
}

TEST_F(EqualizerPageTest, WithDefaultIniOneTheDefaultProfileGivesThePresetsAtStartUp) {
    Configure("DefaultIni=0", "DefaultIni=1");
    Open();
    // Closing writes LastProfile.ini. That file becomes the default profile, and its S1 and EQEN
    // are then overwritten.
    Close();
    std::filesystem::rename(ProfileFile("LastProfile.ini"), ProfileFile("DefaultProfile.ini"));
    WriteIniString(ProfileFile("DefaultProfile.ini"), "EQ", "S1", "0x9FF,0x400,0x400,0x400,0x200,1");
    WriteIniString(ProfileFile("DefaultProfile.ini"), "EQ", "EQEN", "1");
    Open();
    EXPECT_EQ(Gains(), (std::array<std::uint16_t, kEqBands>{0x9FF, 0x400, 0x400, 0x400, 0x200}));
    EXPECT_EQ(EqualizerRegisters(),
              (std::vector<std::uint16_t>{0xFF, 0x09, 0x00, 0x04, 0x00, 0x04, 0x00, 0x04, 0x00, 0xE2}));
    EXPECT_TRUE(EqualizerOn());
    EXPECT_EQ(KnobTop(0), Top());
    EXPECT_EQ(Value(4), "200");
}

TEST_F(EqualizerPageTest, ResetWithoutAUsableDefaultPresetIsFlat) {
    Configure("DefaultIni=0", "DefaultIni=2");
    // An S1 with only two values is not a usable preset, so the reset falls back to the flat
    // record.
    config.write("SonvairApp/DefaultProfile.ini", "[EQ]\r\nS1=0x708,0x2FE\r\n");
    Open();
    Click("EQEQENImage");
    DragTo(0, Top());
    ASSERT_TRUE(EqualizerOn());
    Click("EQResetLabel");
    EXPECT_EQ(Gains(), EqualizerRecord{}.m_wEQValue);
    EXPECT_EQ(EqualizerRegisters(), kFlatRegisters);
    EXPECT_FALSE(EqualizerOn());
    EXPECT_EQ(KnobTop(0), Middle());
}

TEST_F(EqualizerPageTest, ClosingResetsTheEqualizerAndSwitchesItOff) {
    Open();
    Click("EQEQENImage");
    DragTo(2, Top());
    DragTo(4, Bottom());
    ASSERT_TRUE(EqualizerOn());
    Close();
    EXPECT_EQ(EqualizerRegisters(), kFlatRegisters);
    EXPECT_FALSE(EqualizerOn());
}

// Preset S1 from the bank the selector names: bank 3 holds gains of 0xFFF
// with the equalizer on, bank 0 gains of 0x800 with it off.
TEST_F(EqualizerPageTest, TheEepromsBankSelectorPicksTheImageOfPresetS1) {
    Open();
    Close();
    WriteIniString(ProfileFile("LastProfile.ini"), "EQ", "EQFromEEPROM", "1");
    EqualizerImage on, off;
    // 0xFFF lies beyond the sliders and shows as their top, 0x9FF.
    on.m_wGain.fill(0xFFF);
    on.m_bFlagA = false;
    off.m_wGain.fill(0x800);
    headset->change([&](sim::HeadsetChip& chip) {
        // Each image is packed into EEPROM page 1: the "on" one at byte 48 and the "off" one at
        // byte 0.
        on.Pack(chip.eeprom[1], 48);
        off.Pack(chip.eeprom[1], 0);
        chip.eeprom[0][141] = 0x01;
    });
    struct Case {
        std::uint8_t selector;
        std::uint16_t gain;
        int eqOn;
        bool flagsAt55;
    } cases[] = {{0x13, 0x9FF, 1, true}, {0x20, 0x600, 0, false}, {0x10, 0x600, 0, false}};
    for (const Case& c : cases) {
        headset->change([&](sim::HeadsetChip& chip) { chip.eeprom[0][142] = c.selector; });
        headset->log().clear();
        Open();
        const auto lines = Log();
        // 0x37 is 55, and this write shows up only for the selector whose flags sit at byte 55.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "write 0x03F1 = 0x37") > 0, c.flagsAt55) << int(c.selector);
        EXPECT_EQ(form->State().Preset(1).m_wEQValue[0], c.gain) << int(c.selector);
        // Band 4 shows the same gain as band 0, since each image fills all five bands alike.
        EXPECT_EQ(Gains()[4], c.gain);
        EXPECT_EQ(form->State().m_iEQEN, c.eqOn);
        EXPECT_EQ(EqualizerOn(), c.eqOn == 1);
        EXPECT_EQ(Value(2), eqmath::GainLabel(c.gain));
        Close();
    }
}

TEST_F(EqualizerPageTest, AnEepromWithoutStoredGainsGivesFlatAndAnEmptyFlagByteLeavesThePresets) {
    Open();
    Close();
    WriteIniString(ProfileFile("LastProfile.ini"), "EQ", "EQFromEEPROM", "1");
    headset->change([](sim::HeadsetChip& chip) {
        chip.eeprom[0][141] = 0x00;
        chip.eeprom[1][7] = 0x64;  // equalizer on, gains not used
    });
    Open();
    EXPECT_EQ(Gains(), EqualizerRecord{}.m_wEQValue);
    EXPECT_EQ(form->State().m_iEQEN, 1);
    EXPECT_FALSE(EqualizerOn()) << "flat";
    EXPECT_TRUE(form->Equalizer().Flat());
    Close();

    // A flag byte of 0xFF leaves the presets flat and keeps the profile's EQEN of 0.
    headset->change([](sim::HeadsetChip& chip) { chip.eeprom[1][7] = 0xFF; });
    WriteIniString(ProfileFile("LastProfile.ini"), "EQ", "EQEN", "0");
    headset->log().clear();
    Open();
    EXPECT_EQ(form->State().m_iEQEN, 0) << "the profile's switch stays";
    EXPECT_TRUE(form->Equalizer().Flat());
}

}  // namespace

namespace {

// The page with the keyboard alone: arrows move a focused knob as a drag
// does, Space on "EQ-EN" clicks it, Ctrl+Tab turns to the next page; the
// bars and value labels are no stops of their own.
class EqualizerKeysTest : public EqualizerPageTest {
protected:
    void Key(int virtualKey) {
        driver.keyDown(*form, virtualKey);
        driver.keyUp(*form, virtualKey);
    }
    // Compares addresses, so the check matches this very control object in the focus order.
    bool IsStop(const std::string& name) {
        const auto stops = form->FocusStops();
        return std::find(stops.begin(), stops.end(), &Control(name)) != stops.end();
    }
};

TEST_F(EqualizerKeysTest, ArrowsMoveAKnobAndSpaceSwitchesTheEqualizer) {
    Open();
    EXPECT_TRUE(IsStop(Knob(1)));
    EXPECT_FALSE(IsStop("EQ300HzBarImage"));
    EXPECT_FALSE(IsStop("EQ300HzValueLabel"));

    form->SetFocusedControl(&Control(Knob(1)));
    // With 226 pixels, a line step is 9 pixels and a page step is 56.
    const int line = travel.m_iLength / 24;
    const int page = travel.m_iLength / 4;
    const int start = KnobTop(1);
    struct Step {
        int key;
        int top;
    } steps[] = {{ui::VK_UP, start - line}, {ui::VK_LEFT, start - 2 * line}, {ui::VK_NEXT, start - 2 * line + page},
                 {ui::VK_HOME, Top()},      {ui::VK_UP, Top()},              {ui::VK_END, Bottom()},
                 {ui::VK_DOWN, Bottom()}};
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(KnobTop(1), step.top) << step.key;
        // Each expected gain is what the math gives for that top, and its low byte is what
        // register 290 should hold.
        const std::uint16_t gain = eqmath::GainAt(step.top, travel);
        EXPECT_EQ(Gains()[1], gain) << step.key;
        EXPECT_EQ(Register(290), gain & 0xFF) << step.key;
    }

    const bool on = EqualizerOn();
    form->SetFocusedControl(&Control("EQEQENImage"));
    Key(ui::VK_SPACE);
    EXPECT_NE(EqualizerOn(), on);

    const int shown = form->Device().m_iCurrentPage;
    driver.keyDown(*form, ui::VK_CONTROL);
    Key(ui::VK_TAB);
    driver.keyUp(*form, ui::VK_CONTROL);
    EXPECT_NE(form->Device().m_iCurrentPage, shown);
    // Leaving the page drops the focus, since the focused knob went with the page.
    EXPECT_EQ(form->FocusedControl(), nullptr) << "the EQ page's controls went with it";
}

}  // namespace
