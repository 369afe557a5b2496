/*
 * Moves the selection by the key with the platform's stepping, a page being at least one row, then
 * scrolls firstRow just enough to show it.
 */
#include "keyboard/toolkit/RowWalk.h"

#include <algorithm>

std::optional<RowView> RowViewAfterKey(ui::FocusKey key, const RowView& view) {
    if (!ui::stepsPosition(key) || view.count <= 0) {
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
