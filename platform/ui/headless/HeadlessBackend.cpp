/*
 * Implements the headless backend. Windows become HeadlessWindow records, and edits get controls
 * that do nothing. Every message box, file, color and popup dialog is logged in its shown list,
 * then takes the front of its answer queue or a default when the queue is empty. Modal loops are
 * driven through waitForEvents: each modal run gets one scripted answer or the unanswered handler,
 * and the run is cancelled when the loop idles again. Screen geometry and scale come from the
 * backend's fields, while the cursor and activation go through the current Dispatcher's input
 * state.
 */
#include "platform/ui/headless/HeadlessBackend.h"

#include "platform/core/DebugOutput.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/WindowState.h"

namespace ui::headless {

namespace {

// Accepts and drops every call, so an edit has nothing native behind it in the headless layer.
class HeadlessEdit final : public detail::NativeEdit {
public:
    void setText(const std::string&) override {}
    void setGeometry(const Rect&) override {}
    void setVisible(bool) override {}
    void setFocus() override {}
    void setColors(COLORREF, COLORREF) override {}
    void setFont(const Font&) override {}
    void setLimit(int) override {}
};

// Default answer of an unscripted message box: the affirmative button of its button set. The low
// four bits of the type choose the set, so MB_YESNOCANCEL | MB_ICONQUESTION gives IDYES, while
// MB_OKCANCEL gives IDOK.
int firstButton(unsigned type) {
    switch (type & 0x0F) {
        case MB_YESNO:
        case MB_YESNOCANCEL:
            return IDYES;
        default:
            return IDOK;
    }
}

}  // namespace

HeadlessBackend::HeadlessBackend() {
    // Fonts and image decoding still come from Qt, without any display.
    detail::ensureQtApplication(false);
}

std::unique_ptr<detail::NativeWindow> HeadlessBackend::createWindow(Window& window) {
    return std::make_unique<HeadlessWindow>(window);
}

std::unique_ptr<detail::NativeEdit> HeadlessBackend::createEdit(EditControl&, Window&) {
    return std::make_unique<HeadlessEdit>();
}

// The deadline is ignored because nothing here waits. A modal run is keyed by its window handle
// and its run count. A dialog shown twice therefore gets a fresh answer each time, while a second
// idle pass of the same run finds it answered and cancels it.
bool HeadlessBackend::waitForEvents(std::optional<std::chrono::nanoseconds>, Window* modal) {
    if (modal == nullptr) {
        return false;  // nothing outside the program will ever wake the loop
    }
    const ModalRun run{modal->handle().value, modal->modalRuns()};
    // The first idle pass of a run takes the next queued answer. The answer is popped before it
    // runs, so if it opens a nested modal run, that run takes the following answer.
    if (!answered_.contains(run) && !modalAnswers.empty()) {
        answered_.insert(run);
        auto answer = std::move(modalAnswers.front());
        modalAnswers.pop_front();
        answer(*modal);
        return true;
    }
    // With no queued answer, the handler set by a test gets the run once instead of the default
    // cancel.
    if (!answered_.contains(run) && unansweredModal) {
        answered_.insert(run);
        unansweredModal(*modal);
        return true;
    }
    // Reached on any later idle pass of an answered run, or on the first pass when neither source
    // applies. Ending with IDCANCEL gives the modal loop an end.
    core::debugOutput("headless: a modal run had nothing more to do and was cancelled");
    modal->endModal(IDCANCEL);
    return true;
}

// Reads the pointer from the current dispatcher's input state; with no dispatcher, the origin is
// returned.
Point HeadlessBackend::cursorPos() const {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    return dispatcher ? dispatcher->input().cursor() : Point{};
}

// Every box is recorded before it is answered, so tests see scripted and defaulted boxes alike;
// the owner is ignored.
int HeadlessBackend::messageBox(Window*, const std::string& text, const std::string& caption, unsigned type) {
    shownMessageBoxes.push_back({caption, text, type});
    if (messageBoxAnswers.empty()) {
        return firstButton(type);
    }
    const int answer = messageBoxAnswers.front();
    messageBoxAnswers.pop_front();
    return answer;
}

// The answer is popped before it is called, so an answer that opens another file dialog hands that
// dialog the next one. Work it runs happens while the dialog counts as open.
std::optional<std::string> HeadlessBackend::fileDialog(const FileDialogOptions& options) {
    shownFileDialogs.push_back(options);
    if (fileDialogAnswers.empty()) {
        return std::nullopt;
    }
    auto answer = std::move(fileDialogAnswers.front());
    fileDialogAnswers.pop_front();
    return answer();
}

// The screenshot is the same composition the driver's desktop view uses.
Image HeadlessBackend::grabScreen(const Rect& screen) const {
    return composeDesktop(screen);
}

// Same record-then-answer order as the message box; an empty queue and a queued nullopt both mean
// cancelled.
std::optional<COLORREF> HeadlessBackend::colorDialog(const ColorDialogOptions& options) {
    shownColorDialogs.push_back(options);
    if (colorDialogAnswers.empty()) {
        return std::nullopt;
    }
    const std::optional<COLORREF> answer = colorDialogAnswers.front();
    colorDialogAnswers.pop_front();
    return answer;
}

// Records the menu with its owner's handle, then answers. A scripted command the menu does not
// offer is still consumed and the menu is dismissed; a scripted nullopt also dismisses it.
std::optional<UINT> HeadlessBackend::trackPopupMenu(const PopupMenu& menu, Point screen, Window& owner,
                                                    unsigned flags) {
    shownPopupMenus.push_back({menu, screen, owner.handle(), flags});
    if (popupMenuAnswers.empty()) {
        return std::nullopt;
    }
    const std::optional<UINT> answer = popupMenuAnswers.front();
    popupMenuAnswers.pop_front();
    if (answer && !menu.offers(*answer)) {
        core::debugOutput("headless: the popup menu has no enabled item for the scripted command; dismissed");
        return std::nullopt;
    }
    return answer;
}

// Follows the backend's screen scale, since all windows share the one screen; the value is 1
// without a current dispatcher.
double HeadlessWindow::devicePixelRatio() const {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    return dispatcher ? dispatcher->backend().screenScale() : 1.0;
}

// Seeds the record from the window's state at creation, so a window created titled, topmost or
// with a cursor shows that before any setter runs. Visibility, alpha and shape stay at their
// defaults until their setters are called.
HeadlessWindow::HeadlessWindow(Window& window) : window_(window) {
    const detail::WindowState& state = window.state();
    record.screenRect = state.screenRect;
    record.title = state.title;
    record.topmost = state.topmost;
    record.toolWindow = state.options.toolWindow;
    record.activates = state.options.activate;
    record.cursor = state.cursor;
}

// Activation happens only when the window is shown with activation asked for; otherwise the active
// window is not touched here.
void HeadlessWindow::setShown(bool visible, bool minimized, bool maximized, bool activateIt) {
    record.visible = visible;
    record.minimized = minimized;
    record.maximized = maximized;
    if (visible && activateIt) {
        activate();
    }
}

// Activates only a window that is visible, enabled and created with activation allowed; any other
// window is left as it is.
void HeadlessWindow::activate() {
    if (window_.isVisible() && window_.isEnabled() && window_.state().options.activate) {
        detail::Dispatcher::current()->input().activated(window_);
    }
}

// Counts the drag for the record; returning false tells the caller that the system did not take
// over the move.
bool HeadlessWindow::beginSystemMove() {
    ++record.systemMoves;
    return false;  // the layer follows the pointer itself
}

}  // namespace ui::headless
