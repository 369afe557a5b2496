#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QWidget>

#include <functional>
#include <thread>

#include "platform/ui/Dialog.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/Session.h"
#include "platform/ui/TrayIcon.h"
#include "platform/ui/detail/WindowState.h"

using namespace ui;

namespace {

// A real desktop window: shown, painted, shaped and made translucent, closed
// by its own timer through the ordinary WM_CLOSE path.
class SmokeDialog : public Dialog {
public:
    int paints = 0;
    int ticks = 0;
    bool destroyed = false;
    bool trayAdded = false;
    bool trayRemoved = false;

    BOOL OnInitDialog() override {
        setWindowRect(rectAt(100, 100, 320, 200));
        Region shape(rectAt(0, 0, 320, 180));
        shape.unite(rectAt(20, 180, 280, 20));
        setShape(shape);
        setAlpha(230);
        setTopmost(true);
        edit.create(*this, 2110, rectAt(20, 20, 80, 20));
        edit.setText("3");
        setTimer(1, 50);
        // The virtual X server has no tray: the icon is kept all the same.
        trayAdded = addTrayIcon({.owner = this,
                                 .id = 381,
                                 .callbackMessage = WM_USER + 32,
                                 .iconResourceId = 381,
                                 .tip = "Quelda Keyboard"});
        return TRUE;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        switch (message) {
            case WM_PAINT: {
                ++paints;
                PaintDC dc(*this);
                dc.fillRect(clientRect(), RGB(5, 16, 38));
                dc.setTextColor(RGB(255, 255, 255));
                dc.setBkMode(BkMode::transparent);
                dc.setFont(Font(FontSpec{.height = 12, .face = "宋体"}));
                dc.drawText("默认功能 OK", clientRect(), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
                return 0;
            }
            case WM_TIMER:
                if (++ticks == 4) {
                    trayRemoved = removeTrayIcon(this, 381);
                    PostMessage(this, WM_CLOSE);
                }
                return 0;
            case WM_DESTROY:
                destroyed = true;
                break;
            default:
                break;
        }
        return Dialog::WindowProc(message, wParam, lParam);
    }

    EditControl edit;
};

TEST(QtSmokeTest, OpensPaintsAndClosesARealWindow) {
    Session session(Backend::qt);
    ASSERT_EQ(Session::backend(), Backend::qt);
    SmokeDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_GE(dialog.paints, 1);
    EXPECT_EQ(dialog.ticks, 4);
    EXPECT_TRUE(dialog.destroyed);
    EXPECT_TRUE(dialog.trayAdded);
    EXPECT_TRUE(dialog.trayRemoved);
    EXPECT_FALSE(dialog.exists());
}

// Paints every part it is asked for in one colour, which the test changes
// between paints.
class Swatch : public Window {
public:
    COLORREF colour = RGB(200, 30, 30);
    int paints = 0;
    Rect lastPaint;

protected:
    void OnPaint() override {
        ++paints;
        PaintDC dc(*this);
        lastPaint = dc.paintRect();
        dc.fillRect(clientRect(), colour);
    }
};

bool waitFor(const std::function<bool()>& condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 10000) {
        processMessages();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return condition();
}

// What the X server shows at a client point of the window.
COLORREF shownAt(const Window& window, Point client) {
    const Point at = window.clientToScreen(client);
    const QImage shot = QGuiApplication::primaryScreen()->grabWindow(0, at.x, at.y, 1, 1).toImage();
    const QRgb pixel = shot.isNull() ? 0 : shot.pixel(0, 0);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel));
}

// The window paints into the desktop's own buffer: it makes no surface of its
// own, a partial repaint leaves the rest as it was, updateWindow paints before
// it returns, and a grab of the widget still shows the window's pixels.
TEST(QtSmokeTest, PaintsStraightIntoTheDesktopsBuffer) {
    Session session(Backend::qt);
    Swatch window;
    ASSERT_TRUE(window.create({.rect = rectAt(200, 150, 120, 80), .title = "swatch"}));
    window.show(ShowCommand::show);
    const Point left{30, 40};
    const Point right{90, 40};
    ASSERT_TRUE(waitFor([&] { return shownAt(window, left) == RGB(200, 30, 30); }));
    EXPECT_EQ(shownAt(window, right), RGB(200, 30, 30));
    EXPECT_TRUE(window.state().surface.isNull());
    QWidget* widget = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        widget = top->windowTitle() == QStringLiteral("swatch") ? top : widget;
    }
    ASSERT_NE(widget, nullptr);
    // The desktop's exposures and the activation (the toolkit repaints a
    // window whose activation changed) are over before the partial repaints.
    ASSERT_TRUE(waitFor([&] { return widget->isActiveWindow(); }));
    int settled = -1;
    ASSERT_TRUE(waitFor([&] {
        const bool still = window.paints == settled;
        settled = window.paints;
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return still;
    }));

    window.colour = RGB(20, 40, 220);
    window.invalidate(rectAt(0, 0, 60, 80));
    ASSERT_TRUE(waitFor([&] { return shownAt(window, left) == RGB(20, 40, 220); }));
    EXPECT_EQ(shownAt(window, right), RGB(200, 30, 30))
        << "painted outside the part asked for: " << window.lastPaint.right << " " << window.paints;

    window.colour = RGB(10, 180, 60);
    window.invalidate(rectAt(60, 0, 60, 80));
    const int paintsBefore = window.paints;
    window.updateWindow();
    EXPECT_EQ(window.paints, paintsBefore + 1);
    ASSERT_TRUE(waitFor([&] { return shownAt(window, right) == RGB(10, 180, 60); }));
    EXPECT_EQ(shownAt(window, left), RGB(20, 40, 220));

    const QImage grabbed = widget->grab().toImage();
    ASSERT_FALSE(grabbed.isNull());
    const double ratio = grabbed.devicePixelRatio();
    EXPECT_EQ(grabbed.pixel(static_cast<int>(left.x * ratio), static_cast<int>(left.y * ratio)) & 0xFFFFFFu,
              0x0AB43Cu);
    EXPECT_TRUE(window.state().surface.isNull());
    window.destroy();
}

}  // namespace
