/*
 * Gives windows and program code one set of free functions that forward to the thread's current
 * Dispatcher, its input state and its backend. Each function first looks up Dispatcher::current()
 * and, when there is none, returns a neutral value (0, false, null, an empty image or fixed
 * rectangles) instead of failing. Sends run the window's handler at once on the window thread and
 * are carried over by handle from any other thread; posts and program ends are always queued by
 * handle.
 */
#include "platform/ui/Messaging.h"

#include "platform/ui/Window.h"
#include "platform/ui/detail/Dispatcher.h"

namespace ui {

using detail::Dispatcher;

LRESULT SendMessage(Window* target, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null target returns 0 before any dispatcher is looked up.
    if (target == nullptr) {
        return 0;
    }
    Dispatcher* dispatcher = Dispatcher::current();
    // Without a dispatcher the call still goes straight to the window; off the window thread it
    // travels by handle and waits for the result.
    if (dispatcher != nullptr && !dispatcher->onWindowThread()) {
        return dispatcher->sendFromOtherThread(target->handle(), message, wParam, lParam);
    }
    return detail::deliver(*target, message, wParam, lParam);
}

LRESULT SendMessage(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam) {
    Dispatcher* dispatcher = Dispatcher::current();
    if (dispatcher == nullptr) {
        return 0;
    }
    if (!dispatcher->onWindowThread()) {
        return dispatcher->sendFromOtherThread(target, message, wParam, lParam);
    }
    // A handle is only called into while the dispatcher still finds its window; a closed one
    // yields 0.
    Window* window = dispatcher->find(target);
    return window ? detail::deliver(*window, message, wParam, lParam) : 0;
}

bool PostMessage(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam) {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher != nullptr && dispatcher->post(target, message, wParam, lParam);
}

bool PostMessage(Window* target, UINT message, WPARAM wParam, LPARAM lParam) {
    // A null window gives false without queuing anything.
    return target != nullptr && PostMessage(target->handle(), message, wParam, lParam);
}

bool postProgramEnd(WindowHandle target, UINT message) {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher != nullptr && dispatcher->postEnd(target, message);
}

Window* windowFromHandle(WindowHandle handle) {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher ? dispatcher->find(handle) : nullptr;
}

bool isWindow(WindowHandle handle) {
    return windowFromHandle(handle) != nullptr;
}

int runMessageLoop() {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher ? dispatcher->runMessageLoop() : -1;
}

void postQuitMessage(int exitCode) {
    if (Dispatcher* dispatcher = Dispatcher::current()) {
        dispatcher->postQuit(exitCode);
    }
}

void releaseCapture() {
    if (Dispatcher* dispatcher = Dispatcher::current()) {
        dispatcher->input().releaseCapture();
    }
}

Window* captureWindow() {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher ? dispatcher->input().capture() : nullptr;
}

Window* activeWindow() {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher ? dispatcher->input().active() : nullptr;
}

Point cursorPos() {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher ? dispatcher->backend().cursorPos() : Point{};
}

bool modifierHeld(int virtualKey) {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher != nullptr && dispatcher->input().modifierHeld(virtualKey);
}

Rect workArea() {
    Dispatcher* dispatcher = Dispatcher::current();
    // Without a session these fixed rectangles are returned instead of asking a backend.
    return dispatcher ? dispatcher->backend().workArea() : Rect{0, 0, 1920, 1040};
}

Rect screenRect() {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher ? dispatcher->backend().screenRect() : Rect{0, 0, 1920, 1080};
}

Image grabScreen(const Rect& screen) {
    Dispatcher* dispatcher = Dispatcher::current();
    return dispatcher ? dispatcher->backend().grabScreen(screen) : Image();
}

void processMessages() {
    if (Dispatcher* dispatcher = Dispatcher::current()) {
        // Native events are read first, so whatever they queue is handed out by runUntilIdle
        // within the same call.
        dispatcher->backend().processNativeEvents();
        dispatcher->runUntilIdle();
    }
}

std::chrono::milliseconds doubleClickTime() {
    // Fixed, not read from the system.
    return std::chrono::milliseconds(500);
}

}  // namespace ui
