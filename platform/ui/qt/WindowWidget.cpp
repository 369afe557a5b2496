#include "platform/ui/qt/WindowWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/ui/Messaging.h"
#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/GraphicsData.h"
#include "platform/ui/detail/WindowState.h"
#include "platform/ui/qt/AccessibleWindow.h"
#include "platform/ui/qt/FirstFrame.h"

namespace ui::qt {

namespace {

detail::Input* input() {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    return dispatcher ? &dispatcher->input() : nullptr;
}

bool onWayland() {
    return QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

Point screenPoint(const QPointF& global) {
    const QPoint p = global.toPoint();
    return {p.x(), p.y()};
}

std::optional<detail::MouseButton> buttonOf(Qt::MouseButton button) {
    if (button == Qt::LeftButton) {
        return detail::MouseButton::left;
    }
    if (button == Qt::RightButton) {
        return detail::MouseButton::right;
    }
    return std::nullopt;
}

// The surface's pixels read as opaque, without a copy. The toolkit copies an
// opaque picture onto the desktop's pixels row by row; one with an alpha
// channel, at a dense screen's ratio, it composes span by span over a pool of
// threads, which costs more than the copy itself.
QImage opaqueView(const QImage& pixels) {
    if (pixels.format() != detail::kImageFormat && pixels.format() != QImage::Format_RGB32) {
        return pixels;
    }
    QImage view(pixels.constBits(), pixels.width(), pixels.height(), pixels.bytesPerLine(),
                QImage::Format_RGB32);
    view.setDevicePixelRatio(pixels.devicePixelRatio());
    return view;
}

}  // namespace

// A shown popup at a point of the layer's screen (where the layer placed it:
// on Wayland that is all there is to know), other than `except`'s.
Window* popupAt(Point screen, const QWidget* except) {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* top = dynamic_cast<WindowWidget*>(widget);
        if (top != nullptr && top != except && top->isVisible() && top->windowType() == Qt::Popup &&
            top->window() != nullptr && top->window()->windowRect().contains(screen)) {
            return top->window();
        }
    }
    return nullptr;
}

Window* windowAt(const QPoint& global) {
    QWidget* widget = QApplication::widgetAt(global);
    auto* top = widget ? dynamic_cast<WindowWidget*>(widget->window()) : nullptr;
    return top ? top->window() : nullptr;
}

int virtualKeyOf(int key) {
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return key;  // the same codes as the virtual keys
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return 0x70 + (key - Qt::Key_F1);
    }
    switch (key) {
        case Qt::Key_Backspace:
            return VK_BACK;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:  // Shift+Tab; the Shift itself came as its own key
            return VK_TAB;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return VK_RETURN;
        case Qt::Key_Shift:
            return VK_SHIFT;
        case Qt::Key_Control:
            return VK_CONTROL;
        case Qt::Key_Alt:
            return VK_MENU;
        case Qt::Key_Escape:
            return VK_ESCAPE;
        case Qt::Key_Space:
            return VK_SPACE;
        case Qt::Key_Left:
            return VK_LEFT;
        case Qt::Key_Up:
            return VK_UP;
        case Qt::Key_Right:
            return VK_RIGHT;
        case Qt::Key_Down:
            return VK_DOWN;
        case Qt::Key_Delete:
            return VK_DELETE;
        case Qt::Key_PageUp:
            return VK_PRIOR;
        case Qt::Key_PageDown:
            return VK_NEXT;
        case Qt::Key_Home:
            return VK_HOME;
        case Qt::Key_End:
            return VK_END;
        default:
            return 0;
    }
}

WindowWidget::WindowWidget(Window& window, QWidget* ownerWidget, Qt::WindowFlags flags)
    : QWidget(ownerWidget, flags), window_(&window) {
    // The layer passes on the press that closes a popup itself (see pressOutside).
    setAttribute(Qt::WA_NoMouseReplay, windowType() == Qt::Popup);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
}

void WindowWidget::drawShapeAndAlpha() {
    setAttribute(Qt::WA_TranslucentBackground);
    drawsShapeAndAlpha_ = true;
}

void WindowWidget::setDrawnShape(const QRegion& shape) {
    shape_ = shape;
    update();
}

void WindowWidget::setDrawnAlpha(int alpha) {
    alpha_ = alpha;
    update();
}

void WindowWidget::paintEvent(QPaintEvent* event) {
    if (window_ == nullptr) {
        return;
    }
    FirstFrame::painted();
    if (!paintsInPlace()) {
        showSurfacePart(event->rect());
        return;
    }
    // Painted for the desktop, the painter goes to the toolkit's buffer of
    // the window; grabbed or rendered, to a picture of someone else's.
    QPoint offset;
    const QPaintDevice* device = redirected(&offset);
    const QImage* buffer = device != nullptr && device->devType() == QInternal::Image && offset.isNull()
                               ? static_cast<const QImage*>(device)
                               : nullptr;
    if (buffer != nullptr &&
        (buffer->format() == QImage::Format_RGB32 || buffer->format() == detail::kImageFormat)) {
        // The same pixels, not shared with the buffer's own image: drawing on
        // a shared one would copy it first.
        Image target;
        target.data().image = QImage(const_cast<uchar*>(buffer->constBits()), buffer->width(), buffer->height(),
                                     buffer->bytesPerLine(), detail::kImageFormat);
        target.data().image.setDevicePixelRatio(buffer->devicePixelRatio());
        paintInto(target, event->region());
        return;
    }
    Image picture(width(), height(), 0xFF000000u, devicePixelRatioF());
    paintInto(picture, event->region());
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(QRectF(event->rect()), opaqueView(picture.data().image),
                      QRectF(QPointF(event->rect().topLeft()) * picture.scale(),
                             QSizeF(event->rect().size()) * picture.scale()));
}

// The window paints the part asked for straight into the target (the
// toolkit's buffer, which keeps what was painted before between paints), so
// no surface of its own is made, filled and copied.
void WindowWidget::paintInto(Image& target, const QRegion& asked) {
    detail::WindowState& state = window_->state();
    // What was invalidated outside the part asked for comes with a paint of its own.
    const QRegion elsewhere = state.invalid.data().region.subtracted(asked);
    const Erase erase = state.erasePending ? Erase::yes : Erase::no;
    Region invalid;
    for (const QRect& part : asked) {
        invalid.unite(rectAt(part.x(), part.y(), part.width(), part.height()));
    }
    state.invalid = invalid;
    state.paintTarget = &target;
    const WindowHandle handle = window_->handle();
    detail::deliver(*window_, WM_PAINT, 0, 0);
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    if (dispatcher == nullptr || dispatcher->find(handle) == nullptr) {
        return;  // closed by its own paint
    }
    state.paintTarget = nullptr;
    if (window_ == nullptr) {
        return;
    }
    for (const QRect& part : elsewhere) {
        window_->invalidate(rectAt(part.x(), part.y(), part.width(), part.height()), erase);
    }
    AccessibleWindow::lookChanged(this);
}

// The surface holds the screen's device pixels: the part shown is copied as
// it is, one pixel to one.
void WindowWidget::showSurfacePart(const QRect& part) {
    const Image& surface = window_->surface();
    const QRectF source(QPointF(part.topLeft()) * surface.scale(), QSizeF(part.size()) * surface.scale());
    QPainter painter(this);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (!drawsShapeAndAlpha_) {
        // An opaque window shows the colour of each pixel, whatever its alpha.
        painter.drawImage(QRectF(part), opaqueView(surface.data().image), source);
        return;
    }
    painter.fillRect(part, Qt::transparent);
    if (!shape_.isEmpty()) {
        painter.setClipRegion(shape_);
    }
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.setOpacity(alpha_ / 255.0);
    painter.drawImage(QRectF(part), surface.data().image, source);
}

// On a screen of another density the window draws itself again, at the new
// one: its surface, where it has one, is made anew for it when it paints.
void WindowWidget::followDensity() {
    if (paintsInPlace() || devicePixelRatioF() != window_->state().surface.scale()) {
        window_->invalidate(Erase::yes);
    }
}

// Where Qt cannot know where its windows are (Wayland), its global positions
// are made up: the pointer is on this window, at the layer's own place of it.
WindowWidget::Pointer WindowWidget::pointerOf(const QSinglePointEvent& event) const {
    if (onWayland()) {
        const Rect placed = window_->windowRect();
        const QPoint local = event.position().toPoint();
        return {window_, {placed.left + local.x(), placed.top + local.y()}};
    }
    return {windowAt(event.globalPosition().toPoint()), screenPoint(event.globalPosition())};
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event) {
    if (window_ != nullptr && input() != nullptr) {
        const Pointer pointer = pointerOf(*event);
        input()->pointerMoved(pointer.target, pointer.screen);
    }
}

void WindowWidget::mousePressEvent(QMouseEvent* event) {
    const auto button = buttonOf(event->button());
    if (window_ == nullptr || input() == nullptr) {
        return;
    }
    // A popup holds the pointer: a press outside it comes here too.
    if (windowType() == Qt::Popup && !rect().contains(event->position().toPoint())) {
        pressOutside(pointerOf(*event).screen, button.value_or(detail::MouseButton::left));
        return;
    }
    if (button) {
        const Pointer pointer = pointerOf(*event);
        input()->buttonPressed(pointer.target, pointer.screen, *button);
    }
}

// A press on a popup beneath this one (the menu under the list it opened) is
// that popup's. Anywhere else this popup goes: hidden here at once, so the
// desktop has the pointer back, and closed by its owner when the layer tells
// it it lost the activation; the press then goes on to what is under it.
void WindowWidget::pressOutside(Point screen, detail::MouseButton button) {
    if (Window* beneath = popupAt(screen, this)) {
        input()->buttonPressed(beneath, screen, button);
        return;
    }
    Window* under = nullptr;
    if (onWayland()) {
        // Only the program's own surfaces pass a press on while a popup is open.
        Window* owner = window_->owner();
        under = owner != nullptr && owner->windowRect().contains(screen) ? owner : nullptr;
    } else {
        under = windowAt(QPoint(screen.x, screen.y));
    }
    hide();
    if (window_ != nullptr && input() != nullptr) {
        input()->pressedOutsidePopup(*window_, under, screen, button);
    }
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event) {
    const auto button = buttonOf(event->button());
    if (window_ != nullptr && input() != nullptr && button) {
        const Pointer pointer = pointerOf(*event);
        input()->buttonReleased(pointer.target, pointer.screen, *button);
    }
}

// The layer tells double clicks apart itself, from the time between presses.
void WindowWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

void WindowWidget::wheelEvent(QWheelEvent* event) {
    if (window_ != nullptr && input() != nullptr) {
        const Pointer pointer = pointerOf(*event);
        input()->wheel(pointer.target, pointer.screen, event->angleDelta().y());
    }
}

void WindowWidget::leaveEvent(QEvent*) {
    if (window_ != nullptr && input() != nullptr) {
        input()->pointerLeft(*window_);
    }
}

void WindowWidget::keyPressEvent(QKeyEvent* event) {
    forwardKey(WM_KEYDOWN, *event);
}

void WindowWidget::keyReleaseEvent(QKeyEvent* event) {
    forwardKey(WM_KEYUP, *event);
}

// The desktop's keycode goes along, so the keyboard hook can tell the physical
// key (left from right, keypad from the main block) even where Qt cannot.
void WindowWidget::forwardKey(UINT message, const QKeyEvent& event) {
    const int key = virtualKeyOf(event.key());
    const detail::KeyOrigin origin{event.nativeScanCode(), event.isAutoRepeat()};
    if (window_ != nullptr && input() != nullptr && (key != 0 || origin.nativeKeycode != 0)) {
        input()->key(*window_, message, key, origin);
    }
}

void WindowWidget::moveEvent(QMoveEvent* event) {
    // Moved by the desktop (the system move): the layer follows. Wayland
    // tells no positions: what Qt reports there is its own make-believe.
    if (window_ != nullptr && !onWayland()) {
        const Rect r = window_->windowRect();
        window_->setWindowRect(rectAt(event->pos().x(), event->pos().y(), r.width(), r.height()));
    }
}

void WindowWidget::closeEvent(QCloseEvent* event) {
    // A popup closed by a click outside it: it hears it lost the activation,
    // and its owner closes it.
    if (windowType() == Qt::Popup) {
        event->accept();
        if (window_ != nullptr && input() != nullptr) {
            input()->popupDismissed(*window_);
        }
        return;
    }
    // The desktop's close button: the window decides in its WM_CLOSE.
    event->ignore();
    if (window_ != nullptr) {
        PostMessage(window_->handle(), WM_CLOSE, 0, 0);
    }
}

// The window under a popup that goes hears where the pointer is, as after any
// move: it took a leave when the popup came, and a click without a move of
// the pointer must still find the control below it.
void WindowWidget::hideEvent(QHideEvent*) {
    if (windowType() != Qt::Popup || onWayland()) {
        return;
    }
    QMetaObject::invokeMethod(
        qApp,
        [] {
            const QPoint at = QCursor::pos();
            if (input() != nullptr && QApplication::activePopupWidget() == nullptr) {
                input()->pointerMoved(windowAt(at), screenPoint(at));
            }
        },
        Qt::QueuedConnection);
}

bool WindowWidget::event(QEvent* event) {
    // QWidget::event takes Tab and Shift+Tab for its own focus chain; the
    // window's drawn controls have a focus order of their own.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    if (window_ != nullptr && event->type() == QEvent::ScreenChangeInternal) {
        followDensity();
    }
    if (window_ != nullptr && input() != nullptr) {
        if (event->type() == QEvent::WindowActivate) {
            input()->activated(*window_);
        } else if (event->type() == QEvent::WindowDeactivate) {
            input()->deactivated(*window_);
        }
    }
    return QWidget::event(event);
}

}  // namespace ui::qt
