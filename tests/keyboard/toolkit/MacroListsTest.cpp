/*
 * Tests the two macro lists: CEditShowList, which shows macro names and has an inline editor for a
 * new name, and CImageShowList, which shows one macro's actions. It also tests the text each
 * action is shown with. Each list is placed in the fixture's dialog and driven by clicks and keys.
 * The tests then check its selection, its first visible row, the editor and the codes the dialog
 * receives. Clicks aim at y 20 + 20 k + 10, the middle of row k.
 */
#include <gtest/gtest.h>

#include <functional>

#include "ToolkitFixture.h"
#include "keyboard/toolkit/CEditShowList.h"
#include "keyboard/toolkit/CImageShowList.h"

namespace {

using ui::Rect;

// A 100-pixel list shows five rows from y 20; row k is at y 20 + 20 k.
class EditShowListTest : public ToolkitFixture {
protected:
    // Resets the library to its default before adding the names to its first set, so every list
    // starts from the same macros. Each call adds another list with id 2015 in the same place.
    CEditShowList* List(std::initializer_list<const char*> names) {
        library = MacroLibrary::Default();
        for (const char* name : names) {
            library.sets.front().AddMacro(name);
        }
        auto* list = Add<CEditShowList>(1, 2015, Rect{10, 20, 150, 120}, &library);
        list->ShowSet(0);
        driver.mouseAway();  // the new list, not an older one in its place, gets the mouse
        return list;
    }
    // Clicks at x 60, in the middle of row k counted from the first visible row.
    void ClickRow(int row) {
        driver.advance(std::chrono::seconds(1));  // no double click
        driver.click(dialog, {60, 20 + 20 * row + 10});
    }
    // Kept in the fixture so the pointer each list holds stays valid for the whole test.
    MacroLibrary library;
};

// Row 3 lies below the second and last macro: the selection stays at 1, but the owner still hears
// a click.
TEST_F(EditShowListTest, PressBelowTheLastMacroKeepsTheSelection) {
    CEditShowList* list = List({"One", "Two"});
    EXPECT_EQ(list->Selection(), 0);
    ClickRow(1);
    EXPECT_EQ(list->Selection(), 1);
    ClickRow(3);
    EXPECT_EQ(list->Selection(), 1);
    EXPECT_EQ(CodesFrom(2015).back(), kNotifyClicked);
}

TEST_F(EditShowListTest, ScrolledListSelectsNothingPastItsEnd) {
    CEditShowList* list = List({"1", "2", "3", "4", "5", "6", "7"});
    list->ScrollToEnd();
    // Seven macros in five rows: scrolled to the end, the first row shown is 7 − 5 = 2, so row 4
    // on screen is macro 6.
    EXPECT_EQ(list->FirstVisibleRow(), 2);
    ClickRow(4);
    EXPECT_EQ(list->Selection(), 6);
    // Opening the editor scrolls one row further: the last row is the editor's.
    list->BeginNewName();
    EXPECT_EQ(list->FirstVisibleRow(), 3);
    // Row 4 on screen is now row 7, the editor's row, past the last macro: the selection stays 6
    // and the click commits the empty name.
    ClickRow(4);
    EXPECT_EQ(list->Selection(), 6);
    EXPECT_EQ(list->Edit(), nullptr);  // the empty name closed it
}

TEST_F(EditShowListTest, InlineEditGoesBelowTheLastMacroOrOnTheLastRow) {
    CEditShowList* list = List({"One", "Two"});
    EXPECT_TRUE(list->BeginNewName());
    ASSERT_NE(list->Edit(), nullptr);
    EXPECT_EQ(list->Edit()->id(), CEditShowList::kEditId);
    // Two macros fill rows 0 and 1, so the editor sits on row 2, at y 20 + 40. It is inset two
    // pixels from the list's sides and top edge, giving 12 to 148 inside the list's 10 to 150.
    EXPECT_EQ(list->Edit()->rect(), (Rect{12, 20 + 40 + 2, 148, 20 + 40 + 20}));
    EXPECT_TRUE(list->Edit()->hasFocus());
    // A second BeginNewName while the editor is open returns false.
    EXPECT_FALSE(list->BeginNewName());

    // Six macros with the editor need seven rows: the list scrolls to row 2 and the editor takes
    // screen row 4, at y 20 + 80.
    CEditShowList* full = List({"1", "2", "3", "4", "5", "6"});
    EXPECT_TRUE(full->BeginNewName());
    EXPECT_EQ(full->FirstVisibleRow(), 2);
    EXPECT_EQ(full->Edit()->rect(), (Rect{12, 20 + 80 + 2, 148, 20 + 80 + 20}));

    // Built directly rather than through Add: BeginNewName still succeeds, but no editor appears.
    CEditShowList unbound(&dialog, 2017, Rect{0, 0, 50, 50}, &library);
    EXPECT_TRUE(unbound.BeginNewName());
    EXPECT_EQ(unbound.Edit(), nullptr);
}

// From these cases, twelve characters are accepted and thirteen are too long. A name that is both
// taken and too long is reported only as too long. An empty name just closes the editor.
TEST_F(EditShowListTest, CommittingANameFollowsTheNameRules) {
    struct Case {
        const char* typed;
        std::vector<ui::LPARAM> codes;
        bool added;
        bool stillOpen;
    } cases[] = {
        {"ABCDEFGHIJKL", {kNotifyNameAdded}, true, false},
        {"ABCDEFGHIJKLM", {kNotifyNameTooLong}, false, true},
        {"Two", {kNotifyNameExists}, false, true},
        {"A long old name", {kNotifyNameTooLong}, false, true},  // taken and too long
        {"", {}, false, false},
    };
    for (const Case& c : cases) {
        // A fresh list and library for each case, so the set starts with two macros and an added
        // name makes three.
        CEditShowList* list = List({"Two", "A long old name"});
        dialog.received.clear();
        ASSERT_TRUE(list->BeginNewName());
        driver.typeText(c.typed);
        EXPECT_EQ(list->GetEditText(), c.typed);
        // Clicking a row commits whatever was typed.
        ClickRow(0);
        std::vector<ui::LPARAM> codes;
        for (ui::LPARAM code : CodesFrom(2015)) {
            // Keeps only codes from kNotifyNameAdded up, so the row click's own codes drop out.
            if (code >= kNotifyNameAdded)
                codes.push_back(code);
        }
        EXPECT_EQ(codes, c.codes) << c.typed;
        // The count is checked as well because "Two" is found even when nothing was added.
        EXPECT_EQ(library.FindMacro(c.typed) != nullptr && library.sets.front().macros.size() == 3, c.added)
            << c.typed;
        EXPECT_EQ(list->Edit() != nullptr, c.stillOpen) << c.typed;
        if (list->Edit()) {  // an empty name closes it, out of the next case's way
            list->Edit()->setText("");
            ClickRow(0);
        }
    }
}

// With the focus on either macro list, the keys walk its rows: each key
// clicks the row it reaches (the owner hears a click), scrolled the least into
// sight, and that row is what a screen reader hears; Space picks nothing.
TEST_F(EditShowListTest, KeysClickTheRowTheyReachAndBringItIntoSight) {
    // Seven names and seven actions, so the same steps and expected rows apply to both lists.
    CEditShowList* names = List({"1", "2", "3", "4", "5", "6", "7"});
    MacroKey macro;
    for (int i = 0; i < 7; ++i) {
        macro.AppendAction(MacroAction::Key(static_cast<std::uint8_t>(0x41 + i), false));
    }
    auto* actions = Add<CImageShowList>(1, 2018, Rect{160, 20, 290, 120});
    actions->m_macro = &macro;
    actions->m_selection = 0;
    struct WalkedList {
        CControlBase* control;
        ui::UINT id;
        std::function<int()> selection;
        std::function<int()> firstRow;
    } lists[] = {
        {names, 2015, [names] { return names->Selection(); }, [names] { return names->FirstVisibleRow(); }},
        {actions, 2018, [actions] { return actions->m_selection; },
         [actions] { return actions->m_firstRow; }},
    };
    // Page keys move four rows and stop at the ends. The first row changes only when the new row
    // would leave the five shown: Next from 0 reaches 4 without scrolling, then Next reaches 6 and
    // scrolls to 2.
    struct Step {
        int key;
        int selection;
        int firstRow;
    } steps[] = {
        {ui::VK_DOWN, 1, 0}, {ui::VK_END, 6, 2},  {ui::VK_UP, 5, 2},    {ui::VK_HOME, 0, 0},
        {ui::VK_NEXT, 4, 0}, {ui::VK_NEXT, 6, 2}, {ui::VK_PRIOR, 2, 2}, {ui::VK_PRIOR, 0, 0},
    };
    for (const WalkedList& list : lists) {
        dialog.SetFocusedControl(list.control);
        for (const Step& step : steps) {
            // Counted before each key, so each key must add exactly one click and nothing else.
            const std::size_t clicks = CodesFrom(list.id).size();
            driver.keyDown(dialog, step.key);
            driver.keyUp(dialog, step.key);
            EXPECT_EQ(list.selection(), step.selection) << list.id << " key " << step.key;
            EXPECT_EQ(list.firstRow(), step.firstRow) << list.id << " key " << step.key;
            EXPECT_EQ(CodesFrom(list.id), std::vector<ui::LPARAM>(clicks + 1, kNotifyClicked))
                << list.id << " key " << step.key;
        }
        // A key press alone is enough to move to row 6, which is then described as the only
        // focused row.
        driver.keyDown(dialog, ui::VK_END);
        ui::AccessibleElements elements;
        dialog.describeAccessible(elements);
        std::vector<int> focusedRows;
        for (const ui::AccessibleElement& element : elements) {
            // Only entries with an item index of 0 or more count here; these are the list's rows.
            if (element.key.control == list.control && element.key.item >= 0 &&
                element.has(ui::accessibleFocused)) {
                focusedRows.push_back(element.key.item);
            }
        }
        EXPECT_EQ(focusedRows, std::vector<int>{6}) << list.id;

        const std::size_t clicks = CodesFrom(list.id).size();
        // Space neither changes the selection nor sends a click.
        driver.keyDown(dialog, ui::VK_SPACE);
        EXPECT_EQ(list.selection(), 6) << list.id;
        EXPECT_EQ(CodesFrom(list.id).size(), clicks) << list.id;
    }
}

// The actions start with none chosen: the first key reaches the first row; a
// list without actions takes no click.
TEST_F(ToolkitFixture, ImageShowListKeysFromNoSelectionAndWithoutActions) {
    MacroKey macro;
    macro.AppendAction(MacroAction::Key(0x41, false));
    macro.AppendAction(MacroAction::Key(0x41, true));
    auto* list = Add<CImageShowList>(1, 2018, Rect{10, 20, 150, 120});
    list->m_macro = &macro;
    dialog.SetFocusedControl(list);
    // With no action chosen yet, even Up lands on row 0 and sends one click.
    driver.keyDown(dialog, ui::VK_UP);
    EXPECT_EQ(list->m_selection, 0);
    EXPECT_EQ(CodesFrom(2018), std::vector<ui::LPARAM>{kNotifyClicked});
    MacroKey empty;
    list->m_macro = &empty;
    // A macro with no actions and no selection stays at −1 and adds no click.
    list->m_selection = -1;
    driver.keyDown(dialog, ui::VK_DOWN);
    EXPECT_EQ(list->m_selection, -1);
    EXPECT_EQ(CodesFrom(2018).size(), 1u);
}

TEST(ImageShowListText, KeysAndDelays) {
    struct Case {
        MacroAction action;
        const char* text;
    } cases[] = {
        {MacroAction::Key(0x41, false), "A Press"},
        {MacroAction::Key(0x41, true), "A Release"},
        {MacroAction{{0x03, 0x00, 0x07, 0xD0}}, "2000ms"},
        {MacroAction{{0x00, 0x01, 0x00, 0x00}}, "65536ms"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CImageShowList::ActionText(c.action), c.text);
    }
}

TEST_F(ToolkitFixture, ImageShowListSelectsThePressedActionAndDrawsItsIcon) {
    MacroKey macro;
    macro.AppendAction(MacroAction::Key(0x41, false));
    macro.AppendAction(MacroAction::Delay(2000));
    macro.AppendAction(MacroAction::Key(0x41, true));
    auto* list = Add<CImageShowList>(1, 2018, Rect{10, 20, 150, 120});
    list->m_macro = &macro;
    // The middle of row 1 selects the delay action.
    driver.click(dialog, {60, 20 + 20 + 10});
    EXPECT_EQ(list->m_selection, 1);
    driver.advance(std::chrono::seconds(1));
    // Row 4 lies past the three actions: the selection stays 1, but a click is still reported.
    driver.click(dialog, {60, 20 + 80 + 10});
    EXPECT_EQ(list->m_selection, 1);
    EXPECT_EQ(CodesFrom(2018).back(), kNotifyClicked);

    ui::Image surface = driver.surface(dialog);
    EXPECT_EQ(surface.pixel(140, 20 + 20 + 1) & 0xFFFFFFu, 0x35A0DEu);  // selected row in blue
    EXPECT_EQ(surface.pixel(140, 20 + 1) & 0xFFFFFFu, 0x051026u);       // others on the list ground
    // A non-empty icon size shows the action icons were loaded.
    EXPECT_FALSE(list->IconSize() == (ui::Size{0, 0}));
}

}  // namespace
