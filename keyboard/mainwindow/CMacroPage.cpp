/*
 * Runs the macro page: one combo button per G-key slot, each showing the name of the function the
 * current profile gives that slot. A click asks m_popups to open that button's menu. Choices from
 * the menu or its lists, and results from the shortcut and quick-launch dialogs, all end in Store.
 * Store writes the slot in the current profile, marks the key map for writing and updates the
 * button. The two dialogs open in two steps: the choice remembers the button and posts a run
 * message, and that message opens the dialog once the popups are closed.
 */
#include "keyboard/mainwindow/CMacroPage.h"

#include <algorithm>
#include <iterator>

#include "keyboard/dialogs/CDPIPopup.h"
#include "keyboard/dialogs/CMacroLibraryPopup.h"
#include "keyboard/dialogs/CMultimediaPopup.h"
#include "keyboard/dialogs/CProfilePopup.h"
#include "keyboard/dialogs/CQuickLaunchDlg.h"
#include "keyboard/dialogs/CShortcutDlg.h"
#include "keyboard/mainwindow/CTarvikDlg.h"
#include "keyboard/resources/MainWindowLayout.h"
#include "keyboard/toolkit/CComboButton.h"
#include "keyboard/toolkit/CTabControl.h"
#include "platform/ui/Messaging.h"

namespace {

constexpr int kShownSlots = 5;  // the sixth slot has no button

// Copies the category and both parameters of a menu or dialog result; the name goes to Store
// separately.
KeyFunction FunctionOf(const SelectorResult& chosen) {
    return KeyFunction{chosen.category, chosen.p1, chosen.p2};
}

}  // namespace

// Returns a combo id's position in ids::kGKeyCombos, so the third id gives slot 2. Any id not in
// the table gives -1, which every caller here treats as not a G-key button.
int GKeySlotOfButton(ui::UINT id) {
    const auto* found = std::find(std::begin(ids::kGKeyCombos), std::end(ids::kGKeyCombos), id);
    return found == std::end(ids::kGKeyCombos) ? -1 : static_cast<int>(found - std::begin(ids::kGKeyCombos));
}

void CMacroPage::CreateControls(bool shown) {
    for (const auto& place : layout::kGKeyCombos) {
        // Each combo reports its clicks with kMenuOpenRequest rather than by its id. It starts
        // with no text until ShowProfile fills it in.
        auto combo = std::make_unique<CComboButton>(&m_window, kMenuOpenRequest, place.id, ToRect(place.rect),
                                                    std::string{}, shown);
        combo->SetImage(static_cast<int>(place.image));
        m_window.AddControl(CTarvikDlg::kMacroGroup, std::move(combo));
    }
}

void CMacroPage::ShowProfile(const ProfileRecord& record) {
    // Only the first kShownSlots slots get a name.
    for (int slot = 0; slot < kShownSlots; ++slot) {
        if (auto* button = dynamic_cast<CComboButton*>(m_window.FindControl(ids::kGKeyCombos[slot]))) {
            button->m_displayText = record.GKey(slot)->name;
            m_window.invalidate(button->GetRect());
        }
    }
}

// The buttons ask for their menu with their own message (1028); their
// notifications by id have nothing more to do.
bool CMacroPage::OnControlMessage(ui::UINT id, ui::LPARAM) {
    return GKeySlotOfButton(id) >= 0;
}

bool CMacroPage::OnWindowMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (message == kMenuOpenRequest) {
        // wParam is the combo's id. Only a click on a known combo opens a menu, but every
        // kMenuOpenRequest is consumed.
        if (GKeySlotOfButton(static_cast<ui::UINT>(wParam)) >= 0 && lParam == kNotifyClicked) {
            m_popups.OpenMenu(static_cast<ui::UINT>(wParam));
        }
        return true;
    }
    // Any other message is tried as a popup message first, then as a dialog message. A false
    // result lets the window offer it to the next part.
    return OnPopupMessage(message, wParam, lParam) || OnDialogMessage(message, wParam, lParam);
}

bool CMacroPage::OnPopupMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    const auto id = static_cast<ui::UINT>(wParam);
    // lParam is read as a SelectorResult pointer for every message here, but only the choice
    // handlers use it, and they check it for null.
    const auto* chosen = reinterpret_cast<const SelectorResult*>(lParam);
    switch (message) {
        case CGKeyMenuPopups::kMenuMessage:
            OnMenuChoice(id, chosen);
            return true;
        case CGKeyMenuPopups::kMultimediaChosen:
        case CGKeyMenuPopups::kWindowManageChosen:
        case CGKeyMenuPopups::kMouseChosen:
        case CGKeyMenuPopups::kMacroChosen:
            OnListChoice(message, id, chosen);
            return true;
        case CGKeyMenuPopups::kMultimediaHover:
        case CGKeyMenuPopups::kWindowManageHover:
        case CGKeyMenuPopups::kMouseHover:
        case CGKeyMenuPopups::kMacroHover:
        case CGKeyMenuPopups::kNoListHover:
            // Hovers are passed on with their message number, which tells the popups which item
            // was hovered.
            m_popups.OnHover(message);
            return true;
        case CGKeyMenuPopups::kMenuClosed:
            m_popups.OnMenuClosed();
            return true;
        case CGKeyMenuPopups::kMultimediaClosed:
            m_popups.OnListClosed(CProfilePopup::kKind);
            return true;
        case CGKeyMenuPopups::kWindowManageClosed:
            m_popups.OnListClosed(CDPIPopup::kKind);
            return true;
        case CGKeyMenuPopups::kMouseClosed:
            m_popups.OnListClosed(CMultimediaPopup::kKind);
            return true;
        case CGKeyMenuPopups::kMacroClosed:
            m_popups.OnListClosed(CMacroLibraryPopup::kKind);
            return true;
        default:
            return false;
    }
}

bool CMacroPage::OnDialogMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    switch (message) {
        case kShortcutChosen:
            // The choice only remembers the button and posts the run message; the dialog opens
            // when that posted message comes back.
            AskForDialog(static_cast<ui::UINT>(wParam), m_shortcutButton, kRunShortcutDialog);
            return true;
        case kQuickLaunchChosen:
            AskForDialog(static_cast<ui::UINT>(wParam), m_quickLaunchButton, kRunQuickLaunchDialog);
            return true;
        case kRunShortcutDialog:
            RunShortcutDialog();
            return true;
        case kRunQuickLaunchDialog:
            RunQuickLaunchDialog();
            return true;
        case kShortcutResult:
            // A shortcut carries no launch path.
            if (const auto* combination = reinterpret_cast<const SelectorResult*>(lParam)) {
                Store(m_shortcutButton, combination->name, FunctionOf(*combination), {});
            }
            return true;
        case kQuickLaunchResult:
            // A quick-launch result needs both the program and a launch-path pointer in wParam. If
            // either is zero, nothing is stored.
            if (const auto* program = reinterpret_cast<const SelectorResult*>(lParam); program && wParam != 0) {
                Store(m_quickLaunchButton, program->name, FunctionOf(*program),
                      *reinterpret_cast<const std::string*>(wParam));
            }
            return true;
        default:
            return false;
    }
}

// "Default Function" gives the slot back its own default, whatever the
// record says; "No Function" is stored as it comes. The first four items
// report with id 0 and open their lists by hover instead.
void CMacroPage::OnMenuChoice(ui::UINT buttonId, const SelectorResult* chosen) {
    const int slot = GKeySlotOfButton(buttonId);
    if (slot < 0 || !chosen) {
        return;
    }
    if (chosen->category == static_cast<std::uint8_t>(FunctionCategory::KeyCombination)) {
        Store(buttonId, DefaultGKeyName(slot), DefaultGKeyFunction(slot), {});
    } else {
        Store(buttonId, chosen->name, FunctionOf(*chosen), {});
    }
}

void CMacroPage::OnListChoice(ui::UINT message, ui::UINT buttonId, const SelectorResult* chosen) {
    const int slot = GKeySlotOfButton(buttonId);
    if (slot < 0 || !chosen) {
        return;
    }
    Store(buttonId, chosen->name, FunctionOf(*chosen), {});
    // A macro from the library also marks the macro write for its slot: slot 2 marks kFirstMacro +
    // 2, on top of the key-map mark that Store already made.
    if (message == CGKeyMenuPopups::kMacroChosen) {
        m_window.Pending().Mark(PendingWrites::kFirstMacro + slot, g_currentProfile);
    }
}

// Ids that are not G-key buttons are ignored.
void CMacroPage::AskForDialog(ui::UINT buttonId, ui::UINT& remembered, ui::UINT runMessage) {
    if (GKeySlotOfButton(buttonId) < 0) {
        return;
    }
    // remembered is m_shortcutButton or m_quickLaunchButton, which the run message reads back.
    remembered = buttonId;
    m_popups.CloseAll();
    // Closing the popups and posting, rather than calling, means the modal dialog opens later from
    // the window's queue, with no menu left open under it.
    ui::PostMessage(m_window.handle(), runMessage);
}

void CMacroPage::RunShortcutDialog() {
    // Zero means no request is pending, so a run message with nothing remembered opens no dialog.
    if (m_shortcutButton == 0) {
        return;
    }
    CShortcutDlg dialog(&m_window);
    dialog.DoModal();
    // The reset comes only after DoModal returns, because the result messages store into
    // m_shortcutButton and need it set while the dialog can still report.
    m_shortcutButton = 0;
}

void CMacroPage::RunQuickLaunchDialog() {
    if (m_quickLaunchButton == 0) {
        return;
    }
    CQuickLaunchDlg dialog(&m_window);
    dialog.DoModal();
    m_quickLaunchButton = 0;
}

void CMacroPage::Store(ui::UINT buttonId, const std::string& name, const KeyFunction& function,
                       const std::string& launchPath) {
    // Store writes nothing for an id that is not a G-key button.
    const int slot = GKeySlotOfButton(buttonId);
    if (slot < 0) {
        return;
    }
    // Name, function and launch path go to the slot of the current profile, and then the whole key
    // map is marked pending.
    m_window.Data().profiles.Record(g_currentProfile).SetGKey(slot, name, function, launchPath);
    m_window.Pending().Mark(PendingWrites::kKeyMap, g_currentProfile);
    if (auto* button = dynamic_cast<CComboButton*>(m_window.FindControl(buttonId))) {
        button->m_displayText = name;
        // The menu that would repaint it on closing may be long gone (the
        // shortcut and quick-launch dialogs come after it).
        m_window.invalidate(button->GetRect());
    }
    m_popups.CloseAll();  // also shows the button released
}
