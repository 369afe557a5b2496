#include <gtest/gtest.h>

#include "platform/forms/TCheckBox.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TShape.h"
#include "platform/forms/TTrackBar.h"
#include "platform/ui/headless/Driver.h"

using namespace forms;

namespace {

const ui::AccessibleElement* find(const ui::AccessibleElements& elements, const TControl& control) {
    for (const ui::AccessibleElement& element : elements) {
        if (element.key.control == &control) {
            return &element;
        }
    }
    return nullptr;
}

class FormAccessibilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        form.SetBounds(0, 0, 300, 200);
        form.Show();
    }
    ui::AccessibleElements Elements() const {
        ui::AccessibleElements elements;
        form.describeAccessible(elements);
        return elements;
    }

    ui::headless::Driver driver;
    TForm form;
};

// A picture one acts on is a button named by its label (so by the language
// of the label's caption), else by the name its program gave it; pictures
// and shapes nobody acts on, and hidden controls, are left out.
TEST_F(FormAccessibilityTest, PicturesAreNamedByTheirLabelAndDecorationIsLeftOut) {
    auto& label = form.Add<TLabel>("EQResetLabel");
    label.SetCaption("RESET");
    auto& labelled = form.Add<TImage>("EQResetImage");
    labelled.OnClick = [](TObject*) {};
    labelled.SetLabelledBy(&label);
    auto& named = form.Add<TImage>("CloseImage");
    named.OnMouseDown = [](TObject*, TMouseButton, TShiftState, int, int) {};
    named.SetAccessibleName("Close");
    auto& decoration = form.Add<TImage>("MainFormImage");
    auto& shape = form.Add<TShape>("Shape1");
    auto& hidden = form.Add<TCheckBox>("Hidden");
    hidden.SetCaption("Hidden");
    hidden.Hide();
    label.SetCaption("Zurücksetzen");  // another language: the name follows

    const ui::AccessibleElements elements = Elements();
    ASSERT_NE(find(elements, labelled), nullptr);
    EXPECT_EQ(find(elements, labelled)->role, ui::AccessibleRole::pushButton);
    EXPECT_EQ(find(elements, labelled)->name, "Zurücksetzen");
    ASSERT_NE(find(elements, named), nullptr);
    EXPECT_EQ(find(elements, named)->name, "Close");
    EXPECT_EQ(find(elements, label)->role, ui::AccessibleRole::staticText);
    EXPECT_EQ(find(elements, decoration), nullptr);
    EXPECT_EQ(find(elements, shape), nullptr);
    EXPECT_EQ(find(elements, hidden), nullptr);
}

// A track bar set by a screen reader moves as a drag does: its OnChange runs,
// within its range; a check box is checked as a click leaves it.
TEST_F(FormAccessibilityTest, ATrackBarTakesAValueAndACheckBoxTogglesByClick) {
    auto& bar = form.Add<TTrackBar>("TrackBarBrightness");
    bar.SetBounds(10, 10, 150, 26);
    bar.SetRange(1, 6);
    int changes = 0;
    bar.OnChange = [&](TObject*) { ++changes; };
    auto& box = form.Add<TCheckBox>("BeeCheckBox");
    box.SetBounds(10, 60, 100, 17);
    box.SetCaption("Bee");

    ui::AccessibleElements elements = Elements();
    const ui::AccessibleElement slider = *find(elements, bar);
    EXPECT_EQ(slider.role, ui::AccessibleRole::slider);
    EXPECT_EQ(slider.minimum, 1);
    EXPECT_EQ(slider.maximum, 6);
    EXPECT_TRUE(form.setAccessibleValue(slider, 4));
    EXPECT_EQ(bar.Position(), 4);
    EXPECT_TRUE(form.setAccessibleValue(slider, 99));
    EXPECT_EQ(bar.Position(), 6);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(form.setAccessibleValue(*find(elements, box), 1));

    EXPECT_TRUE(form.doAccessibleAction(*find(elements, box), ui::AccessibleAction::toggle));
    driver.runUntilIdle();
    EXPECT_TRUE(box.Checked());
    elements = Elements();
    EXPECT_TRUE(find(elements, box)->has(ui::accessibleChecked));
}

// A form with a border draws its frame and caption bar inside its window: a
// control's place for a reader lies below them, so a reader's click (and one
// of the pointer at the place the reader names) lands on the control.
TEST_F(FormAccessibilityTest, ABorderedFormsControlsAreWhereTheWindowShowsThem) {
    auto& box = form.Add<TCheckBox>("BeeCheckBox");
    box.SetBounds(10, 20, 100, 17);
    box.SetCaption("Bee");
    auto& above = form.Add<TCheckBox>("Above");
    above.SetBounds(10, 0, 100, 17);
    above.SetCaption("Above");
    for (const TBorderStyle style : {TBorderStyle::bsNone, TBorderStyle::bsDialog}) {
        form.SetBorderStyle(style);
        box.SetChecked(false);
        above.SetChecked(false);
        const ui::Point origin = form.ClientOrigin();
        const ui::AccessibleElement element = *find(Elements(), box);
        EXPECT_EQ(element.rect, ui::rectAt(10 + origin.x, 20 + origin.y, 100, 17));
        EXPECT_EQ(form.accessibleRole(), style == TBorderStyle::bsDialog ? ui::AccessibleWindowRole::dialog
                                                                         : ui::AccessibleWindowRole::window);
        EXPECT_TRUE(form.doAccessibleAction(element, ui::AccessibleAction::toggle));
        driver.runUntilIdle();
        EXPECT_TRUE(box.Checked());
        EXPECT_FALSE(above.Checked());
    }
}

}  // namespace
