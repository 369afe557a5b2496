/*
 * Checks that the dialog describes each shown control to a screen reader with its role, name,
 * state, rectangle and scroll range, and that an accessible action takes the same path as a mouse
 * click. Each test builds controls into the fixture's dialog with Add, then stores the dialog's
 * description in `described`. ElementOf looks controls up only in that stored list, so `described`
 * must be refilled after the controls change and before any lookup.
 */
#include <gtest/gtest.h>

#include "ToolkitFixture.h"
#include "keyboard/toolkit/CCheckButton.h"
#include "keyboard/toolkit/CImageButton.h"
#include "keyboard/toolkit/CKeyboardButton.h"
#include "keyboard/toolkit/CStaticText.h"
#include "keyboard/toolkit/CVScrollBar.h"

namespace {

using ui::AccessibleElement;
using ui::AccessibleRole;
using ui::Rect;

class AccessibilityTest : public ToolkitFixture {
protected:
    // Builds a fresh list on each call, so it shows the controls as they are at that moment.
    ui::AccessibleElements Elements() const {
        ui::AccessibleElements elements;
        dialog.describeAccessible(elements);
        return elements;
    }
    // Linear search that returns the first entry for the control, or nullptr when the dialog left
    // it out. The pointer points into `described` and is stale once that list is replaced.
    const AccessibleElement* ElementOf(const CControlBase* control) const {
        for (const AccessibleElement& element : described) {
            if (element.key.control == control) {
                return &element;
            }
        }
        return nullptr;
    }
    ui::AccessibleElements described;
};

// What a screen reader hears: the role of each kind, its text or the name its
// creator gave a picture, its state; a hidden control is not there at all.
TEST_F(AccessibilityTest, EachShownControlHasItsRoleNameAndState) {
    // A picture button has no text of its own, so its only name is the one set here.
    auto* picture = Add<CImageButton>(1, 2046, Rect{10, 10, 50, 30});
    picture->SetAccessibleName("OK");
    auto* check = Add<CCheckButton>(1, 2111, Rect{60, 10, 76, 26});
    check->SetAccessibleName("Loop");
    check->m_checked = ui::TRUE;
    auto* key = Add<CKeyboardButton>(1, 2200, Rect{10, 40, 40, 70});
    // The key's spoken name comes from its label "Esc", with no SetAccessibleName.
    key->SetKey("Esc", 0x29, 0x29);
    auto* text = Add<CStaticText>(1, 2013, Rect{10, 80, 200, 100}, ui::RGB(0, 0, 0), CStaticText::kLeft,
                                  "The keyboard is disconnection");
    auto* scroll = Add<CVScrollBar>(1, 2115, Rect{250, 10, 266, 190});
    // From these arguments the test expects value 3 and maximum 15, which is 20 less 5.
    scroll->SetScroll(3, 5, 20);
    auto* hidden = Add<CImageButton>(1, 2047, Rect{100, 10, 140, 30});
    hidden->SetVisible(ui::FALSE);
    auto* disabled = Add<CImageButton>(1, 2048, Rect{150, 10, 190, 30});
    disabled->SetDisabled(ui::TRUE);
    // Filled only after every control is set up, so the hidden and disabled states are included.
    described = Elements();

    struct Expected {
        const CControlBase* control;
        AccessibleRole role;
        const char* name;
        unsigned state;
    };
    const Expected table[] = {
        {picture, AccessibleRole::pushButton, "OK", 0},
        {check, AccessibleRole::checkBox, "Loop", ui::accessibleChecked | ui::accessibleCheckable},
        {key, AccessibleRole::pushButton, "Esc", 0},
        {text, AccessibleRole::staticText, "The keyboard is disconnection", 0},
        {scroll, AccessibleRole::slider, "", 0},
        {disabled, AccessibleRole::pushButton, "", ui::accessibleDisabled},
    };
    for (const Expected& expected : table) {
        const AccessibleElement* element = ElementOf(expected.control);
        // ASSERT ends the test here rather than dereferencing a null element below.
        ASSERT_NE(element, nullptr) << expected.name;
        EXPECT_EQ(element->role, expected.role) << expected.name;
        EXPECT_EQ(element->name, expected.name);
        EXPECT_EQ(element->state, expected.state) << expected.name;
        EXPECT_EQ(element->rect, expected.control->GetRect()) << expected.name;
    }
    EXPECT_EQ(ElementOf(hidden), nullptr);
    // Not checked for null again, because the loop already asserted the scroll bar's entry exists.
    const AccessibleElement* bar = ElementOf(scroll);
    EXPECT_EQ(bar->value, 3);
    EXPECT_EQ(bar->maximum, 15);
}

// The action is a click at the control's centre: the check toggles and the
// dialog hears the click as from the mouse; a disabled control does nothing.
TEST_F(AccessibilityTest, AnActionTakesThePathOfAClick) {
    auto* check = Add<CCheckButton>(1, 2111, Rect{60, 10, 76, 26});
    auto* disabled = Add<CImageButton>(1, 2048, Rect{150, 10, 190, 30});
    disabled->SetDisabled(ui::TRUE);
    described = Elements();

    // runUntilIdle delivers the queued notifications before the codes are read.
    EXPECT_TRUE(dialog.doAccessibleAction(*ElementOf(check), ui::AccessibleAction::toggle));
    driver.runUntilIdle();
    EXPECT_EQ(check->m_checked, ui::TRUE);
    EXPECT_EQ(CodesFrom(2111), (std::vector<ui::LPARAM>{kNotifyPressed, kNotifyClicked}));

    // A disabled button refuses the action: it returns false and the dialog receives no codes from
    // 2048.
    EXPECT_FALSE(dialog.doAccessibleAction(*ElementOf(disabled), ui::AccessibleAction::press));
    driver.runUntilIdle();
    EXPECT_TRUE(CodesFrom(2048).empty());
}

}  // namespace
