/*
 * Maps one described control of a window onto Qt's accessibility interfaces. Each call looks the
 * element up by key through the AccessibleWindow. A control whose element has gone therefore
 * reports itself invalid, with empty text, no role and no children, instead of stale data. Tree
 * navigation, hit testing and screen rectangles are delegated to the window, and value changes and
 * actions go back to it. Sliders expose the value interface, and any element with actions exposes
 * the action interface.
 */
#include "platform/ui/qt/AccessibleControl.h"

#include "platform/ui/detail/QtConvert.h"
#include "platform/ui/qt/AccessibleWindow.h"

namespace ui::qt {

namespace {

// Roles the switch does not list, including out-of-range values, fall back to Client.
QAccessible::Role roleOf(AccessibleRole role) {
    switch (role) {
        case AccessibleRole::pushButton:
            return QAccessible::PushButton;
        case AccessibleRole::checkBox:
            return QAccessible::CheckBox;
        case AccessibleRole::radioButton:
            return QAccessible::RadioButton;
        case AccessibleRole::pageTab:
            return QAccessible::PageTab;
        case AccessibleRole::pageTabList:
            return QAccessible::PageTabList;
        case AccessibleRole::slider:
            return QAccessible::Slider;
        case AccessibleRole::comboBox:
            return QAccessible::ComboBox;
        case AccessibleRole::menu:
            return QAccessible::PopupMenu;
        case AccessibleRole::menuItem:
            return QAccessible::MenuItem;
        case AccessibleRole::list:
            return QAccessible::List;
        case AccessibleRole::listItem:
            return QAccessible::ListItem;
        case AccessibleRole::staticText:
            return QAccessible::StaticText;
        case AccessibleRole::edit:
            return QAccessible::EditableText;
        case AccessibleRole::picture:
            return QAccessible::Graphic;
    }
    return QAccessible::Client;
}

// Every action other than toggle is reported as a press.
QString actionName(AccessibleAction action) {
    return action == AccessibleAction::toggle ? QAccessibleActionInterface::toggleAction()
                                              : QAccessibleActionInterface::pressAction();
}

}  // namespace

AccessibleControl::AccessibleControl(const AccessibleWindow& window, AccessibleKey key)
    : window_(window), key_(key) {}

const AccessibleElement* AccessibleControl::element() const {
    return window_.element(key_);
}

bool AccessibleControl::isValid() const {
    return element() != nullptr;
}

QWindow* AccessibleControl::window() const {
    return window_.window();
}

// A missing element, or one with no parent control, hangs under the window itself; nested elements
// hang under their parent's interface.
QAccessibleInterface* AccessibleControl::parent() const {
    const AccessibleElement* self = element();
    if (self == nullptr || self->parent.control == nullptr) {
        return const_cast<AccessibleWindow*>(&window_);
    }
    return window_.interfaceOf(self->parent);
}

// Children are read from the window again on each call, so an index holds only until the
// description changes; an out-of-range index gives null.
QAccessibleInterface* AccessibleControl::child(int index) const {
    const auto children = window_.childrenOf(key_);
    return index >= 0 && index < static_cast<int>(children.size()) ? window_.interfaceOf(children[index]->key)
                                                                   : nullptr;
}

int AccessibleControl::childCount() const {
    return static_cast<int>(window_.childrenOf(key_).size());
}

// Matches by comparing the interface pointer the window returns for each child key; no match gives
// -1.
int AccessibleControl::indexOfChild(const QAccessibleInterface* child) const {
    const auto children = window_.childrenOf(key_);
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        if (window_.interfaceOf(children[i]->key) == child) {
            return i;
        }
    }
    return -1;
}

// The point is in screen coordinates. Only direct children are searched, and the first one in
// description order whose screen rectangle holds the point wins.
QAccessibleInterface* AccessibleControl::childAt(int x, int y) const {
    for (const AccessibleElement* child : window_.childrenOf(key_)) {
        if (window_.screenRect(child->rect).contains(x, y)) {
            return window_.interfaceOf(child->key);
        }
    }
    return nullptr;
}

QString AccessibleControl::text(QAccessible::Text t) const {
    const AccessibleElement* self = element();
    if (self == nullptr) {
        return {};
    }
    switch (t) {
        case QAccessible::Name:
            return detail::toQString(self->name);
        case QAccessible::Description:
            return detail::toQString(self->description);
        case QAccessible::Value:
            // Only sliders have a value text: their number in decimal, for example 42 gives "42".
            return self->role == AccessibleRole::slider ? QString::number(self->value) : QString{};
        default:
            return {};
    }
}

QRect AccessibleControl::rect() const {
    const AccessibleElement* self = element();
    return self ? window_.screenRect(self->rect) : QRect{};
}

QAccessible::Role AccessibleControl::role() const {
    const AccessibleElement* self = element();
    return self ? roleOf(self->role) : QAccessible::NoRole;
}

// Checked implies checkable and focused implies focusable, so an element flagged only checked
// still reads as checkable. Selectable and read-only come from the role, not from flags.
QAccessible::State AccessibleControl::state() const {
    QAccessible::State state;
    const AccessibleElement* self = element();
    if (self == nullptr) {
        state.invalid = true;
        return state;
    }
    state.checked = self->has(accessibleChecked);
    state.checkable = self->has(accessibleCheckable) || self->has(accessibleChecked);
    state.pressed = self->has(accessiblePressed);
    state.focused = self->has(accessibleFocused);
    state.focusable = self->has(accessibleFocusable) || self->has(accessibleFocused);
    state.disabled = self->has(accessibleDisabled);
    state.invisible = self->has(accessibleHidden);
    state.selected = self->has(accessibleSelected);
    state.selectable = self->role == AccessibleRole::pageTab || self->role == AccessibleRole::listItem ||
                       self->role == AccessibleRole::menuItem;
    state.readOnly = self->role == AccessibleRole::staticText;
    return state;
}

// The static casts pick the right base subobject of this multiply inherited class; any other
// interface type, or a missing element, gives null.
void* AccessibleControl::interface_cast(QAccessible::InterfaceType type) {
    const AccessibleElement* self = element();
    if (self == nullptr) {
        return nullptr;
    }
    if (type == QAccessible::ValueInterface && self->role == AccessibleRole::slider) {
        return static_cast<QAccessibleValueInterface*>(this);
    }
    if (type == QAccessible::ActionInterface && !self->actions.empty()) {
        return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
}

QVariant AccessibleControl::currentValue() const {
    const AccessibleElement* self = element();
    return self ? QVariant(self->value) : QVariant{};
}

// The variant is converted with toInt, so a value that is not numeric arrives as 0.
void AccessibleControl::setCurrentValue(const QVariant& value) {
    window_.setValue(key_, value.toInt());
}

QVariant AccessibleControl::maximumValue() const {
    const AccessibleElement* self = element();
    return self ? QVariant(self->maximum) : QVariant{};
}

QVariant AccessibleControl::minimumValue() const {
    const AccessibleElement* self = element();
    return self ? QVariant(self->minimum) : QVariant{};
}

// The same action may appear several times in the element's list; each name is listed once.
QStringList AccessibleControl::actionNames() const {
    QStringList names;
    if (const AccessibleElement* self = element()) {
        for (AccessibleAction action : self->actions) {
            if (!names.contains(actionName(action))) {
                names << actionName(action);
            }
        }
    }
    return names;
}

// The first action whose name matches is performed; an unknown name or a missing element does
// nothing.
void AccessibleControl::doAction(const QString& name) {
    const AccessibleElement* self = element();
    if (self == nullptr) {
        return;
    }
    for (AccessibleAction action : self->actions) {
        if (actionName(action) == name) {
            window_.act(key_, action);
            return;
        }
    }
}

}  // namespace ui::qt
