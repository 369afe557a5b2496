/*
 * Implements a top-level window that owns its components, draws its own frame and caption bar when
 * it has a border, and dispatches window messages. Components live in components_, with names in
 * names_. Controls() rebuilds the parent-and-child drawing order on each call, and painting, hit
 * testing, picture decoding and accessibility all use it. WindowProc tries registered handlers
 * first, then mouse input, which goes to the application hook, then the caption bar, then the
 * router in client coordinates. After that come painting, timers, system commands and tray
 * callbacks. ShowModal disables the other forms, runs a nested loop, and re-enables only the forms
 * it disabled.
 */
#include "platform/forms/TForm.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "platform/core/DebugOutput.h"
#include "platform/core/Path.h"
#include "platform/forms/DecodingAhead.h"
#include "platform/forms/EFOpenError.h"
#include "platform/forms/FormLayout.h"
#include "platform/forms/LayoutProperties.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TCTrayIcon.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TTimer.h"
#include "platform/forms/TTrackBar.h"
#include "platform/ui/Image.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/detail/WindowState.h"

namespace forms {

namespace {

// A form with a border gets a frame and a caption bar drawn by the form itself:
// the layer's windows are all client area.
constexpr int kFrame = 3;
// With a border the client origin is (kFrame, kFrame + kCaptionBar) = (3, 25). The close box is a
// kCaptionBar-sized square at the right end of the bar.
constexpr int kCaptionBar = 22;
// System command codes, compared in WindowProc after masking wParam with 0xFFF0.
constexpr ui::UINT SC_MOVE = 0xF010;
constexpr ui::UINT SC_MINIMIZE = 0xF020;
constexpr ui::UINT SC_CLOSE = 0xF060;
constexpr ui::UINT SC_RESTORE = 0xF120;

// Only messages numbered from WM_MOUSEMOVE to WM_RBUTTONDBLCLK go to HandleMouse. Any other
// mouse-related message falls through to the switch in WindowProc.
bool isMouseMessage(ui::UINT message) {
    return message >= ui::WM_MOUSEMOVE && message <= ui::WM_RBUTTONDBLCLK;
}

// Double clicks count as presses, so the second click of a double click on the caption bar is
// handled like the first.
bool isButtonDown(ui::UINT message) {
    return message == ui::WM_LBUTTONDOWN || message == ui::WM_RBUTTONDOWN || message == ui::WM_LBUTTONDBLCLK ||
           message == ui::WM_RBUTTONDBLCLK;
}

// Graphic children of `parent` first, then each windowed child followed by its own children.
void appendInOrder(const std::map<const TControl*, std::vector<TControl*>>& children, const TControl* parent,
                   std::vector<TControl*>& out) {
    // A parent with no children appends nothing.
    const auto own = children.find(parent);
    if (own == children.end()) {
        return;
    }
    // Two passes put graphic children before windowed ones, so windowed children and their
    // subtrees draw over graphic siblings. For a parent with [Label A, Panel P holding Button B,
    // Image C], the order is A, C, P, B.
    for (TControl* control : own->second) {
        if (!control->IsWindowed()) {
            out.push_back(control);
        }
    }
    for (TControl* control : own->second) {
        if (control->IsWindowed()) {
            out.push_back(control);
            appendInOrder(children, control, out);
        }
    }
}

}  // namespace

// The window starts hidden, 320x240 at (0,0), and is registered with the application before any
// layout is read.
TForm::TForm() : mouse_(*this) {
    ui::WindowOptions options;
    options.rect = ui::rectAt(0, 0, 320, 240);
    options.doubleClicks = true;
    create(options);
    Application->FormCreated(*this);
}

TForm::~TForm() {
    Application->FormDestroyed(*this);
    // The derived parts are gone: handlers bound to them must not run any more.
    OnDestroy = nullptr;
    OnHide = nullptr;
    // The window is destroyed while the components still exist. timers_ is emptied before
    // components_, so its raw pointers are dropped before anything they point to is released.
    destroy();
    timers_.clear();
    components_.clear();
}

void TForm::Adopt(std::unique_ptr<TComponent> component) {
    // Registration comes before the move, because `component` is null afterwards.
    RegisterName(*component);
    components_.push_back(std::move(component));
    invalidate();
}

void TForm::RegisterName(TComponent& component) {
    // Unnamed components are never findable. A duplicate name replaces the earlier entry, so the
    // last one registered wins.
    if (!component.Name().empty()) {
        names_[component.Name()] = &component;
    }
}

void TForm::UnregisterName(const TComponent& component) {
    const auto it = names_.find(component.Name());
    // The entry is erased only if it still points at this component. A later component that took
    // the name over stays findable.
    if (it != names_.end() && it->second == &component) {
        names_.erase(it);
    }
}

TComponent* TForm::FindComponent(const std::string& name) const {
    const auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second;
}

std::vector<TControl*> TForm::Controls() const {
    // Each parent's children in the order they were made, gathered in one pass.
    std::map<const TControl*, std::vector<TControl*>> children;
    for (const auto& component : components_) {
        if (auto* control = dynamic_cast<TControl*>(component.get())) {
            children[control->Parent()].push_back(control);
        }
    }
    std::vector<TControl*> ordered;
    ordered.reserve(components_.size());
    appendInOrder(children, nullptr, ordered);
    return ordered;
}

TControl* TForm::ControlAtPos(ui::Point client) const {
    const std::vector<TControl*> ordered = Controls();
    // The walk runs from the topmost drawn control down, so the first hit is the uppermost one.
    for (auto it = ordered.rbegin(); it != ordered.rend(); ++it) {
        TControl* control = *it;
        if (!control->Showing() || !control->FormRect().contains(client)) {
            continue;
        }
        // A disabled control passes its input to its parent, as it would on the desktop.
        return control->Enabled() ? control : control->Parent();
    }
    return nullptr;
}

std::optional<std::string> TForm::LoadLayout(const std::string& path) {
    return loadFormLayout(*this, path);
}

void TForm::LoadRequiredLayout(const std::string& path) {
    // The error is logged before throwing. File existence is checked only after loading has
    // failed, to choose which exception to throw.
    if (auto error = LoadLayout(path)) {
        core::debugOutput("***** " + *error + " *****\n");
        if (!core::fileExists(path)) {
            throw EFOpenError(path);
        }
        throw std::runtime_error(*error);
    }
}

void TForm::SetCaption(const std::string& caption) {
    setTitle(caption);
    // The caption appears only in the frame PaintFrame draws, so a borderless form needs no
    // repaint.
    if (borderStyle_ != TBorderStyle::bsNone) {
        invalidate();
    }
}

void TForm::SetBorderStyle(TBorderStyle style) {
    // The client size is read before borderStyle_ changes, because it depends on it. A 300x200
    // client going from bsNone to bsSingle makes the window 306x228.
    const int width = ClientWidth();
    const int height = ClientHeight();
    borderStyle_ = style;
    SetClientSize(width, height);
    invalidate();
}

void TForm::SetColor(TColor color) {
    color_ = color;
    invalidate();
}

void TForm::SetBounds(int left, int top, int width, int height) {
    setWindowRect(ui::rectAt(left, top, width, height));
    invalidate();
}

ui::Point TForm::ClientOrigin() const {
    return borderStyle_ == TBorderStyle::bsNone ? ui::Point{0, 0} : ui::Point{kFrame, kFrame + kCaptionBar};
}

int TForm::ClientWidth() const {
    // For a bordered 320x240 window, the client area is 320 - 6 = 314 wide.
    return Width() - 2 * ClientOrigin().x;
}

int TForm::ClientHeight() const {
    // The top loses frame plus caption bar and the bottom loses one frame, so a bordered 240-high
    // window gives a 212-high client.
    return Height() - ClientOrigin().y - ClientOrigin().x;
}

void TForm::SetClientSize(int width, int height) {
    const ui::Point origin = ClientOrigin();
    // Inverse of ClientWidth/ClientHeight: a 314x212 client gives a bordered 320x240 window at the
    // same place.
    SetBounds(Left(), Top(), width + 2 * origin.x, height + origin.y + origin.x);
}

void TForm::SetWindowRgn(const ui::Region& region) {
    setShape(region);
    invalidate();
}

void TForm::SetIcon(const std::string& pictureFile) {
    const ui::Image icon = ui::Image::fromFile(pictureFile);
    // If the picture fails to load, or the window has no native part, the request is ignored.
    if (!icon.isNull() && state().native) {
        state().native->setIcon(icon);
    }
}

void TForm::SetVisible(bool visible) {
    if (visible) {
        Show();
    } else {
        Hide();
    }
}

void TForm::Show() {
    // Placement and picture pre-decoding happen only when going from hidden to shown. A minimized
    // form is only restored, though OnShow runs again. bringToFront runs even when nothing else
    // did.
    if (!isVisible() || isMinimized()) {
        if (!isVisible()) {
            PlaceForShowing();
            DecodeShownPicturesAhead();
        }
        show(ui::ShowCommand::showNormal);
        if (OnShow) {
            OnShow(this);
        }
    }
    bringToFront();
}

void TForm::Hide() {
    if (isVisible()) {
        show(ui::ShowCommand::hide);
        // Drops any owner PlaceForShowing set while the form was shown.
        setOwner(nullptr);
        if (OnHide) {
            OnHide(this);
        }
    }
}

int TForm::ShowModal() {
    // Every other form is out of reach while this one runs, as on the desktop.
    std::vector<TForm*> disabled;
    // Only forms enabled now are recorded, so a form that was already disabled stays disabled
    // afterwards.
    for (TForm* form : Application->Forms()) {
        if (form != this && form->isEnabled()) {
            form->enable(false);
            disabled.push_back(form);
        }
    }
    modalResult_ = mrNone;
    Show();
    // The handle is kept across the loop. Hide then runs only if that handle still maps to this
    // form, which is not so after Release destroyed the window.
    const ui::WindowHandle self = handle();
    runModal();
    if (ui::windowFromHandle(self) == this) {
        Hide();
    }
    // Walking the application's current forms means a form that went away during the loop is never
    // touched.
    for (TForm* form : Application->Forms()) {
        if (std::find(disabled.begin(), disabled.end(), form) != disabled.end()) {
            form->enable(true);
        }
    }
    // A loop that ends without a result reports mrCancel.
    return modalResult_ == mrNone ? mrCancel : modalResult_;
}

void TForm::SetModalResult(int result) {
    modalResult_ = result;
    // mrNone only stores the value and never ends the nested loop.
    if (result != mrNone && inModalRun()) {
        endModal(result);
    }
}

void TForm::Close() {
    TCloseAction action = TCloseAction::caHide;
    if (OnClose) {
        // Handlers get a null sender here. Left unchanged, the action stays caHide.
        OnClose(nullptr, action);
    }
    if (action == TCloseAction::caNone) {
        return;
    }
    // In a modal run every action except caNone just ends the loop, keeping a result already set.
    // caFree and caMinimize are not applied there.
    if (inModalRun()) {
        SetModalResult(modalResult_ == mrNone ? mrCancel : modalResult_);
        return;
    }
    // The main form hides and ends the application whatever the action was.
    if (Application->MainForm() == this) {
        Hide();
        Application->Terminate();
        return;
    }
    switch (action) {
        case TCloseAction::caFree:
            Release();
            break;
        case TCloseAction::caMinimize:
            Application->Minimize();
            break;
        default:
            Hide();
            break;
    }
}

void TForm::Release() {
    // Only the window is destroyed, which raises OnDestroy through WM_DESTROY. The TForm object
    // itself remains.
    destroy();
}

TWindowState TForm::WindowState() const {
    if (isMinimized()) {
        return TWindowState::wsMinimized;
    }
    return isMaximized() ? TWindowState::wsMaximized : TWindowState::wsNormal;
}

void TForm::SetWindowState(TWindowState state) {
    switch (state) {
        case TWindowState::wsMinimized:
            show(ui::ShowCommand::minimize);
            break;
        case TWindowState::wsMaximized:
            show(ui::ShowCommand::maximize);
            break;
        case TWindowState::wsNormal:
            // A hidden form stays hidden; wsNormal does not show it.
            if (isVisible()) {
                show(ui::ShowCommand::restore);
            }
            break;
    }
}

void TForm::DoCreate() {
    // created_ makes OnCreate run at most once per form.
    if (!created_) {
        created_ = true;
        if (OnCreate) {
            OnCreate(this);
        }
    }
}

void TForm::SetMessageHandler(ui::UINT message, TMessageHandler handler) {
    // An empty handler removes the entry, so WindowProc falls back to its own handling.
    if (handler) {
        messageHandlers_[message] = std::move(handler);
    } else {
        messageHandlers_.erase(message);
    }
}

void TForm::InvalidateFormRect(const ui::Rect& formRect) {
    const ui::Point origin = ClientOrigin();
    // Control rectangles are in client coordinates and are shifted by the origin into window
    // coordinates before invalidating.
    invalidate(formRect.offset(origin.x, origin.y));
    focus_.Follow();
}

void TForm::ControlHidden(const TControl& control) {
    // Both the mouse router and the focus drop the control, so neither keeps acting on a control
    // that is no longer shown.
    mouse_.ControlHidden(control);
    focus_.Forget(control);
}

void TForm::SetFocusedControl(TControl* control) {
    focus_.SetFocused(control);
}

void TForm::ClickControl(TControl& control) {
    mouse_.Click(control);
}

bool TForm::PreTranslateMessage(ui::UINT message, ui::WPARAM wParam, ui::LPARAM) {
    // Keys are left alone while an edit has focus, so they reach the editor.
    if (message != ui::WM_KEYDOWN || editHasFocus()) {
        return false;
    }
    const ui::FocusKey key = ui::focusKeyOf(static_cast<int>(wParam));
    if (key == ui::FocusKey::none) {
        return false;
    }
    // OnFocusKey sees the key first; the focus walker gets it only if the handler declines.
    if ((OnFocusKey && OnFocusKey(focused_, key)) || focus_.Key(key)) {
        return true;
    }
    // Escape leaves a modal form as its close box does, so that one opened
    // by accident can be left without the mouse.
    if (key == ui::FocusKey::cancel && inModalRun()) {
        Close();
        return true;
    }
    return false;
}

void TForm::AddTimer(TTimer& timer) {
    // Raw pointer. The timer must call RemoveTimer before it is destroyed.
    timers_.push_back(&timer);
}

void TForm::RemoveTimer(const TTimer& timer) {
    std::erase(timers_, &timer);
}

void TForm::AddTrayIcon(TCTrayIcon& tray) {
    trayIcons_.push_back(&tray);
}

void TForm::RemoveTrayIcon(const TCTrayIcon& tray) {
    std::erase(trayIcons_, &tray);
}

ui::LRESULT TForm::WindowProc(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    if (const auto it = messageHandlers_.find(message); it != messageHandlers_.end()) {
        // The copy keeps the running function alive even if the handler erases or replaces its own
        // map entry.
        const TMessageHandler handler = it->second;  // a handler may replace itself
        return handler(wParam, lParam);
    }
    if (isMouseMessage(message)) {
        HandleMouse(message, wParam, lParam);
        return 0;
    }
    switch (message) {
        case ui::WM_PAINT:
            Paint();
            return 0;
        case ui::WM_TIMER:
            // The loop walks a copy because Fire may add or remove timers. It stops at the first
            // timer whose id matches.
            for (TTimer* timer : std::vector<TTimer*>(timers_)) {
                if (timer->TimerId() == wParam) {
                    timer->Fire();
                    break;
                }
            }
            return 0;
        case ui::WM_ACTIVATE:
            if (wParam != ui::WA_INACTIVE) {
                Activated();
            }
            return 0;
        case ui::WM_CLOSE:
            Close();
            return 0;
        case ui::WM_DESTROY:
            if (OnDestroy) {
                OnDestroy(this);
            }
            return 0;
        case ui::WM_SYSCOMMAND:
            // The low four bits of a system command are masked off before comparing.
            switch (wParam & 0xFFF0) {
                case SC_MOVE:
                    // Capture is released and a caption press is passed to default handling, so
                    // the default procedure starts the window move.
                    ui::releaseCapture();
                    return DefWindowProc(ui::WM_NCLBUTTONDOWN, ui::HTCAPTION, lParam);
                case SC_MINIMIZE:
                    Application->Minimize();
                    return 0;
                case SC_RESTORE:
                    Application->Restore();
                    return 0;
                case SC_CLOSE:
                    Close();
                    return 0;
                default:
                    // Other system commands, such as maximize or size, are swallowed and never
                    // reach default handling.
                    return 0;
            }
        default:
            break;
    }
    if (message == TCTrayIcon::kCallbackMessage) {
        // lParam carries the mouse message for the icon whose id is in wParam. The walk uses a
        // copy, since handling may remove icons.
        for (TCTrayIcon* tray : std::vector<TCTrayIcon*>(trayIcons_)) {
            if (tray->IconId() == wParam) {
                tray->HandleMouse(static_cast<ui::UINT>(lParam));
                break;
            }
        }
        return 0;
    }
    return DefWindowProc(message, wParam, lParam);
}

void TForm::Activated() {
    if (OnActivate) {
        OnActivate(this);
    }
}

bool TForm::HandleMouse(ui::UINT message, ui::WPARAM wParam, ui::LPARAM lParam) {
    const ui::Point windowPoint = ui::pointFromParam(lParam);
    TMsg msg{this, message, wParam, lParam, clientToScreen(windowPoint)};
    // Input the hook takes reaches neither the caption bar nor any control.
    if (Application->HookInput(msg)) {
        return false;
    }
    // The caption bar only counts when no button is held in a control, so a drag that started in a
    // control stays with it.
    if (!mouse_.Pressing() && isButtonDown(message) && OnCaptionBar(windowPoint)) {
        // The close box includes the right frame: for a 320-wide form, x >= 320 - 3 - 22 = 295.
        if (message == ui::WM_LBUTTONDOWN && windowPoint.x >= Width() - kFrame - kCaptionBar) {
            Close();  // the close box
        } else if (message == ui::WM_LBUTTONDOWN) {
            DefWindowProc(ui::WM_NCLBUTTONDOWN, ui::HTCAPTION, lParam);
        }
        // Right presses and double clicks on the bar are consumed and do nothing.
        return true;
    }
    const ui::Point origin = ClientOrigin();
    // The router works in client coordinates.
    mouse_.Route(message, wParam, {windowPoint.x - origin.x, windowPoint.y - origin.y});
    return true;
}

bool TForm::OnCaptionBar(ui::Point windowPoint) const {
    // The top frame counts as part of the bar, so any y below 25 is on it.
    return borderStyle_ != TBorderStyle::bsNone && windowPoint.y < kFrame + kCaptionBar;
}

void TForm::Paint() {
    ui::PaintDC dc(*this);
    const ui::Rect clip = dc.paintRect();
    const ui::Point origin = ClientOrigin();
    dc.setClipRect(clip);
    // The whole dirty area, frame included, is filled first. Controls are then clipped to the
    // client area, and the focus mark is drawn over everything.
    dc.fillRect(clip, color_);
    if (borderStyle_ != TBorderStyle::bsNone) {
        PaintFrame(dc);
    }
    const ui::Rect clientArea = ui::rectAt(origin.x, origin.y, ClientWidth(), ClientHeight());
    PaintControls(dc, clip.intersected(clientArea));
    focus_.DrawMark(dc, clip);
}

void TForm::PaintFrame(ui::DeviceContext& dc) {
    const ui::Rect whole = clientRect();
    // The bar spans the window's full width from the top, frame rows included; the raised edge is
    // drawn over it.
    dc.fillRect(ui::rectAt(0, 0, whole.width(), kFrame + kCaptionBar), 0x00A05A1E);
    drawEdge(dc, whole, Edge::raised);
    dc.setBkMode(ui::BkMode::transparent);
    dc.setTextColor(clWhite);
    TFont captionFont = font_;
    captionFont.Style |= fsBold;
    dc.setFont(layerFont(captionFont));
    // The caption text starts 4 pixels inside the frame and stops before the close box. Long
    // captions are cut with an ellipsis.
    const ui::Rect bar = ui::rectAt(kFrame + 4, kFrame, whole.width() - 2 * kFrame - kCaptionBar - 4, kCaptionBar);
    dc.drawText(Caption(), bar, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_NOPREFIX | ui::DT_END_ELLIPSIS);
    const ui::Rect closeBox = ui::rectAt(whole.width() - kFrame - kCaptionBar, kFrame, kCaptionBar, kCaptionBar);
    dc.drawText("\u00D7", closeBox, ui::DT_SINGLELINE | ui::DT_VCENTER | ui::DT_CENTER | ui::DT_NOPREFIX);
}

// The window is about to be mapped, and its first paint waits for the server:
// the pictures it will draw are decoded meanwhile.
void TForm::DecodeShownPicturesAhead() {
    std::vector<const TImage*> images;
    // Only pictures of shown images are handed over. PaintControls takes them over at the next
    // paint.
    for (TControl* control : Controls()) {
        if (const auto* image = dynamic_cast<const TImage*>(control);
            image != nullptr && control->Showing()) {
            images.push_back(image);
        }
    }
    decodingAhead_ = std::make_unique<DecodingAhead>(images);
}

void TForm::PaintControls(ui::DeviceContext& dc, const ui::Rect& clip) {
    const ui::Point origin = ClientOrigin();
    struct Drawn {
        TControl* control;
        ui::Rect rect;
        ui::Rect visible;
    };
    std::vector<Drawn> drawn;
    std::vector<const TImage*> images;
    for (TControl* control : Controls()) {
        if (!control->Showing()) {
            continue;
        }
        const ui::Rect rect = control->FormRect().offset(origin.x, origin.y);
        ui::Rect visible = rect.intersected(clip);
        // Each control is clipped to every ancestor's rectangle, so a child never draws outside
        // its parents. The walk stops as soon as nothing is left.
        for (const TControl* p = control->Parent(); p != nullptr && !visible.isEmpty(); p = p->Parent()) {
            visible = visible.intersected(p->FormRect().offset(origin.x, origin.y));
        }
        if (visible.isEmpty()) {
            continue;
        }
        drawn.push_back({control, rect, visible});
        if (const auto* image = dynamic_cast<const TImage*>(control)) {
            images.push_back(image);
        }
    }
    // A page shown for the first time has many pictures to decode: all at once.
    if (decodingAhead_ != nullptr) {
        decodingAhead_->HandTo(images);
        decodingAhead_.reset();
    }
    TImage::DecodePictures(images);
    for (const Drawn& d : drawn) {
        // Each control draws with its own visible clip and gets its full rectangle. The clip is
        // restored afterwards for the focus mark.
        dc.setClipRect(d.visible);
        d.control->Paint(dc, d.rect);
    }
    dc.setClipRect(clip);
}

bool TForm::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                        std::string& error) {
    if (key == "Caption") {
        // Each known key applies through a layout helper that reports a malformed value in `error`
        // and returns false.
        return layout::applyText(value, error, [&](const std::string& v) { SetCaption(v); });
    }
    if (key == "BorderStyle") {
        // SetBorderStyle keeps the client size, so BorderStyle may come before or after
        // ClientWidth/ClientHeight in a layout.
        return layout::applyEnum<TBorderStyle>(value, error,
                                               {{"bsNone", TBorderStyle::bsNone},
                                                {"bsSingle", TBorderStyle::bsSingle},
                                                {"bsDialog", TBorderStyle::bsDialog},
                                                {"bsSizeable", TBorderStyle::bsSizeable},
                                                {"bsToolWindow", TBorderStyle::bsToolWindow}},
                                               [&](TBorderStyle v) { SetBorderStyle(v); });
    }
    if (key == "Color") {
        return layout::applyColor(value, error, [&](TColor v) { SetColor(v); });
    }
    if (key == "ClientWidth") {
        return layout::applyInt(value, error, [&](int v) { SetClientSize(v, ClientHeight()); });
    }
    if (key == "ClientHeight") {
        return layout::applyInt(value, error, [&](int v) { SetClientSize(ClientWidth(), v); });
    }
    if (key == "Left") {
        return layout::applyInt(value, error, [&](int v) { move({v, Top()}); });
    }
    if (key == "Top") {
        return layout::applyInt(value, error, [&](int v) { move({Left(), v}); });
    }
    if (key == "Tag") {
        return layout::toInt(value, tag_, error);
    }
    if (key == "Position") {
        // Only stored here: LayoutLoaded and PlaceForShowing act on it.
        return layout::applyEnum<Placement>(value, error,
                                            {{"poDesigned", Placement::designed},
                                             {"poScreenCenter", Placement::screenCenter},
                                             {"poMainFormCenter", Placement::mainFormCenter}},
                                            [&](Placement v) { placement_ = v; });
    }
    if (key == "FormStyle") {
        return layout::applyEnum<bool>(value, error, {{"fsNormal", false}, {"fsStayOnTop", true}},
                                       [&](bool v) { setTopmost(v); });
    }
    if (key == "Icon") {
        // Relative icon paths are taken from the layout file's folder.
        return layout::applyText(value, error,
                                 [&](const std::string& v) { SetIcon(layout::resolvePath(folder, v)); });
    }
    if (key.starts_with("Font.")) {
        // The "Font." prefix (5 characters) is stripped before the font key is applied.
        return layout::setFontProperty(font_, key.substr(5), value, error);
    }
    error = "unknown property \"" + key + "\" of TForm";
    return false;
}

void TForm::LayoutLoaded() {
    // Any placement other than poDesigned centers on the screen once the layout's sizes are known.
    if (placement_ != Placement::designed) {
        centerOn(nullptr);
    }
}

// The skin may size a form after its layout is read, so it is placed when it
// is shown. A form over the main form belongs to it while shown, so a desktop
// that places windows itself puts it there too.
void TForm::PlaceForShowing() {
    TForm* main = Application != nullptr ? Application->MainForm() : nullptr;
    // The form goes over the main form only when it is another form that is visible and not
    // minimized. Otherwise the owner is cleared.
    const bool overMain = placement_ == Placement::mainFormCenter && main != nullptr && main != this &&
                          main->isVisible() && !main->isMinimized();
    setOwner(overMain ? main : nullptr);
    if (overMain) {
        centerOn(main);
    } else if (placement_ != Placement::designed && !shownBefore_) {
        centerOn(nullptr);
    }
    shownBefore_ = true;
}

void TForm::DescribeState(std::ostream& out) const {
    // Writes a single line. shaped=1 means a window region is set, and focused= appears only when
    // a control has focus.
    out << "form " << name_ << " at=" << Left() << ',' << Top() << " client=" << ClientWidth() << 'x'
        << ClientHeight() << " visible=" << (isVisible() ? 1 : 0) << " minimized=" << (isMinimized() ? 1 : 0)
        << " active=" << (isActive() ? 1 : 0) << " enabled=" << (isEnabled() ? 1 : 0) << " shaped=" << (shape().isEmpty() ? 0 : 1)
        << " caption=";
    writeQuoted(out, Caption());
    if (focused_ != nullptr) {
        out << " focused=" << focused_->Name();
    }
}

// A control without a caption is named by its label or the name its program
// gave it, else by its component name. Places are in the window, so below
// the caption bar a bordered form draws itself: a reader's click lands there.
void TForm::describeAccessible(ui::AccessibleElements& elements) const {
    const ui::Point origin = ClientOrigin();
    const std::size_t first = elements.size();
    for (TControl* control : Controls()) {
        ui::AccessibleElement element;
        // Controls that decline to describe themselves are left out, but their items and children
        // in the list are still visited.
        if (!control->Showing() || !control->DescribeAccessible(element)) {
            continue;
        }
        element.key = {control};
        element.rect = control->FormRect();
        if (element.name.empty() && control->LabelledBy() != nullptr) {
            element.name = control->LabelledBy()->Caption();
        }
        if (element.name.empty()) {
            element.name = control->AccessibleName();
        }
        if (element.name.empty()) {
            element.name = control->Name();
        }
        // States are combined into the bits the control itself set.
        element.state |= control->Enabled() ? 0u : ui::accessibleDisabled;
        element.state |= control == focused_ ? ui::accessibleFocused : 0u;
        elements.push_back(std::move(element));
        control->DescribeAccessibleItems(elements);
    }
    // Rectangles are shifted last, so items added by DescribeAccessibleItems are moved from client
    // to window coordinates too.
    for (std::size_t i = first; i < elements.size(); ++i) {
        elements[i].rect = elements[i].rect.offset(origin.x, origin.y);
    }
}

// Moves a track bar as a drag does: its OnChange runs.
bool TForm::setAccessibleValue(const ui::AccessibleElement& element, int value) {
    // The key is matched against the current controls, so a key for a control no longer in the
    // form matches nothing. Disabled or non-track-bar controls return false.
    for (TControl* control : Controls()) {
        if (control == element.key.control) {
            auto* trackBar = dynamic_cast<TTrackBar*>(control);
            if (trackBar != nullptr && control->Enabled()) {
                trackBar->SetPosition(value);
                return true;
            }
        }
    }
    return false;
}

}  // namespace forms
