#pragma once

#include <QIcon>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <memory>

#include "platform/ui/Window.h"
#include "platform/ui/detail/NativeTrayIcon.h"

namespace ui::qt {

// One QSystemTrayIcon; its activations come back as the icon's callback messages.
// No context menu is set: the program opens its own on WM_RBUTTONUP. The
// desktop's icon is made once the program's first window is on the screen:
// making it asks the session bus and the X server, and waits for both.
class QtTrayIcon final : public detail::NativeTrayIcon {
public:
    QtTrayIcon(Window& owner, UINT id);

    void update(const Image& picture, const std::string& tip) override;

private:
    void show();
    void activated(QSystemTrayIcon::ActivationReason reason);

    Window& owner_;
    UINT id_;
    // Shown by the desktop's status-notifier host: asked of the session bus
    // when the icon is made.
    bool statusNotifier_ = false;
    QIcon picture_;
    QString tip_;
    std::unique_ptr<QSystemTrayIcon> icon_;  // null until the first frame
    std::unique_ptr<QObject> waiting_;       // set while it is awaited; the wait ends with it
};

}  // namespace ui::qt
