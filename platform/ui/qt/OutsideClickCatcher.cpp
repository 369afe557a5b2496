#include "platform/ui/qt/OutsideClickCatcher.h"

#include <QApplication>
#include <QEvent>
#include <QRegion>
#include <QScreen>

namespace ui::qt {

OutsideClickCatcher::OutsideClickCatcher(QWidget& popup)
    : popup_(&popup),
      cover_(std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint |
                                                    Qt::X11BypassWindowManagerHint |
                                                    Qt::WindowDoesNotAcceptFocus)) {
    cover_->setAttribute(Qt::WA_TranslucentBackground);
    cover_->setAttribute(Qt::WA_ShowWithoutActivating);
    cover_->setFocusPolicy(Qt::NoFocus);
    popup.installEventFilter(this);
}

OutsideClickCatcher::~OutsideClickCatcher() {
    if (popup_) {
        popup_->removeEventFilter(this);
    }
}

// The popup hears of its showing before it is mapped: the cover, mapped
// first, lies below it.
bool OutsideClickCatcher::eventFilter(QObject* watched, QEvent* event) {
    if (watched == popup_) {
        if (event->type() == QEvent::Show) {
            showCover();
        } else if (event->type() == QEvent::Hide) {
            cover_->hide();
        }
    }
    return false;
}

// The work area, not the whole screen: a window of the screen's size would
// count as full screen to the desktop, which then hides its panels.
void OutsideClickCatcher::showCover() {
    QScreen* screen = popup_->screen() != nullptr ? popup_->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect area = screen->availableVirtualGeometry();
    QRegion catches(QRect(QPoint(0, 0), area.size()));
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top != cover_.get() && top->isVisible()) {
            catches -= top->frameGeometry().translated(-area.topLeft());
        }
    }
    cover_->setGeometry(area);
    cover_->setMask(catches);
    cover_->show();
}

}  // namespace ui::qt
