/*
 * Declares the headless backend and its per-window record. The answer queues and shown lists are
 * public fields, so a test harness can fill and read them directly. Each dialog call appends to
 * its shown list and consumes its queue front first, in the order answers were added.
 * HeadlessWindow turns each native-window call into a field of its WindowRecord instead of
 * touching a display.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "platform/ui/detail/BackendImpl.h"
#include "platform/ui/headless/Driver.h"

namespace ui::headless {

// No native windows: every window is recorded as a desktop would show it, and
// modal runs, message boxes, file dialogs and popup menus take the answers a test scripted.
class HeadlessBackend final : public detail::BackendImpl {
public:
    HeadlessBackend();

    Backend kind() const override { return Backend::headless; }
    std::unique_ptr<detail::NativeWindow> createWindow(Window& window) override;
    std::unique_ptr<detail::NativeEdit> createEdit(EditControl& edit, Window& parent) override;
    // The deadline is unused; modal is the window whose modal run is waiting, or null outside one.
    bool waitForEvents(std::optional<std::chrono::nanoseconds> deadline, Window* modal) override;
    // Nothing outside the program posts native events, so there is nothing to wake or pump.
    void wake() override {}
    void processNativeEvents() override {}
    Point cursorPos() const override;
    Rect workArea() const override { return workArea_; }
    Rect screenRect() const override { return screenRect_; }
    double screenScale() const override { return screenScale_; }
    Image grabScreen(const Rect& screen) const override;
    int messageBox(Window* owner, const std::string& text, const std::string& caption,
                   unsigned type) override;
    std::optional<std::string> fileDialog(const FileDialogOptions& options) override;
    std::optional<COLORREF> colorDialog(const ColorDialogOptions& options) override;
    // No tray icon or sound objects exist here: both factories return null, and there is no audio
    // output.
    std::unique_ptr<detail::NativeTrayIcon> createTrayIcon(Window&, UINT) override { return nullptr; }
    std::optional<UINT> trackPopupMenu(const PopupMenu& menu, Point screen, Window& owner,
                                       unsigned flags) override;
    std::unique_ptr<detail::NativeSound> createSound() override { return nullptr; }
    bool hasAudioOutput() const override { return false; }

    // One answer per modal run, taken front first; see waitForEvents.
    std::deque<std::function<void(Window&)>> modalAnswers;
    // When empty, unanswered modal runs are cancelled with IDCANCEL.
    std::function<void(Window&)> unansweredModal;
    std::deque<int> messageBoxAnswers;
    // Answers are functions, so an answer can be worked out while the dialog is open.
    std::deque<std::function<std::optional<std::string>()>> fileDialogAnswers;
    std::vector<ShownMessageBox> shownMessageBoxes;
    std::vector<FileDialogOptions> shownFileDialogs;
    // A queued nullopt dismisses the menu, just as an empty queue does.
    std::deque<std::optional<UINT>> popupMenuAnswers;
    std::vector<ShownPopupMenu> shownPopupMenus;
    std::deque<std::optional<COLORREF>> colorDialogAnswers;
    std::vector<ColorDialogOptions> shownColorDialogs;
    // Defaults in logical pixels: the work area leaves the bottom 40 pixels of the 1920 x 1080
    // screen outside it.
    Rect workArea_{0, 0, 1920, 1040};
    Rect screenRect_{0, 0, 1920, 1080};
    double screenScale_ = 1.0;  // every window is on the one screen

private:
    // A window's handle and the number of its modal run.
    using ModalRun = std::pair<std::uint64_t, std::uint64_t>;
    // Runs that have had their one scripted answer or handler call; any later idle pass of such a
    // run cancels it. Entries are only ever added.
    std::set<ModalRun> answered_;
};

// The visible windows, bottom to top, and what the screen shows of them
// (Driver::desktop, the layer's grabScreen).
std::vector<Window*> visibleWindowsBottomToTop();
Image composeDesktop(const Rect& screenArea);

// The record kept for one window.
class HeadlessWindow final : public detail::NativeWindow {
public:
    // Copies the window's state at creation into the record.
    explicit HeadlessWindow(Window& window);

    void setGeometry(const Rect& screenRect) override { record.screenRect = screenRect; }
    void setShown(bool visible, bool minimized, bool maximized, bool activate) override;
    void setTitle(const std::string& title) override { record.title = title; }
    void setTopmost(bool topmost) override { record.topmost = topmost; }
    void setShape(const Region& shape) override { record.shape = shape; }
    void setAlpha(int alpha) override { record.alpha = alpha; }
    void setCursor(Cursor cursor) override { record.cursor = cursor; }
    void setIcon(const Image&) override {}
    void setOwner(Window*) override {}
    // Only counts the present; no pixels are copied.
    void present(const Rect&) override { ++record.presents; }
    void grabMouse(bool) override {}
    double devicePixelRatio() const override;
    void activate() override;
    bool beginSystemMove() override;

    // Public so the backend's users can read what the window was told.
    WindowRecord record;

private:
    // The described window; held by reference, so it must outlive this record.
    Window& window_;
};

}  // namespace ui::headless
