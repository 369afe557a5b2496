#include "platform/ui/qt/ModalDialogMark.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cstring>

#include "gtk-shell-client-protocol.h"

namespace ui::qt {

namespace {

// The newest version whose requests the layer knows the opcodes of.
constexpr std::uint32_t kKnownVersion = 4;
// Where release came in: older surfaces are only let go on this side.
constexpr std::uint32_t kReleaseVersion = 4;

// The compositor's shell of one connection, bound once.
struct Shell {
    wl_display* display = nullptr;
    gtk_shell1* shell = nullptr;
    std::uint32_t version = 0;
};

void announced(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
               std::uint32_t version) {
    auto* found = static_cast<Shell*>(data);
    if (found->shell == nullptr && std::strcmp(interface, gtk_shell1_interface.name) == 0) {
        found->version = std::min(version, kKnownVersion);
        found->shell =
            static_cast<gtk_shell1*>(wl_registry_bind(registry, name, &gtk_shell1_interface, found->version));
    }
}

void withdrawn(void*, wl_registry*, std::uint32_t) {}

const wl_registry_listener kRegistryListener{announced, withdrawn};

// Asked on a queue of its own, so nothing of Qt's is dispatched meanwhile;
// the shell then goes to the default queue, where its events, which the
// layer does not listen to, are dropped.
Shell& shellOf(wl_display* display) {
    static Shell shell;
    if (shell.display == display) {
        return shell;
    }
    shell = Shell{display};
    wl_event_queue* queue = wl_display_create_queue(display);
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
    wl_registry* registry = wl_display_get_registry(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_registry_add_listener(registry, &kRegistryListener, &shell);
    wl_display_roundtrip_queue(display, queue);
    wl_registry_destroy(registry);
    if (shell.shell != nullptr) {
        wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(shell.shell), nullptr);
    }
    wl_event_queue_destroy(queue);
    return shell;
}

}  // namespace

ModalDialogMark::ModalDialogMark(QWindow& window) {
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (native == nullptr) {
        return;
    }
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"));
    auto* surface = static_cast<wl_surface*>(native->nativeResourceForWindow("surface", &window));
    if (display == nullptr || surface == nullptr) {
        return;
    }
    const Shell& shell = shellOf(display);
    if (shell.shell == nullptr) {
        return;
    }
    version_ = shell.version;
    surface_ = gtk_shell1_get_gtk_surface(shell.shell, surface);
    gtk_surface1_set_modal(surface_);
    // Before the window's first picture, with which the compositor places it.
    wl_display_flush(display);
}

ModalDialogMark::~ModalDialogMark() {
    if (surface_ == nullptr) {
        return;
    }
    if (version_ >= kReleaseVersion) {
        gtk_surface1_release(surface_);
    } else {
        gtk_surface1_destroy(surface_);
    }
}

}  // namespace ui::qt
