#pragma once

#include <QAccessibleObject>

namespace ui::qt {

// The program on the accessibility bus, with its windows. Qt leaves popup
// windows out there, as its own menus announce themselves otherwise; the
// layer's popups (the selectors and lists) are windows of their own that a
// screen reader reads like any other.
class AccessibleApplication final : public QAccessibleApplication {
public:
    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* child) const override;
    QAccessibleInterface* child(int index) const override;

private:
    static QList<QAccessibleInterface*> openPopups();
};

}  // namespace ui::qt
