/*
 * Implements the platform backend over Qt Widgets: it creates native windows, edits, tray icons
 * and sounds, runs the event loop for the dispatcher, and maps message boxes, file and colour
 * dialogs and popup menus onto Qt's modal dialogs and menus. The constructor makes sure the
 * QApplication exists and installs the accessibility factory before any window is created. Work
 * posted from other threads reaches the window thread through a queued call on waker_, and
 * waitForEvents bounds its sleep with deadlineTimer_, whose pending timer ends the wait at the
 * deadline.
 */
#include "platform/ui/qt/QtBackend.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QMenu>
#include <QPixmap>
#include <QMessageBox>
#include <QScreen>
#include <QSortFilterProxyModel>
#include <QStringList>
#include <QSystemTrayIcon>

#include <cmath>
#include <thread>

#include "platform/core/Clock.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/SystemSound.h"
#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/GraphicsData.h"
#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/WindowState.h"
#include "platform/ui/qt/AccessibleWindow.h"
#include "platform/ui/qt/PopupFocusWatch.h"
#include "platform/ui/qt/QtEdit.h"
#include "platform/ui/qt/QtTrayIcon.h"
#include "platform/ui/qt/QtWindow.h"

namespace ui::qt {

namespace {

// Null for a null Window or one without a native part; the static_cast relies on every native
// window being the QtWindow that createWindow makes.
QWidget* widgetOf(Window* window) {
    if (window == nullptr || !window->state().native) {
        return nullptr;
    }
    return static_cast<QtWindow&>(*window->state().native).widget();
}

// "desc|*.a;*.b|desc2|*.c||" to Qt's "desc (*.a *.b)" entries.
QStringList nameFilters(const std::string& filter) {
    // Example: "Text|*.txt;*.log|All|*||" splits into Text, *.txt;*.log, All, *, "" and "", giving
    // "Text (*.txt *.log)" and "All (*)"; at index 4 the empty description ends the loop. A last
    // description without patterns is dropped by the i + 1 bound.
    const QStringList parts = detail::toQString(filter).split(u'|');
    QStringList result;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) {
            break;
        }
        QString patterns = parts[i + 1];
        patterns.replace(u';', u' ');
        result << QStringLiteral("%1 (%2)").arg(parts[i], patterns);
    }
    return result;
}

// Folders, files with the execute bit, and files matching the filter's own
// patterns; the dialog's name filter is widened to "*" so this decides.
class ExecutableFilter : public QSortFilterProxyModel {
public:
    ExecutableFilter(QStringList patterns, QObject* parent)
        : QSortFilterProxyModel(parent), patterns_(std::move(patterns)) {}

protected:
    // With a source model that is not a file system model, every row is kept.
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
        auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
        if (files == nullptr) {
            return true;
        }
        const QFileInfo info = files->fileInfo(files->index(row, 0, parent));
        return info.isDir() || info.isExecutable() || QDir::match(patterns_, info.fileName());
    }

private:
    QStringList patterns_;
};

// Takes every odd part, with no stop at an empty description; empty patterns are skipped, so
// "Text|*.txt;*.log|All|*||" gives *.txt, *.log and *.
QStringList allPatterns(const std::string& filter) {
    const QStringList parts = detail::toQString(filter).split(u'|');
    QStringList result;
    for (qsizetype i = 1; i < parts.size(); i += 2) {
        result << parts[i].split(u';', Qt::SkipEmptyParts);
    }
    return result;
}

// Every entry keeps its caption but lists all files, for ExecutableFilter to sift.
QStringList widenedFilters(const QStringList& filters) {
    QStringList result;
    for (const QString& entry : filters) {
        // "Text (*.txt *.log)" is cut before its last '(' and becomes "Text (*)".
        result << entry.left(entry.lastIndexOf(u'(')) + QStringLiteral("(*)");
    }
    return result;
}

QMessageBox::StandardButtons buttonsFor(unsigned type) {
    // The low four bits choose the buttons; any value not listed gives a single Ok.
    switch (type & 0x0F) {
        case MB_OKCANCEL:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case MB_YESNOCANCEL:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
        case MB_YESNO:
            return QMessageBox::Yes | QMessageBox::No;
        default:
            return QMessageBox::Ok;
    }
}

QMessageBox::Icon iconFor(unsigned type) {
    // Bits 4 to 7 choose the icon; any other value shows none.
    switch (type & 0xF0) {
        case MB_ICONERROR:
            return QMessageBox::Critical;
        case MB_ICONQUESTION:
            return QMessageBox::Question;
        case MB_ICONWARNING:
            return QMessageBox::Warning;
        case MB_ICONINFORMATION:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// Any button not listed, Cancel included, is answered as IDCANCEL.
int answerOf(int button) {
    switch (button) {
        case QMessageBox::Ok:
            return IDOK;
        case QMessageBox::Yes:
            return IDYES;
        case QMessageBox::No:
            return IDNO;
        default:
            return IDCANCEL;
    }
}

}  // namespace

// The application must exist before anything else Qt is created. waker_ belongs to the thread that
// builds the backend, which is where its queued calls run.
QtBackend::QtBackend() {
    detail::ensureQtApplication(true);
    AccessibleWindow::install();
    waker_ = std::make_unique<QObject>();
    popupFocus_ = std::make_unique<PopupFocusWatch>();
    deadlineTimer_.setSingleShot(true);
}

QtBackend::~QtBackend() = default;

std::unique_ptr<detail::NativeWindow> QtBackend::createWindow(Window& window) {
    return std::make_unique<QtWindow>(window);
}

std::unique_ptr<detail::NativeEdit> QtBackend::createEdit(EditControl& edit, Window& parent) {
    return std::make_unique<QtEdit>(edit, widgetOf(&parent));
}

// The time left is rounded up, so the wait never ends early: 1.2 ms left becomes 2 ms, and a
// deadline already past becomes 0, so the loop returns at once. With no deadline the loop sleeps
// until any event comes. The result is always true.
bool QtBackend::waitForEvents(std::optional<std::chrono::nanoseconds> deadline, Window*) {
    if (deadline) {
        const auto left = *deadline - core::systemClock().now();
        const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
        deadlineTimer_.start(static_cast<int>(std::max<decltype(ms)>(0, ms)));
    }
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::AllEvents);
    // Stopped so that a timer left from this wait cannot wake the next one.
    deadlineTimer_.stop();
    return true;
}

void QtBackend::processNativeEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void QtBackend::wake() {
    // Inside the window thread the loop is not asleep while this code runs.
    if (detail::Dispatcher* dispatcher = detail::Dispatcher::current();
        dispatcher && dispatcher->onWindowThread()) {
        return;
    }
    // Handled from any Qt loop, the nested ones of Qt's own dialogs included.
    QMetaObject::invokeMethod(
        waker_.get(),
        [] {
            // Runs on waker_'s thread, from whichever Qt loop is turning there.
            if (detail::Dispatcher* current = detail::Dispatcher::current()) {
                current->processPosted();
            }
        },
        Qt::QueuedConnection);
}

// Each exec() of Qt's returns once its dialog or menu is closed, as a cancel
// by the user would close it.
void QtBackend::closeNativeModals() {
    // Hidden windows are skipped; visible dialogs are rejected and visible menus closed, and any
    // other window is left alone.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (!widget->isVisible()) {
            continue;
        }
        if (auto* dialog = qobject_cast<QDialog*>(widget)) {
            dialog->reject();
        } else if (qobject_cast<QMenu*>(widget) != nullptr) {
            widget->close();
        }
    }
}

Point QtBackend::cursorPos() const {
    const QPoint p = QCursor::pos();
    return {p.x(), p.y()};
}

Rect QtBackend::workArea() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    // A fixed rectangle stands in when Qt has no primary screen; screenRect does the same.
    return screen ? detail::fromQRect(screen->availableGeometry()) : Rect{0, 0, 1920, 1040};
}

Rect QtBackend::screenRect() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? detail::fromQRect(screen->geometry()) : Rect{0, 0, 1920, 1080};
}

double QtBackend::screenScale() const {
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1.0;
}

Image QtBackend::grabScreen(const Rect& rect) const {
    QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return Image();
    }
    // Window id 0 grabs the screen itself at the given position; the result is converted to the
    // format Image keeps its pixels in.
    const QPixmap shot = screen->grabWindow(0, rect.left, rect.top, rect.width(), rect.height());
    Image picture;
    picture.data().image = shot.toImage().convertToFormat(detail::kImageFormat);
    return picture;
}

// An invalid colour means the dialog was cancelled, and gives no value.
std::optional<COLORREF> QtBackend::colorDialog(const ColorDialogOptions& options) {
    const QColor initial(GetRValue(options.initial), GetGValue(options.initial), GetBValue(options.initial));
    const QColor chosen = QColorDialog::getColor(initial, widgetOf(options.owner));
    if (!chosen.isValid()) {
        return std::nullopt;
    }
    return RGB(chosen.red(), chosen.green(), chosen.blue());
}

int QtBackend::messageBox(Window* owner, const std::string& text, const std::string& caption, unsigned type) {
    QMessageBox box(iconFor(type), detail::toQString(caption), detail::toQString(text), buttonsFor(type),
                    widgetOf(owner));
    return answerOf(box.exec());
}

// fileMustExist only matters when opening. For executables the filters are widened and the proxy
// model installed, which needs Qt's own dialog rather than the desktop's. filterIndex counts from
// 1, and a value out of range is ignored. The first selected file is returned, or nothing when the
// dialog is cancelled or selects nothing.
std::optional<std::string> QtBackend::fileDialog(const FileDialogOptions& options) {
    QFileDialog dialog(widgetOf(options.owner), detail::toQString(options.title),
                       detail::toQString(options.initialFolder));
    const bool opening = options.mode == FileDialogMode::open;
    dialog.setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(opening && options.fileMustExist ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    QStringList filters = nameFilters(options.filter);
    if (opening && options.offerExecutables) {
        filters = widenedFilters(filters);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setOption(QFileDialog::HideNameFilterDetails);
        dialog.setProxyModel(new ExecutableFilter(allPatterns(options.filter), &dialog));
    }
    dialog.setNameFilters(filters);
    if (options.filterIndex >= 1 && options.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[options.filterIndex - 1]);
    }
    dialog.setDefaultSuffix(detail::toQString(options.defaultExtension));
    if (!options.fileName.empty()) {
        dialog.selectFile(detail::toQString(options.fileName));
    }
    if (!options.overwritePrompt) {
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return detail::fromQString(dialog.selectedFiles().front());
}

std::unique_ptr<detail::NativeTrayIcon> QtBackend::createTrayIcon(Window& owner, UINT id) {
    // Without a tray on the desktop the icon is kept all the same: Qt shows it
    // once a tray turns up.
    return std::make_unique<QtTrayIcon>(owner, id);
}

namespace {

// Recurses into submenus, which are disabled as a whole. Each leaf action keeps its command in its
// data for trackPopupMenu to read back. Any check kind other than none is shown checked.
void addItems(QMenu& menu, const std::vector<PopupMenuItem>& items) {
    for (const PopupMenuItem& item : items) {
        if (item.separator) {
            menu.addSeparator();
            continue;
        }
        const bool enabled = item.state == MenuItemState::enabled;
        if (!item.submenu.empty()) {
            QMenu* sub = menu.addMenu(detail::toQString(item.text));
            sub->setEnabled(enabled);
            addItems(*sub, item.submenu);
            continue;
        }
        QAction* action = menu.addAction(detail::toQString(item.text));
        action->setData(item.command);
        action->setEnabled(enabled);
        if (item.check != MenuItemCheck::none) {
            action->setCheckable(true);
            action->setChecked(true);
        }
    }
}

}  // namespace

// Blocks in the menu's own loop; closing it without a choice gives no value, and a choice gives
// the command stored by addItems.
std::optional<UINT> QtBackend::trackPopupMenu(const PopupMenu& menu, Point screen, Window& owner, unsigned) {
    QMenu popup(widgetOf(&owner));
    addItems(popup, menu.items());
    const QAction* chosen = popup.exec(QPoint(screen.x, screen.y));
    if (chosen == nullptr) {
        return std::nullopt;
    }
    return chosen->data().toUInt();
}

// Qt's media player does not reach the sound server here (its GStreamer
// pipeline finds no output element), so sounds go through the audio layer.
std::unique_ptr<detail::NativeSound> QtBackend::createSound() {
    // Null when no audio output is found.
    return hasAudioOutput() ? std::make_unique<detail::SystemSound>() : nullptr;
}

bool QtBackend::hasAudioOutput() const {
    return detail::SystemSound::outputAvailable();
}

}  // namespace ui::qt
