// What the main window shows and does once a dialog it opened is gone: a
// dialog covers the window, and the window is not painted again from its model
// when the dialog goes, so what changed behind it must have asked for its own
// repaint; and the keyboard keeps reporting while a dialog is open.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "keyboard/dialogs/CComboPopup.h"
#include "keyboard/dialogs/CQuickLaunchDlg.h"
#include "keyboard/dialogs/CShortcutDlg.h"
#include "keyboard/dialogs/DialogButtons.h"
#include "keyboard/mainwindow/CMacroPage.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/model/MacroFiles.h"
#include "keyboard/resources/KeyboardResources.h"
#include "keyboard/toolkit/CTabControl.h"
#include "platform/core/ProgramFolder.h"
#include "platform/hid/sim/SimBus.h"
#include "platform/hook/CKeyboardHook.h"
#include "platform/ui/headless/Driver.h"
#include "sim/keyboard/EmulatedKeyboard.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

class WindowBehindDialogs : public ::testing::Test {
protected:
    void SetUp() override {
        core::setProgramFolder(folder.path());
        ASSERT_TRUE(InitKeyboardResources());
        others = sim::EmulatedKeyboard::plugAt(bus, keyboard, 0);
    }
    void TearDown() override {
        window.reset();
        g_currentPage = CTarvikDlg::kKeyMapPage;
        core::setProgramFolder({});
    }
    void OpenWindow() {
        window = std::make_unique<CTarvikDlg>(bus);
        ASSERT_TRUE(window->Create(nullptr));
        driver.runUntilIdle();
    }
    ui::Point CentreOf(const ui::Rect& rect) const { return {rect.left + rect.width() / 2, rect.top + rect.height() / 2}; }
    void Click(ui::Window& target, ui::Point point) {
        driver.advance(1s);  // never a double click
        driver.click(target, point);
    }
    void ClickControl(CDlgBase& dialog, ui::UINT id) { Click(dialog, CentreOf(dialog.FindControl(id)->GetRect())); }
    // The G key's menu, opened from its button, and one of its items chosen.
    void ChooseFromGKeyMenu(ui::UINT button, const std::string& item) {
        ClickControl(*window, button);
        auto* menu = dynamic_cast<CSelectorPopup*>(window->Popup(CComboPopup::kKind));
        ASSERT_NE(menu, nullptr);
        for (const SelectorItem& entry : menu->Items()) {
            if (entry.text == item) {
                Click(*menu, CentreOf(entry.rect));
                return;
            }
        }
        FAIL() << "no item " << item;
    }
    ui::Image PixelsOf(ui::UINT id) const { return driver.surface(*window).copy(window->FindControl(id)->GetRect()); }
    // The control as a full repaint from the model draws it.
    ui::Image RepaintedPixelsOf(ui::UINT id) {
        window->invalidate();
        driver.runUntilIdle();
        return PixelsOf(id);
    }

    TempFolder folder;
    ui::headless::Driver driver;
    hid::SimBus bus;
    std::shared_ptr<sim::EmulatedKeyboard> keyboard = std::make_shared<sim::EmulatedKeyboard>();
    std::vector<std::shared_ptr<hid::SimulatedDevice>> others;
    std::unique_ptr<CTarvikDlg> window;
};

// The button shows the slot's new name on the screen itself, whichever dialog gave it.
TEST_F(WindowBehindDialogs, AGKeyButtonShowsTheNameItsDialogStored) {
    folder.write("racer", "");
    OpenWindow();
    ClickControl(*window, ids::kMacroTab);
    ASSERT_EQ(g_currentPage, CTarvikDlg::kMacroPage);
    struct Flow {
        ui::UINT button;
        const char* item;
        std::function<void(ui::Window&)> answer;
        const char* stored;
    };
    const Flow flows[] = {
        {2079, "Assign a Shortcut",
         [&](ui::Window& dialog) {
             ClickControl(static_cast<CDlgBase&>(dialog), CShortcutDlg::kCtrlBox);
             hook::injectKey(0x70, false);
             hook::injectKey(0x70, true);
             driver.runUntilIdle();
             ClickControl(static_cast<CDlgBase&>(dialog), kOkButton);
         },
         "Ctrl+F1"},
        {2081, "Quick Launch",
         [&](ui::Window& dialog) {
             driver.answerFileDialog(folder.file("racer"));
             ClickControl(static_cast<CDlgBase&>(dialog), CQuickLaunchDlg::kBrowseButton);
             ClickControl(static_cast<CDlgBase&>(dialog), kOkButton);
         },
         "racer"},
    };
    for (const Flow& flow : flows) {
        const ui::Image before = PixelsOf(flow.button);
        driver.answerModal(flow.answer);
        ChooseFromGKeyMenu(flow.button, flow.item);
        ASSERT_EQ(window->Data().profiles.Record(0).GKey(GKeySlotOfButton(flow.button))->name, flow.stored);

        const ui::Image shown = PixelsOf(flow.button);
        EXPECT_FALSE(shown.samePixels(before)) << flow.item << ": the old caption is still on the screen";
        EXPECT_TRUE(shown.samePixels(RepaintedPixelsOf(flow.button))) << flow.item;
    }
}

// A macro the keyboard records while the save dialog is open joins the
// library and may move its storage; the file still gets the chosen macro.
TEST_F(WindowBehindDialogs, ExportWritesTheChosenMacroWhenTheKeyboardAddsOneMeanwhile) {
    MacroLibrary library = MacroLibrary::Default();
    MacroKey& chosen = library.GetSet(0)->AddMacro("Chosen");
    chosen.AppendAction(MacroAction::Key(0x41, false));
    chosen.AppendAction(MacroAction::Key(0x41, true));
    chosen.loopCount = 9;
    ASSERT_TRUE(SaveMacroLibrary(library, folder.path()));
    OpenWindow();
    for (int i = 0; i < 1000 && !window->Link().listening; ++i) {
        std::this_thread::sleep_for(5ms);
    }
    ASSERT_TRUE(window->Link().listening);
    ClickControl(*window, ids::kRecordTab);
    Click(*window, {145, 214});  // the first name of the list
    std::vector<MacroKey>& macros = window->Data().library.GetSet(0)->macros;
    macros.shrink_to_fit();  // the next macro moves them all

    driver.answerFileDialogBy([&]() -> std::optional<std::string> {
        keyboard->recordMacro(2, {{0x04, 0x00}, {0x01, 0x02}, {0x04, 0x85}});
        for (int i = 0; i < 30 && macros.size() < 2; ++i) {
            driver.waitForPosted(100ms);
        }
        return folder.file("chosen.mkf");
    });
    ClickControl(*window, ids::kExportMacroButton);
    ASSERT_EQ(macros.size(), 2u) << "the keyboard's macro came while the dialog was open";

    const auto exported = ParseMacroKey(folder.read("chosen.mkf"));
    ASSERT_TRUE(exported);
    EXPECT_EQ(exported->actionCount, 2u);
    EXPECT_EQ(exported->actions, chosen.actions);
    EXPECT_EQ(exported->loopCount, 9);
}

}  // namespace
