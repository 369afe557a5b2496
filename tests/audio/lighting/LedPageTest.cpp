// The lighting page on the whole panel and the emulated headset: the choices
// and what each sends, the knobs, the swatches, a profile's lighting, the
// palette's hand-over at start-up, and the page out of use.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "audio/mainform/PanelFixture.h"
#include "audio/settings/ProfileStrings.h"
#include "platform/forms/TMenuItem.h"
#include "platform/forms/TShape.h"

namespace {

// Drives the lighting page through the whole panel against the emulated headset, and checks both
// the page's state and the master lighting calls the headset logged, with their virtual times. The
// fixture reopens the panel over a last profile holding chosen LED keys, or opens the page, and
// clears the log so only later sends count. Its readers filter the log down to master feature
// writes, refused ones marked. Tests click choices, drag knobs, answer the colour dialog, unplug
// and replug the headset or advance the clock. They then compare the chip's mode, speed and
// palette with what the page shows.
class LedPageTest : public PanelFixture {
protected:
    // One master lighting call as the log gives it: its time in whole milliseconds and its text,
    // with a leading "!" when the headset refused it. Equality and printing let gtest compare
    // whole lists and show them on failure.
    struct Call {
        long long ms;
        std::string what;
        bool operator==(const Call&) const = default;
        friend std::ostream& operator<<(std::ostream& out, const Call& c) { return out << c.ms << " " << c.what; }
    };
    using Calls = std::vector<Call>;

    // The panel as a second start finds it: the first run left its last
    // profile, with these lighting keys written over it.
    enum class Settle { yes, no };
    // The first Open and Close make the panel write its last profile, so the keys written
    // afterwards land in an existing file, and clearing the log drops the first run's sends.
    // Settle::no calls Start rather than Open, and the start-up palette tests then move the clock
    // themselves to watch the hand-over.
    void OpenWithProfile(const std::map<std::string, std::string>& ledKeys, Settle settle = Settle::yes) {
        Open();
        Close();
        for (const auto& [key, value] : ledKeys) {
            WriteIniString(ProfileFile("LastProfile.ini"), "LED", key, value);
        }
        headset->log().clear();
        if (settle == Settle::yes) {
            Open();
        } else {
            Start();
        }
    }
    // The driver's virtual clock in milliseconds, on the same scale as the log's times, so the two
    // can be subtracted.
    long long NowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(driver.clock().now()).count();
    }
    void OpenPage() {
        Open();
        Click("PageLEDLabel");
        headset->log().clear();
    }

    // Only SetFeature events whose text starts with "master" count. The refusal mark keeps a
    // refused send and an accepted send of the same command apart in comparisons.
    Calls Lighting() const {
        Calls calls;
        for (const auto& entry : headset->log().entries()) {
            if (entry.event == sim::HeadsetEvent::SetFeature && entry.what.starts_with("master")) {
                calls.push_back({std::chrono::duration_cast<std::chrono::milliseconds>(entry.time).count(),
                                 (entry.accepted ? "" : "!") + entry.what});
            }
        }
        return calls;
    }
    // The same calls without their times, for tests that check only order and content.
    std::vector<std::string> LightingWhat() const {
        std::vector<std::string> what;
        for (const Call& call : Lighting()) {
            what.push_back(call.what);
        }
        return what;
    }
    const AudioState& State() const { return form->State(); }
    int KnobLeft(const std::string& knob) { return Control(knob).Left(); }
    forms::TShape& Swatch(const std::string& name) { return Control<forms::TShape>(name); }
    // The dialog's answer must be queued before the click that opens it. An empty optional stands
    // for a cancelled dialog and 0 for black chosen.
    void ChooseColour(std::optional<ui::COLORREF> colour, const std::string& swatch) {
        driver.answerColorDialog(colour);
        Click(swatch);
    }
};

// Each case clears the log, clicks one choice and checks the three exclusive flags, the chip's
// mode and all four tick pictures. The single choice comes twice, so it is seen both from off-free
// start and after another effect.
TEST_F(LedPageTest, EachChoiceClearsTheOthersShowsItsTickAndSendsItsMode) {
    OpenPage();
    struct Case {
        const char* image;
        int off, single, effect, chipMode;
        std::vector<std::string> sent;
    } cases[] = {
        {"ColorSingleCheckImage", 0, 1, 0, 2, {"master mode 2 speed 0", "master single colour mode 2 FF0000"}},
        {"ColorBreatheCheckImage", 0, 0, 1, 4,
         {"master mode 4 speed 1", "master single colour mode 4 FF0000", "master mode 4 speed 1"}},
        {"ColorLEDOffCheckImage", 1, 0, 0, 1, {"master mode 1 speed 1", "master mode 1 speed 1"}},
        {"ColorPulsatingCheckImage", 0, 0, 3, 6, {}},  // the palette and the mode, below
        {"ColorSingleCheckImage", 0, 1, 0, 2, {"master mode 2 speed 0", "master single colour mode 2 FF0000"}},
    };
    // Each choice's clickable image mapped to its picture stem; only the clicked one may show its
    // Down picture.
    const std::map<std::string, std::string> ticks = {{"ColorLEDOffCheckImage", "ColorLEDOffCheck"},
                                                      {"ColorSingleCheckImage", "ColorSingleCheck"},
                                                      {"ColorBreatheCheckImage", "ColorBreatheCheck"},
                                                      {"ColorPulsatingCheckImage", "ColorPulsatingCheck"}};
    for (const Case& c : cases) {
        headset->log().clear();
        Click(c.image);
        EXPECT_EQ(State().m_iLEDOff, c.off) << c.image;
        EXPECT_EQ(State().m_iLEDSingleColor, c.single) << c.image;
        EXPECT_EQ(State().m_iLEDEffectMode, c.effect) << c.image;
        EXPECT_EQ(headset->chip().master.mode, c.chipMode) << c.image;
        // An empty list skips the comparison of sends, as for the pulsating case.
        if (!c.sent.empty()) {
            EXPECT_EQ(LightingWhat(), c.sent) << c.image;
        }
        for (const auto& [image, stem] : ticks) {
            EXPECT_EQ(Picture(image), stem + (image == c.image ? "DownImage.bmp" : "UpImage.bmp")) << c.image;
        }
    }
}

// Colours 1 and 5 are 0xF7F009, 2, 4 and 7 0x09F7A9, 3 and 6 0xF50AF5 (0x00BBGGRR).
TEST_F(LedPageTest, RainbowSendsItsSevenColoursEightMillisecondsApartThenItsMode) {
    OpenPage();
    Click("ColorRainbowCheckImage");
    const Calls calls = Lighting();
    // Nine calls: the mode from the page's state, seven colours, then the mode again.
    ASSERT_EQ(calls.size(), 9u);
    EXPECT_EQ(calls[0].what, "master mode 5 speed 1") << "the page's state first";
    const char* colours[] = {"09F0F7", "A9F709", "F50AF5", "A9F709", "09F0F7", "F50AF5", "A9F709"};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(calls[1 + i].what, "master colour " + std::to_string(i + 1) + " " + colours[i]);
        // Times are measured from colour 1, so colour 7 comes 48 ms after it and the closing mode
        // at 56 ms.
        EXPECT_EQ(calls[1 + i].ms - calls[1].ms, 8 * i);
    }
    EXPECT_EQ(calls[8], (Call{calls[7].ms + 8, "master mode 5 speed 1"}));
    // The palette is compared by colour number: colour 4, kept as 0x09F7A9, is stored as red 0xA9,
    // green 0xF7, blue 0x09.
    EXPECT_EQ(headset->chip().master.palette[4], (sim::Rgb{0xA9, 0xF7, 0x09}));
}

TEST_F(LedPageTest, KnobsAtTheirEndsGiveTheExtremeSpeedsOnEitherSide) {
    // Run once with the fast end on the left and once on the right, each from a fresh panel whose
    // profile runs breathe, so letting go of its knob sends that speed.
    for (const char* fastRight : {"0", "1"}) {
        OpenWithProfile({{"LEDFastRightSide", fastRight}, {"LEDEffectMode", "1"}});
        Click("PageLEDLabel");
        const ui::Rect track = Control("ColorBreatheBarImage").FormRect();
        const int width = Control("ColorBreatheSliderImage").Width();
        const bool fast = fastRight[0] == '1';

        Drag("ColorBreatheSliderImage", 1000, 0);
        EXPECT_EQ(State().m_iLEDBreatheSpeed, fast ? 1 : 255);
        // The right end is where the knob just fits, the track's left plus its width less the
        // knob's width, drawn 3 pixels further; the kept position is that same drawn value.
        EXPECT_EQ(KnobLeft("ColorBreatheSliderImage"), track.left + track.width() - width + 3);
        EXPECT_EQ(State().m_iLEDBreatheSliderPos, track.left + track.width() - width + 3);
        EXPECT_EQ(headset->chip().master.speed, fast ? 1 : 255) << "letting go sends the running effect's speed";

        Drag("ColorBreatheSliderImage", -1000, 0);
        EXPECT_EQ(State().m_iLEDBreatheSpeed, fast ? 255 : 1);
        EXPECT_EQ(State().m_iLEDBreatheSliderPos, track.left) << "no offset at the left edge";
        EXPECT_EQ(headset->chip().master.speed, fast ? 255 : 1);

        headset->log().clear();
        Drag("ColorRainbowSliderImage", 1000, 0);
        EXPECT_EQ(State().m_iLEDRainbowSpeed, fast ? 1 : 255);
        // The log was cleared just before, so any send from the rainbow knob would show here.
        EXPECT_TRUE(Lighting().empty()) << "another effect's knob only keeps its speed";
        // Closed so that the next round starts again from OpenWithProfile with the other side.
        Close();
    }
}

TEST_F(LedPageTest, APaletteSwatchReachesTheChipOnlyWhileMultiBreatheRunsAndBlackChangesNothing) {
    OpenPage();
    Click("ColorPulsatingCheckImage");
    headset->log().clear();
    // With multi-breathe running the choice goes straight to the chip as colour 4; the kept
    // 0x00FFFF is sent as FFFF00.
    ChooseColour(0x00FFFF, "Color04Shape");  // yellow
    EXPECT_EQ(LightingWhat(), (std::vector<std::string>{"master colour 4 FFFF00"}));
    EXPECT_EQ(State().m_iLEDColorRGB[3], 0x00FFFF);
    EXPECT_EQ(Swatch("Color04Shape").Brush().Color, 0x00FFFFu);
    // The chosen swatch is outlined with a 3-pixel pen in 0xF0CAA6.
    EXPECT_EQ(Swatch("Color04Shape").Pen().Color, 0xF0CAA6u);
    EXPECT_EQ(Swatch("Color04Shape").Pen().Width, 3);
    EXPECT_EQ(Swatch("Color01Shape").Pen().Width, 1) << "the earlier selection lets go";

    Click("ColorBreatheCheckImage");
    headset->log().clear();
    ChooseColour(0x808080, "Color04Shape");
    EXPECT_EQ(State().m_iLEDColorRGB[3], 0x808080);
    EXPECT_TRUE(Lighting().empty()) << "with breathe running it is only kept";

    // Black and a cancelled dialog are each tried on a palette swatch and on the single-colour
    // swatch; neither may change state, swatch or chip.
    for (std::optional<ui::COLORREF> none : {std::optional<ui::COLORREF>(0), std::optional<ui::COLORREF>()}) {
        ChooseColour(none, "Color04Shape");
        ChooseColour(none, "ColorSingleShape");
    }
    EXPECT_EQ(State().m_iLEDColorRGB[3], 0x808080);
    EXPECT_EQ(Swatch("Color04Shape").Brush().Color, 0x808080u);
    EXPECT_EQ(State().m_iLEDSingleColorRGB, 0x0000FF);
    EXPECT_TRUE(Lighting().empty());

    // These two swatches send a single-colour call tagged with their own mode, 4 and 2, even with
    // breathe the running choice; 0xFF0000 goes out as 0000FF.
    ChooseColour(0x00FF00, "ColorBreatheShape");
    ChooseColour(0xFF0000, "ColorSingleShape");
    EXPECT_EQ(LightingWhat(), (std::vector<std::string>{"master single colour mode 4 00FF00",
                                                        "master single colour mode 2 0000FF"}));
    EXPECT_EQ(State().m_iLEDBreatheColorRGB, 0x00FF00);
    EXPECT_EQ(State().m_iLEDSingleColorRGB, 0xFF0000);
}

// The window is back from its start at once. The step count, then the seven
// colours 20 ms and 10 ms either side, while the thread, 100 ms after its
// signal, finds them sent and sends only the mode, with the speed the knob's
// place gives (half-way: 127). A swatch chosen meanwhile keeps its colour.
TEST_F(LedPageTest, TheStartUpPaletteGoesOutBesideTheWindowAndTheModeFromTheThread) {
    OpenWithProfile(
        {{"LEDEffectMode", "3"}, {"LEDMultiBreatheSpeed", "90"}, {"LEDMultiBreatheSliderPos", "756"}},
        Settle::no);
    // The last logged call marks where the window's start-up returned, and the clock has not moved
    // since.
    Calls calls = Lighting();
    ASSERT_FALSE(calls.empty());
    const long long t = calls.back().ms;
    EXPECT_EQ(calls.back().what, "master steps 7");
    EXPECT_EQ(NowMs(), t) << "the window did not wait for the palette";
    // Exactly one send of speed 90, the profile's kept speed, comes before the hand-over. The
    // thread's later mode send uses 127, from the knob's place.
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const Call& c) { return c.what == "master mode 6 speed 90"; }),
              1)
        << "the profile's own state is applied before";

    headset->log().clear();
    driver.clock().advance(std::chrono::milliseconds(60));
    driver.answerColorDialog(0x00FFFF);  // yellow
    // The tag arithmetic picks the fourth palette swatch, chosen 60 ms in, after colour 1 and
    // before colour 2.
    form->Led().SwatchClick(TagColor01Shape + 3);
    driver.clock().advance(std::chrono::milliseconds(500));
    // The palette goes out 30 ms apart, from t+50 to t+230. The swatch at t+60 and the thread's
    // mode at t+120 fall between its sends, and colour 4 later goes out yellow as well.
    const Calls expected = {{t + 50, "master colour 1 FF0000"},
                            {t + 60, "master colour 4 FFFF00"},  // the swatch, with multi-breathe running
                            {t + 80, "master colour 2 FFFF00"},
                            {t + 110, "master colour 3 008000"},
                            {t + 120, "master mode 6 speed 127"},
                            {t + 140, "master colour 4 FFFF00"},
                            {t + 170, "master colour 5 FF00FF"},
                            {t + 200, "master colour 6 800080"},
                            {t + 230, "master colour 7 00FF00"}};
    EXPECT_EQ(Lighting(), expected);
    // The hand-over's flag is down once it has finished.
    EXPECT_FALSE(State().m_bInitMultiColorLED);
}

// A choice clicked during the hand-over ends it before its own sends: the
// rainbow's colours are the last the chip gets, and the palette not sent yet
// is not sent later, by the hand-over or by the effect thread.
TEST_F(LedPageTest, AChoiceDuringTheStartUpPaletteEndsItBeforeItSends) {
    OpenWithProfile({{"LEDEffectMode", "3"}}, Settle::no);
    // 60 ms in: colour 1 has gone out and the rest of the palette is still pending.
    driver.clock().advance(std::chrono::milliseconds(60));
    Click("PageLEDLabel");
    headset->log().clear();
    Click("ColorRainbowCheckImage");
    driver.clock().advance(std::chrono::milliseconds(500));
    const std::vector<std::string> sent = LightingWhat();
    // Searching from the end finds the last colour send, so a palette colour sent after the
    // rainbow's colour 7 would be found here.
    const auto lastColour = std::find_if(sent.rbegin(), sent.rend(),
                                         [](const std::string& what) { return what.starts_with("master colour"); });
    ASSERT_NE(lastColour, sent.rend());
    EXPECT_EQ(*lastColour, "master colour 7 A9F709") << "a palette colour came after the rainbow's";
    EXPECT_EQ(sent.back(), "master mode 5 speed 1");
    const sim::Rgb rainbow1{0x09, 0xF0, 0xF7};
    // Colour 1 on the chip holds the rainbow's value, not the palette's.
    EXPECT_EQ(headset->chip().master.palette[1], rainbow1);
    EXPECT_EQ(headset->chip().master.mode, 5);
    EXPECT_FALSE(State().m_bInitMultiColorLED);
}

// Closed during the hand-over: the lighting goes off and no colour follows.
TEST_F(LedPageTest, ClosingDuringTheStartUpPaletteEndsItWithTheLightingOff) {
    OpenWithProfile({{"LEDEffectMode", "3"}}, Settle::no);
    headset->log().clear();
    const long long t = NowMs();
    driver.clock().advance(std::chrono::milliseconds(60));
    Close();
    driver.clock().advance(std::chrono::milliseconds(500));
    // Only colour 1, due at 50 ms, goes out. The close at 60 ms sends off, mode 1, and the colours
    // due later never follow.
    EXPECT_EQ(Lighting(), (Calls{{t + 50, "master colour 1 FF0000"}, {t + 60, "master mode 1 speed 1"}}));
}

TEST_F(LedPageTest, AProfilesLightingKeysAreReadShownAndApplied) {
    // 65280 is 0x00FF00, green in the 0x00BBGGRR order; 16711680 is 0xFF0000 and reaches the chip
    // as blue.
    OpenWithProfile({{"LEDEffectMode", "1"},
                     {"LEDBreatheSpeed", "63"},
                     {"LEDBreatheColorRGB", "65280"},
                     {"LEDColor2RGB", "16711680"},
                     {"LEDBreatheSliderPos", "700"}});  // 25 % of the track: 63
    EXPECT_EQ(State().m_iLEDEffectMode, 1);
    EXPECT_EQ(State().m_iLEDBreatheSpeed, 63);
    EXPECT_EQ(State().m_iLEDColorRGB[1], 0xFF0000);
    Click("PageLEDLabel");
    EXPECT_EQ(Picture("ColorBreatheCheckImage"), "ColorBreatheCheckDownImage.bmp");
    EXPECT_EQ(Picture("ColorBreatheSliderImage"), "ColorBreatheSliderDownImage.bmp");
    // The kept slider position is used unchanged as the knob's place.
    EXPECT_EQ(KnobLeft("ColorBreatheSliderImage"), 700);
    EXPECT_EQ(Swatch("ColorBreatheShape").Brush().Color, 0x00FF00u);
    EXPECT_EQ(Swatch("Color02Shape").Brush().Color, 0xFF0000u);
    const auto sent = LightingWhat();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "master single colour mode 4 00FF00"), sent.end());
    EXPECT_EQ(headset->chip().master.mode, 4);
    EXPECT_EQ(headset->chip().master.speed, 63);
    EXPECT_EQ(headset->chip().master.palette[2], (sim::Rgb{0x00, 0x00, 0xFF})) << "the palette from the profile";
}

TEST_F(LedPageTest, WithThePageOutOfUseNothingReachesTheLightingChip) {
    // LEDPageMode 0 takes the page out of use although the profile asks for an effect with the
    // lighting on.
    OpenWithProfile({{"LEDPageMode", "0"}, {"LEDEffectMode", "2"}, {"LEDOff", "0"}});
    Click("PageLEDLabel");
    EXPECT_EQ(form->Device().m_iCurrentPage, PageEQ) << "the tab does nothing";
    LedPage& led = form->Led();
    // Each handler is called directly, past the dead tab. Closing, which otherwise sends off, must
    // stay silent too.
    led.RainbowClick();
    led.OffClick();
    led.SingleClick();
    led.ApplyLedState();
    led.SwatchClick(TagColorSingleShape);
    Close();
    EXPECT_TRUE(Lighting().empty());
}

// After a removal the thread's handle is closed: the palette is not sent
// again on the next arrival, closing sends no "off", and signals are still served.
TEST_F(LedPageTest, AfterARemovalTheThreadStaysAndClosingLeavesTheLightingAlone) {
    OpenPage();
    Click("ColorRainbowCheckImage");
    headset->unplug();
    driver.runUntilIdle();
    headset->plugInto(machine);
    driver.runUntilIdle();
    // The replug is counted as one arrival.
    EXPECT_EQ(form->Device().m_iArrivalCount, 1);
    headset->log().clear();
    // Reading the settings again gives, 100 ms later, only the rainbow's mode and no palette.
    form->Led().ReadLedSettings();
    driver.clock().advance(std::chrono::milliseconds(100));
    EXPECT_EQ(LightingWhat(), (std::vector<std::string>{"master mode 5 speed 1"}));
    EXPECT_FALSE(form->Led().Thread().HandleOpen());
    // Closing adds no off call, unlike the close in the last test below.
    Close();
    EXPECT_EQ(LightingWhat().size(), 1u);
}

// A choice cut short by the headset's removal reaches it on its return: the
// chip holds the mode, speed and colours the page shows.
TEST_F(LedPageTest, AChoiceCutShortByARemovalIsSentAgainOnTheReturn) {
    struct Case {
        const char* choice;
        // How many lighting calls the headset takes before it is pulled out, so each choice is cut
        // at a different point of its sends.
        int callsBeforeUnplug;
        std::uint8_t mode;
    } cases[] = {
        {"ColorBreatheCheckImage", 0, 4},
        {"ColorPulsatingCheckImage", 3, 6},  // in the middle of the palette
        {"ColorSingleCheckImage", 1, 2},
        {"ColorLEDOffCheckImage", 0, 1},
    };
    OpenPage();
    // Colour 3, set to 0x0000FF before any case, must reach the chip as red in palette[3] after
    // the multi-breathe return.
    ChooseColour(0x0000FF, "Color03Shape");
    for (const Case& c : cases) {
        headset->unplugAfter(c.callsBeforeUnplug);
        Click(c.choice);
        // -1 turns the pull-out off again before the replug.
        headset->unplugAfter(-1);
        ASSERT_FALSE(headset->plugged()) << c.choice;
        driver.runUntilIdle();
        headset->plugInto(machine);
        // 200 ms of driver time for the sends made on the return.
        driver.advance(std::chrono::milliseconds(200));
        const sim::LightingState master = headset->chip().master;
        EXPECT_EQ(master.mode, c.mode) << c.choice;
        // Only multi-breathe and breathe are checked for speed, and multi-breathe for its palette;
        // single and off are checked by mode alone.
        if (c.mode == 6) {
            EXPECT_EQ(master.speed, State().m_iLEDMultiBreatheSpeed);
            EXPECT_EQ(master.palette[3], (sim::Rgb{0xFF, 0x00, 0x00})) << "the palette the page shows";
        } else if (c.mode == 4) {
            EXPECT_EQ(master.speed, State().m_iLEDBreatheSpeed);
        }
    }
}

TEST_F(LedPageTest, ASkinChangeBringsBackTheSkinsColours) {
    OpenPage();
    ChooseColour(0x808080, "Color03Shape");
    ChooseColour(0x808080, "ColorSingleShape");
    forms::TMenuItem& skins = *form->Find<forms::TMenuItem>("SkinMenu");
    ASSERT_GT(skins.Count(), 0);
    // Picking the first skin brings back its colours over the grey chosen for palette colour 3 and
    // the single colour: 0x008000 and 0x0000FF.
    form->Presentation().SkinMenuClick(skins.Items(0));
    EXPECT_EQ(State().m_iLEDColorRGB[2], 0x008000);
    EXPECT_EQ(Swatch("Color03Shape").Brush().Color, 0x008000u);
    EXPECT_EQ(State().m_iLEDSingleColorRGB, 0x0000FF);
    EXPECT_EQ(Swatch("ColorSingleShape").Brush().Color, 0x0000FFu);
}

TEST_F(LedPageTest, ClosingThePanelSwitchesTheLightingOff) {
    OpenPage();
    Click("ColorBreatheCheckImage");
    headset->log().clear();
    Close();
    // With breathe running, the close sends exactly one call: off, as mode 1 at speed 1.
    EXPECT_EQ(LightingWhat(), (std::vector<std::string>{"master mode 1 speed 1"}));
    EXPECT_EQ(headset->chip().master.mode, 1);
}

}  // namespace
