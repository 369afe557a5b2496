/*
 * Wraps an edit control's native side as a QLineEdit inside the owning window's widget.
 */
#pragma once

#include <QLineEdit>
#include <QPointer>

#include "platform/ui/EditControl.h"
#include "platform/ui/detail/NativeEdit.h"

namespace ui::qt {

// An edit control as a QLineEdit child of the window's widget.
class QtEdit final : public detail::NativeEdit {
public:
    QtEdit(EditControl& edit, QWidget* parentWidget);
    ~QtEdit() override;

    void setText(const std::string& text) override;
    void setGeometry(const Rect& rect) override;
    void setVisible(bool visible) override;
    void setFocus() override;
    void setColors(COLORREF text, COLORREF background) override;
    void setFont(const Font& font) override;
    void setLimit(int characters) override;
    void setAccessibleName(const std::string& name) override;

private:
    // The QPointer becomes null when the QLineEdit is deleted, for instance along with its parent,
    // which is why each method checks it.
    QPointer<QLineEdit> line_;
    // Typed as QObject so that this header needs no definition of the filter.
    std::unique_ptr<QObject> filter_;
};

}  // namespace ui::qt
