/*
 * Runs a small dialog that captures one key plus ticked modifiers and reports them to its owner.
 * OnInitDialog starts a keyboard hook whose key messages reach WindowProc and then OnKeyEvent,
 * which fills the result's name and key usage only while the key-name text holds the focus. The
 * check boxes are read only when OK is pressed: TickedModifiers builds the modifier mask,
 * CombinationText joins it with the key name, and the record is sent to the owner. Button clicks
 * go through EndOnButtonClick before any other message handling.
 */
#include "keyboard/dialogs/CShortcutDlg.h"

#include <memory>

#include "keyboard/dialogs/DialogButtons.h"
#include "keyboard/model/KeyNames.h"
#include "keyboard/toolkit/CCheckButton.h"
#include "keyboard/toolkit/CStaticText.h"
#include "platform/ui/Messaging.h"

namespace {

constexpr std::uint8_t kKeyCombinationCategory = 0x06;
constexpr int kCheckImage = 386;
constexpr ui::COLORREF kKeyNameColour = ui::RGB(255, 255, 255);
constexpr ui::Rect kKeyNameArea{287, 100, 405, 120};

struct Box {
    ui::UINT id;
    int left;
    const char* name;
};
// Each box is a 12 by 12 check at y 104 to 116 from its left edge; Ctrl, left 83, covers {83, 104,
// 95, 116} before PlaceInClient shifts it into the client area.
constexpr Box kBoxes[] = {{CShortcutDlg::kSingleKeyBox, 22, "Single key"},
                          {CShortcutDlg::kCtrlBox, 83, "Ctrl"},
                          {CShortcutDlg::kShiftBox, 136, "Shift"},
                          {CShortcutDlg::kAltBox, 186, "Alt"},
                          {CShortcutDlg::kWinBox, 232, "Win"}};

struct Modifier {
    ui::UINT box;
    std::uint8_t bit;
};
// Pairs each modifier box with its bit; TickedModifiers ORs the bits of the ticked boxes, so Ctrl
// and Alt ticked give kModifierCtrl | kModifierAlt.
constexpr Modifier kModifiers[] = {{CShortcutDlg::kCtrlBox, kModifierCtrl},
                                   {CShortcutDlg::kShiftBox, kModifierShift},
                                   {CShortcutDlg::kAltBox, kModifierAlt},
                                   {CShortcutDlg::kWinBox, kModifierWin}};

}  // namespace

CShortcutDlg::CShortcutDlg(ui::Window* owner) : CDlgBase(owner) {
    m_width = 420;
    m_height = 206;
}

ui::BOOL CShortcutDlg::OnInitDialog() {
    SetCaption("Shortcut key");
    CDlgBase::OnInitDialog();
    SetShapeFromBitmap(kBackground);
    SetBackground(kBackground);
    // From here key events arrive as CKeyboardHook::kKeyMessage; p1 and p2 start at zero, so a
    // dialog closed before any key leaves no modifiers or usage in Result().
    m_keyboardHook.StartHook(this);
    m_result.p1 = 0;
    m_result.p2 = 0;
    return ui::TRUE;
}

void CShortcutDlg::CreateControls(const ui::Rect& client) {
    AddRegionButton(*this, kCloseButton, PlaceInClient({391, 3, 414, 24}, client), 387, {23, 21}, {0, 20});
    for (const Box& box : kBoxes) {
        auto* check = AddControl(1, std::make_unique<CCheckButton>(
                                        this, box.id, PlaceInClient({box.left, 104, box.left + 12, 116}, client)));
        check->SetImage(kCheckImage);
        check->SetAccessibleName(box.name);
    }
    auto* keyName = AddControl(1, std::make_unique<CStaticText>(this, kKeyNameText,
                                                                PlaceInClient(kKeyNameArea, client), kKeyNameColour));
    // The key name is where keys are caught; Tab leaves it for the buttons.
    keyName->SetCapturesKeys(true);
    // Focus starts on the key name, so the first key pressed is caught without a click.
    SetFocusedControl(keyName);
    AddRegionButton(*this, kOkButton, PlaceInClient({16, 162, 89, 191}, client), 384, {73, 29}, {0, 0});
    AddRegionButton(*this, kCancelButton, PlaceInClient({118, 162, 184, 191}, client), 385, {66, 29}, {0, 0});
}

ui::LRESULT CShortcutDlg::WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (EndOnButtonClick(*this, message, lParam)) {
        return 0;
    }
    switch (message) {
        case CKeyboardHook::kKeyMessage:
            // The hook's virtual key is taken from the low byte of wParam; higher bits are
            // dropped.
            OnKeyEvent(static_cast<std::uint8_t>(wParam & 0xFF));
            return 0;
        case kSingleKeyBox:
            // The single-key box reacts only to its clicked notification; its other notifications
            // are swallowed here.
            if (lParam == kNotifyClicked) {
                OnSingleKeyOption();
            }
            return 0;
        default:
            return CDlgBase::WindowProc(message, wParam, lParam);
    }
}

bool CShortcutDlg::IsChecked(ui::UINT box) const {
    // A missing control counts as unticked.
    const auto* check = static_cast<const CCheckButton*>(FindControl(box));
    return check != nullptr && check->m_checked;
}

// Every key counts, the modifiers too, press or release: the last event wins.
void CShortcutDlg::OnKeyEvent(std::uint8_t virtualKey) {
    if (FocusedControl() == nullptr || FocusedControl()->GetId() != kKeyNameText) {
        return;  // keys are caught only while the key name has the focus
    }
    // Each event replaces both the name and the usage, so the result describes a single key.
    m_result.name = VkKeyNames()[virtualKey];
    m_result.p2 = VirtualKeyToUsage(virtualKey);
    static_cast<CStaticText*>(FindControl(kKeyNameText))->m_staticText = m_result.name;
    invalidate(kKeyNameArea);
}

// A single key takes no modifiers: their boxes are frozen as they are.
void CShortcutDlg::OnSingleKeyOption() {
    const ui::BOOL disabled = IsChecked(kSingleKeyBox) ? ui::TRUE : ui::FALSE;
    for (const Modifier& modifier : kModifiers) {
        CControlBase* box = FindControl(modifier.box);
        box->SetDisabled(disabled);
        invalidate(box->GetRect());
    }
}

std::uint8_t CShortcutDlg::TickedModifiers() const {
    std::uint8_t mask = 0;
    // With Single key ticked the mask is 0 even if modifier boxes still carry their ticks.
    if (!IsChecked(kSingleKeyBox)) {
        for (const Modifier& modifier : kModifiers) {
            mask |= IsChecked(modifier.box) ? modifier.bit : 0;
        }
    }
    return mask;
}

// The combination text drops the "+" after the last modifier when no key was
// pressed, but a key named with a "+" ("Keypad +") keeps its name whole.
void CShortcutDlg::OnOK() {
    // Without an owner nothing is sent, but the dialog still ends.
    if (dialogOwner() != nullptr) {
        m_result.category = kKeyCombinationCategory;
        m_result.p1 = TickedModifiers();
        m_result.name = CombinationText(m_result.p1, m_result.name);
        if (!m_result.name.empty()) {
            ui::SendMessage(dialogOwner(), kResultMessage, kOkButton,
                            reinterpret_cast<ui::LPARAM>(&m_result));
        }
    }
    EndDialog(ui::IDCANCEL);
}
