#pragma once

#include <QMetaObject>

namespace ui::qt {

// Closes the open popup when another program's window takes the keyboard
// focus on X11. Qt lets an open popup keep its grab through any change of
// focus, and the focus may change all the same (the window manager, a click
// on a Wayland window beside an XWayland one, another program asking).
class PopupFocusWatch {
public:
    PopupFocusWatch();
    ~PopupFocusWatch();
    PopupFocusWatch(const PopupFocusWatch&) = delete;
    PopupFocusWatch& operator=(const PopupFocusWatch&) = delete;

private:
    static void focusWindowChanged();

    QMetaObject::Connection connection_;
};

}  // namespace ui::qt
