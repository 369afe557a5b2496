#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <memory>

namespace ui::qt {

// Under XWayland a press on the compositor's own surfaces (its desktop, a
// native window) reaches no X client: a popup's grab never hears of it, no
// focus moves, and the popup would stay open. While the popup is shown, a
// transparent window of ours lies under it over the work area, with holes
// where the program's other windows are; a press on it comes to the popup's
// grab as a press outside, and the popup goes as it does on X11. The cover
// goes with the popup, so the next press reaches the desktop again.
class OutsideClickCatcher final : public QObject {
public:
    explicit OutsideClickCatcher(QWidget& popup);
    ~OutsideClickCatcher() override;
    OutsideClickCatcher(const OutsideClickCatcher&) = delete;
    OutsideClickCatcher& operator=(const OutsideClickCatcher&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showCover();

    QPointer<QWidget> popup_;
    std::unique_ptr<QWidget> cover_;
};

}  // namespace ui::qt
