#include "platform/ui/qt/PopupFocusWatch.h"

#include <QApplication>
#include <QGuiApplication>
#include <QWindow>

#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/WindowState.h"
#include "platform/ui/qt/WindowWidget.h"

// Last: Xlib's macros would clash with names above.
#include <X11/Xlib.h>

namespace ui::qt {

namespace {

// Qt also reports the focus gone when a popup's own grab takes the keyboard:
// the X server tells where the focus really is.
bool focusLeftTheProgram() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    Display* display = x11 != nullptr ? x11->display() : nullptr;
    if (display == nullptr) {
        return false;
    }
    ::Window focused = None;
    int revertTo = 0;
    XGetInputFocus(display, &focused, &revertTo);
    if (focused == None || focused == PointerRoot) {
        return true;
    }
    for (QWindow* window : QGuiApplication::allWindows()) {
        if (window->handle() != nullptr && window->winId() == focused) {
            return false;
        }
    }
    return true;
}

}  // namespace

PopupFocusWatch::PopupFocusWatch() {
    connection_ = QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, [](QWindow* window) {
        if (window == nullptr) {
            focusWindowChanged();
        }
    });
}

PopupFocusWatch::~PopupFocusWatch() {
    QObject::disconnect(connection_);
}

// The popup hears it lost the activation, as on any desktop, and its owner closes it.
void PopupFocusWatch::focusWindowChanged() {
    auto* popup = dynamic_cast<WindowWidget*>(QApplication::activePopupWidget());
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    if (popup == nullptr || popup->window() == nullptr || dispatcher == nullptr || !focusLeftTheProgram()) {
        return;
    }
    Window& window = *popup->window();
    popup->hide();
    dispatcher->input().deactivated(window);
}

}  // namespace ui::qt
