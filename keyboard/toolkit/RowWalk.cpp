#include "keyboard/toolkit/RowWalk.h"

#include <algorithm>

std::optional<RowView> RowViewAfterKey(ui::FocusKey key, const RowView& view) {
    switch (key) {
        case ui::FocusKey::stepBack:
        case ui::FocusKey::stepForward:
        case ui::FocusKey::pageBack:
        case ui::FocusKey::pageForward:
        case ui::FocusKey::first:
        case ui::FocusKey::last:
            break;
        default:
            return std::nullopt;
    }
    if (view.count <= 0) {
        return std::nullopt;
    }
    RowView after = view;
    const int page = std::max(1, view.visibleRows - 1);
    after.selection = ui::steppedPosition(key, view.selection, 0, view.count - 1, 1, page);
    if (after.selection < view.firstRow) {
        after.firstRow = after.selection;
    } else if (after.selection >= view.firstRow + view.visibleRows) {
        after.firstRow = after.selection - view.visibleRows + 1;
    }
    return after;
}
