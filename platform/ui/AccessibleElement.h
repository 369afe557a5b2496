#pragma once

#include <string>
#include <vector>

#include "platform/ui/Types.h"

namespace ui {

// What a window tells assistive technology about one of its drawn controls.
enum class AccessibleRole {
    pushButton,
    checkBox,
    radioButton,
    pageTab,
    pageTabList,
    slider,
    comboBox,
    menu,
    menuItem,
    list,
    listItem,
    staticText,
    edit,
    picture,
};

// The kind of a whole window.
enum class AccessibleWindowRole { window, dialog, alert, popupMenu };

enum AccessibleState : unsigned {
    accessibleChecked = 1u << 0,
    accessiblePressed = 1u << 1,
    accessibleFocused = 1u << 2,
    accessibleDisabled = 1u << 3,
    accessibleHidden = 1u << 4,
    accessibleCheckable = 1u << 5,
    accessibleSelected = 1u << 6,
    accessibleFocusable = 1u << 7,
};

enum class AccessibleAction { press, toggle, pick };

// Names an element for as long as the control lives: the control's own
// address and, for an item of a list or menu, the item's number.
struct AccessibleKey {
    const void* control = nullptr;
    int item = -1;
    bool operator==(const AccessibleKey&) const = default;
};

struct AccessibleElement {
    AccessibleKey key;
    AccessibleKey parent;  // null control: the window itself
    AccessibleRole role = AccessibleRole::pushButton;
    std::string name;
    std::string description;
    unsigned state = 0;  // AccessibleState flags
    Rect rect;           // client coordinates
    int value = 0;       // sliders
    int minimum = 0;
    int maximum = 0;
    std::vector<AccessibleAction> actions;

    bool has(AccessibleState flag) const { return (state & flag) != 0; }
};

using AccessibleElements = std::vector<AccessibleElement>;

const char* nameOf(AccessibleAction action);

}  // namespace ui
