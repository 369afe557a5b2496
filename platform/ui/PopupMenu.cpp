/*
 * Builds popup menus as flat lists of items by chained appends, and shows them through the current
 * dispatcher's backend. A submenu item holds its own copy of the child menu's items.
 * trackPopupMenu accepts the backend's choice only when the menu offers that command as an enabled
 * leaf item. It then either returns the command or posts it to the owner as WM_COMMAND.
 */
#include "platform/ui/PopupMenu.h"

#include <algorithm>

#include "platform/ui/Messaging.h"
#include "platform/ui/detail/Dispatcher.h"

namespace ui {

PopupMenu& PopupMenu::append(UINT command, std::string text, MenuItemState state) {
    items_.push_back({command, std::move(text), false, state, MenuItemCheck::none, {}});
    return *this;
}

PopupMenu& PopupMenu::appendSeparator() {
    items_.push_back({0, {}, true, MenuItemState::enabled, MenuItemCheck::none, {}});
    return *this;
}

// Marks the most recently appended item, so it must follow the append it belongs to; on an empty
// menu it does nothing.
PopupMenu& PopupMenu::check(MenuItemCheck mark) {
    if (!items_.empty()) {
        items_.back().check = mark;
    }
    return *this;
}

PopupMenu& PopupMenu::appendSubmenu(std::string text, const PopupMenu& submenu, MenuItemState state) {
    // The submenu's items are copied now, so changes made to that submenu afterwards never show up
    // in this menu.
    items_.push_back({0, std::move(text), false, state, MenuItemCheck::none, submenu.items()});
    return *this;
}

namespace {

// Searches depth first; separators, items that are not enabled and everything under a submenu that
// is not enabled never match; only leaf items compare their command.
bool offeredIn(const std::vector<PopupMenuItem>& items, UINT command) {
    return std::any_of(items.begin(), items.end(), [&](const PopupMenuItem& item) {
        if (item.separator || item.state != MenuItemState::enabled) {
            return false;
        }
        return item.submenu.empty() ? item.command == command : offeredIn(item.submenu, command);
    });
}

}  // namespace

bool PopupMenu::offers(UINT command) const {
    return offeredIn(items_, command);
}

int trackPopupMenu(const PopupMenu& menu, Point screen, Window* owner, unsigned flags) {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    if (dispatcher == nullptr || owner == nullptr || !owner->exists() || dispatcher->ending()) {
        return 0;
    }
    // The owner may be gone once the menu's modal run is over.
    const WindowHandle ownerHandle = owner->handle();
    const std::optional<UINT> chosen = dispatcher->backend().trackPopupMenu(menu, screen, *owner, flags);
    // A cancelled menu, or a command that is not an enabled item of this menu, gives 0.
    if (!chosen || !menu.offers(*chosen)) {
        return 0;
    }
    if ((flags & TPM_RETURNCMD) != 0) {
        return static_cast<int>(*chosen);
    }
    // Posted through the saved handle rather than sent, so the owner's handler runs later from the
    // queue and a deleted owner is never touched here.
    PostMessage(ownerHandle, WM_COMMAND, static_cast<WPARAM>(*chosen), 0);
    return TRUE;
}

}  // namespace ui
