#pragma once

#include <QSystemTrayIcon>

#include <optional>

#include "platform/ui/Window.h"
#include "platform/ui/detail/NativeTrayIcon.h"

namespace ui::qt {

// One QSystemTrayIcon; its activations come back as the icon's callback messages.
// No context menu is set: the program opens its own on WM_RBUTTONUP.
class QtTrayIcon final : public detail::NativeTrayIcon {
public:
    QtTrayIcon(Window& owner, UINT id);

    void update(const Image& picture, const std::string& tip) override;

private:
    void activated(QSystemTrayIcon::ActivationReason reason);

    Window& owner_;
    UINT id_;
    // Shown by the desktop's status-notifier host: asked of the session bus at
    // the first activation, not while the program starts.
    std::optional<bool> statusNotifier_;
    QSystemTrayIcon icon_;
};

}  // namespace ui::qt
