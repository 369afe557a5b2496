#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "PopupFixture.h"
#include "keyboard/dialogs/CAttentionDlg.h"
#include "keyboard/dialogs/CFirmwareResetDlg.h"
#include "keyboard/dialogs/CKeyMapSettingDlg.h"
#include "keyboard/dialogs/CMultimediaPopup.h"
#include "keyboard/dialogs/CShortcutDlg.h"
#include "keyboard/dialogs/DialogButtons.h"
#include "keyboard/toolkit/CComboButton.h"
#include "keyboard/toolkit/CStaticText.h"
#include "platform/ui/Messaging.h"

namespace {

// The dialogs with the keyboard alone: keys typed into the dialog's window,
// where the keyboard hook sees them too.
class DialogKeysTest : public PopupFixture {
protected:
    // The release goes nowhere when the press closed the window (a list that chose).
    void Type(ui::Window& window, int virtualKey) {
        const ui::WindowHandle handle = window.handle();
        driver.keyDown(window, virtualKey);
        if (ui::isWindow(handle)) {
            driver.keyUp(window, virtualKey);
        }
    }
    void TypeAll(ui::Window& window, const std::vector<int>& keys) {
        for (int key : keys) {
            Type(window, key);
        }
    }
    static ui::UINT FocusedId(const CDlgBase& dialog) {
        return dialog.FocusedControl() ? dialog.FocusedControl()->GetId() : 0;
    }
};

TEST_F(DialogKeysTest, ReturnConfirmsAndEscapeCancels) {
    struct Case {
        const char* name;
        std::function<std::unique_ptr<CDlgBase>()> make;
        std::vector<int> keys;
        int result;
    } cases[] = {
        {"reset, Return", [&] { return std::make_unique<CFirmwareResetDlg>(&owner); }, {ui::VK_RETURN}, ui::IDOK},
        {"reset, Escape", [&] { return std::make_unique<CFirmwareResetDlg>(&owner); }, {ui::VK_ESCAPE}, ui::IDCANCEL},
        {"attention, Return",
         [&] { return std::make_unique<CAttentionDlg>("Attention!", "The keyboard is disconnection", &owner); },
         {ui::VK_RETURN},
         ui::IDOK},
        // Tab to the first button (close): Return presses it, as a click does.
        {"reset, close pressed", [&] { return std::make_unique<CFirmwareResetDlg>(&owner); },
         {ui::VK_TAB, ui::VK_RETURN}, ui::IDCANCEL},
        {"reset, Space on close", [&] { return std::make_unique<CFirmwareResetDlg>(&owner); },
         {ui::VK_TAB, ui::VK_SPACE}, ui::IDCANCEL},
        // Tab, Tab: OK has the focus; Space presses it.
        {"reset, Space on OK", [&] { return std::make_unique<CFirmwareResetDlg>(&owner); },
         {ui::VK_TAB, ui::VK_TAB, ui::VK_SPACE}, ui::IDOK},
    };
    for (const Case& c : cases) {
        driver.answerModal([&](ui::Window& window) { TypeAll(window, c.keys); });
        auto dialog = c.make();
        EXPECT_EQ(dialog->DoModal(), c.result) << c.name;
    }
    EXPECT_TRUE(owner.received.empty());
}

// The key fields catch every key while they have the focus, Escape too; Tab
// leaves them, and then Escape and Return end the dialog again.
TEST_F(DialogKeysTest, KeyFieldsCatchKeysUntilTabLeavesThem) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int result;
        std::vector<Notification> reported;
    } cases[] = {
        // Esc is caught (0x29), Tab goes to the mouse option, Return confirms the key option.
        {"escape caught, Return", {ui::VK_ESCAPE, ui::VK_TAB, ui::VK_RETURN}, ui::IDOK,
         {{CKeyMapSettingDlg::kResultMessage, 2259, 0x29}}},
        {"Tab out, Escape", {'B', ui::VK_TAB, ui::VK_ESCAPE}, ui::IDCANCEL, {}},
        // Keys typed once Tab has left the field are not caught.
        {"keys outside", {ui::VK_TAB, 'C', ui::VK_RETURN}, ui::IDOK,
         {{CKeyMapSettingDlg::kResultMessage, 2259, 0x2C}}},
    };
    for (const Case& c : cases) {
        owner.received.clear();
        driver.answerModal([&](ui::Window& window) {
            auto& dialog = static_cast<CKeyMapSettingDlg&>(window);
            EXPECT_EQ(FocusedId(dialog), CKeyMapSettingDlg::kOfferedKeyText);
            TypeAll(window, c.keys);
        });
        CKeyMapSettingDlg dialog(&owner, 2259, "A", 0x04, 0x2C);
        EXPECT_EQ(dialog.DoModal(), c.result) << c.name;
        EXPECT_EQ(Received(CKeyMapSettingDlg::kResultMessage), c.reported) << c.name;
    }

    // The shortcut dialog: "A" caught, Tab to OK, Return presses it.
    std::vector<SelectorResult>& sent = RecordResults(CShortcutDlg::kResultMessage);
    driver.answerModal([&](ui::Window& window) {
        auto& dialog = static_cast<CShortcutDlg&>(window);
        EXPECT_EQ(FocusedId(dialog), CShortcutDlg::kKeyNameText);
        TypeAll(window, {'A', ui::VK_TAB});
        EXPECT_EQ(FocusedId(dialog), kOkButton);
        Type(window, ui::VK_RETURN);
    });
    CShortcutDlg shortcut(&owner);
    EXPECT_EQ(shortcut.DoModal(), ui::IDCANCEL);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "A");
}

// Space on the chooser opens its list as a click does; the arrows walk the
// list, Return chooses, Escape closes it.
TEST_F(DialogKeysTest, APopupListIsWalkedWithTheArrows) {
    driver.answerModal([&](ui::Window& window) {
        auto& dialog = static_cast<CKeyMapSettingDlg&>(window);
        TypeAll(dialog, {ui::VK_TAB, ui::VK_TAB});
        ASSERT_EQ(FocusedId(dialog), CKeyMapSettingDlg::kMouseChooser);
        Type(dialog, ui::VK_SPACE);
        auto* list = dynamic_cast<CMultimediaPopup*>(dialog.Popup(CMultimediaPopup::kKind));
        ASSERT_NE(list, nullptr);
        TypeAll(*list, {ui::VK_DOWN, ui::VK_DOWN, ui::VK_DOWN, ui::VK_UP});
        EXPECT_EQ(list->Items()[static_cast<std::size_t>(list->HotItem())].text, "Menu");
        TypeAll(*list, {ui::VK_END});
        EXPECT_EQ(list->Items()[static_cast<std::size_t>(list->HotItem())].text, "Fire");
        Type(*list, ui::VK_RETURN);
        EXPECT_EQ(dialog.Popup(CMultimediaPopup::kKind), nullptr);
        EXPECT_EQ(static_cast<CComboButton*>(dialog.FindControl(CKeyMapSettingDlg::kMouseChooser))->m_displayText,
                  "Fire");

        Type(dialog, ui::VK_SPACE);
        list = dynamic_cast<CMultimediaPopup*>(dialog.Popup(CMultimediaPopup::kKind));
        ASSERT_NE(list, nullptr);
        Type(*list, ui::VK_DOWN);
        Type(*list, ui::VK_ESCAPE);
        EXPECT_EQ(dialog.Popup(CMultimediaPopup::kKind), nullptr);
        EXPECT_EQ(static_cast<CComboButton*>(dialog.FindControl(CKeyMapSettingDlg::kMouseChooser))->m_displayText,
                  "Fire");
        EXPECT_EQ(dialog.MouseChoice(), 0xD6);
        Type(dialog, ui::VK_ESCAPE);
    });
    CKeyMapSettingDlg dialog(&owner, 2259, "A", 0x04, 0x2C);
    EXPECT_EQ(dialog.DoModal(), ui::IDCANCEL);
}

}  // namespace
