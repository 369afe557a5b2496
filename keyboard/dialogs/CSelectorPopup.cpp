/*
 * Base of the popup lists. It keeps the items and their rectangles, tracks one hot item that the
 * pointer or the arrow keys move, and turns a release or Return on that item into the subclass's
 * OnClick. AddItem and AddSeparator lay the list out again each time, so the item rectangles stay
 * current. A menu and the list opened beside it are linked by window handles: SetMenu stores the
 * menu in the list before Open, the list's OnCreate stores itself in the menu, and OpenList checks
 * the link in both directions. Keys pass from a list to its menu and then to whichever popup the
 * user is walking, either an entered list or the menu.
 */
#include "keyboard/dialogs/CSelectorPopup.h"

#include "keyboard/toolkit/CDlgBase.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Messaging.h"

namespace {
// The items' own font: nine pixels wide, its height taken from the width.
const ui::FontSpec kItemFontSpec{.height = 0, .width = 9, .weight = ui::FW_NORMAL, .face = "宋体"};
constexpr unsigned kItemTextFormat = ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_WORD_ELLIPSIS;
}  // namespace

// A positive width in the look fixes the width; otherwise the width given at Open is kept.
CSelectorPopup::CSelectorPopup(const SelectorLook& look) : m_look(look), m_itemFont(kItemFontSpec) {
    m_kind = look.kind;
    if (look.width > 0) {
        m_width = look.width;
    }
}

void CSelectorPopup::AddItem(std::string text, int value, bool opensSubmenu) {
    m_items.push_back(SelectorItem{.value = value, .text = std::move(text), .opensSubmenu = opensSubmenu});
    Layout();
}

void CSelectorPopup::AddSeparator() {
    m_items.push_back(SelectorItem{.separator = true});
    Layout();
}

// Items stack from the top margin; the popup ends three pixels below the last one.
void CSelectorPopup::Layout() {
    if (m_look.width > 0) {
        m_width = m_look.width;  // fixed per class, whatever Open was given
    }
    // Example with two items and then a separator: the items span y 3–19 and 19–35, and the
    // separator line spans 37–38. The bottom is 38, so the popup is 41 high. An empty list gives a
    // height of 6.
    int y = kMargin;
    int bottom = kMargin;
    for (SelectorItem& item : m_items) {
        if (item.separator) {
            item.rect = ui::Rect{kMargin, y + 2, m_width - kMargin, y + 3};
            y += kSeparatorHeight;
        } else {
            item.rect = ui::Rect{kMargin, y, m_width - kMargin, y + kItemHeight};
            y += kItemHeight;
        }
        bottom = item.rect.bottom;
    }
    // Before the window exists, only the rectangles are recorded.
    if (exists()) {
        resize({m_width, bottom + kMargin});
    }
}

bool CSelectorPopup::HotContains(int x, int y) const {
    return m_hot != kNoItem && m_items[static_cast<std::size_t>(m_hot)].rect.contains({x, y});
}

ui::BOOL CSelectorPopup::OnHover(int x, int y) {
    // The pointer is still inside the hot item, so nothing has changed and no redraw is needed.
    if (HotContains(x, y)) {
        return ui::FALSE;
    }
    // The result is TRUE when a repaint is needed, either because an old highlight went or because
    // a new one came.
    bool changed = m_hot != kNoItem;
    m_hot = kNoItem;
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (!m_items[i].separator && m_items[i].rect.contains({x, y})) {
            m_hot = static_cast<int>(i);
            changed = true;
            // Subclasses use this hook to react to a newly entered item, for example by opening
            // its list; it fires only on a change.
            OnNewHotItem(m_hot);
            break;
        }
    }
    return changed ? ui::TRUE : ui::FALSE;
}

// A press outside the hot item forgets it without a redraw: the release that
// follows outside it repaints.
ui::BOOL CSelectorPopup::OnPress(int x, int y) {
    if (!TakesPresses() || m_hot == kNoItem) {
        return ui::FALSE;
    }
    if (!HotContains(x, y)) {
        m_hot = kNoItem;
        return ui::FALSE;
    }
    if (PressNotifies(m_items[static_cast<std::size_t>(m_hot)])) {
        // A press sends (notify message, 0, 0), unlike the (control id, &record) that SendResult
        // sends.
        SendToOwner(m_notifyMessage, 0, 0);
    }
    return ui::FALSE;
}

ui::BOOL CSelectorPopup::OnRelease(int x, int y) {
    if (m_hot == kNoItem) {
        return ui::FALSE;
    }
    // A release outside the hot item drops the highlight and asks for a repaint.
    if (!HotContains(x, y)) {
        m_hot = kNoItem;
        return ui::TRUE;
    }
    OnClick(m_items[static_cast<std::size_t>(m_hot)]);
    return ui::FALSE;
}

ui::LRESULT CSelectorPopup::SendToOwner(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    // Without an owner, nothing is sent and the result is 0.
    return Owner() ? ui::SendMessage(Owner(), message, wParam, lParam) : 0;
}

void CSelectorPopup::SendResult() {
    SendToOwner(m_notifyMessage, m_ownerControlId, reinterpret_cast<ui::LPARAM>(&m_result));
}

void CSelectorPopup::DrawItems(ui::DeviceContext& dc, const ui::Rect&) {
    // The text colour and background mode are restored afterwards, so the device context is left
    // as it was found.
    const ui::COLORREF previousColor = dc.setTextColor(m_look.textColor);
    const ui::BkMode previousMode = dc.setBkMode(ui::BkMode::transparent);
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        DrawItem(dc, static_cast<int>(i));
    }
    dc.setBkMode(previousMode);
    dc.setTextColor(previousColor);
}

void CSelectorPopup::DrawItem(ui::DeviceContext& dc, int index) {
    const SelectorItem& item = m_items[static_cast<std::size_t>(index)];
    if (item.separator) {
        // A separator is drawn as a one-pixel line in the hot fill colour.
        dc.fillRect(item.rect, kHotFill);
        return;
    }
    const ui::Font previousFont = dc.font();
    if (m_look.font == ItemFont::item) {
        dc.setFont(m_itemFont);
    }
    if (index == m_hot) {
        dc.fillRect(item.rect, kHotFill);
    }
    // The text is inset 2 pixels on each side; text that is too long ends in an ellipsis.
    const ui::Rect textRect{item.rect.left + 2, item.rect.top, item.rect.right - 2, item.rect.bottom};
    dc.drawText(item.text, textRect, kItemTextFormat);
    if (item.opensSubmenu) {
        DrawSubmenuArrow(dc, item.rect);
    }
    dc.setFont(previousFont);
}

// A small white triangle pointing right, one column of 1, 3, 5 and 7 pixels
// from its tip leftwards.
void CSelectorPopup::DrawSubmenuArrow(ui::DeviceContext& dc, const ui::Rect& item) {
    // Example: for an item at top 10 and right 100, column 0 is the pixel at x 97, y 16, and
    // column 3 spans x 94, y 13 to 19.
    const int r = item.right;
    const int t = item.top;
    for (int column = 0; column < 4; ++column) {
        const int x = r - 3 - column;
        for (int y = t + 6 - column; y <= t + 6 + column; ++y) {
            dc.setPixel(x, y, kWhiteText);
        }
    }
}

int CSelectorPopup::ItemAfter(int from, int direction) const {
    const int count = static_cast<int>(m_items.size());
    int index = from;
    for (int tried = 0; tried < count; ++tried) {
        // Adding count keeps the modulo non-negative: stepping −1 from item 0 of 5 gives (0−1+5)%5
        // = 4. Each item is tried once, so an empty list or a list of only separators gives
        // kNoItem.
        index = (index + direction + count) % count;
        if (!m_items[static_cast<std::size_t>(index)].separator) {
            return index;
        }
    }
    return kNoItem;
}

// A key makes an item hot just as the pointer resting on it does.
void CSelectorPopup::MakeHot(int index) {
    // kNoItem and the item that is already hot cause neither a redraw nor an announcement.
    if (index == kNoItem || index == m_hot) {
        return;
    }
    m_hot = index;
    OnNewHotItem(m_hot);
    Redraw();
    ui::announceFocusChange(*this);
}

namespace {
CSelectorPopup* PopupOf(ui::WindowHandle handle) {
    return dynamic_cast<CSelectorPopup*>(ui::windowFromHandle(handle));
}
}  // namespace

void CSelectorPopup::SetMenu(CSelectorPopup& menu) {
    m_menu = menu.handle();
    m_takesActivation = false;
}

int CSelectorPopup::OnCreate() {
    // The list's handle exists only from creation onward, so this is the point where the menu
    // learns of it.
    if (CSelectorPopup* menu = PopupOf(m_menu)) {
        menu->m_list = handle();
    }
    return CWndPopup::OnCreate();
}

CSelectorPopup* CSelectorPopup::OpenList() const {
    CSelectorPopup* list = PopupOf(m_list);
    // The link is checked in both directions, so an m_list whose window now belongs to another
    // menu, or is no popup, gives null.
    return list != nullptr && list->m_menu == handle() ? list : nullptr;
}

CSelectorPopup* CSelectorPopup::WalkedByKeys() {
    if (CSelectorPopup* menu = PopupOf(m_menu)) {
        return menu->WalkedByKeys();
    }
    CSelectorPopup* list = OpenList();
    return list != nullptr && list->m_keysEntered ? list : this;
}

void CSelectorPopup::OnKeyDown(ui::UINT virtualKey, ui::UINT) {
    WalkedByKeys()->WalkKey(virtualKey);
}

bool CSelectorPopup::HotOpensList() const {
    return m_hot != kNoItem && m_items[static_cast<std::size_t>(m_hot)].opensSubmenu;
}

void CSelectorPopup::WalkKey(ui::UINT virtualKey) {
    if (m_items.empty()) {
        return;
    }
    // This check comes before the focus-key mapping, so Return on an item that opens a list enters
    // the list instead of clicking the item.
    if ((virtualKey == ui::VK_RIGHT || virtualKey == ui::VK_RETURN) && HotOpensList()) {
        EnterList();
        return;
    }
    // Only a list that keys have entered can be left this way.
    if (m_keysEntered && (virtualKey == ui::VK_LEFT || virtualKey == ui::VK_ESCAPE)) {
        LeaveList();
        return;
    }
    const int count = static_cast<int>(m_items.size());
    switch (ui::focusKeyOf(static_cast<int>(virtualKey))) {
        case ui::FocusKey::stepBack:
            // With nothing hot, Up starts at item 0 and wraps to the last item, while Down starts
            // at the last item and wraps to the first.
            MakeHot(ItemAfter(m_hot == kNoItem ? 0 : m_hot, -1));
            break;
        case ui::FocusKey::stepForward:
            MakeHot(ItemAfter(m_hot == kNoItem ? count - 1 : m_hot, 1));
            break;
        case ui::FocusKey::first:
            // First and last are found by wrapping from the opposite end.
            MakeHot(ItemAfter(count - 1, 1));
            break;
        case ui::FocusKey::last:
            MakeHot(ItemAfter(0, -1));
            break;
        case ui::FocusKey::confirm:
        case ui::FocusKey::press:
            if (m_hot != kNoItem) {
                OnClick(m_items[static_cast<std::size_t>(m_hot)]);
            }
            break;
        case ui::FocusKey::cancel:
            CloseByKey();
            break;
        default:
            break;
    }
}

// The hot item's list is open when the pointer rests on the item; a key
// that reaches the item first asks for it the same way.
void CSelectorPopup::EnterList() {
    if (OpenList() == nullptr) {
        // The same hook the pointer triggers lets the subclass open the list.
        OnNewHotItem(m_hot);
    }
    CSelectorPopup* list = OpenList();
    if (list == nullptr || list->m_items.empty()) {
        return;
    }
    list->m_keysEntered = true;
    // Clearing the hot item first keeps MakeHot from skipping when the first item was already hot.
    list->m_hot = kNoItem;
    list->MakeHot(list->ItemAfter(static_cast<int>(list->m_items.size()) - 1, 1));
}

// Back to the menu item the list belongs to; the list stays open beside it,
// as it does while the pointer rests on that item.
void CSelectorPopup::LeaveList() {
    m_keysEntered = false;
    // The list's highlight goes, and the screen reader is sent back to the menu.
    m_hot = kNoItem;
    Redraw();
    if (CSelectorPopup* menu = PopupOf(m_menu)) {
        ui::announceFocusChange(*menu);
    }
}

void CSelectorPopup::CloseByKey() {
    // As losing the activation does: the owner closes the list.
    if (const ui::UINT closeMessage = CloseMessageOf(m_kind)) {
        SendToOwner(closeMessage, m_ownerControlId, m_kind);
    } else {
        ui::PostMessage(this, ui::WM_CLOSE);
    }
}

void CSelectorPopup::describeAccessible(ui::AccessibleElements& elements) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        const SelectorItem& item = m_items[i];
        if (item.separator) {
            continue;
        }
        ui::AccessibleElement element;
        // Separators are skipped but indices are still taken from m_items, so each key names the
        // item's position in the vector.
        element.key = {this, static_cast<int>(i)};
        element.role = ui::AccessibleRole::menuItem;
        element.name = item.text;
        element.rect = item.rect;
        // The hot item is the one keys act on: a reader hears it as the focus.
        element.state |= static_cast<int>(i) == m_hot ? ui::accessibleSelected | ui::accessibleFocused : 0u;
        element.actions = {ui::AccessibleAction::pick};
        elements.push_back(std::move(element));
    }
}

std::string CSelectorPopup::accessibleName() const {
    // The name comes from the control that opened the popup: its accessible name, or else its
    // text. It is "Menu" when the owner is no CDlgBase or has no such control.
    const auto* owner = dynamic_cast<const CDlgBase*>(Owner());
    const CControlBase* opener = owner ? owner->FindControl(OwnerControlId()) : nullptr;
    if (opener == nullptr) {
        return "Menu";
    }
    return opener->AccessibleName().empty() ? opener->GetText() : opener->AccessibleName();
}
