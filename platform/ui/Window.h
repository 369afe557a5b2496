#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/ui/AccessibleElement.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Region.h"
#include "platform/ui/Types.h"
#include "platform/ui/WindowHandle.h"

namespace ui {

class Image;
namespace detail {
struct WindowState;
}

enum class Cursor { arrow, hand, wait, ibeam };

enum class ShowCommand { hide, showNormal, show, showNoActivate, minimize, maximize, restore };

enum class Erase { no, yes };

// How a top-level window is made. The whole window is client area: the
// programs draw their own frames.
struct WindowOptions {
    Rect rect;  // screen position and size
    std::string title;
    class Window* owner = nullptr;  // owned windows stay above their owner
    bool visible = false;
    bool doubleClicks = false;  // the second click of a double click arrives as WM_LBUTTONDBLCLK
    bool topmost = false;
    bool toolWindow = false;  // no task-bar entry
    // False: the window never becomes the active one, neither when shown nor
    // when clicked, so a notice on the screen leaves the user's focus alone.
    bool activate = true;
    // An owned tool window is a popup: it goes on a press anywhere outside it.
    // A press on this part of the owner's client area (the control that opened
    // it) only closes it, so a second click on that control does not open it again.
    Rect opener;
    Cursor cursor = Cursor::arrow;
};

// A popup: an owned tool window (see WindowOptions::opener).
bool isPopup(const WindowOptions& options);

// A top-level window: the target of messages. Windows are created, used and
// destroyed on the window thread only; other threads reach them with
// PostMessage and a WindowHandle.
class Window {
public:
    Window();
    // A window still open here is torn down without further messages: derived
    // classes that need WM_DESTROY call destroy() in their own destructor.
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Sends WM_CREATE; false when no UI session runs or WM_CREATE returned -1.
    bool create(const WindowOptions& options);
    // Sends WM_DESTROY and WM_NCDESTROY, then calls PostNcDestroy (last: it may delete this).
    void destroy();
    bool exists() const;
    WindowHandle handle() const;

    // Calls the handler of each message below; the rest goes to DefWindowProc.
    // Windows that dispatch by message number override this and call the base
    // for what they leave alone.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Default processing: WM_CLOSE destroys, WM_NCLBUTTONDOWN on HTCAPTION drags
    // the window, WM_PAINT validates, WM_NCACTIVATE returns TRUE.
    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Keyboard messages meant for this window or one of its edit controls pass
    // here first; true swallows them.
    virtual bool PreTranslateMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // True while one of the window's edit controls has the keyboard.
    bool editHasFocus() const;
    // Called after the window is gone; a window that owns itself deletes itself here.
    virtual void PostNcDestroy() {}

    // Geometry, in screen coordinates; the client rectangle is (0, 0, width, height).
    Rect windowRect() const;
    Rect clientRect() const;
    void setWindowRect(const Rect& screenRect);
    void move(Point topLeft);
    void resize(Size size);
    // Over the other window (null: the screen's work area), kept inside the work area.
    void centerOn(const Window* other);
    Point clientToScreen(Point client) const;
    Point screenToClient(Point screen) const;

    void show(ShowCommand command);
    bool isVisible() const;
    bool isMinimized() const;
    bool isMaximized() const;
    void bringToFront();  // shows and activates
    bool isActive() const;
    void setTopmost(bool topmost);
    bool isTopmost() const;
    void enable(bool enabled);  // a disabled window receives no mouse or key input
    bool isEnabled() const;
    // A window that belongs to another stays above it, and a desktop that
    // places windows itself places it over that one. Only while hidden.
    void setOwner(Window* owner);
    void setTitle(const std::string& title);
    const std::string& title() const;
    void setIcon(int resourceId);
    Window* owner() const;

    // The class cursor, shown while the pointer is over the window.
    void setCursor(Cursor cursor);
    Cursor cursor() const;
    // Input outside the shape does not reach the window; an empty region removes the shape.
    void setShape(const Region& shape);
    const Region& shape() const;
    // A layered window with one alpha for all its pixels (255 = opaque).
    void setAlpha(int alpha);
    int alpha() const;

    // Painting: invalid parts are collected and painted with one WM_PAINT when
    // the queue has nothing else to do.
    void invalidate(Erase erase = Erase::no);
    void invalidate(const Rect& rect, Erase erase = Erase::no);
    void validate();
    Rect invalidBounds() const;
    void updateWindow();  // paints now when something is invalid
    // Replaces the whole surface with a picture at once, as a layered window's update does.
    void present(const Image& picture);
    // What the window drew, where it draws on a surface of its own. On a plain
    // X11 desktop a window paints straight into the toolkit's buffer and keeps
    // no surface (until it presents a picture), so this gives a blank one there.
    const Image& surface() const;
    // Device pixels per logical pixel of the screen the window is on: a picture
    // drawn for present() at this scale stays sharp there.
    double deviceScale() const;

    // WM_TIMER with wParam = id every period; setting an existing id restarts it.
    bool setTimer(std::uintptr_t id, unsigned milliseconds);
    bool killTimer(std::uintptr_t id);

    // Mouse capture: every mouse message goes to this window until released.
    void setCapture();
    bool hasCapture() const;
    // Asks for WM_MOUSEHOVER after the pointer rested hoverMilliseconds and for
    // WM_MOUSELEAVE when it leaves (TME_HOVER | TME_LEAVE, TME_CANCEL).
    bool trackMouseEvent(UINT flags, unsigned hoverMilliseconds = HOVER_DEFAULT);

    // A nested message loop that ends with endModal; the owner is disabled meanwhile.
    int runModal();
    void endModal(int result);
    bool inModalRun() const;
    // True once endModal was called for the current run, until the run returns.
    bool modalEnded() const;
    // The modal runs this window has started: a window that lives on is shown
    // modally again and again, and each run is a new one.
    std::uint64_t modalRuns() const;

    // Assistive technology: the window's drawn controls, asked for only while
    // something listens. The window's name is its title unless it says otherwise.
    virtual void describeAccessible(AccessibleElements& /*elements*/) const {}
    virtual std::string accessibleName() const { return title(); }
    virtual AccessibleWindowRole accessibleRole() const { return AccessibleWindowRole::window; }
    // Performs an element's action the way a left click at its centre does, so
    // every effect of a click happens; false when the element takes none.
    virtual bool doAccessibleAction(const AccessibleElement& element, AccessibleAction action);
    // Sets a slider; false where the element has no value to set.
    virtual bool setAccessibleValue(const AccessibleElement& /*element*/, int /*value*/) { return false; }
    // A click at a client point through the layer's input, as the user's,
    // made for a key or assistive technology: it never moves the pointer and
    // never pairs into a double click.
    void clickAt(Point client);

    detail::WindowState& state() const { return *state_; }

protected:
    // Message handlers; the defaults do what DefWindowProc does. Points are in
    // client coordinates, except the wheel's, which is on the screen.
    virtual int OnCreate() { return 0; }  // -1 refuses the window
    virtual void OnDestroy() {}
    virtual void OnClose() { destroy(); }
    virtual void OnPaint();
    virtual BOOL OnEraseBkgnd() { return FALSE; }
    virtual void OnMouseMove(UINT /*flags*/, Point /*point*/) {}
    virtual void OnMouseHover(UINT /*flags*/, Point /*point*/) {}
    virtual void OnMouseLeave() {}
    virtual void OnLButtonDown(UINT /*flags*/, Point /*point*/) {}
    virtual void OnLButtonUp(UINT /*flags*/, Point /*point*/) {}
    virtual void OnLButtonDblClk(UINT /*flags*/, Point /*point*/) {}
    virtual void OnRButtonDown(UINT /*flags*/, Point /*point*/) {}
    virtual void OnRButtonUp(UINT /*flags*/, Point /*point*/) {}
    virtual void OnMouseWheel(UINT /*flags*/, int /*delta*/, Point /*screen*/) {}
    virtual void OnKeyDown(UINT /*virtualKey*/, UINT /*flags*/) {}
    virtual void OnKeyUp(UINT /*virtualKey*/, UINT /*flags*/) {}
    virtual void OnTimer(std::uintptr_t /*id*/) {}
    // True when the command was handled.
    virtual bool OnCommand(WPARAM /*wParam*/, LPARAM /*lParam*/) { return false; }
    virtual BOOL OnNcActivate(BOOL /*active*/) { return TRUE; }

private:
    std::unique_ptr<detail::WindowState> state_;
};

}  // namespace ui
