/*
 * Holds the one application and screen object behind the global pointers. The application lists
 * its forms in creation order, and FormCreated and FormDestroyed keep that list current. Minimize
 * hides or minimizes the visible forms and remembers them, so Restore shows exactly those again.
 * RegisterWindowMessage hands out one number per name, and errors thrown while messages are
 * handled are shown in a message box once the first form exists.
 */
#include "platform/forms/TApplication.h"

#include <algorithm>

#include "platform/forms/TCTrayIcon.h"
#include "platform/forms/TForm.h"
#include "platform/ui/Font.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Messaging.h"

namespace forms {

namespace {

TApplication theApplication;
TScreen theScreen;

// FNV-1a: stable across processes and runs, unlike std::hash.
std::uint32_t nameHash(const std::string& name) {
    std::uint32_t hash = 2166136261u;
    for (const unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return hash;
}

}  // namespace

TApplication* const Application = &theApplication;
TScreen* const Screen = &theScreen;

// Shows the main form, if one is set, then blocks in the message loop and returns its result.
int TApplication::Run() {
    if (mainForm_ != nullptr) {
        mainForm_->Show();
    }
    return ui::runMessageLoop();
}

void TApplication::Terminate() {
    ui::postQuitMessage(0);
}

void TApplication::ProcessMessages() {
    ui::processMessages();
}

void TApplication::Minimize() {
    // A repeated Minimize does nothing, so the remembered forms are not replaced by an empty list.
    if (minimized_) {
        return;
    }
    minimized_ = true;
    hiddenByMinimize_.clear();
    // Going to the tray needs a tray icon set whose HideTaskbarButton answers true. The main form
    // is then hidden like the others instead of minimized.
    const bool toTray = trayHide_ != nullptr && trayHide_->HideTaskbarButton();
    for (TForm* form : forms_) {
        if (!form->isVisible()) {
            continue;
        }
        hiddenByMinimize_.push_back(form);
        if (form == mainForm_ && !toTray) {
            form->show(ui::ShowCommand::minimize);
        } else {
            form->show(ui::ShowCommand::hide);
        }
    }
    if (OnMinimize) {
        OnMinimize();
    }
}

void TApplication::Restore() {
    if (!minimized_) {
        return;
    }
    minimized_ = false;
    // Walks forms_, so forms come back in creation order. A form shown while minimized is not in
    // the remembered list and is left alone.
    for (TForm* form : forms_) {
        if (std::find(hiddenByMinimize_.begin(), hiddenByMinimize_.end(), form) != hiddenByMinimize_.end()) {
            form->show(ui::ShowCommand::restore);
        }
    }
    hiddenByMinimize_.clear();
    if (OnRestore) {
        OnRestore();
    }
}

bool TApplication::HookInput(TMsg& msg) {
    if (!OnMessage) {
        return false;
    }
    // Stays false unless the hook sets it.
    bool handled = false;
    const TMessageEvent hook = OnMessage;  // the hook may replace itself
    hook(msg, handled);
    return handled;
}

TControl* TApplication::FindControlAt(ui::Point screen) const {
    // Later forms are checked first. The first visible, non-minimized form whose window contains
    // the point decides, even when no control lies there, which gives null. The point goes from
    // screen to window coordinates and then has the client origin subtracted.
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) {
        TForm* form = *it;
        if (!form->isVisible() || form->isMinimized() || !form->windowRect().contains(screen)) {
            continue;
        }
        const ui::Point window = form->screenToClient(screen);
        const ui::Point origin = form->ClientOrigin();
        return form->ControlAtPos({window.x - origin.x, window.y - origin.y});
    }
    return nullptr;
}

ui::UINT TApplication::RegisterWindowMessage(const std::string& name) {
    // A name asked for again gets the number it got first.
    for (const auto& [known, number] : registered_) {
        if (known == name) {
            return number;
        }
    }
    // Taking the hash modulo 0x4000 keeps the number in 0xC000 to 0xFFFF. Across runs a name keeps
    // its number only if names that collide with it are registered in the same order.
    ui::UINT number = 0xC000 + nameHash(name) % 0x4000;
    // Another name of this program on the same number takes the next free one.
    while (std::any_of(registered_.begin(), registered_.end(), [&](const auto& e) { return e.second == number; })) {
        // Past 0xFFFF the search wraps to 0xC000.
        number = number == 0xFFFF ? 0xC000 : number + 1;
    }
    registered_.emplace_back(name, number);
    return number;
}

void TApplication::HandleException(std::exception_ptr error) {
    ShowException(ExceptionMessage(error));
}

void TApplication::ShowException(const std::string& message) {
    // The main form owns the box; it may be null.
    ui::messageBox(mainForm_, message, Title, ui::MB_ICONERROR);
}

// Anything not derived from std::exception gives an empty message.
std::string TApplication::ExceptionMessage(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& known) {
        return known.what();
    } catch (...) {
        return "";
    }
}

void TApplication::FormCreated(TForm& form) {
    // From the first form on, errors in its messages are shown, not fatal.
    if (forms_.empty()) {
        // Installed whenever the list is empty, so a new first form after all forms were destroyed
        // installs it again.
        ui::setMessageErrorHandler([this](std::exception_ptr error) { HandleException(error); });
    }
    forms_.push_back(&form);
}

void TApplication::FormDestroyed(TForm& form) {
    std::erase(forms_, &form);
    std::erase(hiddenByMinimize_, &form);
    if (mainForm_ == &form) {
        mainForm_ = nullptr;
    }
    // With no forms left, the minimized state and tray icon are cleared, so a later Minimize
    // starts afresh.
    if (forms_.empty()) {
        minimized_ = false;
        trayHide_ = nullptr;
    }
}

// Read from the screen on each call, not cached.
int TScreen::Width() const {
    return ui::screenRect().width();
}

int TScreen::Height() const {
    return ui::screenRect().height();
}

int TScreen::PixelsPerInch() const {
    return ui::logicalPixelsPerInch();
}

}  // namespace forms
