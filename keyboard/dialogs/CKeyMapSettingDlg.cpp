/*
 * Lets the user give one key either a captured keyboard key or a mouse function, then reports the
 * choice. The dialog keeps two candidate codes side by side, m_keyChoice and m_mouseChoice.
 * CreateControls fills them from the current code, and they are then changed by key events from
 * the keyboard hook, by the mouse-function popup list and by the Default button. The two radio
 * options only decide which candidate OK sends, and that option is kept in the global g_radioState
 * word rather than in the dialog. OnOK reads the word, keeps the chosen code in m_currentCode and
 * sends it to the owner together with the key button's id.
 */
#include "keyboard/dialogs/CKeyMapSettingDlg.h"

#include <memory>

#include "keyboard/dialogs/CMultimediaPopup.h"
#include "keyboard/dialogs/DialogButtons.h"
#include "keyboard/model/KeyFunction.h"
#include "keyboard/model/KeyNames.h"
#include "keyboard/toolkit/CComboButton.h"
#include "keyboard/toolkit/CImageButton.h"
#include "keyboard/toolkit/CRadioButton.h"
#include "keyboard/toolkit/CStaticText.h"
#include "platform/ui/Messaging.h"

namespace {

constexpr KeyMapCode kFirstMouseCode = 0xD0;  // "Click"
constexpr KeyMapCode kLastMouseCode = 0xD6;   // "Fire"
constexpr KeyMapCode kDoubleClickCode = 0xD5;
constexpr int kDefaultImage = 276;
constexpr int kComboImage = 266;
constexpr ui::COLORREF kKeyLabelColour = ui::RGB(0, 255, 0);
constexpr ui::COLORREF kOfferedKeyColour = ui::RGB(255, 255, 255);
constexpr ui::Rect kOfferedKeyArea{234, 98, 401, 122};
constexpr std::uint8_t kMouseButtonCategory = 0x03;
constexpr std::uint8_t kDoubleClickCategory = 0x04;

}  // namespace

// The range is inclusive, so the seven codes 0xD0 through 0xD6 all count.
bool IsMouseFunctionCode(KeyMapCode code) {
    return code >= kFirstMouseCode && code <= kLastMouseCode;
}

// The list and the codes run in the same order, "Click" to "Fire".
std::string MouseFunctionCodeName(KeyMapCode code) {
    // Any code outside the range gives an empty string. Inside it, the offset picks the entry:
    // 0xD2 reads entry 2. at() throws std::out_of_range if the list is shorter than the range.
    return IsMouseFunctionCode(code) ? MouseFunctions().at(code - kFirstMouseCode).name : std::string{};
}

// In the mouse-button category, p1 picks the code. 0x02 gives 0xD1, 0x04 gives 0xD2, 0x08 gives
// 0xD3 and 0x10 gives 0xD4; any other value falls back to 0xD0. The double-click category gives
// 0xD5, and every other category gives 0xD6.
KeyMapCode MouseFunctionCodeOf(const SelectorResult& chosen) {
    if (chosen.category == kMouseButtonCategory) {
        switch (chosen.p1) {
            case 0x02:
                return 0xD1;
            case 0x04:
                return 0xD2;
            case 0x08:
                return 0xD3;
            case 0x10:
                return 0xD4;
            default:
                return kFirstMouseCode;
        }
    }
    return chosen.category == kDoubleClickCategory ? kDoubleClickCode : kLastMouseCode;
}

CKeyMapSettingDlg::CKeyMapSettingDlg(ui::Window* parent, ui::UINT keyButtonId, const std::string& keyLabel,
                                     KeyMapCode defaultCode, KeyMapCode currentCode)
    : CDlgBase(parent),
      m_keyButtonId(keyButtonId),
      m_keyLabel(keyLabel),
      m_defaultCode(defaultCode),
      m_currentCode(currentCode) {
    m_width = 496;
    m_height = 247;
}

ui::BOOL CKeyMapSettingDlg::OnInitDialog() {
    SetCaption("Key map setting");
    CDlgBase::OnInitDialog();
    SetBackground(static_cast<int>(m_backgroundId));
    // The hook targets this dialog, and its events come back through WindowProc as
    // CKeyboardHook::kKeyMessage.
    m_keyboardHook.StartHook(this);
    return ui::TRUE;
}

void CKeyMapSettingDlg::CreateControls(const ui::Rect& client) {
    AddConfirmationButtons(*this, client);
    auto* restore = AddControl(
        1, std::make_unique<CImageButton>(this, kDefaultButton, PlaceInClient({303, 55, 401, 80}, client)));
    restore->SetImage(kDefaultImage);
    restore->SetAccessibleName("Default");
    AddControl(1,
               std::make_unique<CStaticText>(this, kKeyLabelText, PlaceInClient({168, 60, 294, 83}, client),
                                             kKeyLabelColour, CStaticText::kLeft, m_keyLabel));
    // This pointer is kept so OnKeyEvent can compare it with the focused control and so the text
    // can be changed later. It starts out showing the key's label.
    m_resultText = AddControl(
        1, std::make_unique<CStaticText>(this, kOfferedKeyText, PlaceInClient({234, 102, 401, 122}, client),
                                         kOfferedKeyColour, CStaticText::kLeft, m_keyLabel));
    // The offered key is where keys are caught; Tab leaves it for the buttons.
    m_resultText->SetCapturesKeys(true);
    // Starting with the focus here means keys pressed straight away are captured; OnKeyEvent drops
    // them while another control has the focus.
    SetFocusedControl(m_resultText);
    auto* chooser =
        AddControl(1, std::make_unique<CComboButton>(this, kOpenListMessage, kMouseChooser,
                                                     PlaceInClient({233, 138, 402, 164}, client)));
    chooser->SetImage(kComboImage);
    chooser->SetAccessibleName("Mouse function");
    for (ui::UINT option : {kKeyOption, kMouseOption}) {
        const ui::Rect rect = option == kKeyOption ? ui::Rect{70, 100, 85, 115} : ui::Rect{70, 145, 85, 160};
        auto* radio = AddControl(1, std::make_unique<CRadioButton>(this, option, PlaceInClient(rect, client)));
        radio->SetImage(CRadioButton::kImageId);
        radio->SetAccessibleName(option == kKeyOption ? "Keyboard key" : "Mouse function");
    }

    // When the current code is a mouse function, the mouse option is selected and that function is
    // shown. The key candidate starts at the default code, so switching to the key option and
    // pressing OK sends the default.
    if (IsMouseFunctionCode(m_currentCode)) {
        chooser->m_displayText = MouseFunctionCodeName(m_currentCode);
        m_mouseChoice = m_currentCode;
        m_keyChoice = m_defaultCode;
        SelectOption(kMouseOption);
    } else {
        chooser->m_displayText = MouseFunctionCodeName(kFirstMouseCode);
        m_keyChoice = m_currentCode;
        m_mouseChoice = kFirstMouseCode;
        m_resultText->m_staticText = HidKeyNames()[m_currentCode];
        SelectOption(kKeyOption);
    }
}

// The option lives in the program's radio state word, where it stays after the dialog.
void CKeyMapSettingDlg::SelectOption(ui::UINT option) {
    // Clears the bits of both options and then sets the chosen one; other bits of the word are
    // left as they were. Both radios are redrawn, because one turned on and the other turned off.
    g_radioState = (g_radioState & ~(RadioBitOf(kKeyOption) | RadioBitOf(kMouseOption))) | RadioBitOf(option);
    for (ui::UINT id : {kKeyOption, kMouseOption}) {
        if (CControlBase* radio = FindControl(id)) {
            invalidate(radio->GetRect());
        }
    }
}

void CKeyMapSettingDlg::ShowOfferedKey(const std::string& text) {
    m_resultText->m_staticText = text;
    invalidate(kOfferedKeyArea);
}

ui::LRESULT CKeyMapSettingDlg::WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (EndOnButtonClick(*this, message, lParam)) {
        return 0;
    }
    switch (message) {
        case CKeyboardHook::kKeyMessage:
            // Only the low byte of wParam is taken as the virtual key.
            OnKeyEvent(static_cast<std::uint8_t>(wParam & 0xFF));
            return 0;
        case kOpenListMessage:
            // Only a click notification from the mouse chooser opens the list.
            if (wParam == kMouseChooser && lParam == kNotifyClicked) {
                OpenMouseList();
            }
            return 0;
        case kMouseChosenMessage:
            // lParam points at the popup's SelectorResult; a zero lParam is ignored.
            if (lParam != 0) {
                OnMouseChosen(*reinterpret_cast<const SelectorResult*>(lParam));
            }
            return 0;
        case kListClosedMessage:
            // The chooser is reset only when the list that closed is of the mouse-function popup
            // kind.
            if (lParam == CMultimediaPopup::kKind) {
                CloseMouseList();
            }
            return 0;
        case kDefaultButton:
            if (lParam == kNotifyClicked) {
                RestoreDefault();
            }
            return 0;
        case kKeyOption:
        case kMouseOption:
            if (lParam == kNotifyClicked) {
                SelectOption(message);  // the click has set the word already; this redraws both
            }
            return 0;
        default:
            return CDlgBase::WindowProc(message, wParam, lParam);
    }
}

// Presses and releases alike; 0 is no key (a closing list sends it too).
void CKeyMapSettingDlg::OnKeyEvent(std::uint8_t virtualKey) {
    // Keys pressed after Tab has moved the focus to the buttons leave the choice unchanged.
    if (virtualKey == 0 || FocusedControl() != m_resultText) {
        return;
    }
    // The field shows the name from the virtual-key table, but the stored candidate is the usage
    // code from VirtualKeyToUsage. Capturing a key does not switch the option to key.
    m_capturedKeyName = VkKeyNames()[virtualKey];
    m_capturedKey = virtualKey;
    m_keyChoice = VirtualKeyToUsage(virtualKey);
    ShowOfferedKey(m_capturedKeyName);
}

void CKeyMapSettingDlg::OpenMouseList() {
    // Marks the chooser open and closes any earlier popup of this kind before opening a new one.
    auto* chooser = static_cast<CComboButton*>(FindControl(kMouseChooser));
    chooser->m_open = ui::TRUE;
    ClosePopup(CMultimediaPopup::kKind);
    const ui::Rect rect = chooser->GetRect();
    // The list opens at the chooser's bottom-left corner in screen coordinates, as wide as the
    // chooser, with a height of 0.
    const ui::Point below = clientToScreen({rect.left, rect.bottom});
    auto* list = new CMultimediaPopup();  // deletes itself when its window goes
    if (!list->Open(this, ui::rectAt(below.x, below.y, rect.width(), 0), kMouseChosenMessage,
                    kMouseChooser)) {
        // On failure the popup is deleted here and the chooser is marked closed. On success the
        // popup owns itself and SetPopup records it.
        delete list;
        chooser->m_open = ui::FALSE;
        return;
    }
    SetPopup(CMultimediaPopup::kKind, list);
    invalidate(rect);
}

void CKeyMapSettingDlg::OnMouseChosen(const SelectorResult& chosen) {
    auto* chooser = static_cast<CComboButton*>(FindControl(kMouseChooser));
    // Shows the chosen entry's name but stores the code that MouseFunctionCodeOf maps it to. The
    // option is not switched to mouse.
    chooser->m_displayText = chosen.name;
    m_mouseChoice = MouseFunctionCodeOf(chosen);
    CloseMouseList();
}

void CKeyMapSettingDlg::CloseMouseList() {
    auto* chooser = static_cast<CComboButton*>(FindControl(kMouseChooser));
    chooser->m_open = ui::FALSE;
    invalidate(chooser->GetRect());
    ClosePopup(CMultimediaPopup::kKind);
}

// Only the key candidate is reset to the default code; the mouse candidate keeps its value. The
// field shows the key's label again.
void CKeyMapSettingDlg::RestoreDefault() {
    m_keyChoice = m_defaultCode;
    SelectOption(kKeyOption);
    ShowOfferedKey(m_keyLabel);
}

void CKeyMapSettingDlg::OnOK() {
    EndDialog(ui::IDOK);
    // The dialog is ended first, then the option word picks the candidate. Example: with the mouse
    // option set and m_mouseChoice at 0xD3, the owner gets the key button's id as wParam and 0xD3
    // as lParam. CurrentCode() then returns 0xD3.
    const bool mouseSelected = (g_radioState & RadioBitOf(kMouseOption)) != 0;
    m_currentCode = mouseSelected ? m_mouseChoice : m_keyChoice;
    ui::SendMessage(dialogOwner(), kResultMessage, m_keyButtonId, m_currentCode);
}
