/*
 * Records what a scenario expects of dialogs, message boxes, file dialogs and popup menus, gives
 * the driver the answer before the action that shows them, and checks them afterwards. Each expect
 * call pushes a shared Expected onto pending_. For dialogs, the answer callback records what was
 * shown; for the other kinds, check compares the driver's list of shown items with the count taken
 * when the expectation was set. A dialog with no pending expectation gets a matching standing
 * answer, or is cancelled and noted in unexpected_. check reports one failure and clears both
 * lists.
 */
#include "platform/scenario/Expectations.h"

#include <filesystem>
#include <tuple>

#include "platform/scenario/ProgramAdapter.h"
#include "platform/scenario/Values.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/headless/Driver.h"

namespace scenario {

struct Expectations::Expected {
    enum class Kind { dialog, enteredDialog, message, fileDialog, menu };
    Kind kind;
    Line line;
    std::string title;
    std::string text;
    // The index in the driver's list where the item this expectation waits for should appear.
    std::size_t seenBefore = 0;  // message boxes, file dialogs or menus shown before
    bool met = false;
    std::string seenTitle;
    std::string seenText;
};

Expectations::Expectations(ui::headless::Driver& driver, ProgramAdapter& adapter)
    : driver_(driver), adapter_(adapter) {}

Expectations::~Expectations() = default;

std::optional<std::string> Expectations::expectDialog(const Line& line) {
    // The answer defaults to OK, and only OK or CANCEL is accepted.
    auto answer = parseAnswer(line.words.size() > 2 ? line.words[2] : "OK");
    if (!answer || (*answer != ui::IDOK && *answer != ui::IDCANCEL)) {
        return "OK or CANCEL expected";
    }
    // Shared between the answer callback and pending_, so check sees what the callback recorded.
    auto expected =
        std::make_shared<Expected>(Expected{Expected::Kind::dialog, line, line.words[0], line.words[1]});
    const int result = *answer;
    ProgramAdapter& adapter = adapter_;
    driver_.answerModal([expected, result, &adapter](ui::Window& dialog) {
        expected->met = true;
        std::tie(expected->seenTitle, expected->seenText) = adapter.describeDialog(dialog);
        // The answer reaches the dialog as a WM_COMMAND carrying the button id.
        ui::SendMessage(&dialog, ui::WM_COMMAND, static_cast<ui::WPARAM>(result));
    });
    pending_.push_back(expected);
    return std::nullopt;
}

void Expectations::enterDialog(const Line& line, std::function<void(ui::Window& dialog)> inside) {
    auto expected = std::make_shared<Expected>(
        Expected{Expected::Kind::enteredDialog, line, line.words.empty() ? "" : line.words[0], {}});
    ProgramAdapter& adapter = adapter_;
    driver_.answerModal([expected, inside = std::move(inside), &adapter](ui::Window& dialog) {
        expected->met = true;
        std::tie(expected->seenTitle, expected->seenText) = adapter.describeDialog(dialog);
        inside(dialog);
    });
    pending_.push_back(expected);
}

std::optional<std::string> Expectations::expectMessage(const Line& line) {
    auto answer = parseAnswer(line.words.size() > 1 ? line.words[1] : "OK");
    if (!answer) {
        return "OK, CANCEL, YES or NO expected";
    }
    auto expected = std::make_shared<Expected>(Expected{Expected::Kind::message, line, {}, line.words[0]});
    // The count is taken before answering, so the first box shown after this line is the one
    // compared.
    expected->seenBefore = driver_.messageBoxes().size();
    driver_.answerMessageBox(*answer);
    pending_.push_back(expected);
    return std::nullopt;
}

std::optional<std::string> Expectations::answerFileDialog(const Line& line) {
    auto expected = std::make_shared<Expected>(Expected{Expected::Kind::fileDialog, line, {}, {}});
    expected->seenBefore = driver_.fileDialogs().size();
    if (line.words[0] == "cancel") {
        driver_.answerFileDialog(std::nullopt);
    } else {
        // Relative paths are made absolute against the current folder at the time this line runs.
        driver_.answerFileDialog(std::filesystem::absolute(line.words[0]).string());
    }
    pending_.push_back(expected);
    return std::nullopt;
}

std::optional<std::string> Expectations::answerMenu(const Line& line) {
    std::optional<ui::UINT> command;
    // "dismiss" leaves the command empty; a number is used as the command id as it stands; any
    // other word is looked up by its shown text.
    if (line.words[0] != "dismiss") {
        if (auto number = parseNumber(line.words[0])) {
            command = static_cast<ui::UINT>(*number);
        } else {
            command = adapter_.menuCommand(line.words[0]);
            if (!command) {
                return "no menu item is shown as \"" + line.words[0] + "\"";
            }
        }
    }
    auto expected = std::make_shared<Expected>(Expected{Expected::Kind::menu, line, {}, {}});
    expected->seenBefore = driver_.popupMenus().size();
    driver_.answerPopupMenu(command);
    pending_.push_back(expected);
    return std::nullopt;
}

std::optional<std::string> Expectations::answerAlways(const Line& line) {
    auto answer = parseAnswer(line.words.size() > 2 ? line.words[2] : "OK");
    if (!answer || (*answer != ui::IDOK && *answer != ui::IDCANCEL)) {
        return "OK or CANCEL expected";
    }
    // Standing answers are never removed here; they serve every later dialog that matches.
    standing_.push_back({line.words[0], line.words[1], *answer});
    return std::nullopt;
}

void Expectations::unexpectedDialog(ui::Window& dialog) {
    auto [title, text] = adapter_.describeDialog(dialog);
    // The first standing answer whose title and text match exactly is used.
    for (const StandingAnswer& standing : standing_) {
        if (standing.title == title && standing.text == text) {
            ui::SendMessage(&dialog, ui::WM_COMMAND, static_cast<ui::WPARAM>(standing.result));
            return;
        }
    }
    unexpected_.push_back("\"" + title + "\" \"" + text + "\"");
    // A dialog with no answer is closed with IDCANCEL, and check reports it.
    dialog.endModal(ui::IDCANCEL);
}

std::optional<std::string> Expectations::checkOne(const Expected& expected) const {
    switch (expected.kind) {
        case Expected::Kind::dialog:
            if (!expected.met) {
                return "no dialog appeared";
            }
            if (expected.seenTitle != expected.title || expected.seenText != expected.text) {
                return "the dialog was \"" + expected.seenTitle + "\" \"" + expected.seenText + "\"";
            }
            return std::nullopt;
        case Expected::Kind::enteredDialog:
            if (!expected.met) {
                return "no dialog appeared";
            }
            if (!expected.title.empty() && expected.seenTitle != expected.title) {
                return "the dialog was \"" + expected.seenTitle + "\"";
            }
            return std::nullopt;
        case Expected::Kind::message: {
            const auto& shown = driver_.messageBoxes();
            // With seenBefore 2 and one box shown afterwards, the size is 3 and shown[2] is
            // compared.
            if (shown.size() <= expected.seenBefore) {
                return "no message box appeared";
            }
            if (shown[expected.seenBefore].text != expected.text) {
                return "the message box said \"" + shown[expected.seenBefore].text + "\"";
            }
            return std::nullopt;
        }
        case Expected::Kind::fileDialog:
            if (driver_.fileDialogs().size() <= expected.seenBefore) {
                return "no file dialog appeared";
            }
            return std::nullopt;
        case Expected::Kind::menu:
            // Menus and file dialogs are checked only for having appeared, not for what they held.
            if (driver_.popupMenus().size() <= expected.seenBefore) {
                return "no menu appeared";
            }
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Expectations::Failure> Expectations::check(const Line& current) {
    std::optional<Failure> failure;
    // An unexpected dialog is reported against the current line and takes precedence; only the
    // first one is named.
    if (!unexpected_.empty()) {
        failure =
            Failure{current, "a dialog nobody expected was shown (and cancelled): " + unexpected_.front()};
        unexpected_.clear();
    }
    for (const auto& expected : pending_) {
        if (failure) {
            break;
        }
        if (auto message = checkOne(*expected)) {
            failure = Failure{expected->line, *message};
        }
    }
    // Every pending expectation is dropped, even after a failure, so the next check starts fresh.
    pending_.clear();
    return failure;
}

}  // namespace scenario
