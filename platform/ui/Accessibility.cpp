#include "platform/ui/Accessibility.h"

#include "platform/ui/qt/AccessibleWindow.h"

namespace ui {

// Only windows on the desktop have accessible objects, and only once an
// assistive technology asked for them.

void announceFocusChange(Window& window) {
    if (qt::AccessibleWindow* accessible = qt::AccessibleWindow::of(window)) {
        accessible->announceFocus();
    }
}

void announceValueChange(Window& window) {
    if (qt::AccessibleWindow* accessible = qt::AccessibleWindow::of(window)) {
        accessible->announceValues();
    }
}

void announcePageChange(Window& window) {
    if (qt::AccessibleWindow* accessible = qt::AccessibleWindow::of(window)) {
        accessible->announcePage();
    }
}

const char* nameOf(AccessibleAction action) {
    switch (action) {
        case AccessibleAction::press:
            return "press";
        case AccessibleAction::toggle:
            return "toggle";
        case AccessibleAction::pick:
            return "pick";
    }
    return "";
}

}  // namespace ui
