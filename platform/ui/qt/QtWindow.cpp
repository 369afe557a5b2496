#include "platform/ui/qt/QtWindow.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPixmap>
#include <QWindow>

#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/GraphicsData.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/WindowState.h"
#include "platform/ui/qt/AccessibleWindow.h"

namespace ui::qt {

namespace {

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// An X server of a Wayland compositor draws a window's pixels outside its
// shape as they are (black) and ignores the window's opacity, but takes the
// alpha of a window that has one.
bool underXWayland() {
    return QGuiApplication::platformName() == QStringLiteral("xcb") && qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

// A notice on the screen that belongs to no window and takes no focus.
bool isNotice(const WindowOptions& options) {
    return options.toolWindow && options.topmost && !options.activate && options.owner == nullptr;
}

Qt::WindowFlags flagsFor(const WindowOptions& options) {
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    if (isPopup(options)) {
        // The desktop's own popup: placed relative to its owner on Wayland,
        // placing itself past the window manager on X11, holding pointer and
        // keyboard while it is open, gone on a press anywhere outside it.
        flags |= Qt::Popup;
    } else if (options.toolWindow) {
        flags |= Qt::Tool;
        if (underXWayland()) {
            // Else the compositor's window manager centres the on-screen display.
            flags |= Qt::X11BypassWindowManagerHint;
        }
    } else if (options.owner != nullptr) {
        flags |= Qt::Dialog;
    } else {
        flags |= Qt::Window;
    }
    if (options.topmost) {
        flags |= Qt::WindowStaysOnTopHint;
    }
    if (!options.activate) {
        flags |= Qt::WindowDoesNotAcceptFocus;
    }
    return flags;
}

QWidget* widgetOf(Window* window) {
    if (window == nullptr || !window->state().native) {
        return nullptr;
    }
    return static_cast<QtWindow&>(*window->state().native).widget();
}

Qt::CursorShape shapeOf(Cursor cursor) {
    switch (cursor) {
        case Cursor::hand:
            return Qt::PointingHandCursor;
        case Cursor::wait:
            return Qt::WaitCursor;
        case Cursor::ibeam:
            return Qt::IBeamCursor;
        case Cursor::arrow:
            break;
    }
    return Qt::ArrowCursor;
}

}  // namespace

QtWindow::QtWindow(Window& window)
    : window_(window),
      activates_(window.state().options.activate),
      popup_(isPopup(window.state().options)) {
    const detail::WindowState& state = window.state();
    widget_ = new WindowWidget(window, widgetOf(state.options.owner), flagsFor(state.options));
    widget_->setGeometry(nativeRect(state.screenRect));
    // A size of its own tells a tiling desktop the window floats.
    widget_->setFixedSize(state.screenRect.width(), state.screenRect.height());
    widget_->setWindowTitle(detail::toQString(state.title));
    title_ = state.title;
    if (onWayland() || underXWayland()) {
        widget_->drawShapeAndAlpha();
    }
    if (onWayland()) {
        if (isNotice(state.options)) {
            QPointer<WindowWidget> widget = widget_;
            notice_ = std::make_shared<QtNotice>([widget](bool shown) {
                if (widget) {
                    widget->setVisible(shown);
                }
            });
        }
    }
    if (popup_ && underXWayland()) {
        catcher_ = std::make_unique<OutsideClickCatcher>(*widget_);
    }
    widget_->setCursor(shapeOf(state.cursor));
    if (!activates_) {
        widget_->setAttribute(Qt::WA_ShowWithoutActivating);
        widget_->setFocusPolicy(Qt::NoFocus);
    }
}

QtWindow::~QtWindow() {
    if (notice_) {
        notice_->release();
    }
    if (widget_) {
        widget_->detach();
        hideWidget();
        // The widget may be inside one of its own event handlers right now.
        widget_->deleteLater();
    }
}

void QtWindow::setGeometry(const Rect& screenRect) {
    if (widget_ && widget_->geometry() != nativeRect(screenRect)) {
        widget_->setFixedSize(screenRect.width(), screenRect.height());
        widget_->setGeometry(nativeRect(screenRect));
    }
}

// Wayland tells no one where a top-level is, and Qt's Wayland plugin places
// a popup by its offset from its parent as Qt sees them. So Qt sees every
// top-level at the origin, and a popup at the offset it has from its owner
// here; the layer keeps the positions it gave.
QRect QtWindow::nativeRect(const Rect& screenRect) const {
    const QRect placed = detail::toQRect(screenRect);
    if (!onWayland()) {
        return placed;
    }
    Window* owner = window_.state().options.owner;
    QWidget* ownerWidget = widgetOf(owner);
    if (!widget_ || widget_->windowType() != Qt::Popup || ownerWidget == nullptr) {
        return QRect(QPoint(0, 0), placed.size());
    }
    const Rect ownerRect = owner->windowRect();
    return placed.translated(ownerWidget->pos() - QPoint(ownerRect.left, ownerRect.top));
}

void QtWindow::setShown(bool visible, bool minimized, bool maximized, bool activate) {
    if (!widget_) {
        return;
    }
    if (notice_) {
        visible ? notice_->show(detail::toQString(title_)) : notice_->hide();
        return;
    }
    if (!visible) {
        hideWidget();
        return;
    }
    showWidget(minimized, maximized, activate);
}

void QtWindow::hideWidget() {
    dialogMark_.reset();
    widget_->hide();
}

void QtWindow::showWidget(bool minimized, bool maximized, bool activate) {
    widget_->setAttribute(Qt::WA_ShowWithoutActivating, !activate || popup_);
    if (minimized) {
        widget_->showMinimized();
    } else if (maximized) {
        widget_->showMaximized();
    } else {
        widget_->showNormal();
    }
    if (onWayland() && widget_->windowType() == Qt::Dialog && widget_->windowHandle() != nullptr && !dialogMark_) {
        dialogMark_ = std::make_unique<ModalDialogMark>(*widget_->windowHandle());
    }
    if (activate) {
        widget_->raise();
        if (!popup_) {
            widget_->activateWindow();
        }
        activateForLayer();
    }
}

void QtWindow::setTitle(const std::string& title) {
    title_ = title;
    if (widget_) {
        widget_->setWindowTitle(detail::toQString(title));
    }
    if (notice_ && notice_->shown()) {
        notice_->show(detail::toQString(title));
    }
}

void QtWindow::setTopmost(bool topmost) {
    if (!widget_ || widget_->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == topmost) {
        return;
    }
    const bool wasVisible = widget_->isVisible();
    widget_->setWindowFlag(Qt::WindowStaysOnTopHint, topmost);
    if (wasVisible) {
        widget_->show();  // changing the flags hides the window
    }
}

void QtWindow::setShape(const Region& shape) {
    if (!widget_) {
        return;
    }
    if (widget_->drawsShapeAndAlpha()) {
        widget_->setDrawnShape(shape.data().region);
    }
    if (shape.isEmpty()) {
        widget_->clearMask();
    } else {
        widget_->setMask(shape.data().region);
    }
}

void QtWindow::setAlpha(int alpha) {
    if (widget_ && widget_->drawsShapeAndAlpha()) {
        widget_->setDrawnAlpha(alpha);
    } else if (widget_) {
        widget_->setWindowOpacity(alpha / 255.0);
    }
}

void QtWindow::setCursor(Cursor cursor) {
    if (widget_) {
        widget_->setCursor(shapeOf(cursor));
    }
}

void QtWindow::setIcon(const Image& icon) {
    if (widget_) {
        widget_->setWindowIcon(QPixmap::fromImage(icon.data().image));
    }
}

// Qt makes a window of a parent widget the desktop's transient of it: a
// compositor centres it over that one, and keeps it above.
void QtWindow::setOwner(Window* owner) {
    if (widget_) {
        QWidget* ownerWidget = widgetOf(owner);
        widget_->setParent(ownerWidget, flagsFor(window_.state().options));
        widget_->setGeometry(nativeRect(window_.windowRect()));
        // A window made before it had an owner keeps the desktop's old idea of it.
        if (QWindow* handle = widget_->windowHandle()) {
            handle->setTransientParent(ownerWidget != nullptr ? ownerWidget->windowHandle() : nullptr);
        }
    }
}

double QtWindow::devicePixelRatio() const {
    return widget_ ? widget_->devicePixelRatioF() : 1.0;
}

void QtWindow::present(const Rect& changed) {
    if (widget_) {
        // Drawn on the surface outside a paint (a picture shown whole): the
        // widget shows the surface from now on.
        widget_->showSurface();
        widget_->update(detail::toQRect(changed));
        AccessibleWindow::lookChanged(widget_);
    }
}

bool QtWindow::paintsOnRequest() const {
    return widget_ && widget_->paintsInPlace();
}

void QtWindow::requestPaint(const Rect& part, bool now) {
    if (widget_) {
        if (now) {
            widget_->repaint(detail::toQRect(part));
        } else {
            widget_->update(detail::toQRect(part));
        }
        AccessibleWindow::lookChanged(widget_);
    }
}

void QtWindow::grabMouse(bool grab) {
    // Wayland grants no grab but a popup's, which holds the pointer for as
    // long as it is open, and gives a window the pointer while a button is
    // down anyway.
    if (!widget_ || !widget_->isVisible() || onWayland()) {
        return;
    }
    // An open popup holds the pointer for the whole program already. On X11
    // there is one grab: another window's would end the popup's.
    QWidget* popup = QApplication::activePopupWidget();
    if (grab) {
        if (popup == nullptr) {
            widget_->grabMouse();
        }
        return;
    }
    if (QWidget::mouseGrabber() == widget_) {
        widget_->releaseMouse();
        if (popup != nullptr && popup->windowHandle() != nullptr) {
            popup->windowHandle()->setMouseGrabEnabled(true);
        }
    }
}

void QtWindow::activate() {
    if (widget_ && widget_->isVisible()) {
        widget_->raise();
        if (activates_) {
            if (!popup_) {
                widget_->activateWindow();
            }
            activateForLayer();
        }
    }
}

// A popup never takes the focus (Wayland gives it none, an X11 popup gets
// the keys through its grab, and XWayland's window manager would take the
// focus back at once), and the focus stays on the window under it: Qt reports
// no activation for either. The layer is told itself, so a popup goes when
// its owner is clicked, as elsewhere.
void QtWindow::activateForLayer() {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    if (dispatcher == nullptr) {
        return;
    }
    if (popup_ || ((onWayland() || underXWayland()) && widget_->isActiveWindow())) {
        dispatcher->input().activated(window_);
    }
}

bool QtWindow::beginSystemMove() {
    return widget_ && widget_->windowHandle() != nullptr && widget_->windowHandle()->startSystemMove();
}

}  // namespace ui::qt
