/*
 * Loads a text layout file into a form. A "Kind Name {" line opens a block and creates a
 * component, and "}" closes the innermost block. A "Key = value" line sets a property on the
 * innermost block's component, or on the form for the TForm block. Reader keeps a stack of open
 * blocks plus a list of created components in file order. After all lines are read, each created
 * component's Loaded runs in that order, followed by the form's LayoutLoaded. Problems come back
 * as "path:line: message", and success as nullopt.
 */
#include "platform/forms/FormLayout.h"

#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "platform/core/FileReader.h"
#include "platform/forms/LayoutValue.h"
#include "platform/forms/TBevel.h"
#include "platform/forms/TButton.h"
#include "platform/forms/TCTrayIcon.h"
#include "platform/forms/TCheckBox.h"
#include "platform/forms/TColorDialog.h"
#include "platform/forms/TFileDialog.h"
#include "platform/forms/TForm.h"
#include "platform/forms/TGroupBox.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TImageList.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TListBox.h"
#include "platform/forms/TMediaPlayer.h"
#include "platform/forms/TPopupMenu.h"
#include "platform/forms/TRadioButton.h"
#include "platform/forms/TShape.h"
#include "platform/forms/TTimer.h"
#include "platform/forms/TTrackBar.h"

namespace forms {

namespace {

using Factory = std::function<TComponent&(TForm&, const std::string& name)>;

// Each factory adds a T under the given name to the form and returns it.
template <class T>
Factory make() {
    return [](TForm& form, const std::string& name) -> TComponent& { return form.Add<T>(name); };
}

// Built once, on the first call. TForm and TMenuItem are absent because Open handles them itself.
const std::map<std::string, Factory>& factories() {
    static const std::map<std::string, Factory> table = {
        {"TImage", make<TImage>()},           {"TLabel", make<TLabel>()},
        {"TShape", make<TShape>()},           {"TBevel", make<TBevel>()},
        {"TCheckBox", make<TCheckBox>()},     {"TRadioButton", make<TRadioButton>()},
        {"TTrackBar", make<TTrackBar>()},     {"TButton", make<TButton>()},
        {"TGroupBox", make<TGroupBox>()},     {"TListBox", make<TListBox>()},
        {"TTimer", make<TTimer>()},           {"TPopupMenu", make<TPopupMenu>()},
        {"TOpenDialog", make<TOpenDialog>()}, {"TSaveDialog", make<TSaveDialog>()},
        {"TColorDialog", make<TColorDialog>()}, {"TMediaPlayer", make<TMediaPlayer>()},
        {"TImageList", make<TImageList>()},   {"TCTrayIcon", make<TCTrayIcon>()},
    };
    return table;
}

// Carriage returns are trimmed too, so CRLF line ends read like LF. A line of only blanks gives an
// empty view.
std::string_view trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// Splits a value into words; false when a quoted text is not closed.
bool splitWords(std::string_view text, std::vector<LayoutValue::Word>& words) {
    // Blanks and commas separate words, and a backslash inside quotes keeps the next character
    // literally. For example, `10, "a \"b\"" x` gives "10", the quoted `a "b"` and "x". A quote
    // inside an unquoted word stays as text, and `""` gives an empty quoted word.
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == ',') {
            ++i;
            continue;
        }
        LayoutValue::Word word;
        if (c == '"') {
            word.quoted = true;
            ++i;
            while (i < text.size() && text[i] != '"') {
                if (text[i] == '\\' && i + 1 < text.size()) {
                    ++i;
                }
                word.text += text[i++];
            }
            // The end came before the closing quote.
            if (i >= text.size()) {
                return false;
            }
            ++i;
        } else {
            while (i < text.size() && text[i] != ' ' && text[i] != '\t' && text[i] != ',') {
                word.text += text[i++];
            }
        }
        words.push_back(std::move(word));
    }
    return true;
}

// What a block of the file stands for while its lines are read.
struct Block {
    TComponent* component = nullptr;  // null for the form itself
    std::string kind;
    int line = 0;
};

class Reader {
public:
    // folder_ is the path up to its last slash, or empty when it has none; it is passed to every
    // SetProperty.
    Reader(TForm& form, std::string path) : form_(form), path_(std::move(path)) {
        const auto slash = path_.find_last_of('/');
        folder_ = slash == std::string::npos ? std::string() : path_.substr(0, slash);
    }

    std::optional<std::string> Read() {
        const core::FileContents file = core::readFile(path_);
        if (!file) {
            return path_ + ": cannot be read";
        }
        // Loading stays on only while lines are read and is switched off on failure too.
        // Components are finished only when every line was read.
        form_.SetLoading(true);
        std::optional<std::string> problem = ReadLines(file.bytes);
        form_.SetLoading(false);
        return problem ? problem : FinishLoading();
    }

private:
    // Lines end at "\n"; a last line without one counts as a line.
    std::optional<std::string> ReadLines(std::string_view bytes) {
        while (!bytes.empty()) {
            // Without a newline the whole rest is the line, and the view is then emptied.
            const auto end = bytes.find('\n');
            const std::string_view raw = bytes.substr(0, end);
            bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
            // Blank and comment lines are counted too, so messages number lines as the file does.
            ++line_;
            const std::string_view text = trim(raw);
            // Only whole lines are comments: '#' must be the first character after trimming.
            if (text.empty() || text.front() == '#') {
                continue;
            }
            if (!Line(text)) {
                return path_ + ":" + std::to_string(line_) + ": " + error_;
            }
        }
        // Reported at the last line, naming the innermost block still open and the line where it
        // opened.
        if (!blocks_.empty()) {
            return path_ + ":" + std::to_string(line_) + ": the block of " + blocks_.back().kind + " opened at line " +
                   std::to_string(blocks_.back().line) + " is not closed";
        }
        if (!sawForm_) {
            return path_ + ":" + std::to_string(line_) + ": no TForm block";
        }
        return std::nullopt;
    }

    bool Line(std::string_view text) {
        if (text == "}") {
            if (blocks_.empty()) {
                return Fail("a \"}\" without a block to close");
            }
            blocks_.pop_back();
            return true;
        }
        // Any line ending in '{' is a block header, even one containing '='.
        if (text.back() == '{') {
            return Open(trim(text.substr(0, text.size() - 1)));
        }
        // Split at the first '=', so a value may itself contain '='.
        const auto equals = text.find('=');
        if (equals == std::string::npos) {
            return Fail("expected \"Key = value\", \"Kind Name {\" or \"}\"");
        }
        return Property(std::string(trim(text.substr(0, equals))), trim(text.substr(equals + 1)));
    }

    bool Open(std::string_view header) {
        // The kind runs up to the first space and the rest is the name. "TLabel  Title {" gives
        // TLabel and Title, while "TLabel {" has no name and fails.
        const auto space = header.find(' ');
        const std::string kind(header.substr(0, space));
        const std::string name(space == std::string_view::npos ? std::string_view() : trim(header.substr(space + 1)));
        if (name.empty() || name.find(' ') != std::string::npos) {
            return Fail("a block starts with a kind and one name: \"" + kind + " Name {\"");
        }
        if (kind == "TForm") {
            // A second TForm fails even after the first one was closed.
            if (!blocks_.empty() || sawForm_) {
                return Fail("TForm is the outermost block, once per file");
            }
            sawForm_ = true;
            form_.SetName(name);
            // The form's block has no component, which makes Property target the form.
            blocks_.push_back({nullptr, kind, line_});
            return true;
        }
        if (blocks_.empty()) {
            return Fail(kind + " must be inside the TForm block");
        }
        // Names must be unique across the whole form, not only within a block, and this is checked
        // before anything is created.
        if (form_.FindComponent(name) != nullptr) {
            return Fail("the name \"" + name + "\" is taken already");
        }
        // A null result means Fail has already set error_.
        TComponent* created = kind == "TMenuItem" ? AddMenuItem(name) : AddComponent(kind, name);
        if (created == nullptr) {
            return false;
        }
        // loaded_ keeps creation order for FinishLoading; the form itself is not in it.
        loaded_.push_back({created, kind, line_});
        blocks_.push_back({created, kind, line_});
        return true;
    }

    TComponent* AddMenuItem(const std::string& name) {
        TComponent* parent = blocks_.back().component;
        if (auto* menu = dynamic_cast<TPopupMenu*>(parent)) {
            return &menu->Items().Add(name);
        }
        if (auto* item = dynamic_cast<TMenuItem*>(parent)) {
            return &item->Add(name);
        }
        Fail("TMenuItem belongs inside a TPopupMenu or another TMenuItem");
        return nullptr;
    }

    TComponent* AddComponent(const std::string& kind, const std::string& name) {
        const auto factory = factories().find(kind);
        if (factory == factories().end()) {
            Fail("unknown kind \"" + kind + "\"");
            return nullptr;
        }
        // Directly inside TForm, the parent is null and is allowed. Inside a component that is not
        // a control, or does not accept children, creation fails before anything is made.
        TComponent* parent = blocks_.back().component;
        auto* container = dynamic_cast<TControl*>(parent);
        if (parent != nullptr && (container == nullptr || !container->AcceptsChildren())) {
            Fail(kind + " cannot be inside " + blocks_.back().kind);
            return nullptr;
        }
        // Created before the next check, since only the created object shows whether this kind is
        // a control.
        TComponent& created = factory->second(form_, name);
        auto* control = dynamic_cast<TControl*>(&created);
        if (container != nullptr && control == nullptr) {
            Fail(kind + " has no place inside " + blocks_.back().kind);
            return nullptr;
        }
        // A control directly inside TForm gets a null parent.
        if (control != nullptr) {
            control->SetParent(container);
        }
        return &created;
    }

    bool Property(const std::string& key, std::string_view valueText) {
        if (blocks_.empty()) {
            return Fail("a property outside any block");
        }
        std::vector<LayoutValue::Word> words;
        if (key.empty() || !splitWords(valueText, words)) {
            return Fail(key.empty() ? "a property without a name" : "a quoted text is not closed");
        }
        const LayoutValue value(std::move(words));
        TComponent* target = blocks_.back().component;
        std::string problem;
        // Fail returns false, so a refused property makes the line fail with "Key: problem".
        const bool ok = target == nullptr ? form_.SetProperty(key, value, folder_, problem)
                                          : target->SetProperty(key, value, folder_, problem);
        return ok || Fail(key + ": " + problem);
    }

    std::optional<std::string> FinishLoading() {
        // The first failing Loaded stops the loop; later components are not finished, and
        // LayoutLoaded is not called. The message carries the line where the component's block
        // opened.
        for (const Block& block : loaded_) {
            std::string problem;
            if (!block.component->Loaded(problem)) {
                return path_ + ":" + std::to_string(block.line) + ": " + problem;
            }
        }
        form_.LayoutLoaded();
        return std::nullopt;
    }

    // Returns false so callers can write `return Fail(...)`.
    bool Fail(const std::string& message) {
        error_ = message;
        return false;
    }

    TForm& form_;
    std::string path_;
    std::string folder_;
    int line_ = 0;
    bool sawForm_ = false;
    std::vector<Block> blocks_;
    std::vector<Block> loaded_;
    std::string error_;
};

}  // namespace

// A fresh Reader on each call, so no state carries over between loads.
std::optional<std::string> loadFormLayout(TForm& form, const std::string& path) {
    return Reader(form, path).Read();
}

}  // namespace forms
