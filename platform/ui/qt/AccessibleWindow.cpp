/*
 * Gives each Qt window widget an accessibility interface that reports the window's role, name and
 * modal state, and lists the window's Qt child widgets followed by the drawn controls its Window
 * describes as a list of elements. The list is rebuilt lazily: lookChanged and the announce
 * methods set stale_, and each query goes through refresh, which describes the window again and
 * schedules the deletion of control interfaces whose keys vanished. A control interface is
 * registered once per key in ids_ and then looked up by its id, so a key keeps the same interface
 * for as long as it stays described. Actions and value changes are queued to the event loop and
 * describe the window afresh before they run.
 */
#include "platform/ui/qt/AccessibleWindow.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/detail/WindowState.h"
#include "platform/ui/qt/AccessibleApplication.h"
#include "platform/ui/qt/AccessibleControl.h"
#include "platform/ui/qt/QtWindow.h"
#include "platform/ui/qt/WindowWidget.h"

namespace ui::qt {

namespace {

// Factory handed to Qt: the application object gets the application interface, a WindowWidget gets
// an AccessibleWindow, and any other object gets null, which leaves it to Qt's other factories.
QAccessibleInterface* makeInterface(const QString&, QObject* object) {
    if (object != nullptr && object == QCoreApplication::instance()) {
        return new AccessibleApplication;
    }
    auto* widget = dynamic_cast<WindowWidget*>(object);
    return widget != nullptr ? new AccessibleWindow(widget) : nullptr;
}

// The window role and any value not listed fall through to the plain Window role.
QAccessible::Role roleOf(AccessibleWindowRole role) {
    switch (role) {
        case AccessibleWindowRole::dialog:
            return QAccessible::Dialog;
        case AccessibleWindowRole::alert:
            return QAccessible::AlertMessage;
        case AccessibleWindowRole::popupMenu:
            return QAccessible::PopupMenu;
        case AccessibleWindowRole::window:
            break;
    }
    return QAccessible::Window;
}

// Key of ids_: the control pointer and item number, so keys equal in both share one registered
// interface.
std::pair<const void*, int> idKey(const AccessibleKey& key) {
    return {key.control, key.item};
}

// Linear search returning the first match, or null; the pointer points into the vector and lasts
// only until that vector is next cleared.
const AccessibleElement* findIn(const AccessibleElements& elements, const AccessibleKey& key) {
    for (const AccessibleElement& element : elements) {
        if (element.key == key) {
            return &element;
        }
    }
    return nullptr;
}

}  // namespace

AccessibleWindow::AccessibleWindow(WindowWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) {}

// Interfaces still in ids_ are deleted here; those already erased by releaseGone are deleted by
// their own queued timer.
AccessibleWindow::~AccessibleWindow() {
    for (const auto& entry : ids_) {
        QAccessible::deleteAccessibleInterface(entry.second);
    }
}

void AccessibleWindow::install() {
    QAccessible::installFactory(makeInterface);
}

// Nothing is done for a null widget or while accessibility is inactive; otherwise the widget's
// interface, if it is one of these, is marked so that the next query describes the window again.
void AccessibleWindow::lookChanged(QWidget* widget) {
    if (!QAccessible::isActive() || widget == nullptr) {
        return;
    }
    if (auto* self = dynamic_cast<AccessibleWindow*>(QAccessible::queryAccessibleInterface(widget))) {
        self->stale_ = true;
    }
}

// Walks from the Window to its native QtWindow, then to that window's widget, then asks Qt for the
// widget's interface; a failure at any step gives null.
AccessibleWindow* AccessibleWindow::of(Window& window) {
    if (!QAccessible::isActive() || !window.exists()) {
        return nullptr;
    }
    auto* native = dynamic_cast<QtWindow*>(window.state().native.get());
    QWidget* widget = native ? native->widget() : nullptr;
    return widget ? dynamic_cast<AccessibleWindow*>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
}

// The static_cast holds because the constructor only takes a WindowWidget; a null object() gives a
// null Window.
Window* AccessibleWindow::uiWindow() const {
    auto* widget = static_cast<WindowWidget*>(object());
    return widget ? widget->window() : nullptr;
}

// The flag is cleared before describing. With no Window the list stays empty, so releaseGone then
// lets go of every registered control.
void AccessibleWindow::refresh() const {
    if (!stale_) {
        return;
    }
    stale_ = false;
    elements_.clear();
    if (Window* window = uiWindow()) {
        window->describeAccessible(elements_);
    }
    releaseGone();
}

// Objects of controls that went away are deleted on the next turn of the
// event loop: the caller of this refresh may still hold one.
void AccessibleWindow::releaseGone() const {
    // Gone ids are erased from the map at once, so a key that comes back later is registered anew
    // by interfaceOf rather than reusing a deleted interface.
    std::vector<QAccessible::Id> gone;
    for (auto it = ids_.begin(); it != ids_.end();) {
        if (findIn(elements_, AccessibleKey{it->first.first, it->first.second}) == nullptr) {
            gone.push_back(it->second);
            it = ids_.erase(it);
        } else {
            ++it;
        }
    }
    if (!gone.empty()) {
        // The ids are captured by value: the map no longer holds them once the timer fires.
        QTimer::singleShot(0, [gone] {
            for (QAccessible::Id id : gone) {
                QAccessible::deleteAccessibleInterface(id);
            }
        });
    }
}

// Refreshes first; the returned pointer lasts only until the next refresh rebuilds elements_.
const AccessibleElement* AccessibleWindow::element(const AccessibleKey& key) const {
    refresh();
    return findIn(elements_, key);
}

// Children keep the order of the description; an empty key, as passed by the window's own child
// methods, selects the top-level elements.
std::vector<const AccessibleElement*> AccessibleWindow::childrenOf(const AccessibleKey& parent) const {
    refresh();
    std::vector<const AccessibleElement*> children;
    for (const AccessibleElement& element : elements_) {
        if (element.parent == parent) {
            children.push_back(&element);
        }
    }
    return children;
}

// The existence check also refreshes. try_emplace puts in a placeholder id 0, and only a new entry
// gets an AccessibleControl registered; later calls return the interface Qt holds for the stored
// id.
QAccessibleInterface* AccessibleWindow::interfaceOf(const AccessibleKey& key) const {
    if (element(key) == nullptr) {
        return nullptr;
    }
    auto [it, added] = ids_.try_emplace(idKey(key), 0);
    if (added) {
        it->second = QAccessible::registerAccessibleInterface(new AccessibleControl(*this, key));
    }
    return QAccessible::accessibleInterface(it->second);
}

// Only the top-left corner is mapped to global coordinates; width and height are kept as they are
// in the client.
QRect AccessibleWindow::screenRect(const Rect& client) const {
    const QPoint topLeft = widget()->mapToGlobal(QPoint(client.left, client.top));
    return {topLeft, QSize(client.width(), client.height())};
}

QAccessible::Role AccessibleWindow::role() const {
    Window* window = uiWindow();
    return window ? roleOf(window->accessibleRole()) : QAccessible::Window;
}

QString AccessibleWindow::text(QAccessible::Text t) const {
    Window* window = uiWindow();
    if (window != nullptr && t == QAccessible::Name) {
        return detail::toQString(window->accessibleName());
    }
    return QAccessibleWidget::text(t);
}

// Only a dialog's modal flag is set, and then from whether it is in a modal run; every other role
// keeps the state QAccessibleWidget reports.
QAccessible::State AccessibleWindow::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (Window* window = uiWindow(); window && window->accessibleRole() == AccessibleWindowRole::dialog) {
        state.modal = window->inModalRun();
    }
    return state;
}

int AccessibleWindow::nativeChildCount() const {
    return QAccessibleWidget::childCount();
}

// Native widgets come first, then the top-level drawn elements: with 2 widgets and 3 elements the
// count is 5, indices 0 and 1 being widgets and 2 to 4 elements.
int AccessibleWindow::childCount() const {
    return nativeChildCount() + static_cast<int>(childrenOf({}).size());
}

// With 2 native widgets, index 3 gives at = 1, the second top-level element; an index past both
// ranges gives null.
QAccessibleInterface* AccessibleWindow::child(int index) const {
    const int native = nativeChildCount();
    if (index < native) {
        return QAccessibleWidget::child(index);
    }
    const auto drawn = childrenOf({});
    const int at = index - native;
    return at < static_cast<int>(drawn.size()) ? interfaceOf(drawn[at]->key) : nullptr;
}

// Searching the drawn children calls interfaceOf for each one tried, which registers interfaces
// for siblings that had none yet.
int AccessibleWindow::indexOfChild(const QAccessibleInterface* child) const {
    const int native = QAccessibleWidget::indexOfChild(child);
    if (native >= 0) {
        return native;
    }
    const auto drawn = childrenOf({});
    for (int i = 0; i < static_cast<int>(drawn.size()); ++i) {
        if (interfaceOf(drawn[i]->key) == child) {
            return nativeChildCount() + i;
        }
    }
    return -1;
}

// The first top-level element that is not hidden and whose screen rectangle holds the point wins;
// its own childAt is then asked for something deeper. Native widgets are asked only when no
// element holds the point.
QAccessibleInterface* AccessibleWindow::childAt(int x, int y) const {
    for (const AccessibleElement* element : childrenOf({})) {
        if (!element->has(accessibleHidden) && screenRect(element->rect).contains(x, y)) {
            QAccessibleInterface* found = interfaceOf(element->key);
            QAccessibleInterface* inner = found ? found->childAt(x, y) : nullptr;
            return inner ? inner : found;
        }
    }
    return QAccessibleWidget::childAt(x, y);
}

// Searches the whole list, nested elements included, not only the top level; the first focused
// element is taken.
QAccessibleInterface* AccessibleWindow::focusChild() const {
    refresh();
    for (const AccessibleElement& element : elements_) {
        if (element.has(accessibleFocused)) {
            return interfaceOf(element.key);
        }
    }
    return QAccessibleWidget::focusChild();
}

// The QPointer and the timer's context both guard the widget: if it is destroyed first the call is
// dropped. A fresh description is made because elements_ may have changed by then, and a key no
// longer described does nothing.
void AccessibleWindow::act(const AccessibleKey& key, AccessibleAction action) const {
    QPointer<WindowWidget> widget = static_cast<WindowWidget*>(object());
    QTimer::singleShot(0, widget, [widget, key, action] {
        Window* window = widget ? widget->window() : nullptr;
        AccessibleElements elements;
        if (window != nullptr) {
            window->describeAccessible(elements);
        }
        if (const AccessibleElement* element = findIn(elements, key)) {
            window->doAccessibleAction(*element, action);
        }
    });
}

// Queued and guarded like act, with a fresh description looked up by key.
void AccessibleWindow::setValue(const AccessibleKey& key, int value) const {
    QPointer<WindowWidget> widget = static_cast<WindowWidget*>(object());
    QTimer::singleShot(0, widget, [widget, key, value] {
        Window* window = widget ? widget->window() : nullptr;
        AccessibleElements elements;
        if (window != nullptr) {
            window->describeAccessible(elements);
        }
        if (const AccessibleElement* element = findIn(elements, key)) {
            window->setAccessibleValue(*element, value);
        }
    });
}

// Setting stale_ makes focusChild describe the window again; no event goes out when nothing is
// focused or the focus is the window itself.
void AccessibleWindow::announceFocus() {
    stale_ = true;
    QAccessibleInterface* focused = focusChild();
    if (focused != nullptr && focused != this) {
        QAccessibleEvent event(focused, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

// Every slider whose value moved since the last look is announced.
void AccessibleWindow::announceValues() {
    // The old list is copied before refresh clears it. A slider absent before counts as moved, so
    // a new slider is announced too.
    const AccessibleElements before = elements_;
    stale_ = true;
    refresh();
    for (const AccessibleElement& element : elements_) {
        const AccessibleElement* old = findIn(before, element.key);
        if (element.role == AccessibleRole::slider && (old == nullptr || old->value != element.value)) {
            if (QAccessibleInterface* control = interfaceOf(element.key)) {
                QAccessibleValueChangeEvent event(control, element.value);
                QAccessible::updateAccessibility(&event);
            }
        }
    }
}

// The controls of the new page are shown (a reader hears "showing"); those
// of the last page are gone from the tree.
void AccessibleWindow::announcePage() {
    // Only keys absent from the copy are announced; the release of removed keys is left to
    // refresh.
    const AccessibleElements before = elements_;
    stale_ = true;
    refresh();
    for (const AccessibleElement& element : elements_) {
        if (findIn(before, element.key) == nullptr) {
            if (QAccessibleInterface* control = interfaceOf(element.key)) {
                QAccessibleEvent shown(control, QAccessible::ObjectShow);
                QAccessible::updateAccessibility(&shown);
            }
        }
    }
}

}  // namespace ui::qt
