#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ToolkitFixture.h"
#include "keyboard/toolkit/CCheckButton.h"
#include "keyboard/toolkit/CComboButton.h"
#include "keyboard/toolkit/CImageButton.h"
#include "keyboard/toolkit/CRadioButton.h"
#include "keyboard/toolkit/CStaticText.h"
#include "keyboard/toolkit/CTabControl.h"
#include "keyboard/toolkit/CVScrollBar.h"

namespace {

using ui::Rect;

class FocusKeysTest : public ToolkitFixture {
protected:
    void Key(int virtualKey) {
        driver.keyDown(dialog, virtualKey);
        driver.keyUp(dialog, virtualKey);
    }
    // A key with a modifier held down meanwhile.
    void KeyWith(int modifier, int virtualKey) {
        driver.keyDown(dialog, modifier);
        Key(virtualKey);
        driver.keyUp(dialog, modifier);
    }
    ui::UINT FocusedId() const { return dialog.FocusedControl() ? dialog.FocusedControl()->GetId() : 0; }
    // The ids Tab reaches from nothing focused, once round.
    std::vector<ui::UINT> TabWalk(int steps) {
        std::vector<ui::UINT> walked;
        for (int i = 0; i < steps; ++i) {
            Key(ui::VK_TAB);
            walked.push_back(FocusedId());
        }
        return walked;
    }
};

// Added out of order on purpose: the walk follows the layout, rows top to
// bottom and each row left to right; hidden, disabled and text controls are
// left out.
TEST_F(FocusKeysTest, TabFollowsTheLayoutAndSkipsWhatCannotTakeTheFocus) {
    struct Case {
        const char* name;
        std::function<void()> change;
        std::vector<ui::UINT> walk;
    };
    CImageButton* okButton = nullptr;
    CCheckButton* check = nullptr;
    const Case cases[] = {
        {"all there", [] {}, {2001, 2002, 2003, 2004, 2005, 2001}},
        {"one hidden", [&] { okButton->SetVisible(ui::FALSE); }, {2001, 2002, 2003, 2005, 2001, 2002}},
        {"one disabled", [&] { check->SetDisabled(ui::TRUE); }, {2001, 2003, 2004, 2005, 2001, 2003}},
    };
    for (const Case& c : cases) {
        dialog.SetFocusedControl(nullptr);
        for (int group : {1, 2}) {
            for (const auto& control : dialog.Group(group)) {
                control->SetVisible(ui::TRUE);
                control->SetDisabled(ui::FALSE);
            }
        }
        if (dialog.Group(1).empty()) {
            okButton = Add<CImageButton>(1, 2004, Rect{20, 150, 80, 170});
            Add<CImageButton>(1, 2005, Rect{100, 152, 160, 172});  // two pixels lower: the same row
            Add<CStaticText>(1, 2010, Rect{20, 60, 200, 80}, ui::RGB(0, 0, 0));  // a text takes no focus
            check = Add<CCheckButton>(2, 2002, Rect{20, 60, 32, 72});
            Add<CRadioButton>(2, 2003, Rect{20, 100, 35, 115});
            Add<CImageButton>(2, 2001, Rect{250, 10, 290, 30});
        }
        c.change();
        EXPECT_EQ(TabWalk(static_cast<int>(c.walk.size())), c.walk) << c.name;
    }
    // Shift+Tab walks back from where the focus is.
    dialog.SetFocusedControl(dialog.FindControl(2001));
    KeyWith(ui::VK_SHIFT, ui::VK_TAB);
    EXPECT_EQ(FocusedId(), 2005u);
}

// Space and Return send a control exactly what a click of the mouse sends it.
TEST_F(FocusKeysTest, SpaceAndReturnTakeTheClickPath) {
    Add<CImageButton>(1, 2046, Rect{20, 20, 60, 40});
    Add<CCheckButton>(1, 2006, Rect{80, 20, 92, 32});
    Add<CComboButton>(1, 1037, 2012, Rect{120, 20, 220, 40});
    Add<CTabControl>(1, 2004, Rect{20, 60, 80, 80});
    struct Case {
        ui::UINT id;
        int key;
    } cases[] = {{2046, ui::VK_SPACE}, {2046, ui::VK_RETURN}, {2006, ui::VK_SPACE},
                 {2012, ui::VK_SPACE}, {2012, ui::VK_RETURN}, {2004, ui::VK_SPACE}};
    for (const Case& c : cases) {
        CControlBase* control = dialog.FindControl(c.id);
        const Rect r = control->GetRect();
        dialog.received.clear();
        driver.advance(std::chrono::seconds(1));
        driver.click(dialog, {(r.left + r.right) / 2, (r.top + r.bottom) / 2});
        driver.mouseAway();
        const std::vector<Notification> byMouse = dialog.received;
        ASSERT_FALSE(byMouse.empty()) << c.id;

        dialog.received.clear();
        dialog.SetFocusedControl(control);
        Key(c.key);
        EXPECT_EQ(dialog.received, byMouse) << c.id << " key " << c.key;
    }
    // Each of the two presses toggled the check box.
    EXPECT_FALSE(static_cast<CCheckButton*>(dialog.FindControl(2006))->m_checked);
    EXPECT_EQ(g_currentPage, 1);
    g_currentPage = 0;
}

TEST_F(FocusKeysTest, ArrowsChooseAmongOptionsAndCtrlTabSwitchesPages) {
    auto* keyOption = Add<CRadioButton>(1, 2013, Rect{20, 100, 35, 115});
    auto* mouseOption = Add<CRadioButton>(1, 2014, Rect{20, 145, 35, 160});
    int left = 100;
    for (ui::UINT tab : {2003u, 2004u, 2005u, 2077u}) {
        Add<CTabControl>(1, tab, Rect{left, 10, left + 30, 20});
        left += 40;
    }
    g_currentPage = 0;
    g_radioState = RadioBitOf(2013);

    dialog.SetFocusedControl(keyOption);
    Key(ui::VK_DOWN);
    EXPECT_EQ(dialog.FocusedControl(), mouseOption);
    EXPECT_TRUE(mouseOption->IsSelected());
    EXPECT_EQ(CodesFrom(2014), std::vector<ui::LPARAM>({kNotifyPressed, kNotifyClicked}));
    Key(ui::VK_DOWN);  // round to the first again
    EXPECT_TRUE(keyOption->IsSelected());

    struct Step {
        bool backwards;
        int page;
    } steps[] = {{false, 1}, {false, 2}, {false, 3}, {false, 0}, {true, 3}};
    for (const Step& step : steps) {
        driver.keyDown(dialog, ui::VK_CONTROL);
        step.backwards ? KeyWith(ui::VK_SHIFT, ui::VK_TAB) : Key(ui::VK_TAB);
        driver.keyUp(dialog, ui::VK_CONTROL);
        EXPECT_EQ(g_currentPage, step.page);
    }
    EXPECT_EQ(dialog.FocusedControl(), keyOption);  // switching pages leaves the focus
    g_currentPage = 0;
}

// A scroll bar's keys click its parts, so its list scrolls as for the mouse.
TEST_F(FocusKeysTest, KeysOnAScrollBarClickItsParts) {
    auto* bar = Add<CVScrollBar>(1, 2115, Rect{100, 0, 116, 100});
    bar->SetArrowImages(FrameStrip(3, 16, 10), FrameStrip(3, 16, 10));
    bar->SetScroll(10, 5, 30);  // the thumb in the middle: track on both sides
    dialog.SetFocusedControl(bar);
    struct Case {
        int key;
        ui::WPARAM part;  // what the press reports; none for a key the bar leaves
    } cases[] = {{ui::VK_UP, CVScrollBar::kUpArrow},      {ui::VK_DOWN, CVScrollBar::kDownArrow},
                 {ui::VK_PRIOR, CVScrollBar::kTrackAbove}, {ui::VK_NEXT, CVScrollBar::kTrackBelow},
                 {ui::VK_SPACE, 99},                       {ui::VK_HOME, 99}};
    for (const Case& c : cases) {
        dialog.received.clear();
        Key(c.key);
        if (c.part == 99) {
            EXPECT_TRUE(dialog.received.empty()) << c.key;
        } else {
            EXPECT_EQ(dialog.received, (std::vector<Notification>{{2115, c.part, kNotifyPressed},
                                                                  {2115, 0, kNotifyClicked}}))
                << c.key;
        }
    }
}

// The mark is drawn round the focused control only, and a move repaints the
// two marks, not the window (a dialog's background then covers the old one).
TEST_F(FocusKeysTest, TheMarkFollowsTheFocusAndRepaintsOnlyItself) {
    auto* first = Add<CImageButton>(1, 2046, Rect{20, 20, 60, 40});
    auto* second = Add<CImageButton>(1, 2047, Rect{120, 20, 160, 40});
    const auto markShown = [&](const CControlBase& control) {
        const Rect r = control.GetRect();
        const ui::Image surface = driver.surface(dialog);
        return surface.pixel(r.left - 2, r.top + 5) == 0xFFFFC400u &&
               surface.pixel(r.left - 3, r.top + 5) == 0xFF000000u;
    };
    Key(ui::VK_TAB);
    EXPECT_TRUE(markShown(*first));
    EXPECT_FALSE(markShown(*second));

    dialog.SetFocusedControl(second);
    EXPECT_EQ(dialog.invalidBounds(),
              ui::FocusRing::markRect(first->GetRect()).united(ui::FocusRing::markRect(second->GetRect())));
    driver.runUntilIdle();
    EXPECT_TRUE(markShown(*second));

    second->SetVisible(ui::FALSE);  // a hidden control gives the focus up at the next key
    Key(ui::VK_SPACE);
    EXPECT_EQ(dialog.FocusedControl(), nullptr);
}

}  // namespace
