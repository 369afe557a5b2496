#pragma once

#include <QPointer>

#include <memory>

#include "platform/ui/detail/NativeWindow.h"
#include "platform/ui/qt/ModalDialogMark.h"
#include "platform/ui/qt/OutsideClickCatcher.h"
#include "platform/ui/qt/QtNotice.h"
#include "platform/ui/qt/WindowWidget.h"

namespace ui::qt {

// Mirrors one ui::Window on a WindowWidget.
//
// On Wayland a top-level cannot place itself, nor give its shape or alpha to
// the compositor: owned tool windows (the popups) become popups placed
// relative to their owner, a notice (see QtNotice) goes to the notification
// service, and the widget draws shape and alpha itself.
class QtWindow final : public detail::NativeWindow {
public:
    explicit QtWindow(Window& window);
    ~QtWindow() override;

    void setGeometry(const Rect& screenRect) override;
    void setShown(bool visible, bool minimized, bool maximized, bool activate) override;
    void setTitle(const std::string& title) override;
    void setTopmost(bool topmost) override;
    void setShape(const Region& shape) override;
    void setAlpha(int alpha) override;
    void setCursor(Cursor cursor) override;
    void setIcon(const Image& icon) override;
    void setOwner(Window* owner) override;
    void present(const Rect& changed) override;
    bool paintsOnRequest() const override;
    void requestPaint(const Rect& part, bool now) override;
    void grabMouse(bool grab) override;
    double devicePixelRatio() const override;
    void activate() override;
    bool beginSystemMove() override;

    QWidget* widget() const { return widget_; }

private:
    void showWidget(bool minimized, bool maximized, bool activate);
    void hideWidget();
    void activateForLayer();
    QRect nativeRect(const Rect& screenRect) const;

    Window& window_;
    QPointer<WindowWidget> widget_;
    bool activates_;
    bool popup_;  // a popup that never takes the focus (see activateForLayer)
    std::shared_ptr<QtNotice> notice_;  // only for a notice on Wayland
    std::unique_ptr<OutsideClickCatcher> catcher_;  // only for a popup under XWayland
    std::unique_ptr<ModalDialogMark> dialogMark_;   // only for a shown dialog on Wayland
    std::string title_;
};

}  // namespace ui::qt
