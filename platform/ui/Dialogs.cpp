/*
 * Asks the user through the current dispatcher's backend, and while the dispatcher is missing or
 * ending, returns at once what a cancel would: IDCANCEL for a message box, no value for the file
 * and colour dialogs.
 */
#include "platform/ui/ColorDialog.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messages.h"
#include "platform/ui/detail/Dispatcher.h"

namespace ui {

namespace {

// While the program ends, a question is answered as its cancel would be.
detail::Dispatcher* askingDispatcher() {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    // Null both when no dispatcher has been made and once leaveModalRuns has set the ending flag,
    // so a question asked during shutdown opens nothing.
    return dispatcher != nullptr && !dispatcher->ending() ? dispatcher : nullptr;
}

}  // namespace

int messageBox(Window* owner, const std::string& text, const std::string& caption, unsigned type) {
    detail::Dispatcher* dispatcher = askingDispatcher();
    return dispatcher ? dispatcher->backend().messageBox(owner, text, caption, type) : IDCANCEL;
}

std::optional<std::string> fileDialog(const FileDialogOptions& options) {
    detail::Dispatcher* dispatcher = askingDispatcher();
    return dispatcher ? dispatcher->backend().fileDialog(options) : std::nullopt;
}

std::optional<COLORREF> colorDialog(const ColorDialogOptions& options) {
    detail::Dispatcher* dispatcher = askingDispatcher();
    return dispatcher ? dispatcher->backend().colorDialog(options) : std::nullopt;
}

}  // namespace ui
