/*
 * The main window owns the program's data, the device link and protocol, the four pages and the
 * profile bar, and routes messages between them. OnInitDialog loads the macro library, settings
 * and every profile slot, runs the base dialog's initialisation, fills the pages, and then starts
 * device discovery and the first sync. Skinned controls report with their id as the window
 * message. WindowProc sends ids in the control range to the frame and then to each part in Parts()
 * order. Any other message is offered to each part's OnWindowMessage before the base dialog gets
 * it. Queued work is run from a posted message.
 */
#include "keyboard/mainwindow/CTarvikDlg.h"

#include "keyboard/dialogs/CAttentionDlg.h"
#include "keyboard/dialogs/COSDDialog.h"
#include "keyboard/mainwindow/CKeyMapPage.h"
#include "keyboard/mainwindow/CLightPage.h"
#include "keyboard/mainwindow/CMacroPage.h"
#include "keyboard/mainwindow/CProfileBar.h"
#include "keyboard/mainwindow/CRecordPage.h"
#include "keyboard/mainwindow/ControlNames.h"
#include "keyboard/model/MacroFiles.h"
#include "keyboard/resources/MainWindowLayout.h"
#include "keyboard/toolkit/CImageButton.h"
#include "keyboard/toolkit/CLinkButton.h"
#include "keyboard/toolkit/CTabControl.h"
#include "keyboard/toolkit/ControlDrawing.h"
#include "platform/core/ProgramFolder.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Accessibility.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/PopupMenu.h"
#include "platform/ui/TrayIcon.h"

#ifndef QUELDA_PRODUCT_PAGE
#define QUELDA_PRODUCT_PAGE "https://example.org/quelda-keyboard"
#endif

namespace {

constexpr int kShapeBitmap = 129;
// One picture resource per page, indexed by page number.
constexpr int kPagePictures[CTarvikDlg::kPageCount] = {398, 261, 259, 399};

// Returns the page index for a page tab's id, or -1 for any other id.
int PageOfTab(ui::UINT id) {
    switch (id) {
        case ids::kKeyMapTab:
            return CTarvikDlg::kKeyMapPage;
        case ids::kRecordTab:
            return CTarvikDlg::kRecordPage;
        case ids::kMacroTab:
            return CTarvikDlg::kMacroPage;
        case ids::kLightTab:
            return CTarvikDlg::kLightPage;
        default:
            return -1;
    }
}

}  // namespace

// The initialisers build on earlier members: the data on the program folder, the protocol on the
// link, the data model and the pending writes. This works only if the members are declared in this
// order.
CTarvikDlg::CTarvikDlg(hid::Bus& bus)
    : m_programFolder(core::programFolder("QUELDA_KEYBOARD_HOME", "quelda-keyboard")),
      m_data(m_programFolder),
      m_link(*this, bus),
      m_protocol(m_link, m_data.model, *this, m_pendingWrites),
      m_keyMap(std::make_unique<CKeyMapPage>(*this)),
      m_record(std::make_unique<CRecordPage>(*this)),
      m_macro(std::make_unique<CMacroPage>(*this)),
      m_light(std::make_unique<CLightPage>(*this)),
      m_profileBar(std::make_unique<CProfileBar>(*this)) {
    m_width = 805;
    m_height = 588;
    windowOptions().title = kTrayTip;
}

CTarvikDlg::~CTarvikDlg() {
    // The window is destroyed here only if it still exists.
    if (exists()) {
        destroy();
    }
}

// The four pages come in page-number order, then the profile bar. SwitchPage relies on the first
// kPageCount entries matching page numbers.
std::array<CMainWindowPart*, CTarvikDlg::kPageCount + 1> CTarvikDlg::Parts() const {
    return {m_keyMap.get(), m_record.get(), m_macro.get(), m_light.get(), m_profileBar.get()};
}

ui::EditControl& CTarvikDlg::LoopEdit() {
    return m_record->LoopEdit();
}

ui::BOOL CTarvikDlg::OnInitDialog() {
    // onWindowCreated is given the handle here and an empty one in OnDestroy.
    if (onWindowCreated) {
        onWindowCreated(handle());
    }
    // Library, settings and every profile slot are loaded before the base initialisation and
    // before the pages are filled from them.
    LoadMacroLibrary(m_data.library, m_programFolder);
    m_data.settings.LoadAppSettings();
    for (int slot = 0; slot < ProfileRecords::kCount; ++slot) {
        m_data.profiles.LoadProfile(slot);
    }
    CDlgBase::OnInitDialog();
    SetShapeFromBitmap(kShapeBitmap);
    setIcon(kIconId);
    // The result is kept so that OnDestroy removes only an icon that was actually added.
    m_trayIconAdded = ui::addTrayIcon({this, kTrayIconId, kTrayMessage, kIconId, kTrayTip});
    m_record->FillLists();
    // RefreshProfile reads the current profile from the settings and shows it on every part.
    RefreshProfile();
    m_link.RegisterForDeviceChanges();
    m_link.Discover();
    // Device work starts only once the window and its data are ready.
    m_protocol.InitialSync();
    SetBackground(kShapeBitmap);
    return ui::TRUE;
}

// The frame's buttons first, then the profile bar and the pages, in the order
// their groups are drawn.
void CTarvikDlg::CreateControls(const ui::Rect&) {
    AddFrameControls();
    m_profileBar->CreateControls(true);
    // Only the current page's controls start visible; SwitchPage changes visibility later.
    m_keyMap->CreateControls(g_currentPage == kKeyMapPage);
    m_record->CreateControls(g_currentPage == kRecordPage);
    m_macro->CreateControls(g_currentPage == kMacroPage);
    m_light->CreateControls(g_currentPage == kLightPage);
    // Names are given once every control exists.
    NameMainWindowControls(*this);
}

void CTarvikDlg::AddFrameControls() {
    AddControl(kAlwaysGroup, MakeButton<CLinkButton>(this, layout::kLinkButton, ui::TRUE));
    AddControl(kAlwaysGroup, MakeButton<CImageButton>(this, layout::kCloseButton, ui::TRUE));
    AddControl(kAlwaysGroup, MakeButton<CImageButton>(this, layout::kMinimiseButton, ui::TRUE));
    for (const auto& tab : layout::kPageTabs) {
        AddControl(kAlwaysGroup, MakeButton<CTabControl>(this, tab, ui::TRUE));
    }
    AddControl(kAlwaysGroup, MakeButton<CImageButton>(this, layout::kOkButton, ui::TRUE));
    AddControl(kAlwaysGroup, MakeButton<CImageButton>(this, layout::kApplyButton, ui::TRUE));
    AddControl(kAlwaysGroup, MakeButton<CImageButton>(this, layout::kHideButton, ui::TRUE));
}

void CTarvikDlg::DrawBackground(ui::DeviceContext& dc, const ui::Rect& rect) {
    DrawBackgroundPicture(dc, rect);
    if (const ui::MemoryDC* picture = PagePicture(g_currentPage)) {
        // The page picture is drawn in a band starting at kPageBandTop, and only the part inside
        // the repaint rectangle is copied. The source is shifted up by the band top, so a visible
        // top at kPageBandTop + 10 reads picture row 10.
        ui::Rect visible = rect.intersected(ui::rectAt(0, kPageBandTop, picture->width(), picture->height()));
        if (!visible.isEmpty()) {
            dc.bitBlt(visible, *picture, {visible.left, visible.top - kPageBandTop});
        }
    }
    // Controls are drawn over both pictures.
    DrawControls(dc, rect);
}

// A page's picture is decoded when the page is first shown: the window then
// opens without the memory and time of the three pages nobody looked at yet.
const ui::MemoryDC* CTarvikDlg::PagePicture(int page) {
    if (page < 0 || page >= kPageCount) {
        return nullptr;
    }
    if (!m_pagePictures[page]) {
        m_pagePictures[page] = std::make_unique<ui::MemoryDC>(LoadBitmapResource(kPagePictures[page]));
    }
    return m_pagePictures[page].get();
}

void CTarvikDlg::ShowProfile(int profile) {
    // A profile index out of range is ignored.
    if (profile < 0 || profile >= ProfileRecords::kCount) {
        return;
    }
    const ProfileRecord& record = m_data.profiles.Record(profile);
    for (CMainWindowPart* part : Parts()) {
        part->ShowProfile(record);
    }
    invalidate();
}

void CTarvikDlg::RefreshProfile() {
    // g_currentProfile is the global the pages write through; here it is set from the settings.
    g_currentProfile = m_data.settings.CurrentProfile();
    m_record->FillLists();
    ShowProfile(g_currentProfile);
}

void CTarvikDlg::SwitchPage(int page) {
    for (int group = kKeyMapGroup; group <= kLightGroup; ++group) {
        // Group kKeyMapGroup + p holds page p's controls. For example, kKeyMapGroup + 2 is visible
        // only for page 2.
        const ui::BOOL visible = group - kKeyMapGroup == page ? ui::TRUE : ui::FALSE;
        for (const auto& control : Group(group)) {
            control->SetVisible(visible);
        }
    }
    const auto parts = Parts();
    // Only the pages get OnPageShown; the profile bar, last in Parts(), is left out.
    for (int p = 0; p < kPageCount; ++p) {
        parts[static_cast<std::size_t>(p)]->OnPageShown(p == page);
    }
    invalidate();
    ui::announcePageChange(*this);
}

bool CTarvikDlg::TakesFocusKeys() const {
    // While recording, the window does not take focus keys.
    return !m_record->IsRecording();
}

void CTarvikDlg::BringToFront() {
    // A minimised window is restored first, then shown and raised.
    if (isMinimized()) {
        show(ui::ShowCommand::restore);
    }
    show(ui::ShowCommand::showNormal);
    bringToFront();
}

void CTarvikDlg::RunOnOwnerThread(std::function<void()> work) {
    // The work waits in the queue and runs with the rest of the queue when the posted message
    // reaches WindowProc.
    m_work.push(std::move(work));
    ui::PostMessage(handle(), kQueuedWorkMessage);
}

void CTarvikDlg::PostStatusMessage(std::uint32_t code) {
    // The code travels in wParam and reaches OnStatusMessage.
    ui::PostMessage(handle(), kStatusMessage, code);
}

void CTarvikDlg::ShowAttention(const std::string& text) {
    // DoModal blocks until the attention dialog closes.
    CAttentionDlg dialog("Attention!", text, this);
    dialog.DoModal();
}

void CTarvikDlg::LaunchProgram(const std::string& path) {
    shell::open(path);
}

void CTarvikDlg::OnWebLink(ui::LPARAM code) {
    switch (code) {
        case kNotifyMouseEntered:
            setCursor(ui::Cursor::hand);
            break;
        case kNotifyMouseLeft:
            setCursor(ui::Cursor::arrow);
            break;
        case kNotifyClicked:
            shell::open(QUELDA_PRODUCT_PAGE);
            break;
        default:
            break;
    }
}

void CTarvikDlg::OnTrayIcon(ui::UINT iconId, ui::UINT mouseMessage) {
    if (iconId != kTrayIconId) {
        return;
    }
    if (mouseMessage == ui::WM_LBUTTONDBLCLK) {
        BringToFront();
    } else if (mouseMessage == ui::WM_RBUTTONUP) {
        ShowTrayMenu();
    }
}

void CTarvikDlg::ShowTrayMenu() {
    ui::PopupMenu menu;
    // The show item comes back to OnCommand as kShowWindowCommand with a zero high word.
    menu.append(kShowWindowCommand, "Config Quelda Keyboard").appendSeparator().append(kExitCommand, "Exit");
    ui::trackPopupMenu(menu, ui::cursorPos(), this, 0);
}

void CTarvikDlg::OnDestroy() {
    CDlgBase::OnDestroy();
    if (onWindowCreated) {
        // An empty handle tells the listener that the window is gone.
        onWindowCreated({});
    }
    m_link.Shutdown();  // listening off, profile 7 to the keyboard, handle closed
    if (m_trayIconAdded) {
        ui::removeTrayIcon(this, kTrayIconId);
        m_trayIconAdded = false;
    }
    DeleteOsd();
}

void CTarvikDlg::OnLButtonDown(ui::UINT flags, ui::Point point) {
    // The record page sees each press before the base dialog passes it on to the controls.
    m_record->OnWindowPress(point);
    CDlgBase::OnLButtonDown(flags, point);
}

void CTarvikDlg::OnMouseWheel(ui::UINT, int delta, ui::Point screen) {
    // The wheel position arrives in screen coordinates and is made client-relative for the lists.
    m_record->OnMouseWheel(delta, screenToClient(screen));
}

bool CTarvikDlg::OnCommand(ui::WPARAM wParam, ui::LPARAM lParam) {
    // A menu command has a zero high word; the loop edit's EN_CHANGE arrives as a command carrying
    // the edit's id.
    if (ui::loWord(wParam) == kShowWindowCommand && ui::hiWord(wParam) == 0) {
        BringToFront();
        return true;
    }
    if (ui::loWord(wParam) == ids::kLoopEdit && ui::hiWord(wParam) == ui::EN_CHANGE) {
        m_record->OnLoopEditChanged();
        return true;
    }
    return CDlgBase::OnCommand(wParam, lParam);
}

void CTarvikDlg::OnTimer(std::uintptr_t id) {
    // The OSD timer is handled here; every other timer goes to the base dialog.
    if (id == kOsdTimer) {
        OnOsdTimer();
        return;
    }
    CDlgBase::OnTimer(id);
}

// The frame's own buttons: hide, minimise, the web link and the page tabs.
bool CTarvikDlg::OnFrameMessage(ui::UINT id, ui::LPARAM code) {
    switch (id) {
        // Close only hides the window, the same as hide; nothing here ends the program.
        case ids::kCloseButton:
        case ids::kHideButton:
            if (code == kNotifyClicked) {
                show(ui::ShowCommand::hide);
            }
            return true;
        case ids::kMinimiseButton:
            if (code == kNotifyClicked) {
                show(ui::ShowCommand::minimize);
            }
            return true;
        case ids::kLinkButton:
            OnWebLink(code);
            return true;
        case ids::kKeyMapTab:
        case ids::kRecordTab:
        case ids::kMacroTab:
        case ids::kLightTab:
            if (code == kNotifyClicked) {
                SwitchPage(PageOfTab(id));
            }
            return true;
        default:
            return false;
    }
}

// The skinned controls report with their id as the message and a code in lParam.
bool CTarvikDlg::OnControlMessage(ui::UINT id, ui::LPARAM code) {
    // Frame controls are tried first, then each part in Parts() order; the first part to accept
    // the id ends the search.
    if (OnFrameMessage(id, code)) {
        return true;
    }
    for (CMainWindowPart* part : Parts()) {
        if (part->OnControlMessage(id, code)) {
            return true;
        }
    }
    return false;
}

bool CTarvikDlg::PreTranslateMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    // Every keyboard message from WM_KEYDOWN through WM_SYSDEADCHAR reaches the record page before
    // dispatch; OnKey acts only on Enter.
    if (message >= ui::WM_KEYDOWN && message <= ui::WM_SYSDEADCHAR) {
        m_record->OnKey(wParam);
    }
    return CDlgBase::PreTranslateMessage(message, wParam, lParam);
}

// The window's own messages by number; the rest goes to the handlers.
ui::LRESULT CTarvikDlg::WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    switch (message) {
        case kQueuedWorkMessage:
            // One posted message runs everything queued so far.
            m_work.runAll();
            return 0;
        case kRunCommandMessage:
            if (lParam != 0) {
                (*reinterpret_cast<std::function<void()>*>(lParam))();
            }
            return 0;
        case kStatusMessage:
            OnStatusMessage(static_cast<std::uint32_t>(wParam));
            return 0;
        case kTrayMessage:
            OnTrayIcon(static_cast<ui::UINT>(wParam), static_cast<ui::UINT>(lParam));
            return 0;
        case kHookKeyMessage:
            m_record->OnHookKey(wParam, lParam);
            return 0;
        // The two scroll bars report with their id as the message and go straight to the record
        // page, before the general control range.
        case ids::kMacroNameScroll:
        case ids::kActionScroll:
            m_record->OnScrollMessage(message, wParam, lParam);
            return 0;
        default:
            // Ids in the control range go to OnControlMessage. Ids nobody claims, and all other
            // numbers, are offered to each part's OnWindowMessage, such as the key-map dialog's
            // code result.
            if (message >= ids::kCloseButton && message <= ids::kLastKeyButton &&
                OnControlMessage(message, lParam)) {
                return 0;
            }
            for (CMainWindowPart* part : Parts()) {
                if (part->OnWindowMessage(message, wParam, lParam)) {
                    return 0;
                }
            }
            break;
    }
    // Messages that no part claims fall through to the base dialog.
    return CDlgBase::WindowProc(message, wParam, lParam);
}
