/*
 * Implements top-level windows whose state lives in a separate WindowState, tied to the thread's
 * dispatcher and to a native window made by its backend. create registers the window for a handle,
 * makes the native window and only then sends WM_CREATE. destroy takes down owned windows first,
 * then the edit controls, timers, input tracking and native window, and ends with WM_NCDESTROY and
 * PostNcDestroy. Messages go through WindowProc to virtual handlers, and anything unhandled falls
 * to DefWindowProc. Painting gathers an invalid region and either asks the native window to paint
 * or wakes the backend, while present copies a finished picture in. Code that can outlive a
 * handler, such as runModal, finds the window again by its handle.
 */
#include "platform/ui/Window.h"

#include <algorithm>

#include "platform/ui/DeviceContext.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/Image.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/WindowState.h"

namespace ui {

using detail::Dispatcher;

namespace {

Image blankSurface(Size size, double scale) {
    return Image(size.width, size.height, 0xFF000000u, scale);
}

double deviceScaleOf(const detail::WindowState& s) {
    // Without a native window, one device pixel per logical pixel.
    return s.native ? s.native->devicePixelRatio() : 1.0;
}

}  // namespace

bool isPopup(const WindowOptions& options) {
    return options.toolWindow && options.owner != nullptr;
}

// A window is sized several times while it is built; its surface is made, or
// made anew at the new size, only when something draws on it or looks at it.
// What was drawn before stays in the top-left corner. It holds the device
// pixels of the screen the window is on, so text and lines are drawn at the
// screen's own density.
Image& detail::sizedSurface(WindowState& s) {
    const int width = s.screenRect.width();
    const int height = s.screenRect.height();
    const double scale = deviceScaleOf(s);
    // Reused only when width, height and scale all match; a changed scale also makes a new
    // surface.
    if (s.surface.width() == width && s.surface.height() == height && s.surface.scale() == scale) {
        return s.surface;
    }
    Image resized = blankSurface({width, height}, scale);
    if (!s.surface.isNull() && !resized.isNull()) {
        // The old contents go to the top-left of the new, blank surface.
        DeviceContext(resized).bitBlt({0, 0, s.surface.width(), s.surface.height()}, s.surface, {0, 0});
    }
    s.surface = std::move(resized);
    return s.surface;
}

Window::Window() : state_(std::make_unique<detail::WindowState>()) {}

Window::~Window() {
    Dispatcher* dispatcher = Dispatcher::current();
    // Nothing to tear down for a window never created or already destroyed, or when no session
    // runs.
    if (!state_->exists || dispatcher == nullptr) {
        return;
    }
    // Torn down without messages: the derived parts of this window are gone already.
    for (Window* other : dispatcher->windows()) {
        // Owned windows lose their owner pointer so none keeps pointing at this object.
        if (other->state_->options.owner == this) {
            other->state_->options.owner = nullptr;
        }
    }
    dispatcher->input().forget(*this);
    dispatcher->removeTimers(*this);
    // Iterates over a copy, because destroying an edit control may change the list.
    for (EditControl* edit : std::vector<EditControl*>(state_->edits)) {
        edit->destroy();
    }
    state_->native.reset();
    dispatcher->remove(*this);
    state_->exists = false;
}

bool Window::create(const WindowOptions& options) {
    Dispatcher* dispatcher = Dispatcher::current();
    if (dispatcher == nullptr || state_->exists) {
        return false;
    }
    detail::WindowState& s = *state_;
    s.options = options;
    s.screenRect = options.rect;
    s.title = options.title;
    s.topmost = options.topmost;
    s.cursor = options.cursor;
    // The handle comes first, so the native window and WM_CREATE already see a registered window.
    s.handle = dispatcher->add(*this);
    s.exists = true;
    s.native = dispatcher->backend().createWindow(*this);
    // The whole client area starts invalid, so the first paint covers everything.
    s.invalid = Region(clientRect());
    // Kept because OnCreate may destroy, or even delete, this window.
    const WindowHandle handle = s.handle;
    if (WindowProc(WM_CREATE, 0, 0) == -1) {
        destroy();
        return false;
    }
    // A window that destroyed itself in OnCreate is no longer found by its handle, and is not
    // shown.
    if (options.visible && dispatcher->find(handle) == this && !isVisible()) {
        show(ShowCommand::show);
    }
    // False also when OnCreate destroyed the window but returned 0.
    return dispatcher->find(handle) == this;
}

void Window::destroy() {
    Dispatcher* dispatcher = Dispatcher::current();
    if (!state_->exists || dispatcher == nullptr) {
        return;
    }
    // Owned windows go first, as they cannot outlive their owner.
    for (Window* other : dispatcher->windows()) {
        if (other != this && other->state_->options.owner == this) {
            other->destroy();
        }
    }
    // The handlers of owned windows may already have destroyed this one.
    if (!state_->exists) {
        return;
    }
    // Ends any runModal loop on this window.
    state_->modalEnded = true;
    // Hidden without WM_SHOWWINDOW, before WM_DESTROY.
    if (state_->visible) {
        state_->visible = false;
        state_->native->setShown(false, false, false, false);
    }
    dispatcher->input().forget(*this);
    WindowProc(WM_DESTROY, 0, 0);
    for (EditControl* edit : std::vector<EditControl*>(state_->edits)) {
        edit->destroy();
    }
    dispatcher->removeTimers(*this);
    dispatcher->input().forget(*this);
    state_->native.reset();
    dispatcher->remove(*this);
    // Marked gone before WM_NCDESTROY, so that handler already sees the window as gone; after
    // PostNcDestroy nothing touches members.
    state_->exists = false;
    WindowProc(WM_NCDESTROY, 0, 0);
    PostNcDestroy();  // may delete this
}

bool Window::exists() const {
    return state_->exists;
}
WindowHandle Window::handle() const {
    return state_->handle;
}

LRESULT Window::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Decoded once for every case; the point only means something for mouse messages.
    const auto flags = static_cast<UINT>(wParam);
    const Point point = pointFromParam(lParam);
    switch (message) {
        case WM_CREATE:
            return OnCreate();
        case WM_DESTROY:
            OnDestroy();
            return 0;
        case WM_CLOSE:
            OnClose();
            return 0;
        case WM_PAINT:
            OnPaint();
            return 0;
        case WM_ERASEBKGND:
            return OnEraseBkgnd();
        case WM_MOUSEMOVE:
            OnMouseMove(flags, point);
            return 0;
        case WM_MOUSEHOVER:
            OnMouseHover(flags, point);
            return 0;
        case WM_MOUSELEAVE:
            OnMouseLeave();
            return 0;
        case WM_LBUTTONDOWN:
            OnLButtonDown(flags, point);
            return 0;
        case WM_LBUTTONUP:
            OnLButtonUp(flags, point);
            return 0;
        case WM_LBUTTONDBLCLK:
            OnLButtonDblClk(flags, point);
            return 0;
        case WM_RBUTTONDOWN:
            OnRButtonDown(flags, point);
            return 0;
        case WM_RBUTTONUP:
            OnRButtonUp(flags, point);
            return 0;
        case WM_MOUSEWHEEL:
            // Wheel flags are in the low word and the signed delta is in the high word.
            OnMouseWheel(static_cast<UINT>(loWord(wParam)), signedHiWord(wParam), point);
            return 0;
        case WM_KEYDOWN:
            OnKeyDown(flags, static_cast<UINT>(lParam));
            return 0;
        case WM_KEYUP:
            OnKeyUp(flags, static_cast<UINT>(lParam));
            return 0;
        case WM_TIMER:
            OnTimer(static_cast<std::uintptr_t>(wParam));
            return 0;
        case WM_COMMAND:
            return OnCommand(wParam, lParam) ? 0 : DefWindowProc(message, wParam, lParam);
        case WM_NCACTIVATE:
            return OnNcActivate(static_cast<BOOL>(wParam));
        default:
            return DefWindowProc(message, wParam, lParam);
    }
}

void Window::OnPaint() {
    PaintDC dc(*this);
}

LRESULT Window::DefWindowProc(UINT message, WPARAM wParam, LPARAM /*lParam*/) {
    switch (message) {
        case WM_CLOSE:
            destroy();
            return 0;
        case WM_PAINT: {
            PaintDC dc(*this);
            return 0;
        }
        case WM_NCACTIVATE:
            return TRUE;
        case WM_NCHITTEST:
            // Every point counts as client area, since the whole window is client area.
            return static_cast<LRESULT>(HTCLIENT);
        case WM_NCLBUTTONDOWN:
            // A press on the caption hands the move to the input layer.
            if (wParam == HTCAPTION && Dispatcher::current() != nullptr) {
                Dispatcher::current()->input().systemMove(*this);
            }
            return 0;
        default:
            return 0;
    }
}

bool Window::PreTranslateMessage(UINT, WPARAM, LPARAM) {
    return false;
}

bool Window::editHasFocus() const {
    for (const EditControl* edit : state_->edits) {
        if (edit->hasFocus()) {
            return true;
        }
    }
    return false;
}

Rect Window::windowRect() const {
    return state_->screenRect;
}
Rect Window::clientRect() const {
    return {0, 0, state_->screenRect.width(), state_->screenRect.height()};
}

void Window::setWindowRect(const Rect& screenRect) {
    detail::WindowState& s = *state_;
    // Only the size counts here; a move alone does not invalidate.
    const bool resized =
        screenRect.width() != s.screenRect.width() || screenRect.height() != s.screenRect.height();
    const bool moved = screenRect.topLeft() != s.screenRect.topLeft();
    if (!resized && !moved) {
        return;
    }
    s.screenRect = screenRect;
    if (resized) {
        s.invalid = Region(clientRect());
    }
    if (s.native) {
        s.native->setGeometry(screenRect);
    }
    if (moved) {
        // WM_MOVE goes before WM_SIZE. Moving (10,10)-(110,60) to (20,10)-(120,60) sends only
        // WM_MOVE.
        WindowProc(WM_MOVE, 0, makeLParam(screenRect.left, screenRect.top));
    }
    // The WM_MOVE handler may have destroyed the window.
    if (resized && exists()) {
        WindowProc(WM_SIZE, SIZE_RESTORED, makeLParam(screenRect.width(), screenRect.height()));
    }
}

void Window::move(Point topLeft) {
    const Rect& r = state_->screenRect;
    setWindowRect(rectAt(topLeft.x, topLeft.y, r.width(), r.height()));
}

void Window::resize(Size size) {
    const Rect& r = state_->screenRect;
    setWindowRect(rectAt(r.left, r.top, size.width, size.height));
}

// Never under a top bar or off the screen: an owner near an edge pushes the
// window inwards, and one larger than the screen keeps its top-left corner in.
void Window::centerOn(const Window* other) {
    const Rect area = workArea();
    const Rect base = other != nullptr ? other->windowRect() : area;
    const Rect& r = state_->screenRect;
    // Centred on the base, then clamped. With a 0..1920 work area, an owner at 1800 that is 200
    // wide and a window 400 wide, left becomes 1700 and then 1920 - 400 = 1520. A window 2000 wide
    // gets min(..., -80), which the max turns into 0.
    const int left = base.left + (base.width() - r.width()) / 2;
    const int top = base.top + (base.height() - r.height()) / 2;
    move({std::max(area.left, std::min(left, area.right - r.width())),
          std::max(area.top, std::min(top, area.bottom - r.height()))});
}

Point Window::clientToScreen(Point client) const {
    return {client.x + state_->screenRect.left, client.y + state_->screenRect.top};
}

Point Window::screenToClient(Point screen) const {
    return {screen.x - state_->screenRect.left, screen.y - state_->screenRect.top};
}

void Window::show(ShowCommand command) {
    detail::WindowState& s = *state_;
    if (!s.exists) {
        return;
    }
    // WM_SHOWWINDOW is sent only when visibility changes.
    const bool wasVisible = s.visible;
    bool activate = false;
    switch (command) {
        case ShowCommand::hide:
            s.visible = false;
            break;
        case ShowCommand::showNormal:
        case ShowCommand::restore:
            s.visible = true;
            s.minimized = false;
            s.maximized = false;
            // Activation also needs options.activate, checked at the end.
            activate = true;
            break;
        case ShowCommand::show:
            s.visible = true;
            activate = true;
            break;
        case ShowCommand::showNoActivate:
            s.visible = true;
            break;
        case ShowCommand::minimize:
            s.visible = true;
            // Minimizing leaves the maximized flag as it is, so restoring from the minimized state
            // can return to it.
            s.minimized = true;
            break;
        case ShowCommand::maximize:
            s.visible = true;
            s.minimized = false;
            s.maximized = true;
            activate = true;
            break;
    }
    if (wasVisible != s.visible) {
        WindowProc(WM_SHOWWINDOW, s.visible ? TRUE : FALSE, 0);
        // The WM_SHOWWINDOW handler may destroy the window.
        if (!s.exists) {
            return;
        }
    }
    if (!s.visible || s.minimized) {
        // The input layer hears of each hide and minimize, even when the window was already
        // hidden.
        Dispatcher::current()->input().windowHidden(*this);
    }
    s.native->setShown(s.visible, s.minimized, s.maximized, activate && s.options.activate);
}

bool Window::isVisible() const {
    return state_->exists && state_->visible;
}
bool Window::isMinimized() const {
    return state_->minimized;
}
bool Window::isMaximized() const {
    return state_->maximized;
}

void Window::bringToFront() {
    if (!state_->exists) {
        return;
    }
    if (!state_->visible || state_->minimized) {
        // A hidden or minimized window is restored before it is activated.
        show(ShowCommand::showNormal);
    }
    state_->native->activate();
}

bool Window::isActive() const {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher != nullptr && dispatcher->input().active() == this;
}

void Window::setTopmost(bool topmost) {
    state_->topmost = topmost;
    if (state_->native) {
        state_->native->setTopmost(topmost);
    }
}

bool Window::isTopmost() const {
    return state_->topmost;
}

void Window::enable(bool enabled) {
    state_->enabled = enabled;
    // Disabling also releases the mouse capture, when this window held it.
    if (!enabled && Dispatcher::current() != nullptr && Dispatcher::current()->input().capture() == this) {
        releaseCapture();
    }
}

bool Window::isEnabled() const {
    return state_->enabled;
}

void Window::setTitle(const std::string& title) {
    state_->title = title;
    if (state_->native) {
        state_->native->setTitle(title);
    }
}

const std::string& Window::title() const {
    return state_->title;
}

bool Window::doAccessibleAction(const AccessibleElement& element, AccessibleAction) {
    // Disabled or hidden elements take no action and get no click.
    if (element.has(accessibleDisabled) || element.has(accessibleHidden)) {
        return false;
    }
    // The centre of (10,20)-(30,40) is (20,30).
    clickAt({(element.rect.left + element.rect.right) / 2, (element.rect.top + element.rect.bottom) / 2});
    return true;
}

void Window::clickAt(Point client) {
    if (Dispatcher* dispatcher = Dispatcher::current()) {
        // Sent through the input layer in screen coordinates, like a real click.
        dispatcher->input().click(*this, clientToScreen(client));
    }
}

void Window::setIcon(int resourceId) {
    Image icon = Image::fromPngResource(resourceId);
    // An icon is applied only while a native window exists and the image loaded; it is not stored
    // for later.
    if (state_->native && !icon.isNull()) {
        state_->native->setIcon(icon);
    }
}

Window* Window::owner() const {
    return state_->options.owner;
}

void Window::setOwner(Window* owner) {
    // Ignores an owner that is this window itself, an unchanged owner, and any change while the
    // window is visible.
    if (owner == this || state_->options.owner == owner || state_->visible) {
        return;
    }
    state_->options.owner = owner;
    if (state_->native) {
        state_->native->setOwner(owner);
    }
}

void Window::setCursor(Cursor cursor) {
    state_->cursor = cursor;
    if (state_->native) {
        state_->native->setCursor(cursor);
    }
}

Cursor Window::cursor() const {
    return state_->cursor;
}

void Window::setShape(const Region& shape) {
    state_->shape = shape;
    if (state_->native) {
        state_->native->setShape(shape);
    }
}

const Region& Window::shape() const {
    return state_->shape;
}

void Window::setAlpha(int alpha) {
    // 300 is stored as 255 and -5 as 0.
    state_->alpha = std::clamp(alpha, 0, 255);
    if (state_->native) {
        state_->native->setAlpha(state_->alpha);
    }
}

int Window::alpha() const {
    return state_->alpha;
}

void Window::invalidate(Erase erase) {
    invalidate(clientRect(), erase);
}

void Window::invalidate(const Rect& rect, Erase erase) {
    // Clipped to the client area; a rectangle wholly outside it changes nothing.
    const Rect part = rect.intersected(clientRect());
    if (!state_->exists || part.isEmpty()) {
        return;
    }
    state_->invalid.unite(part);
    // The erase request stays pending until validate.
    state_->erasePending = state_->erasePending || erase == Erase::yes;
    if (state_->native && state_->native->paintsOnRequest()) {
        // A native window that paints on request is asked to paint that part.
        state_->native->requestPaint(part, false);
        return;
    }
    if (Dispatcher::current() != nullptr) {
        // Otherwise the backend is woken, so the queued paint can run.
        Dispatcher::current()->backend().wake();
    }
}

void Window::validate() {
    state_->invalid = Region();
    state_->erasePending = false;
}

Rect Window::invalidBounds() const {
    return state_->invalid.bounds();
}

void Window::updateWindow() {
    if (!state_->exists || !state_->visible || state_->invalid.isEmpty()) {
        return;
    }
    if (state_->native && state_->native->paintsOnRequest()) {
        state_->native->requestPaint(state_->invalid.bounds(), true);
        return;
    }
    // Otherwise the invalid parts are painted now, synchronously.
    WindowProc(WM_PAINT, 0, 0);
}

void Window::present(const Image& picture) {
    if (!state_->exists) {
        return;
    }
    // Within the desktop's paint the picture goes straight into its buffer.
    Image* inPaint = state_->paintTarget;
    {
        DeviceContext dc(inPaint != nullptr ? *inPaint : detail::sizedSurface(*state_));
        dc.bitBlt(clientRect(), picture, {0, 0});
    }
    // After a present the whole client area counts as painted.
    validate();
    if (inPaint == nullptr) {
        // Outside a paint, the native window is told to show the new contents.
        state_->native->present(clientRect());
    }
}

const Image& Window::surface() const {
    return detail::sizedSurface(*state_);
}

double Window::deviceScale() const {
    return deviceScaleOf(*state_);
}

bool Window::setTimer(std::uintptr_t id, unsigned milliseconds) {
    if (!state_->exists) {
        return false;
    }
    Dispatcher::current()->setTimer(*this, id, milliseconds);
    return true;
}

bool Window::killTimer(std::uintptr_t id) {
    return state_->exists && Dispatcher::current()->killTimer(*this, id);
}

void Window::setCapture() {
    if (state_->exists) {
        Dispatcher::current()->input().setCapture(*this);
    }
}

bool Window::hasCapture() const {
    return state_->exists && Dispatcher::current()->input().capture() == this;
}

bool Window::trackMouseEvent(UINT flags, unsigned hoverMilliseconds) {
    return state_->exists && Dispatcher::current()->input().track(*this, flags, hoverMilliseconds);
}

int Window::runModal() {
    Dispatcher* dispatcher = Dispatcher::current();
    // A window already in a modal run refuses a second run with -1.
    if (!state_->exists || dispatcher == nullptr || state_->modalRunning) {
        return -1;
    }
    if (dispatcher->ending()) {
        return IDCANCEL;  // the program is ending: nothing new waits for an answer
    }
    const WindowHandle handle = state_->handle;
    // Handles are kept because the loop may destroy the window or its owner.
    const WindowHandle ownerHandle = owner() ? owner()->handle() : WindowHandle{};
    // The owner's earlier enabled state is restored after the run, not simply set to enabled.
    const bool ownerWasEnabled = owner() ? owner()->isEnabled() : true;
    if (owner() != nullptr) {
        owner()->enable(false);
    }
    state_->modalRunning = true;
    ++state_->modalRuns;
    state_->modalEnded = false;
    // Stays -1 when the window is destroyed without endModal.
    state_->modalResult = -1;
    dispatcher->runUntil(
        [&] {
            Window* self = dispatcher->find(handle);
            // The loop ends once endModal is called or the window is gone; destroy also sets
            // modalEnded.
            return self == nullptr || self->state_->modalEnded;
        },
        this);
    int result = -1;
    // The state is read only when the window still exists.
    if (Window* self = dispatcher->find(handle)) {
        self->state_->modalRunning = false;
        result = self->state_->modalResult;
    }
    if (Window* ownerWindow = dispatcher->find(ownerHandle)) {
        ownerWindow->enable(ownerWasEnabled);
    }
    return result;
}

void Window::endModal(int result) {
    // Stored even outside a run; modalEnded() reports it only while a run is going.
    state_->modalResult = result;
    state_->modalEnded = true;
    if (Dispatcher::current() != nullptr) {
        // The wake makes runUntil check its condition again.
        Dispatcher::current()->backend().wake();
    }
}

bool Window::inModalRun() const {
    return state_->modalRunning;
}

std::uint64_t Window::modalRuns() const {
    return state_->modalRuns;
}

bool Window::modalEnded() const {
    return state_->modalRunning && state_->modalEnded;
}

}  // namespace ui
