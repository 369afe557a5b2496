/*
 * Declares the Qt backend, one implementation of the backend layer. It makes the native objects
 * behind windows, edit controls, tray icons and sounds, answers screen and cursor queries, runs
 * message boxes, file and colour dialogs and popup menus, and waits for events.
 */
#pragma once

#include <QObject>
#include <QTimer>

#include <memory>

#include "platform/ui/detail/BackendImpl.h"

namespace ui::qt {

// Real top-level windows through Qt Widgets; timers on the real clock.
class QtBackend final : public detail::BackendImpl {
public:
    QtBackend();
    // Defined out of line so that the unique_ptr to PopupFocusWatch, incomplete in this header, is
    // destroyed where that type is complete.
    ~QtBackend() override;

    // Fixed per class, so callers can tell which backend is in use.
    Backend kind() const override { return Backend::qt; }
    std::unique_ptr<detail::NativeWindow> createWindow(Window& window) override;
    std::unique_ptr<detail::NativeEdit> createEdit(EditControl& edit, Window& parent) override;
    bool waitForEvents(std::optional<std::chrono::nanoseconds> deadline, Window* modal) override;
    void wake() override;
    void closeNativeModals() override;
    void processNativeEvents() override;
    Point cursorPos() const override;
    Rect workArea() const override;
    Rect screenRect() const override;
    double screenScale() const override;
    Image grabScreen(const Rect& screen) const override;
    int messageBox(Window* owner, const std::string& text, const std::string& caption,
                   unsigned type) override;
    std::optional<std::string> fileDialog(const FileDialogOptions& options) override;
    std::optional<COLORREF> colorDialog(const ColorDialogOptions& options) override;
    std::unique_ptr<detail::NativeTrayIcon> createTrayIcon(Window& owner, UINT id) override;
    std::optional<UINT> trackPopupMenu(const PopupMenu& menu, Point screen, Window& owner,
                                       unsigned flags) override;
    std::unique_ptr<detail::NativeSound> createSound() override;
    bool hasAudioOutput() const override;

private:
    std::unique_ptr<QObject> waker_;
    // The elaborated type specifier declares PopupFocusWatch in ui::qt, so this header needs no
    // definition of it.
    std::unique_ptr<class PopupFocusWatch> popupFocus_;
    QTimer deadlineTimer_;
};

}  // namespace ui::qt
