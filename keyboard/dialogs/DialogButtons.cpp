/*
 * Shared helpers for the bitmap dialogs: placing rectangles given relative to the client area,
 * adding region buttons with their picture, frame size and accessible name, and turning clicks on
 * the Close, OK and Cancel ids into the dialog's OnCancel or OnOK.
 */
#include "keyboard/dialogs/DialogButtons.h"

#include <memory>
#include <string>

namespace {

// The captions drawn in the dialogs' button pictures.
std::string ButtonName(ui::UINT id) {
    switch (id) {
        case kCloseButton:
            return "Close";
        case kOkButton:
            return "OK";
        case kCancelButton:
            return "Cancel";
        default:
            return {};
    }
}

}  // namespace

// Shifts by the client's top-left corner: {16, 162, 89, 191} with the client at (5, 30) becomes
// {21, 192, 94, 221}.
ui::Rect PlaceInClient(const ui::Rect& r, const ui::Rect& client) {
    return {client.left + r.left, client.top + r.top, client.left + r.right, client.top + r.bottom};
}

CRegionButton* AddRegionButton(CDlgBase& dialog, ui::UINT id, const ui::Rect& rect, int bitmapId,
                               ui::Size frame, ui::Point keyPoint) {
    auto* button = dialog.AddControl(1, std::make_unique<CRegionButton>(&dialog, id, rect));
    button->m_bitmapId = bitmapId;
    button->m_frameWidth = frame.width;
    button->m_frameHeight = frame.height;
    button->m_keyPoint = keyPoint;
    button->SetAccessibleName(ButtonName(id));
    return button;
}

void AddConfirmationButtons(CDlgBase& dialog, const ui::Rect& client) {
    const ui::Point key{0, 0};
    AddRegionButton(dialog, kCloseButton, PlaceInClient({475, 7, 490, 23}, client), 154, {15, 16}, key);
    AddRegionButton(dialog, kOkButton, PlaceInClient({149, 192, 247, 225}, client), 162, {98, 33}, key);
    AddRegionButton(dialog, kCancelButton, PlaceInClient({249, 192, 347, 225}, client), 163, {98, 33}, key);
}

bool EndOnButtonClick(CDlgBase& dialog, ui::UINT message, ui::LPARAM code) {
    // The message is the control id and the code the notification; only a click on one of the
    // three ids is consumed, anything else returns false so the caller keeps handling it.
    if (code != kNotifyClicked) {
        return false;
    }
    switch (message) {
        case kCloseButton:
        case kCancelButton:
            dialog.OnCancel();
            return true;
        case kOkButton:
            dialog.OnOK();
            return true;
        default:
            return false;
    }
}
