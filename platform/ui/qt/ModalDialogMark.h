#pragma once

#include <cstdint>

class QWindow;
struct gtk_surface1;

namespace ui::qt {

// GNOME's compositor (43 and older: before its dialog protocol) takes a
// native Wayland window for a dialog only when the window is marked modal
// through its private shell protocol, and then centres it over its parent
// and keeps it there; anything else it places where it overlaps nothing. So
// a shown dialog is marked, where the compositor offers that protocol. The
// mark belongs to the window's surface, which Qt makes anew at each showing:
// it is taken off before the window is hidden.
class ModalDialogMark {
public:
    explicit ModalDialogMark(QWindow& window);
    ~ModalDialogMark();
    ModalDialogMark(const ModalDialogMark&) = delete;
    ModalDialogMark& operator=(const ModalDialogMark&) = delete;

private:
    gtk_surface1* surface_ = nullptr;
    std::uint32_t version_ = 0;
};

}  // namespace ui::qt
