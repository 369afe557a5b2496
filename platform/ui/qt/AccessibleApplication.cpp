/*
 * Extends Qt's application node with the layer's visible popup windows, appended after Qt's own
 * children. Indices below Qt's count go to the base class, and higher ones go into the popup list.
 * That list is rebuilt on every call, so indices shift as popups open and close.
 */
#include "platform/ui/qt/AccessibleApplication.h"

#include <QApplication>
#include <QWidget>

#include "platform/ui/qt/WindowWidget.h"

namespace ui::qt {

// Only WindowWidget popups are collected, so Qt's own popup widgets stay out.
QList<QAccessibleInterface*> AccessibleApplication::openPopups() {
    QList<QAccessibleInterface*> popups;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (dynamic_cast<WindowWidget*>(widget) != nullptr && widget->windowType() == Qt::Popup &&
            widget->isVisible()) {
            if (QAccessibleInterface* popup = QAccessible::queryAccessibleInterface(widget)) {
                popups.append(popup);
            }
        }
    }
    return popups;
}

int AccessibleApplication::childCount() const {
    return QAccessibleApplication::childCount() + static_cast<int>(openPopups().size());
}

int AccessibleApplication::indexOfChild(const QAccessibleInterface* child) const {
    const int index = QAccessibleApplication::indexOfChild(child);
    if (index >= 0) {
        return index;
    }
    const qsizetype popup = openPopups().indexOf(const_cast<QAccessibleInterface*>(child));
    // Popups are numbered after Qt's children: with 3 windows, the second popup gets index 4.
    return popup < 0 ? -1 : QAccessibleApplication::childCount() + static_cast<int>(popup);
}

QAccessibleInterface* AccessibleApplication::child(int index) const {
    const int windows = QAccessibleApplication::childCount();
    if (index < windows) {
        return QAccessibleApplication::child(index);
    }
    const QList<QAccessibleInterface*> popups = openPopups();
    const qsizetype popup = index - windows;
    return popup < popups.size() ? popups.at(popup) : nullptr;
}

}  // namespace ui::qt
