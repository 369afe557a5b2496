/*
 * Input turns pointer, button, wheel and key events into window messages for the window under the
 * pointer or the one holding the capture. It keeps windows only as handles: the pointer window,
 * the capture, the active window, a move in progress and the last press. It looks each one up
 * again through the current dispatcher after every delivery, because a handler may destroy
 * windows. Hover and leave tracking live in each window's tracking state: pointer motion restarts
 * the hover timer, a caller's loop asks nextHoverDue and then fireDueHover, and a leave is posted
 * when the pointer goes elsewhere or a capture ends. Activation changes tell the old window before
 * the new one.
 */
#include "platform/ui/detail/Input.h"

#include <cstdlib>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/ui/EditControl.h"
#include "platform/ui/KeyObserver.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/WindowState.h"

namespace ui {

namespace {
// One observer for the whole process, made on first use; key() calls it for every key that reaches
// an enabled window, before any other filtering.
KeyObserver& keyObserver() {
    static KeyObserver observer;
    return observer;
}
}  // namespace

// Replaces any earlier observer; key() calls it only when it tests true.
void setKeyObserver(KeyObserver observer) {
    keyObserver() = std::move(observer);
}

}  // namespace ui

namespace ui::detail {

namespace {

// The pointer may wander this far and still count as resting or as the same click.
constexpr int kHoverSlack = 2;
// Each axis is tested on its own: a press at (100,50) pairs with one at (102,48) but not with one
// at (103,50).
constexpr int kDoubleClickSlack = 2;
// Used when track() is given HOVER_DEFAULT.
constexpr auto kDefaultHoverTime = std::chrono::milliseconds(400);

// Press times and hover deadlines are all measured on this clock, so they compare directly.
std::chrono::nanoseconds now() {
    return core::systemClock().now();
}

// Null when there is no dispatcher or the window is gone; callers call this again after each
// delivery to notice windows that a handler destroyed.
Window* windowOf(WindowHandle handle) {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher ? dispatcher->find(handle) : nullptr;
}

// A square test, not a distance: each axis may differ by up to slack.
bool near(Point a, Point b, int slack) {
    return std::abs(a.x - b.x) <= slack && std::abs(a.y - b.y) <= slack;
}

// Disabled or hidden windows get no pointer input of their own; only a capture overrides this (see
// target).
bool acceptsInput(const Window* window) {
    return window != nullptr && window->isEnabled() && window->isVisible();
}

// The part of the owner's screen that opened the popup.
bool onOpener(const Window& popup, Point screen) {
    // The opener is a rectangle in the owner's client coordinates, so the screen point is
    // converted before the test; with no opener or no living owner, nothing counts as on it.
    const WindowOptions& options = popup.state().options;
    if (options.opener.isEmpty() || options.owner == nullptr || !options.owner->exists()) {
        return false;
    }
    return options.opener.contains(options.owner->screenToClient(screen));
}

}  // namespace

// The capture wins even when that window is disabled or hidden; otherwise a window that does not
// accept input gets nothing and the event is dropped.
Window* Input::target(Window* under) const {
    if (Window* captured = windowOf(capture_)) {
        return captured;
    }
    return acceptsInput(under) ? under : nullptr;
}

// Only the two buttons go into the flags; the modifier states kept below are not folded in.
WPARAM Input::keyFlags() const {
    return (leftDown_ ? MK_LBUTTON : 0) | (rightDown_ ? MK_RBUTTON : 0);
}

void Input::sendMouse(Window& window, UINT message, Point screen) {
    deliver(window, message, keyFlags(), pointParam(window.screenToClient(screen)));
}

// Leave is one-shot: clearing TME_LEAVE means the window must call track again. It is posted, so
// it arrives after the current handler returns.
void Input::postLeave(Window& window) {
    MouseTracking& tracking = window.state().tracking;
    if (tracking.flags & TME_LEAVE) {
        tracking.flags = 0;
        PostMessage(window.handle(), WM_MOUSELEAVE, 0, 0);
    }
}

// The new window is recorded before the old one is told, so its handlers already see the pointer
// gone; the entered window gets no message here.
void Input::enterWindow(Window* under) {
    const WindowHandle handle = under ? under->handle() : WindowHandle{};
    if (handle == pointerWindow_) {
        return;
    }
    Window* previous = windowOf(pointerWindow_);
    pointerWindow_ = handle;
    // The window holding the capture keeps the pointer until it lets go.
    if (previous != nullptr && previous->handle() != capture_) {
        postLeave(*previous);
    }
}

void Input::restartHover(Window& window, Point client) {
    MouseTracking& tracking = window.state().tracking;
    tracking.hoverAnchor = client;
    tracking.hoverDue = now() + tracking.hoverTime;
}

// During a move every motion goes to the move alone. Entering follows the window under the
// pointer, but messages go to target(), which may be the capture. With the anchor at (10,10), a
// move to (12,9) keeps the hover timer and one to (13,10) restarts it.
void Input::pointerMoved(Window* under, Point screen) {
    cursor_ = screen;
    if (move_) {
        followMove(screen);
        return;
    }
    enterWindow(acceptsInput(under) ? under : nullptr);
    Window* window = target(under);
    if (window == nullptr) {
        return;
    }
    MouseTracking& tracking = window->state().tracking;
    const Point client = window->screenToClient(screen);
    if ((tracking.flags & TME_HOVER) && !near(client, tracking.hoverAnchor, kHoverSlack)) {
        restartHover(*window, client);
    }
    sendMouse(*window, WM_MOUSEMOVE, screen);
}

// Same window, same button, within the slack and within doubleClickTime of the last press, and
// only for windows that ask for double clicks.
bool Input::isDoubleClick(Window& window, Point screen, MouseButton button) const {
    return window.state().options.doubleClicks && lastPress_ && lastPress_->window == window.handle() &&
           lastPress_->button == button && near(lastPress_->screen, screen, kDoubleClickSlack) &&
           now() - lastPress_->time <= doubleClickTime();
}

// The button is recorded as down even when no window takes the press, so keyFlags and systemMove
// see it; an earlier spent press is forgotten.
void Input::buttonPressed(Window* under, Point screen, MouseButton button) {
    cursor_ = screen;
    (button == MouseButton::left ? leftDown_ : rightDown_) = true;
    spentPress_.reset();
    Window* window = target(under);
    if (window == nullptr || closesActivePopupOnly(*window, screen, button)) {
        return;
    }
    // The capture holder is not activated by its own presses. Activation may run handlers that
    // destroy the window, hence the lookup before going on.
    if (!window->isActive() && capture_ != window->handle()) {
        window->state().native->activate();
        if (windowOf(window->handle()) == nullptr) {
            return;
        }
    }
    const bool twice = isDoubleClick(*window, screen, button);
    if (twice) {
        lastPress_.reset();  // a third press starts over
    } else {
        lastPress_ = Press{window->handle(), button, screen, now()};
    }
    const UINT message = button == MouseButton::left ? (twice ? WM_LBUTTONDBLCLK : WM_LBUTTONDOWN)
                                                     : (twice ? WM_RBUTTONDBLCLK : WM_RBUTTONDOWN);
    sendMouse(*window, message, screen);
}

// A press on the control that opened the active popup closes the popup and
// is spent on that, as it is where the desktop's popups hold the pointer.
bool Input::closesActivePopupOnly(const Window& target, Point screen, MouseButton button) {
    Window* popup = windowOf(active_);
    if (popup == nullptr || popup == &target || !isPopup(popup->state().options) ||
        popup->state().options.owner != &target || !onOpener(*popup, screen)) {
        return false;
    }
    popupDismissed(*popup);
    spentPress_ = button;
    return true;
}

// The button goes up in the state first, whatever happens to the release after.
void Input::buttonReleased(Window* under, Point screen, MouseButton button) {
    cursor_ = screen;
    (button == MouseButton::left ? leftDown_ : rightDown_) = false;
    if (spentPress_ == button) {
        spentPress_.reset();  // its release would click what the press did not
        return;
    }
    // Only a left release ends a move; a right release during one falls through to the windows.
    if (move_ && button == MouseButton::left) {
        // The move swallows the release, as the desktop's move does.
        if (Window* moved = windowOf(move_->window)) {
            moved->state().native->grabMouse(false);
        }
        move_.reset();
        return;
    }
    if (Window* window = target(under)) {
        sendMouse(*window, button == MouseButton::left ? WM_LBUTTONUP : WM_RBUTTONUP, screen);
    }
}

// Unlike the other mouse messages, the wheel's point stays in screen coordinates.
void Input::wheel(Window* under, Point screen, int delta) {
    cursor_ = screen;
    if (Window* window = target(under)) {
        deliver(*window, WM_MOUSEWHEEL, makeWParam(static_cast<int>(keyFlags()), delta),
                           pointParam(screen));
    }
}

// A leave reported for a window the pointer is no longer recorded in does nothing.
void Input::pointerLeft(Window& window) {
    if (pointerWindow_ == window.handle()) {
        enterWindow(nullptr);
    }
}

// True when the key was taken here; false leaves it to the native side or to a focused edit
// control.
bool Input::key(Window& window, UINT message, int virtualKey, KeyOrigin origin) {
    if (!window.isEnabled()) {
        return false;
    }
    if (const KeyObserver& observer = keyObserver()) {
        observer(KeyStroke{virtualKey, message == WM_KEYUP || message == WM_SYSKEYUP, origin.nativeKeycode,
                           origin.autoRepeat});
    }
    if (virtualKey == 0) {
        return false;  // a key only the hook knows
    }
    // Followed before PreTranslateMessage, so that handler can already ask modifierHeld.
    followModifiers(message, virtualKey);
    const WindowHandle handle = window.handle();
    if (window.PreTranslateMessage(message, static_cast<WPARAM>(virtualKey), 1)) {
        return true;
    }
    // When PreTranslateMessage destroyed the window, the key counts as taken.
    if (windowOf(handle) == nullptr) {
        return true;
    }
    for (EditControl* edit : window.state().edits) {
        if (edit->hasFocus()) {
            return false;  // the edit control handles its own keys
        }
    }
    deliver(window, message, static_cast<WPARAM>(virtualKey), 1);
    return true;
}

// Any message that is not a key-down, including key-up and system key-up, marks the modifier as
// released.
void Input::followModifiers(UINT message, int virtualKey) {
    const bool down = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
    if (virtualKey == VK_SHIFT) {
        shiftDown_ = down;
    } else if (virtualKey == VK_CONTROL) {
        controlDown_ = down;
    } else if (virtualKey == VK_MENU) {
        altDown_ = down;
    }
}

bool Input::modifierHeld(int virtualKey) const {
    switch (virtualKey) {
        case VK_SHIFT:
            return shiftDown_;
        case VK_CONTROL:
            return controlDown_;
        case VK_MENU:
            return altDown_;
        default:
            return false;
    }
}

// active_ changes before any delivery, so handlers of the old window already see the new one; each
// delivery is followed by a fresh lookup because a handler may close either window.
void Input::activated(Window& window) {
    const WindowHandle handle = window.handle();
    if (active_ == handle) {
        return;
    }
    const WindowHandle previous = std::exchange(active_, handle);
    if (Window* old = windowOf(previous)) {
        deliver(*old, WM_NCACTIVATE, FALSE, 0);
        if ((old = windowOf(previous)) != nullptr) {
            deliver(*old, WM_ACTIVATE, WA_INACTIVE, 0);
        }
    }
    if (active_ != handle) {
        return;  // a handler moved the activation on
    }
    if (Window* fresh = windowOf(handle)) {
        deliver(*fresh, WM_NCACTIVATE, TRUE, 0);
        if ((fresh = windowOf(handle)) != nullptr) {
            deliver(*fresh, WM_ACTIVATE, WA_ACTIVE, 0);
        }
    }
}

// Only the window recorded as active is deactivated; for any other this does nothing.
void Input::deactivated(Window& window) {
    if (active_ != window.handle()) {
        return;
    }
    active_ = {};
    // A modifier let go while another program has the keyboard is never reported.
    shiftDown_ = controlDown_ = altDown_ = false;
    deliver(window, WM_NCACTIVATE, FALSE, 0);
    if (windowOf(window.handle()) != nullptr) {
        deliver(window, WM_ACTIVATE, WA_INACTIVE, 0);
    }
}

// Activation returns to a living owner; with none, the popup simply loses it.
void Input::popupDismissed(Window& popup) {
    if (active_ != popup.handle()) {
        return;  // it was told when it lost the activation
    }
    Window* owner = popup.state().options.owner;
    if (owner != nullptr && owner->exists()) {
        activated(*owner);
    } else {
        deactivated(popup);
    }
}

// Whether the press hit the opener, and the window under it, are taken before dismissal, since the
// owner's answer may destroy the owner or that window.
void Input::pressedOutsidePopup(Window& popup, Window* under, Point screen, MouseButton button) {
    cursor_ = screen;
    const bool spent = onOpener(popup, screen);
    const WindowHandle next = under != nullptr ? under->handle() : WindowHandle{};
    popupDismissed(popup);
    // The owner's answer to losing the popup may have closed windows.
    Window* target = windowOf(next);
    // A spent press marks its button down so the matching release is swallowed in buttonReleased;
    // otherwise it goes on as a fresh press.
    if (spent) {
        (button == MouseButton::left ? leftDown_ : rightDown_) = true;
        spentPress_ = button;
    } else if (acceptsInput(target)) {
        buttonPressed(target, screen, button);
    }
}

// Releasing the earlier capture first lets its held-back leave fire.
void Input::setCapture(Window& window) {
    if (capture_ == window.handle()) {
        return;
    }
    releaseCapture();
    capture_ = window.handle();
    window.state().native->grabMouse(true);
}

// The handle is cleared before the grab is released, so nothing running meanwhile still sees the
// capture.
void Input::releaseCapture() {
    Window* captured = windowOf(capture_);
    capture_ = {};
    if (captured == nullptr) {
        return;
    }
    captured->state().native->grabMouse(false);
    // A leave held back by the capture is due now.
    if (pointerWindow_ != captured->handle()) {
        postLeave(*captured);
    }
}

Window* Input::capture() const {
    return windowOf(capture_);
}
Window* Input::active() const {
    return windowOf(active_);
}

// TME_CANCEL clears just the bits given with it. A hover request anchors at the last known pointer
// position; a leave request for a window the pointer already left is posted at once, unless that
// window holds the capture.
bool Input::track(Window& window, UINT flags, unsigned hoverMilliseconds) {
    MouseTracking& tracking = window.state().tracking;
    if (flags & TME_CANCEL) {
        tracking.flags &= ~flags;
        return true;
    }
    tracking.flags |= flags & (TME_HOVER | TME_LEAVE);
    if (flags & TME_HOVER) {
        tracking.hoverTime = hoverMilliseconds == HOVER_DEFAULT
                                 ? std::chrono::nanoseconds(kDefaultHoverTime)
                                 : std::chrono::nanoseconds(std::chrono::milliseconds(hoverMilliseconds));
        restartHover(window, window.screenToClient(cursor_));
    }
    if ((flags & TME_LEAVE) && pointerWindow_ != window.handle() && capture_ != window.handle()) {
        postLeave(window);
    }
    return true;
}

// Only the window under the pointer can have a hover due.
std::optional<std::chrono::nanoseconds> Input::nextHoverDue() const {
    std::optional<std::chrono::nanoseconds> next;
    if (Window* window = windowOf(pointerWindow_)) {
        const MouseTracking& tracking = window->state().tracking;
        if (tracking.flags & TME_HOVER) {
            next = tracking.hoverDue;
        }
    }
    return next;
}

// Hover is one-shot: the flag is cleared before delivery, so the window must call track again for
// another.
bool Input::fireDueHover(std::chrono::nanoseconds current) {
    Window* window = windowOf(pointerWindow_);
    if (window == nullptr) {
        return false;
    }
    MouseTracking& tracking = window->state().tracking;
    if (!(tracking.flags & TME_HOVER) || tracking.hoverDue > current) {
        return false;
    }
    tracking.flags &= ~TME_HOVER;
    deliver(*window, WM_MOUSEHOVER, keyFlags(), pointParam(window->screenToClient(cursor_)));
    return true;
}

// The native move is preferred; when it starts, the platform takes the rest of the drag and its
// release, so leftDown_ is cleared here. Otherwise the move is followed by hand from the grab
// point and the window's corner.
void Input::systemMove(Window& window) {
    if (!leftDown_) {
        return;  // the button went up before the move could begin
    }
    if (capture_ == window.handle()) {
        releaseCapture();
    }
    if (window.state().native->beginSystemMove()) {
        leftDown_ = false;
        return;
    }
    move_ = Move{window.handle(), cursor_, window.windowRect().topLeft()};
    window.state().native->grabMouse(true);
}

// With the corner at (200,100), the grab at (250,110) and the pointer at (260,130), the window
// goes to (210,120).
void Input::followMove(Point screen) {
    Window* window = windowOf(move_->window);
    if (window == nullptr) {
        move_.reset();
        return;
    }
    window->move({move_->origin.x + screen.x - move_->grab.x, move_->origin.y + screen.y - move_->grab.y});
}

// A hidden active window hands activation to its owner, but only to one that is visible and
// enabled.
void Input::windowHidden(Window& window) {
    const WindowHandle handle = window.handle();
    if (capture_ == handle) {
        releaseCapture();
    }
    if (pointerWindow_ == handle) {
        pointerWindow_ = {};
    }
    if (move_ && move_->window == handle) {
        move_.reset();
    }
    if (active_ == handle) {
        active_ = {};
        Window* owner = window.owner();
        if (owner != nullptr && owner->isVisible() && owner->isEnabled()) {
            owner->state().native->activate();
        }
    }
}

// Dropping the last press too means no later press can pair with a press on this window as a
// double click.
void Input::forget(Window& window) {
    windowHidden(window);
    if (lastPress_ && lastPress_->window == window.handle()) {
        lastPress_.reset();
    }
}

}  // namespace ui::detail
