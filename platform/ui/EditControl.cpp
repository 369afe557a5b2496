/*
 * Keeps an edit field's text, geometry, visibility, focus and limit in its EditState and mirrors
 * each change to a backend native control when one exists. A created field registers in its parent
 * window's list of edits, which focus changes walk so that at most one field of a parent is marked
 * focused. Text set by code and text typed (through editChangedByUser) both send EN_CHANGE to the
 * parent.
 */
#include "platform/ui/EditControl.h"

#include <algorithm>

#include "platform/ui/Messaging.h"
#include "platform/ui/Window.h"
#include "platform/ui/detail/Dispatcher.h"
#include "platform/ui/detail/EditState.h"
#include "platform/ui/detail/WindowState.h"

namespace ui {

namespace {

void notifyChange(EditControl& edit) {
    if (Window* parent = edit.parent()) {
        // Sent, not posted, so the parent's handler has run before the change call returns; a
        // field without a parent notifies no one.
        SendMessage(parent, WM_COMMAND, makeWParam(edit.id(), EN_CHANGE), reinterpret_cast<LPARAM>(&edit));
    }
}

// Limits count characters, not bytes.
std::string limited(const std::string& text, int limit) {
    if (limit <= 0) {
        return text;
    }
    int characters = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Counts lead bytes, skipping UTF-8 continuation bytes (10xxxxxx), and cuts before the
        // lead byte of the first character over the limit: "héllo" with limit 2 counts h, é and
        // then l as the third, so "hé" is kept.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80 && ++characters > limit) {
            return text.substr(0, i);
        }
    }
    return text;
}

}  // namespace

namespace detail {

void editChangedByUser(EditControl& edit, const std::string& text) {
    // Typed text equal to the stored text sends no notification.
    if (edit.state().text == text) {
        return;
    }
    edit.state().text = text;
    notifyChange(edit);
}

void editFocusChanged(EditControl& edit, bool focused) {
    EditState& state = edit.state();
    if (focused && state.parent != nullptr) {
        // Clears every field of the same parent, this one included, before this one is marked.
        for (EditControl* other : state.parent->state().edits) {
            other->state().focused = false;
        }
    }
    state.focused = focused;
}

}  // namespace detail

EditControl::EditControl() : state_(std::make_unique<detail::EditState>()) {}

EditControl::~EditControl() {
    destroy();
}

bool EditControl::create(Window& parent, int id, const Rect& rect) {
    detail::Dispatcher* dispatcher = detail::Dispatcher::current();
    // Fails without a dispatcher, with a parent that is gone, or when already created; the field
    // joins the parent's list before its native control is made.
    if (dispatcher == nullptr || !parent.exists() || exists()) {
        return false;
    }
    state_->parent = &parent;
    state_->id = id;
    state_->rect = rect;
    state_->visible = true;
    parent.state().edits.push_back(this);
    state_->native = dispatcher->backend().createEdit(*this, parent);
    return true;
}

void EditControl::destroy() {
    if (!exists()) {
        return;
    }
    // Unlisting from the parent and clearing parent_ is what makes exists() false.
    auto& edits = state_->parent->state().edits;
    edits.erase(std::remove(edits.begin(), edits.end(), this), edits.end());
    state_->native.reset();
    state_->parent = nullptr;
    state_->focused = false;
}

bool EditControl::exists() const {
    return state_->parent != nullptr;
}

void EditControl::setText(const std::string& text) {
    // Unlike typed changes, notifies even when the text is unchanged; text longer than the limit
    // is cut first.
    const std::string shown = limited(text, state_->limit);
    if (state_->native) {
        state_->native->setText(shown);
    }
    state_->text = shown;
    notifyChange(*this);
}

std::string EditControl::text() const {
    return state_->text;
}

void EditControl::setLimitText(int characters) {
    // Negative counts become 0, which means no limit; the text already held is not cut.
    state_->limit = std::max(0, characters);
    if (state_->native) {
        state_->native->setLimit(state_->limit);
    }
}

void EditControl::setAccessibleName(const std::string& name) {
    if (state_->native) {
        state_->native->setAccessibleName(name);
    }
}

void EditControl::setRect(const Rect& rect) {
    state_->rect = rect;
    if (state_->native) {
        state_->native->setGeometry(rect);
    }
}

Rect EditControl::rect() const {
    return state_->rect;
}

void EditControl::show(bool visible) {
    state_->visible = visible;
    if (!visible) {
        // A hidden field cannot keep the focus mark.
        state_->focused = false;
    }
    if (state_->native) {
        state_->native->setVisible(visible);
    }
}

bool EditControl::isVisible() const {
    return exists() && state_->visible;
}

void EditControl::setFocus() {
    if (!exists()) {
        return;
    }
    detail::editFocusChanged(*this, true);
    state_->native->setFocus();
}

bool EditControl::hasFocus() const {
    return exists() && state_->focused;
}

void EditControl::setColors(COLORREF text, COLORREF background) {
    state_->textColor = text;
    state_->background = background;
    if (state_->native) {
        state_->native->setColors(text, background);
    }
}

void EditControl::setFont(const Font& font) {
    state_->font = font;
    if (state_->native) {
        state_->native->setFont(font);
    }
}

int EditControl::id() const {
    return state_->id;
}
Window* EditControl::parent() const {
    return state_->parent;
}

}  // namespace ui
