#pragma once

#include <QWidget>

#include "platform/ui/Window.h"
#include "platform/ui/detail/Input.h"

class QSinglePointEvent;

namespace ui::qt {

// The desktop window of one ui::Window: shows the window's surface and hands
// Qt's events to the layer's input handling.
class WindowWidget final : public QWidget {
public:
    WindowWidget(Window& window, QWidget* ownerWidget, Qt::WindowFlags flags);

    // Where a shape cannot be given to the desktop as the window's outline
    // (Wayland takes a mask as the input region only) nor an alpha as the
    // window's, the widget draws them: transparent outside the shape, the
    // whole picture at the alpha. Chosen before the window is first shown.
    void drawShapeAndAlpha();
    bool drawsShapeAndAlpha() const { return drawsShapeAndAlpha_; }
    void setDrawnShape(const QRegion& shape);
    void setDrawnAlpha(int alpha);

    // The window paints straight into the toolkit's buffer of the desktop
    // window, from this widget's paint, unless it draws its shape and alpha
    // or showed a picture of its own surface (see showSurface).
    bool paintsInPlace() const { return !drawsShapeAndAlpha_ && !showsSurface_; }
    // Something was drawn on the window's surface outside a paint: from now
    // on the surface is what the widget shows.
    void showSurface() { showsSurface_ = true; }

    // The ui::Window is gone; events that still arrive are dropped.
    void detach() { window_ = nullptr; }
    Window* window() const { return window_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool event(QEvent* event) override;

private:
    struct Pointer {
        Window* target;
        Point screen;
    };
    Pointer pointerOf(const QSinglePointEvent& event) const;
    void pressOutside(Point screen, detail::MouseButton button);
    void forwardKey(UINT message, const QKeyEvent& event);
    void followDensity();
    void paintInto(Image& target, const QRegion& asked);
    void showSurfacePart(const QRect& part);

    Window* window_;
    bool drawsShapeAndAlpha_ = false;
    bool showsSurface_ = false;
    QRegion shape_;  // empty: the whole window
    int alpha_ = 255;
};

// The ui::Window below a screen point, or null.
Window* windowAt(const QPoint& global);
// A shown popup at a point of the layer's own screen, other than `except`'s; null: none.
Window* popupAt(Point screen, const QWidget* except);
// Qt key code to the virtual-key code the windows handle (0 when there is none).
int virtualKeyOf(int qtKey);

}  // namespace ui::qt
