#pragma once

#include <optional>

#include "platform/ui/FocusRing.h"

// Where a list of rows stands: how many rows it has, the selected one (-1:
// none), the first one shown and how many show at a time.
struct RowView {
    int count = 0;
    int selection = -1;
    int firstRow = 0;
    int visibleRows = 1;
};

// The list after Up, Down, Page Up, Page Down, Home or End: the row the key
// reaches is selected and scrolled the least into sight. A page is one row
// less than shows, so the row left behind stays in sight. Nothing for other
// keys and for a list without rows.
std::optional<RowView> RowViewAfterKey(ui::FocusKey key, const RowView& view);
