/*
 * Lets a test play both the user and the desktop for a headless session. Each pointer, key, text
 * or focus action is turned into a call on the dispatcher's shared Input and then followed by
 * runUntilIdle(), so the messages it caused are handled before the call returns. The driver
 * installs its own clock for its lifetime, and time moves only through advance(), one due deadline
 * at a time. Message boxes, file and colour dialogs, popup menus and modal runs are answered from
 * queues kept on HeadlessBackend, which also records what was shown. composeDesktop() and
 * surface() draw what a screen would show.
 */
#include "platform/ui/headless/Driver.h"

#include <algorithm>

#include "platform/ui/DeviceContext.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/Messages.h"
#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/EditState.h"
#include "platform/ui/detail/WindowState.h"
#include "platform/ui/headless/HeadlessBackend.h"

namespace ui::headless {

namespace {

// Dereferenced without a check, so these helpers are only for use while a dispatcher is current.
detail::Dispatcher& dispatcher() {
    return *detail::Dispatcher::current();
}

// The cast is sound only while the current backend is the headless one, which the driver's session
// asks for.
HeadlessBackend& backend() {
    return static_cast<HeadlessBackend&>(dispatcher().backend());
}

// A window takes no point while it is hidden or minimized, or when the point lies outside its
// rectangle. A non-empty shape narrows the hit further, and it is tested in client coordinates.
bool hits(const Window& window, Point screen) {
    if (!window.isVisible() || window.isMinimized() || !window.windowRect().contains(screen)) {
        return false;
    }
    const Region& shape = window.shape();
    return shape.isEmpty() || shape.contains(window.screenToClient(screen));
}

// The window the pointer is over: the aimed one when the point lies on it,
// otherwise the uppermost other window there.
Window* windowAt(Window& aimed, Point screen) {
    if (hits(aimed, screen)) {
        return &aimed;
    }
    // stable_partition puts the windows that are not topmost first and keeps creation order within
    // each group, so walking backwards checks topmost windows first, newest first. For example, A
    // (topmost), B, C becomes B, C, A, and the search order is A, C, B.
    std::vector<Window*> windows = dispatcher().windows();
    std::stable_partition(windows.begin(), windows.end(), [](Window* w) { return !w->isTopmost(); });
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (hits(**it, screen)) {
            return *it;
        }
    }
    return nullptr;
}

// Every button other than left maps to right.
detail::MouseButton toMouseButton(Button button) {
    return button == Button::left ? detail::MouseButton::left : detail::MouseButton::right;
}

// Returns the first visible focused field in window creation order. It returns null when there is
// none, and typing then stops.
EditControl* focusedEdit() {
    for (Window* window : dispatcher().windows()) {
        for (EditControl* edit : window->state().edits) {
            if (edit->hasFocus() && edit->isVisible()) {
                return edit;
            }
        }
    }
    return nullptr;
}

// The visible edit field of `window` under a point of its client area.
EditControl* editAt(Window& window, Point client) {
    for (EditControl* edit : window.state().edits) {
        if (edit->isVisible() && edit->rect().contains(client)) {
            return edit;
        }
    }
    return nullptr;
}

// Drops trailing continuation bytes (10xxxxxx) and then the lead byte, so exactly one UTF-8
// character goes. For "aé" (61 C3 A9) it pops A9, then pops C3 and stops, leaving "a". An empty
// string stays empty.
std::string withoutLastCharacter(std::string text) {
    while (!text.empty()) {
        const auto byte = static_cast<unsigned char>(text.back());
        text.pop_back();
        if ((byte & 0xC0) != 0x80) {
            break;
        }
    }
    return text;
}

// Counts the bytes that are not continuation bytes, which is the number of UTF-8 characters: "aé"
// gives 2, not 3.
std::size_t characterCount(const std::string& text) {
    return static_cast<std::size_t>(std::count_if(
        text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// A layered window's pixel over what lies below it, as the desktop's compositor mixes them.
Argb blend(Argb top, Argb below, int alpha) {
    // At full alpha the surface pixel's own alpha byte is ignored and the result is opaque.
    if (alpha >= 255) {
        return top | 0xFF000000u;
    }
    Argb mixed = 0xFF000000u;
    for (int shift = 0; shift < 24; shift += 8) {
        // Each of the three colour channels is mixed with rounding, and the result's alpha byte
        // stays 0xFF. For example, top 200, below 100 and alpha 128 give (25600 + 12700 + 127) /
        // 255 = 150.
        const int channel = (static_cast<int>((top >> shift) & 0xFF) * alpha +
                             static_cast<int>((below >> shift) & 0xFF) * (255 - alpha) + 127) /
                            255;
        mixed |= static_cast<Argb>(channel) << shift;
    }
    return mixed;
}

}  // namespace

// Uses the same ordering as windowAt, so painting in this order leaves topmost windows above the
// rest.
std::vector<Window*> visibleWindowsBottomToTop() {
    std::vector<Window*> result;
    for (Window* window : dispatcher().windows()) {
        if (window->isVisible()) {
            result.push_back(window);
        }
    }
    std::stable_partition(result.begin(), result.end(), [](Window* w) { return !w->isTopmost(); });
    return result;
}

Image composeDesktop(const Rect& screenArea) {
    // A negative width or height clamps to 0. Windows are laid over an opaque grey background.
    Image picture(std::max(0, screenArea.width()), std::max(0, screenArea.height()), 0xFF404040u);
    for (const Window* window : visibleWindowsBottomToTop()) {
        const Rect placed = window->windowRect();
        const Rect shown = placed.intersected(screenArea);
        const Image& surface = window->surface();
        const Region& shape = window->shape();
        // Only the part of the window inside screenArea is visited. Picture coordinates are
        // relative to screenArea's top-left corner.
        for (int y = shown.top; y < shown.bottom; ++y) {
            for (int x = shown.left; x < shown.right; ++x) {
                const Point client{x - placed.left, y - placed.top};
                if (shape.isEmpty() || shape.contains(client)) {
                    const Point at{x - screenArea.left, y - screenArea.top};
                    // Each pixel is blended over whatever the lower windows already left at that
                    // spot.
                    picture.setPixel(at.x, at.y, blend(surface.pixel(client.x, client.y),
                                                       picture.pixel(at.x, at.y), window->alpha()));
                }
            }
        }
    }
    return picture;
}

Driver::Driver() : session_(Backend::headless) {
    // advance() moves this clock, and the destructor uninstalls it again.
    core::installClock(&clock_);
}

Driver::~Driver() {
    core::installClock(nullptr);
}

void Driver::mouseMove(Window& window, Point client) {
    const Point screen = window.clientToScreen(client);
    dispatcher().input().pointerMoved(windowAt(window, screen), screen);
    runUntilIdle();
}

// A press on an edit field gives it the focus, as on the desktop; the window
// still hears of the press, as a window that watches its messages would.
void Driver::mouseDown(Window& window, Point client, Button button) {
    const Point screen = window.clientToScreen(client);
    Window* target = windowAt(window, screen);
    // target is null when nothing lies under the point. The focus moves before Input hears of the
    // press, so handlers already see the field focused.
    if (EditControl* edit = target ? editAt(*target, target->screenToClient(screen)) : nullptr) {
        detail::editFocusChanged(*edit, true);
    }
    dispatcher().input().buttonPressed(target, screen, toMouseButton(button));
    runUntilIdle();
}

void Driver::mouseUp(Window& window, Point client, Button button) {
    const Point screen = window.clientToScreen(client);
    dispatcher().input().buttonReleased(windowAt(window, screen), screen, toMouseButton(button));
    runUntilIdle();
}

void Driver::click(Window& window, Point client) {
    // The handle is kept because any step may destroy the window. Later steps are skipped once
    // find() no longer knows it.
    const WindowHandle handle = window.handle();
    mouseMove(window, client);
    if (dispatcher().find(handle) != nullptr) {
        mouseDown(window, client);
    }
    if (dispatcher().find(handle) != nullptr) {
        mouseUp(window, client);
    }
}

void Driver::wheel(Window& window, Point client, int delta) {
    const Point screen = window.clientToScreen(client);
    dispatcher().input().wheel(windowAt(window, screen), screen, delta);
    runUntilIdle();
}

void Driver::mouseAway() {
    // A point far from every window, with no window under it, so the pointer has left whatever
    // window it was over.
    dispatcher().input().pointerMoved(nullptr, {-10000, -10000});
    runUntilIdle();
}

void Driver::keyDown(Window& window, int virtualKey) {
    // Backspace edits the focused field only when no handler took the key.
    if (!dispatcher().input().key(window, WM_KEYDOWN, virtualKey) && virtualKey == VK_BACK) {
        if (EditControl* edit = focusedEdit()) {
            detail::editChangedByUser(*edit, withoutLastCharacter(edit->text()));
        }
    }
    runUntilIdle();
}

void Driver::keyUp(Window& window, int virtualKey) {
    dispatcher().input().key(window, WM_KEYUP, virtualKey);
    runUntilIdle();
}

void Driver::desktopKey(Window& window, const DesktopKey& key) {
    dispatcher().input().key(window, key.released ? WM_KEYUP : WM_KEYDOWN, key.virtualKey,
                             detail::KeyOrigin{key.xKeycode, key.autoRepeat});
    runUntilIdle();
}

void Driver::typeText(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = 1;
        // Joins a lead byte with the continuation bytes that follow it, so each UTF-8 character is
        // appended whole.
        while (i + length < text.size() && (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
            ++length;
        }
        // The focus is looked up for each character, because handlers run by runUntilIdle() may
        // move it or hide the field.
        EditControl* edit = focusedEdit();
        if (edit == nullptr) {
            return;
        }
        const int limit = edit->state().limit;
        // A limit of 0 means no limit. Once the field is at its limit, further characters are
        // dropped, but the loop still runs for each one.
        if (limit == 0 || characterCount(edit->text()) < static_cast<std::size_t>(limit)) {
            detail::editChangedByUser(*edit, edit->text() + text.substr(i, length));
        }
        runUntilIdle();
        i += length;
    }
}

void Driver::activate(Window& window) {
    window.state().native->activate();
    runUntilIdle();
}

void Driver::focusAway() {
    if (Window* active = dispatcher().input().active()) {
        dispatcher().input().deactivated(*active);
    }
    runUntilIdle();
}

// Steps the clock to each deadline no later than the target and runs the loop in between, so due
// timers fire at their own times and in order. For example, with timers due at 100 and 250 ms,
// advance(300) moves the clock to 100, then 250, then 300. A deadline already past never moves the
// clock back.
void Driver::advance(std::chrono::milliseconds duration) {
    const auto target = clock_.now() + duration;
    for (;;) {
        runUntilIdle();
        const auto next = dispatcher().nextDeadline();
        if (!next || *next > target) {
            break;
        }
        if (*next > clock_.now()) {
            clock_.advance(*next - clock_.now());
        }
    }
    if (clock_.now() < target) {
        clock_.advance(target - clock_.now());
    }
    runUntilIdle();
}

void Driver::runUntilIdle() {
    dispatcher().runUntilIdle();
}

bool Driver::waitForPosted(std::chrono::milliseconds timeout) {
    const bool arrived = dispatcher().waitForPosted(timeout);
    runUntilIdle();
    return arrived;
}

void Driver::answerModal(std::function<void(Window& dialog)> answer) {
    // Answers are queued on the backend for modal runs still to come.
    backend().modalAnswers.push_back(std::move(answer));
}

void Driver::onUnansweredModal(std::function<void(Window& dialog)> handler) {
    backend().unansweredModal = std::move(handler);
}

void Driver::answerMessageBox(int result) {
    backend().messageBoxAnswers.push_back(result);
}

void Driver::answerFileDialog(std::optional<std::string> path) {
    // The path is captured by value, so the answer outlives the call.
    backend().fileDialogAnswers.push_back([path = std::move(path)] { return path; });
}

void Driver::answerFileDialogBy(std::function<std::optional<std::string>()> answer) {
    backend().fileDialogAnswers.push_back(std::move(answer));
}

const std::vector<ShownMessageBox>& Driver::messageBoxes() const {
    return backend().shownMessageBoxes;
}

const std::vector<FileDialogOptions>& Driver::fileDialogs() const {
    return backend().shownFileDialogs;
}

void Driver::answerColorDialog(std::optional<COLORREF> color) {
    backend().colorDialogAnswers.push_back(color);
}

const std::vector<ColorDialogOptions>& Driver::colorDialogs() const {
    return backend().shownColorDialogs;
}

void Driver::answerPopupMenu(std::optional<UINT> command) {
    backend().popupMenuAnswers.push_back(command);
}

const std::vector<ShownPopupMenu>& Driver::popupMenus() const {
    return backend().shownPopupMenus;
}

std::vector<TrayIconRecord> Driver::trayIcons() const {
    std::vector<TrayIconRecord> result;
    for (const detail::TrayIconEntry& entry : dispatcher().trayIcons().entries()) {
        result.push_back({entry.data, entry.picture});
    }
    return result;
}

bool Driver::clickTrayIcon(UINT id, UINT mouseMessage) {
    const auto& entries = dispatcher().trayIcons().entries();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const detail::TrayIconEntry& entry) { return entry.data.id == id; });
    if (it == entries.end()) {
        return false;
    }
    dispatcher().trayIcons().notify(it->data.owner, id, mouseMessage);
    runUntilIdle();
    return true;
}

const WindowRecord& Driver::record(const Window& window) const {
    static const WindowRecord none;
    // A window with no native part gets an empty record that lasts as long as the program.
    const auto* native = static_cast<const HeadlessWindow*>(window.state().native.get());
    return native ? native->record : none;
}

// The window's picture with its edit fields over it, drawn as the desktop
// would draw them: their colours, their font, their text.
Image Driver::surface(const Window& window) const {
    Image picture = window.surface();
    DeviceContext dc(picture);
    dc.setBkMode(BkMode::transparent);
    for (const EditControl* edit : window.state().edits) {
        if (!edit->isVisible()) {
            continue;
        }
        const detail::EditState& state = edit->state();
        dc.fillRect(state.rect, state.background);
        dc.setTextColor(state.textColor);
        dc.setFont(state.font);
        // The text is inset 2 pixels on each side and drawn on a single line, centred vertically
        // over the field's filled background.
        const Rect inside{state.rect.left + 2, state.rect.top, state.rect.right - 2, state.rect.bottom};
        dc.drawText(state.text, inside, DT_SINGLELINE | DT_VCENTER);
    }
    return picture;
}

bool Driver::saveSurface(const Window& window, const std::string& path) const {
    return surface(window).savePng(path);
}


Image Driver::desktop(const Rect& screenArea) const {
    return composeDesktop(screenArea);
}

std::vector<Window*> Driver::visibleWindows() const {
    return visibleWindowsBottomToTop();
}

void Driver::setWorkArea(const Rect& area) {
    backend().workArea_ = area;
}

void Driver::setScreenRect(const Rect& screen) {
    backend().screenRect_ = screen;
}

// As a desktop does when its scale changes: every window draws itself again
// at the new density.
void Driver::setScreenScale(double scale) {
    // The scale is stored before invalidating, so the repaints run by runUntilIdle() already see
    // the new density.
    backend().screenScale_ = scale;
    for (Window* window : dispatcher().windows()) {
        window->invalidate(Erase::yes);
    }
    runUntilIdle();
}

}  // namespace ui::headless
