/*
 * Checks the lighting form against the emulated headset through the panel fixture, reading back
 * both the headset's call log and its state dump. SetUp opens the panel, attaches and shows the
 * form, then empties the log, so each test sees only the calls its own clicks cause. Calls() turns
 * the lighting entries into timed strings and clears the log. Headset() reads one value from the
 * dump, and CallAfterTheDelay() moves the virtual clock past the command thread's delay. The tests
 * cover mode follow-ups, track-bar speeds, closing, colour targets, the slave family, cancelled
 * dialogs and refused commands.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "audio/lighting/TLEDForm.h"
#include "audio/mainform/PanelFixture.h"
#include "platform/forms/TRadioButton.h"
#include "platform/forms/TShape.h"
#include "platform/forms/TTrackBar.h"

namespace {

using namespace std::chrono_literals;

// The lighting form over the panel on the emulated headset, shown as the
// lighting tab shows it; every call it makes lands in the headset's log.
class LightingFormTest : public PanelFixture {
protected:
    // Open comes first because the form is built with the open panel's Sdk. The form is attached
    // before Show, and the queue is run until idle so that the calls made on showing land before
    // the log is cleared.
    void SetUp() override {
        Open();
        lighting = forms::Application->CreateForm<TLEDForm>(folder.path(), form->Sdk());
        form->AttachForms(nullptr, lighting.get());
        lighting->Show();
        driver.runUntilIdle();
        headset->log().clear();
    }
    // Detaching before the reset leaves the panel without a pointer to the destroyed form.
    void TearDown() override {
        form->AttachForms(nullptr, nullptr);
        lighting.reset();
    }

    template <typename T = forms::TControl>
    T& LedControl(const std::string& name) {
        auto* control = lighting->Find<T>(name);
        // The name is streamed into the failure message so that a missing control shows which
        // lookup failed.
        EXPECT_NE(control, nullptr) << name;
        return *control;
    }
    void ClickLed(const std::string& name) {
        LedControl(name).Click();
        driver.runUntilIdle();
    }
    // The lighting calls logged since the last look, with their times from the first.
    std::vector<std::string> Calls() {
        std::vector<std::string> calls;
        const auto entries = headset->log().entries();
        for (const auto& entry : entries) {
            // Only entries starting with "master " or "slave " are kept; other entries are dropped
            // but can still set the zero point.
            if (entry.what.starts_with("master ") || entry.what.starts_with("slave ")) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(entry.time - entries[0].time);
                calls.push_back(entry.what + " @" + std::to_string(ms.count()));
            }
        }
        // Clearing here is why tests call Calls() without looking at the result: it discards what
        // came before.
        headset->log().clear();
        return calls;
    }
    // Finds the "key = value" line in the dump and returns its value up to the newline, or "?"
    // when the key is absent. The offset of 3 skips " = ".
    std::string Headset(const std::string& line) {
        const std::string dump = headset->dump();
        const auto at = dump.find(line + " = ");
        if (at == std::string::npos) {
            return "?";
        }
        const auto from = at + line.size() + 3;
        return dump.substr(from, dump.find('\n', from) - from);
    }
    // The command thread's call, which lands when the virtual clock passes its moment.
    bool CallAfterTheDelay(const std::string& what) {
        // Looks for an exact line anywhere in the log without clearing it, so an earlier matching
        // call would also count.
        driver.advance(LedCommandThread::kDelay);
        const std::vector<std::string> lines = headset->log().lines();
        return std::find(lines.begin(), lines.end(), what) != lines.end();
    }

    std::unique_ptr<TLEDForm> lighting;
};

TEST_F(LightingFormTest, ShowingSendsTheStepCountAndPlacesTheModeControls) {
    // Hiding and showing again repeats the calls made on showing, which SetUp had cleared. The
    // mode controls sit at fixed offsets: the bar 96 to the right of its radio button, the
    // blinking swatch 360.
    lighting->Hide();
    lighting->Show();
    EXPECT_EQ(Headset("master.steps"), "7");
    EXPECT_EQ(Headset("master.device"), "58");
    auto& breathe = LedControl("RadioButtonBreathe");
    auto& bar = LedControl("TrackBarBreathe");
    EXPECT_EQ(bar.Left(), breathe.Left() + 96);
    EXPECT_EQ(bar.Top(), breathe.Top());
    auto& shape = LedControl("ShapeBlinkingColor");
    EXPECT_EQ(shape.Left(), LedControl("RadioButtonBlinking").Left() + 360);
    EXPECT_EQ(LedControl<forms::TShape>("Shape1").Pen().Color, 0xF0CAA6u);
}

// Traced: Breathe after Off sends mode 4 with the bar's 40, then mode 1 speed 0 at 500. Rainbow
// after Breathe sends only mode 5. Off then On sends mode 1, mode 2 speed 0, and again mode 1
// speed 0 at 500.
TEST_F(LightingFormTest, AnEffectRightAfterOffIsFollowedHalfASecondLaterByModeOneWithSpeedZero) {
    LedControl<forms::TTrackBar>("TrackBarBreathe").SetPosition(40);
    ClickLed("RadioButtonBreathe");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"master mode 4 speed 40 @0", "master mode 1 speed 0 @500"}));
    ClickLed("RadioButtonRainbow");  // after another effect: the mode alone
    EXPECT_EQ(Calls(), (std::vector<std::string>{"master mode 5 speed 1 @0"}));
    ClickLed("RadioButtonOff");
    ClickLed("RadioButtonOn");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"master mode 1 speed 1 @0", "master mode 2 speed 0 @0",
                                                 "master mode 1 speed 0 @500"}));
}

TEST_F(LightingFormTest, OnlyTheCurrentEffectsTrackBarSendsItsSpeed) {
    ClickLed("RadioButtonBreathe");
    Calls();
    // Rainbow is not current, so 90 is only stored. Only Breathe's 30 goes out, after the delay,
    // and Describe lists it in the second of the five speed slots.
    LedControl<forms::TTrackBar>("TrackBarRainbow").SetPosition(90);
    LedControl<forms::TTrackBar>("TrackBarBreathe").SetPosition(30);
    ASSERT_TRUE(CallAfterTheDelay("master mode 4 speed 30"));
    EXPECT_NE(lighting->Describe().find("speeds=1,30,1,1,1"), std::string::npos) << lighting->Describe();
    ClickLed("RadioButtonRainbow");
    EXPECT_EQ(Headset("master.mode"), "5");
    EXPECT_EQ(Headset("master.speed"), "90");
}

// A speed set just before Close still reaches the headset, at the close and
// not half a second later: the window does not wait out the thread's delay.
TEST_F(LightingFormTest, ClosingSendsTheSpeedStillWaitingAtOnce) {
    ClickLed("RadioButtonBreathe");
    Calls();
    // The clock reading shows that Close sends the waiting speed at once instead of advancing by
    // kDelay.
    const core::Duration before = driver.clock().now();
    LedControl<forms::TTrackBar>("TrackBarBreathe").SetPosition(77);
    ClickLed("ButtonClose");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"master mode 4 speed 77 @0"}));
    EXPECT_LT(driver.clock().now() - before, core::Duration(LedCommandThread::kDelay));
    EXPECT_EQ(Headset("master.speed"), "77");
}

// One LED target, with the group expected on a colour call and the one expected on a mode call.
struct TargetCase {
    const char* ledButton;
    const char* colourGroup;
    const char* modeLed;
};

TEST_F(LightingFormTest, ColourCallsTakeTheLedNumberAsGroupAndOneForAll) {
    // All LEDs uses group 1 for colour but 0 for modes; LED n uses n for both.
    for (const TargetCase& c : {TargetCase{"RadioButtonAllLED", "1", "0"}, TargetCase{"RadioButtonLED1", "1", "1"},
                                TargetCase{"RadioButtonLED2", "2", "2"}}) {
        ClickLed(c.ledButton);
        driver.answerColorDialog(0x123456);
        ClickLed("ButtonSetColor");
        EXPECT_EQ(Headset("master.group"), c.colourGroup) << c.ledButton;
        ClickLed("RadioButtonBlinking");
        EXPECT_EQ(Headset("master.group"), c.modeLed) << c.ledButton;
        ClickLed("RadioButtonOff");
    }
    // The colour 0x123456 shows in the palette dump as "563412", its bytes reversed.
    EXPECT_EQ(Headset("master.palette").substr(0, 6), "563412");
}

TEST_F(LightingFormTest, TheSlaveFamilyNamesNoDeviceAndSwitchesOffWithSpeedZero) {
    // Breathe's follow-up and the Off call both appear at @500. The slave device reads 0, and
    // brightness 3 dumps as "3 6 6".
    ClickLed("RadioButtonSlave");
    ClickLed("RadioButtonBreathe");
    ClickLed("RadioButtonOff");
    EXPECT_EQ(Calls(), (std::vector<std::string>{"slave mode 4 speed 1 @0", "slave mode 1 speed 0 @500",
                                                 "slave mode 1 speed 0 @500"}));
    EXPECT_EQ(Headset("slave.device"), "0");
    LedControl<forms::TTrackBar>("TrackBarBrightness").SetPosition(3);
    EXPECT_EQ(Headset("slave.brightness"), "3 6 6");
}

TEST_F(LightingFormTest, ACancelledColourDialogChangesNothing) {
    auto& swatch = LedControl<forms::TShape>("Shape3");
    // Clicking Shape3 selects colour slot 3 even though both dialogs are cancelled. Nothing is
    // sent, the mode stays off and Shape1 keeps a black pen.
    ClickLed("Shape3");
    const auto before = swatch.Brush().Color;
    driver.answerColorDialog(std::nullopt);
    ClickLed("ButtonSetColor");
    driver.answerColorDialog(std::nullopt);
    ClickLed("ShapeBreatheColor");
    EXPECT_EQ(swatch.Brush().Color, before);
    EXPECT_EQ(lighting->CurrentMode(), TLEDForm::kModeOff);
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(LedControl<forms::TShape>("Shape1").Pen().Color, forms::clBlack);
    EXPECT_EQ(lighting->ColourSlot(), 3);
}

// What the headset refuses leaves the form showing what it kept: the mode
// and its radio button, a swatch's colour, the brightness bar.
TEST_F(LightingFormTest, ARefusedChoiceLeavesTheFormAsTheHeadsetKeptIt) {
    ClickLed("RadioButtonBreathe");
    // Waiting out the follow-up first makes sure the refused call is the one from the next click,
    // not the pending mode 1.
    ASSERT_TRUE(CallAfterTheDelay("master mode 1 speed 0"));
    headset->failCommand("master mode", 1);
    ClickLed("RadioButtonBlinking");
    EXPECT_EQ(lighting->CurrentMode(), 4);
    EXPECT_TRUE(LedControl<forms::TRadioButton>("RadioButtonBreathe").Checked());
    EXPECT_FALSE(LedControl<forms::TRadioButton>("RadioButtonBlinking").Checked());
    headset->failCommand("master mode", 1);
    ClickLed("RadioButtonOff");
    EXPECT_EQ(lighting->CurrentMode(), 4);
    EXPECT_TRUE(LedControl<forms::TRadioButton>("RadioButtonBreathe").Checked());

    auto& swatch = LedControl<forms::TShape>("Shape1");
    const auto before = swatch.Brush().Color;
    headset->failCommand("master colour", 1);
    driver.answerColorDialog(0x123456);
    ClickLed("ButtonSetColor");
    EXPECT_EQ(swatch.Brush().Color, before);

    headset->failCommand("master single colour mode 2", 1);
    driver.answerColorDialog(0x00FF00);
    ClickLed("ShapeSingleColor");
    EXPECT_EQ(lighting->CurrentMode(), 4);
    EXPECT_NE(LedControl<forms::TShape>("ShapeSingleColor").Brush().Color, forms::TColor{0x00FF00});

    auto& bar = LedControl<forms::TTrackBar>("TrackBarBrightness");
    const int position = bar.Position();
    headset->failCommand("master brightness", 1);
    // Moves the bar to a position other than the current one: 2 if it stands at 1, else 1. The
    // refused move snaps back; the repeat is accepted.
    bar.SetPosition(position == 1 ? 2 : 1);
    EXPECT_EQ(bar.Position(), position);
    bar.SetPosition(position == 1 ? 2 : 1);
    EXPECT_EQ(Headset("master.brightness").substr(0, 1), std::to_string(position == 1 ? 2 : 1));
}

TEST_F(LightingFormTest, AModeColourIsSentWithItsModeAndChecksItsChoice) {
    // The chosen colour fills the third slot of master.single, checks Breathe, and the mode itself
    // goes out after the delay.
    driver.answerColorDialog(0x00FF00);
    ClickLed("ShapeBreatheColor");
    EXPECT_EQ(Headset("master.single"), "000000 000000 00FF00");
    EXPECT_TRUE(LedControl<forms::TRadioButton>("RadioButtonBreathe").Checked());
    EXPECT_TRUE(CallAfterTheDelay("master mode 4 speed 1"));
    EXPECT_EQ(lighting->CurrentMode(), 4);
}

}  // namespace
