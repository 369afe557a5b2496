/*
 * PaintDC draws only the window's pending invalid area, clipped to it, sends WM_ERASEBKGND first
 * when an erase is pending, and presents that area when it goes out of scope. ClientDC draws
 * anywhere on the window's surface and presents the whole client rectangle.
 */
#include "platform/ui/PaintDC.h"

#include "platform/ui/Window.h"
#include "platform/ui/detail/WindowState.h"

namespace ui {

namespace {
Image& surfaceOf(Window& window) {
    return detail::sizedSurface(window.state());
}
// Within the desktop's own paint, its buffer; else the window's surface.
Image& paintTargetOf(Window& window) {
    Image* target = window.state().paintTarget;
    return target != nullptr ? *target : surfaceOf(window);
}
}  // namespace

PaintDC::PaintDC(Window& window) : DeviceContext(paintTargetOf(window)), window_(window) {
    detail::WindowState& state = window.state();
    // Copied before validate(), so the clip and the erase decision keep what was pending when
    // painting began.
    const Region invalid = state.invalid;
    const bool erase = state.erasePending;
    paintRect_ = invalid.bounds();
    window.validate();
    setClipRegion(invalid);
    if (erase) {
        window.WindowProc(WM_ERASEBKGND, 0, 0);
    }
}

PaintDC::~PaintDC() {
    detail::WindowState& state = window_.state();
    // Only the window's own surface is presented, and only when something was invalid; drawing
    // into the desktop's buffer is not presented here.
    if (state.native && state.paintTarget == nullptr && !paintRect_.isEmpty()) {
        state.native->present(paintRect_);
    }
}

ClientDC::ClientDC(Window& window) : DeviceContext(surfaceOf(window)), window_(window) {}

ClientDC::~ClientDC() {
    detail::WindowState& state = window_.state();
    if (state.native) {
        state.native->present(window_.clientRect());
    }
}

}  // namespace ui
