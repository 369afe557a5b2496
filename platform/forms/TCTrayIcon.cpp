/*
 * Keeps one notification-area icon in step with its properties. The public setters store a value
 * and call Update. Update adds, modifies or removes the icon through the ui tray calls and records
 * in shown_ whether the icon is in the tray. Mouse messages that the owning form passes to
 * HandleMouse raise OnClick or OnDblClick, restore the program, or open the popup menu, as
 * RestoreOn and PopupMenuOn choose. Layout keys only store their values. Loaded then resolves the
 * menu and image-list names and shows the icon once.
 */
#include "platform/forms/TCTrayIcon.h"

#include <atomic>

#include "platform/forms/LayoutProperties.h"
#include "platform/forms/TApplication.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TImageList.h"
#include "platform/forms/TPopupMenu.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/TrayIcon.h"

namespace forms {

namespace {

// Ids start at 1 and rise by one for each icon made anywhere in the program. The atomic counter
// gives two icons the same id only after the counter wraps.
ui::UINT nextIconId() {
    static std::atomic<ui::UINT> next{1};
    return next++;
}

}  // namespace

// The icon is registered with its form here and removed from it in the destructor.
TCTrayIcon::TCTrayIcon(TForm& owner) : TComponent(owner), id_(nextIconId()) {
    owner.AddTrayIcon(*this);
}

// The tray entry is removed only if Update actually added it. With Hide on, the application's tray
// hide is cleared so it does not keep a pointer to this icon.
TCTrayIcon::~TCTrayIcon() {
    if (shown_) {
        ui::removeTrayIcon(&Owner(), id_);
    }
    if (hide_) {
        Application->SetTrayHide(nullptr);
    }
    Owner().RemoveTrayIcon(*this);
}

void TCTrayIcon::SetVisible(bool visible) {
    visible_ = visible;
    Update();
}

void TCTrayIcon::SetHide(bool hide) {
    hide_ = hide;
    // This does not call Update. It only tells the application whether minimising should go to
    // this icon.
    Application->SetTrayHide(hide ? this : nullptr);
}

void TCTrayIcon::SetIcons(TImageList* icons) {
    icons_ = icons;
    Update();
}

void TCTrayIcon::SetIconIndex(int index) {
    iconIndex_ = index;
    Update();
}

// An empty list takes the picture's own size, so the desktop's tray scales
// the full picture to whatever size it draws.
void TCTrayIcon::ShowPictureFile(const std::string& path) {
    // Nothing happens for an unreadable file or when no image list is set. For example, with an
    // empty list and a 256 by 256 picture, the list becomes 256 by 256, the picture is added at
    // index 0, and SetIconIndex(0) shows it.
    const ui::Image picture = ui::Image::fromFile(path);
    if (picture.isNull() || icons_ == nullptr) {
        return;
    }
    if (icons_->Count() == 0) {
        icons_->SetSize(picture.width(), picture.height());
    }
    SetIconIndex(icons_->Add(picture));
}

void TCTrayIcon::SetHint(const std::string& hint) {
    hint_ = hint;
    Update();
}

void TCTrayIcon::Update() {
    // Hiding removes the icon only when it is shown, so repeated calls with Visible off do
    // nothing.
    if (!visible_) {
        if (shown_) {
            ui::removeTrayIcon(&Owner(), id_);
            shown_ = false;
        }
        return;
    }
    ui::TrayIconData data;
    data.owner = &Owner();
    data.id = id_;
    data.callbackMessage = kCallbackMessage;
    data.tip = hint_;
    // Without an image list the icon carries no picture. The index is passed to the list as it
    // stands.
    if (icons_ != nullptr) {
        data.picture = icons_->GetImage(iconIndex_);
    }
    // For an icon that is already shown, modify is tried first. Only when modifying fails is the
    // icon added anew. shown_ keeps whichever call last decided the result.
    shown_ = shown_ ? ui::modifyTrayIcon(data) || ui::addTrayIcon(data) : ui::addTrayIcon(data);
}

void TCTrayIcon::Minimize() {
    // The application minimises before OnMinimize runs, so the handler sees the program already
    // minimised.
    Application->Minimize();
    if (OnMinimize) {
        OnMinimize(this);
    }
}

void TCTrayIcon::Restore() {
    Application->Restore();
    // The main form is shown explicitly after the application restores, and only then does
    // OnRestore run.
    if (TForm* main = Application->MainForm()) {
        main->Show();
    }
    if (OnRestore) {
        OnRestore(this);
    }
}

// imClick and imLeftClickUp both match a left release, and imDoubleClick and imLeftDoubleClick
// both match a left double click. imMouseDown and imMouseUp match either button. imNone matches
// nothing. For example, a right release matches imMouseUp and imRightClickUp.
bool TCTrayIcon::Matches(TTrayMouseAction action, ui::UINT message) const {
    switch (action) {
        case TTrayMouseAction::imClick:
        case TTrayMouseAction::imLeftClickUp:
            return message == ui::WM_LBUTTONUP;
        case TTrayMouseAction::imDoubleClick:
        case TTrayMouseAction::imLeftDoubleClick:
            return message == ui::WM_LBUTTONDBLCLK;
        case TTrayMouseAction::imMouseDown:
            return message == ui::WM_LBUTTONDOWN || message == ui::WM_RBUTTONDOWN;
        case TTrayMouseAction::imMouseUp:
            return message == ui::WM_LBUTTONUP || message == ui::WM_RBUTTONUP;
        case TTrayMouseAction::imRightClickUp:
            return message == ui::WM_RBUTTONUP;
        case TTrayMouseAction::imRightDoubleClick:
            return message == ui::WM_RBUTTONDBLCLK;
        case TTrayMouseAction::imNone:
            break;
    }
    return false;
}

// One message can do several things, in this order. With RestoreOn set to imClick, a left release
// first raises OnClick and then restores the program. The menu opens at the pointer position read
// at that moment.
void TCTrayIcon::HandleMouse(ui::UINT message) {
    if (message == ui::WM_LBUTTONUP && OnClick) {
        OnClick(this);
    }
    if (message == ui::WM_LBUTTONDBLCLK && OnDblClick) {
        OnDblClick(this);
    }
    if (Matches(restoreOn_, message)) {
        Restore();
    }
    if (popupMenu_ != nullptr && Matches(popupMenuOn_, message)) {
        const ui::Point at = ui::cursorPos();
        popupMenu_->Popup(at.x, at.y);
    }
}

bool TCTrayIcon::SetProperty(const std::string& key, const LayoutValue& value, const std::string& folder,
                             std::string& error) {
    // These names map the enum names used in layout text to their values for RestoreOn and
    // PopupMenuOn.
    static const std::initializer_list<std::pair<const char*, TTrayMouseAction>> actions = {
        {"imNone", TTrayMouseAction::imNone},
        {"imClick", TTrayMouseAction::imClick},
        {"imDoubleClick", TTrayMouseAction::imDoubleClick},
        {"imMouseDown", TTrayMouseAction::imMouseDown},
        {"imMouseUp", TTrayMouseAction::imMouseUp},
        {"imLeftClickUp", TTrayMouseAction::imLeftClickUp},
        {"imLeftDoubleClick", TTrayMouseAction::imLeftDoubleClick},
        {"imRightClickUp", TTrayMouseAction::imRightClickUp},
        {"imRightDoubleClick", TTrayMouseAction::imRightDoubleClick},
    };
    if (key == "Visible") {
        // Visible, Hint and IconIndex are stored without Update. Loaded shows the icon once with
        // the final values.
        return layout::apply(value, error, [&](bool v) { visible_ = v; });
    }
    if (key == "Hide") {
        return layout::apply(value, error, [&](bool v) { SetHide(v); });
    }
    if (key == "RestoreOn") {
        return layout::applyEnum<TTrayMouseAction>(value, error, actions, [&](auto v) { restoreOn_ = v; });
    }
    if (key == "PopupMenuOn") {
        return layout::applyEnum<TTrayMouseAction>(value, error, actions, [&](auto v) { popupMenuOn_ = v; });
    }
    if (key == "Hint") {
        return layout::applyText(value, error, [&](const std::string& v) { hint_ = v; });
    }
    if (key == "IconIndex") {
        return layout::toInt(value, iconIndex_, error);
    }
    // Menus and image lists are given by name and looked up in Loaded.
    if (key == "PopupMenu") {
        return layout::applyText(value, error, [&](const std::string& v) { popupMenuName_ = v; });
    }
    if (key == "Icons") {
        return layout::applyText(value, error, [&](const std::string& v) { iconsName_ = v; });
    }
    return TComponent::SetProperty(key, value, folder, error);
}

bool TCTrayIcon::Loaded(std::string& error) {
    // The first name that is not found on the owner sets the error and stops, and Update is not
    // reached. An empty name leaves the current pointer as it is.
    if (!popupMenuName_.empty() && (popupMenu_ = Owner().Find<TPopupMenu>(popupMenuName_)) == nullptr) {
        error = "no TPopupMenu named \"" + popupMenuName_ + "\"";
        return false;
    }
    if (!iconsName_.empty() && (icons_ = Owner().Find<TImageList>(iconsName_)) == nullptr) {
        error = "no TImageList named \"" + iconsName_ + "\"";
        return false;
    }
    Update();
    return true;
}

void TCTrayIcon::DescribeState(std::ostream& out) const {
    // "visible" reports shown_, whether the icon is really in the tray, not the Visible property.
    out << " id=" << id_ << " visible=" << (shown_ ? 1 : 0) << " hide=" << (hide_ ? 1 : 0) << " hint=";
    writeQuoted(out, hint_);
    TComponent::DescribeState(out);
}

}  // namespace forms
