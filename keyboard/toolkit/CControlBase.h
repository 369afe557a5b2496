#pragma once

#include <string>

#include "platform/ui/AccessibleElement.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/FocusRing.h"
#include "platform/ui/Font.h"
#include "platform/ui/Types.h"
#include "platform/ui/Window.h"

struct RowView;

// Codes a control sends as lParam of the message numbered with its own id.
enum ControlNotification : ui::LPARAM {
    kNotifyPressed = 1,
    kNotifyClicked = 2,
    kNotifyThumbDragged = 3,
    kNotifyMouseEntered = 4,
    kNotifyMouseLeft = 5,
    kNotifyNameAdded = 11,
    kNotifyNameExists = 12,
    kNotifyNameTooLong = 13,
};

// Controls among which the arrow keys move, as among one group of options.
enum class FocusGroup { none, options, pages, profiles };

// The root of the owner-drawn controls. A control has no window of its own: it
// lives in a dialog, which draws it into its back buffer, hands it the mouse
// and owns it. Mouse operations take the parent's client coordinates and
// return TRUE when the control's look changed, so the dialog repaints it.
class CControlBase {
public:
    CControlBase(ui::Window* parent, ui::UINT id, const ui::Rect& rect, const std::string& text,
                 ui::BOOL visible, ui::BOOL disabled, ui::BOOL tracksMouse);
    virtual ~CControlBase();
    CControlBase(const CControlBase&) = delete;
    CControlBase& operator=(const CControlBase&) = delete;

    virtual void Draw(ui::DeviceContext& dc, const ui::Rect& clip) = 0;
    // Hooks without behaviour in this program, kept so that every control
    // answers them the same way.
    virtual int OnHook(int, int) { return 0; }
    // The dialog calls this with 0 on the control of the last press when
    // something else is pressed or a popup closes.
    virtual int OnPressLost(int) { return 0; }
    virtual void SetRect(const ui::Rect& rect);
    virtual ui::Rect GetRect() const;
    // Stores a different text and repaints the control's rectangle; the same text changes nothing.
    virtual void SetText(const std::string& text);
    virtual std::string GetText() const;
    virtual void SetVisible(ui::BOOL visible);
    virtual ui::BOOL OnMouseMove(ui::UINT flags, int x, int y);
    virtual ui::BOOL OnLButtonDown(ui::UINT flags, int x, int y);
    virtual ui::BOOL OnLButtonUp(ui::UINT flags, int x, int y);
    virtual ui::BOOL OnLButtonDblClk(ui::UINT flags, int x, int y);
    virtual ui::BOOL OnIdleHook() { return ui::TRUE; }
    // What assistive technology is told: role, name, state and actions. The
    // dialog has set the key, place, visibility and focus already.
    virtual void DescribeAccessible(ui::AccessibleElement& element) const;
    // Items of a list, each a child of the control's element.
    virtual void DescribeAccessibleItems(ui::AccessibleElements&) const {}
    // One row of a list: a pickable item, marked hidden while it is scrolled
    // out of sight (a click there would not reach it).
    ui::AccessibleElement AccessibleRow(int index, std::string name, const ui::Rect& rect, bool selected,
                                        bool inSight) const;
    virtual ui::BOOL OnUpdateHook() { return ui::TRUE; }

    // The name of a control that shows no text of its own (a picture).
    void SetAccessibleName(std::string name) { m_accessibleName = std::move(name); }
    const std::string& AccessibleName() const { return m_accessibleName; }

    ui::UINT GetId() const { return m_id; }
    ui::BOOL IsVisible() const { return m_visible; }
    ui::BOOL IsDisabled() const { return m_disabled; }
    void SetDisabled(ui::BOOL disabled) { m_disabled = disabled; }
    ui::BOOL TracksMouse() const { return m_tracksMouse; }
    ui::Window* GetParent() const { return m_parent; }
    const ui::Font& GetFont() const { return m_font; }
    bool Contains(int x, int y) const { return m_rect.contains({x, y}); }

    // Keyboard: whether Tab stops here (buttons do; texts and pictures do not).
    bool TakesFocus() const { return m_takesFocus || m_capturesKeys; }
    void SetTakesFocus(bool takes) { m_takesFocus = takes; }
    // A field that takes every key while it has the focus, but Tab and Shift+Tab.
    bool CapturesKeys() const { return m_capturesKeys; }
    void SetCapturesKeys(bool captures) { m_capturesKeys = captures; }
    virtual FocusGroup GetFocusGroup() const { return FocusGroup::none; }
    // Whether Space or Return acts on the control as a click does (a dialog's
    // Return confirms it unless its focused control takes Return itself).
    virtual bool PressedBy(ui::FocusKey) const { return m_takesFocus; }
    // An arrow or paging key for the focused control; TRUE when taken.
    virtual ui::BOOL OnFocusKey(ui::FocusKey) { return ui::FALSE; }

protected:
    // Reports to the parent: message = id, lParam = code.
    void Notify(ui::LPARAM code, ui::WPARAM wParam = 0) const;
    void InvalidateSelf() const;
    // A list's keys: the row a walking key reaches is scrolled the least into
    // sight (`firstRow` follows) and clicked through the window, so the list
    // and its owner take it as the mouse's click and a screen reader hears
    // the row. FALSE for other keys.
    ui::BOOL ClickRowByKey(ui::FocusKey key, const RowView& view, int& firstRow, int rowHeight);

    ui::UINT m_id;
    ui::Rect m_rect;
    ui::BOOL m_visible;
    ui::BOOL m_disabled;
    ui::BOOL m_tracksMouse;
    std::string m_text;
    ui::Window* m_parent;
    ui::Font m_font;
    bool m_takesFocus = false;
    bool m_capturesKeys = false;
    std::string m_accessibleName;
};
