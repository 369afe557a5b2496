#include "platform/ui/qt/QtTrayIcon.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusInterface>
#include <QGuiApplication>
#include <QPixmap>

#include <vector>

#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/GraphicsData.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/qt/FirstFrame.h"
#include "platform/ui/qt/NamedIconEngine.h"

namespace ui::qt {

namespace {

// Qt shows the icon through the desktop's status-notifier host when one is
// registered on the session bus, else in an XEmbed tray.
bool statusNotifierHostPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    if (!bus.isConnected() || bus.interface() == nullptr || !bus.interface()->isServiceRegistered(watcher)) {
        return false;
    }
    QDBusInterface properties(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher, bus);
    return properties.property("IsStatusNotifierHostRegistered").toBool();
}

// The mouse messages a desktop icon gets for what Qt reports in one signal. A
// status-notifier host reports one activation (its primary click) and never a
// double click: that activation is how its users open a program, so it stands
// for the double click too.
std::vector<UINT> mouseMessagesOf(QSystemTrayIcon::ActivationReason reason, bool statusNotifier) {
    switch (reason) {
        case QSystemTrayIcon::Trigger:
            if (statusNotifier) {
                return {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP};
            }
            return {WM_LBUTTONDOWN, WM_LBUTTONUP};
        case QSystemTrayIcon::DoubleClick:
            return {WM_LBUTTONDBLCLK};
        case QSystemTrayIcon::Context:
            return {WM_RBUTTONDOWN, WM_RBUTTONUP};
        default:
            return {};
    }
}

// The program's picture, with the name of its icon in the installed theme
// (the program's own name, as its desktop entry gives it) when the theme has
// one: a host that can use the name draws the theme's file at its own size.
// Without an installed icon the name would only point the host at nothing.
QIcon trayIconOf(const Image& picture) {
    const QPixmap pixmap = QPixmap::fromImage(picture.data().image);
    const QString themeName = QGuiApplication::desktopFileName();
    if (themeName.isEmpty()) {
        return QIcon(pixmap);
    }
    return QIcon(new NamedIconEngine(themeName, pixmap));
}

}  // namespace

QtTrayIcon::QtTrayIcon(Window& owner, UINT id) : owner_(owner), id_(id) {}

void QtTrayIcon::update(const Image& picture, const std::string& tip) {
    picture_ = trayIconOf(picture);
    tip_ = detail::toQString(tip);
    if (icon_ != nullptr) {
        show();
    } else if (!waiting_) {
        waiting_ = std::make_unique<QObject>();
        FirstFrame::whenShown(*waiting_, [this] { show(); });
    }
}

void QtTrayIcon::show() {
    if (icon_ == nullptr) {
        // Asked here, not at an activation: a host that waits for the answer
        // to its activation could not answer this meanwhile.
        statusNotifier_ = statusNotifierHostPresent();
        icon_ = std::make_unique<QSystemTrayIcon>();
        QObject::connect(icon_.get(), &QSystemTrayIcon::activated,
                         [this](QSystemTrayIcon::ActivationReason reason) { activated(reason); });
    }
    icon_->setIcon(picture_);
    icon_->setToolTip(tip_);
    if (!icon_->isVisible()) {
        icon_->show();
    }
}

void QtTrayIcon::activated(QSystemTrayIcon::ActivationReason reason) {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    if (dispatcher == nullptr) {
        return;
    }
    for (UINT message : mouseMessagesOf(reason, statusNotifier_)) {
        dispatcher->trayIcons().notify(&owner_, id_, message);
    }
}

}  // namespace ui::qt
