/*
 * Drives keyboard focus on the test form through the headless driver. It covers Tab and Shift+Tab
 * order, Space and Return acting as a click, arrow and page keys on a track bar and radio buttons,
 * and the form's OnFocusKey hook, which sees focus keys before the form acts. The fixture gives
 * EQResetImage mouse and click handlers, which also make it a Tab stop. Every event is recorded as
 * a string, so a key press can be compared with a mouse click event for event.
 */
#include <sstream>
#include <string>
#include <vector>

#include "TestForm.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TRadioButton.h"
#include "platform/forms/TTrackBar.h"

using namespace forms;

namespace {

class FormFocusTest : public TestFormFixture {
protected:
    std::vector<std::string> events;

    void SetUp() override {
        TestFormFixture::SetUp();
        // The picture stands for a button through its events: Tab stops there too.
        auto& image = get<TImage>("EQResetImage");
        image.OnMouseDown = [this](TObject* s, TMouseButton, TShiftState, int x, int y) {
            events.push_back("down " + s->Name() + " " + std::to_string(x) + "," + std::to_string(y));
        };
        image.OnMouseUp = [this](TObject* s, TMouseButton, TShiftState, int, int) {
            events.push_back("up " + s->Name());
        };
        image.OnClick = [this](TObject* s) { events.push_back("click " + s->Name()); };
        get<TCheckBox>("BeeCheckBox").OnClick = [this](TObject* s) { events.push_back("click " + s->Name()); };
    }
    // Sends both down and up. A modifier held around it with a separate keyDown and keyUp turns it
    // into Shift+Tab or Ctrl+Tab.
    void Key(int virtualKey) {
        driver.keyDown(form, virtualKey);
        driver.keyUp(form, virtualKey);
    }
    std::string Focused() const { return form.FocusedControl() ? form.FocusedControl()->Name() : "none"; }
    std::vector<std::string> TabWalk(int steps) {
        std::vector<std::string> walked;
        for (int i = 0; i < steps; ++i) {
            Key(ui::VK_TAB);
            walked.push_back(Focused());
        }
        return walked;
    }
};

TEST_F(FormFocusTest, TabWalksTheControlsInTheOrderOfTheLayout) {
    struct Case {
        const char* name;
        const char* changed;  // hidden or disabled, or null
        bool hide;
        std::vector<std::string> walk;
    } cases[] = {
        // The slider and the first radio button lie in one row: left first.
        {"all",
         nullptr,
         false,
         {"EQResetImage", "EQ300Slider", "RadioOff", "RadioOn", "BeeCheckBox", "EQResetImage"}},
        {"hidden box", "ModeBox", true, {"EQResetImage", "EQ300Slider", "BeeCheckBox", "EQResetImage"}},
        {"disabled slider", "EQ300Slider", false, {"EQResetImage", "RadioOff", "RadioOn", "BeeCheckBox"}},
    };
    // Hiding ModeBox drops RadioOff and RadioOn along with it. A walk that ends on EQResetImage
    // again shows Tab wrapping round to the first stop.
    for (const Case& c : cases) {
        // With no focus, each walk starts before the first control, so the first Tab lands on
        // EQResetImage.
        form.SetFocusedControl(nullptr);
        if (c.changed != nullptr) {
            auto& control = get<TControl>(c.changed);
            c.hide ? control.SetVisible(false) : control.SetEnabled(false);
        }
        EXPECT_EQ(TabWalk(static_cast<int>(c.walk.size())), c.walk) << c.name;
        // Both flags are restored because later cases and the Shift+Tab check expect every control
        // back.
        if (c.changed != nullptr) {
            auto& control = get<TControl>(c.changed);
            control.SetVisible(true);
            control.SetEnabled(true);
        }
    }
    form.SetFocusedControl(&get<TControl>("EQResetImage"));
    driver.keyDown(form, ui::VK_SHIFT);
    Key(ui::VK_TAB);
    driver.keyUp(form, ui::VK_SHIFT);
    EXPECT_EQ(Focused(), "BeeCheckBox");  // back from the first, round to the last
}

// Space and Return give the focused control what a click of the mouse gives it.
TEST_F(FormFocusTest, SpaceAndReturnClickAsTheMouseDoes) {
    for (const char* name : {"EQResetImage", "BeeCheckBox"}) {
        auto& control = get<TControl>(name);
        events.clear();
        driver.click(form, centreOf(control));
        // The mouse's event list is the reference each key press must reproduce exactly, including
        // the down and up with their coordinates.
        const std::vector<std::string> byMouse = events;
        ASSERT_FALSE(byMouse.empty()) << name;
        for (int key : {ui::VK_SPACE, ui::VK_RETURN}) {
            events.clear();
            form.SetFocusedControl(&control);
            Key(key);
            EXPECT_EQ(events, byMouse) << name << " key " << key;
        }
    }
    EXPECT_TRUE(get<TCheckBox>("BeeCheckBox").Checked());  // three clicks
}

TEST_F(FormFocusTest, ArrowsStepATrackBarAndChooseARadioButton) {
    auto& slider = get<TTrackBar>("EQ300Slider");
    int changes = 0;
    slider.OnChange = [&](TObject*) { ++changes; };
    form.SetFocusedControl(&slider);
    struct Step {
        int key;
        int position;
    } steps[] = {{ui::VK_RIGHT, 51}, {ui::VK_DOWN, 52}, {ui::VK_UP, 51}, {ui::VK_NEXT, 71},
                 {ui::VK_PRIOR, 51}, {ui::VK_END, 100}, {ui::VK_RIGHT, 100}, {ui::VK_HOME, 0}};
    // The position starts at 50. Right and Down add 1, Up subtracts 1, and PageDown and PageUp
    // move by 20 (51 to 71 and back). End and Home go to 100 and 0, and Right at 100 stays there.
    for (const Step& step : steps) {
        Key(step.key);
        EXPECT_EQ(slider.Position(), step.position) << step.key;
    }
    EXPECT_EQ(changes, 7);  // not at the end, where nothing moved
    Key(ui::VK_SPACE);      // a press does not move a track bar
    EXPECT_EQ(slider.Position(), 0);

    form.SetFocusedControl(&get<TRadioButton>("RadioOff"));
    // Down on a radio button moves the focus to the next one and checks it, which unchecks
    // RadioOff.
    Key(ui::VK_DOWN);
    EXPECT_EQ(Focused(), "RadioOn");
    EXPECT_TRUE(get<TRadioButton>("RadioOn").Checked());
    EXPECT_FALSE(get<TRadioButton>("RadioOff").Checked());
}

// The program sees each key first; the state names the focused control.
TEST_F(FormFocusTest, TheProgramSeesKeysFirstAndTheStateNamesTheFocus) {
    std::vector<ui::FocusKey> seen;
    // Returning true for nextPage takes that key from the form; the plain Tab, answered false,
    // still moves focus.
    form.OnFocusKey = [&](TControl*, ui::FocusKey key) {
        seen.push_back(key);
        return key == ui::FocusKey::nextPage;
    };
    Key(ui::VK_TAB);
    driver.keyDown(form, ui::VK_CONTROL);
    Key(ui::VK_TAB);
    driver.keyUp(form, ui::VK_CONTROL);
    EXPECT_EQ(seen, (std::vector<ui::FocusKey>{ui::FocusKey::next, ui::FocusKey::nextPage}));
    EXPECT_EQ(Focused(), "EQResetImage");  // the second Tab went to the program
    std::ostringstream state;
    form.DescribeState(state);
    EXPECT_NE(state.str().find(" focused=EQResetImage"), std::string::npos) << state.str();
    // Cleared so the lambda, which captures the local seen, is not called after the test returns.
    form.OnFocusKey = nullptr;
}

}  // namespace
