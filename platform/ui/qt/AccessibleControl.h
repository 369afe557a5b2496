/*
 * Declares the accessible wrapper for one drawn control. Qt's base, value and action interfaces
 * live in one object. It keeps only a reference to its AccessibleWindow and a key, so the window
 * must outlive it and every query reads the window's current description.
 */
#pragma once

#include <QAccessibleInterface>

#include "platform/ui/AccessibleElement.h"

namespace ui::qt {

class AccessibleWindow;

// One drawn control of a window, as assistive technology sees it. It holds
// only its key: everything else is read from the window's description.
class AccessibleControl final : public QAccessibleInterface,
                                public QAccessibleValueInterface,
                                public QAccessibleActionInterface {
public:
    AccessibleControl(const AccessibleWindow& window, AccessibleKey key);

    bool isValid() const override;
    // No QObject stands behind a drawn control.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override;
    QAccessibleInterface* parent() const override;
    QAccessibleInterface* child(int index) const override;
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* childAt(int x, int y) const override;
    QString text(QAccessible::Text t) const override;
    // Text cannot be changed through assistive technology.
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override;
    QAccessible::Role role() const override;
    QAccessible::State state() const override;
    void* interface_cast(QAccessible::InterfaceType type) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    // Values step by whole units, matching the integer conversion in setCurrentValue.
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    // No keyboard shortcuts are announced for any action.
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    const AccessibleElement* element() const;

    const AccessibleWindow& window_;
    AccessibleKey key_;
};

}  // namespace ui::qt
