#pragma once

#include <QAccessibleWidget>

#include <map>
#include <utility>

#include "platform/ui/AccessibleElement.h"

namespace ui {
class Window;
}

namespace ui::qt {

class WindowWidget;

// The accessible object of one window: its role and name, the desktop
// widgets inside it, and one child object per drawn control the window
// describes. The description is taken anew once the window's look changed.
class AccessibleWindow final : public QAccessibleWidget {
public:
    explicit AccessibleWindow(WindowWidget* widget);
    ~AccessibleWindow() override;

    // Makes the factory known to Qt; the objects are made only when asked for.
    static void install();
    // The window's look changed: its description is taken anew when next asked.
    static void lookChanged(QWidget* widget);
    // The interface of a window, or null while no assistive technology listens.
    static AccessibleWindow* of(Window& window);

    QAccessible::Role role() const override;
    QString text(QAccessible::Text t) const override;
    QAccessible::State state() const override;
    int childCount() const override;
    QAccessibleInterface* child(int index) const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QAccessibleInterface* focusChild() const override;

    // For the children: the current description of an element, or null once it is gone.
    const AccessibleElement* element(const AccessibleKey& key) const;
    std::vector<const AccessibleElement*> childrenOf(const AccessibleKey& parent) const;
    QAccessibleInterface* interfaceOf(const AccessibleKey& key) const;
    Window* uiWindow() const;
    QRect screenRect(const Rect& client) const;
    // Runs an element's action or sets its value on the next turn of the event
    // loop: an action may run a modal dialog, and the caller waits for a reply.
    void act(const AccessibleKey& key, AccessibleAction action) const;
    void setValue(const AccessibleKey& key, int value) const;

    // Announcements: the description is taken anew first.
    void announceFocus();
    void announceValues();
    void announcePage();

private:
    void refresh() const;
    void releaseGone() const;
    int nativeChildCount() const;

    mutable AccessibleElements elements_;
    mutable bool stale_ = true;
    mutable std::map<std::pair<const void*, int>, QAccessible::Id> ids_;
};

}  // namespace ui::qt
