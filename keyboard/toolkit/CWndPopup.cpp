/*
 * Base popup window: Open records the owner, place and message ids and creates a topmost tool
 * window, whose OnCreate builds the items, paints, moves and shows it. Mouse events pass through
 * m_mouse to the hover, press and release hooks, which return TRUE when a repaint is needed.
 * Losing activation sends the owner the close message for m_kind.
 */
#include "keyboard/toolkit/CWndPopup.h"

#include "keyboard/toolkit/CDlgBase.h"
#include "keyboard/toolkit/ControlDrawing.h"
#include "platform/ui/Messaging.h"

namespace {
constexpr unsigned kHoverMilliseconds = 50;
constexpr ui::COLORREF kBorder = ui::RGB(185, 210, 107);
constexpr ui::COLORREF kFace = ui::RGB(161, 172, 128);
}  // namespace

CWndPopup::CWndPopup() : m_mouse(*this, kHoverMilliseconds), m_font(ControlFontSpec()) {}

CWndPopup::~CWndPopup() = default;

ui::UINT CWndPopup::CloseMessageOf(int kind) {
    switch (kind) {
        case 0:
            return 1029;
        case 1:
            return 1032;
        case 2:
            return 1042;
        case 3:
            return 1045;
        case 4:
            return 1047;
        case 8:
            return 1064;
        case 9:
            return 1069;
        case 10:
            return 1072;
        // Other kinds, 5 to 7 among them, give 0, and OnNcActivate then sends nothing.
        default:
            return 0;
    }
}

ui::BOOL CWndPopup::Open(CDlgBase* owner, const ui::Rect& screenRect, ui::UINT notifyMessage,
                         ui::UINT ownerControlId) {
    m_owner = owner;
    m_left = screenRect.left;
    m_top = screenRect.top;
    // A zero or negative width keeps the last width, 100 at first; the height is at least one row.
    if (screenRect.width() > 0) {
        m_width = screenRect.width();
    }
    m_notifyMessage = notifyMessage;
    m_ownerControlId = ownerControlId;
    ui::WindowOptions options;
    options.rect = ui::Rect{m_left, m_top, m_left + m_width, m_top + std::max(1, screenRect.height())};
    options.owner = owner;
    options.doubleClicks = true;
    options.topmost = true;
    options.toolWindow = true;
    options.activate = m_takesActivation;
    if (const CControlBase* opener = owner ? owner->FindControl(ownerControlId) : nullptr) {
        options.opener = opener->GetRect();
    }
    options.cursor = ui::Cursor::arrow;
    return create(options) ? ui::TRUE : ui::FALSE;
}

// The base hooks draw nothing and return FALSE, so no repaint follows.
void CWndPopup::DrawItems(ui::DeviceContext&, const ui::Rect&) {}
void CWndPopup::BuildItems() {}
ui::BOOL CWndPopup::OnHover(int, int) {
    return ui::FALSE;
}
ui::BOOL CWndPopup::OnPress(int, int) {
    return ui::FALSE;
}
ui::BOOL CWndPopup::OnRelease(int, int) {
    return ui::FALSE;
}

void CWndPopup::Redraw() {
    ui::Rect client = clientRect();
    if (client.isEmpty()) {
        return;
    }
    ui::MemoryDC buffer(client.width(), client.height(), 0xFF000000u, deviceScale());
    // Border colour over everything, then the face inset by one pixel, leaving a one-pixel frame.
    buffer.fillRect(client, kBorder);
    buffer.fillRect(ui::Rect{1, 1, client.right - 1, client.bottom - 1}, kFace);
    buffer.setFont(m_font);
    // The control font is set first; extras are drawn over the items.
    DrawItems(buffer, client);
    DrawExtra(buffer, client);
    present(buffer.image());
}

int CWndPopup::OnCreate() {
    // Items are built before the first paint, and the window is moved to the stored position only
    // after creation.
    BuildItems();
    Redraw();
    move({m_left, m_top});
    show(ui::ShowCommand::show);
    return 0;
}

ui::Point CWndPopup::CursorInClient() const {
    return screenToClient(ui::cursorPos());
}

void CWndPopup::OnPaint() {
    Redraw();
    validate();
}

void CWndPopup::OnMouseMove(ui::UINT, ui::Point point) {
    m_mouse.Track();
    // Hover is not reported while the button is held.
    if (!m_mouse.Pressed() && OnHover(point.x, point.y)) {
        Redraw();
    }
}

void CWndPopup::OnMouseHover(ui::UINT, ui::Point) {
    // Uses the cursor's current position; nothing is redrawn.
    ui::Point cursor = CursorInClient();
    OnHover(cursor.x, cursor.y);
}

void CWndPopup::OnMouseLeave() {
    m_mouse.Left();
    if (!m_mouse.Pressed()) {
        ui::Point cursor = CursorInClient();
        OnHover(cursor.x, cursor.y);
    }
}

void CWndPopup::OnLButtonDown(ui::UINT, ui::Point point) {
    m_mouse.Press();
    if (OnPress(point.x, point.y)) {
        Redraw();
    }
}

void CWndPopup::OnLButtonUp(ui::UINT, ui::Point point) {
    m_mouse.Release();
    if (OnRelease(point.x, point.y)) {
        Redraw();
    }
}

ui::BOOL CWndPopup::OnNcActivate(ui::BOOL active) {
    if (active == ui::FALSE && m_owner) {
        if (ui::UINT closeMessage = CloseMessageOf(m_kind)) {
            // wParam is the owner's control id and lParam the kind.
            ui::SendMessage(m_owner, closeMessage, m_ownerControlId, m_kind);
        }
    }
    return ui::TRUE;
}

void CWndPopup::OnClose() {
    if (m_owner) {
        ui::SendMessage(m_owner, kClosedMessage, 0, 0);
    }
    // The owner is told before the base handling, which may destroy the window and with it this
    // object.
    ui::Window::OnClose();
}
