/*
 * Runs a parsed scenario against a program under the headless driver. The constructor sends the
 * driver's unanswered modals to Expectations and swaps the shell launcher for a recorder; the
 * destructor unhooks both. run() executes the leading anytime lines, then registers a modal
 * handler so the main window's lines run inside the program's own call through runLinesIn, which
 * nests for entered dialogs via scopes_. After the program returns, the remaining lines run. After
 * most lines the expectations are checked, so a failure names its line.
 */
#include "platform/scenario/Runner.h"

#include <algorithm>
#include <cstdio>
#include <iostream>

#include "platform/core/AtomicFile.h"
#include "platform/core/ProcessUsage.h"
#include "platform/scenario/Values.h"
#include "platform/shell/Shell.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/headless/Driver.h"

namespace scenario {

namespace {

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

const char* kindName(int kind) {
    // Indexed by WindowKind, whose order main, dialog, popup, window this array follows.
    static const char* const names[] = {"main", "dialog", "popup", "window"};
    return names[kind];
}

}  // namespace

// A scripted run starts no programs or browsers: what it would start is
// recorded and shown with the state.
Runner::Runner(Script script, VerbTable verbs, ProgramAdapter& adapter, ui::headless::Driver& driver)
    : script_(std::move(script)),
      verbs_(std::move(verbs)),
      adapter_(adapter),
      driver_(driver),
      expectations_(driver, adapter) {
    driver_.onUnansweredModal([this](ui::Window& dialog) { expectations_.unexpectedDialog(dialog); });
    shell::setLauncher([this](const std::vector<std::string>& commandLine) {
        std::lock_guard lock(launchesMutex_);
        launches_.push_back(commandLine);
        return true;
    });
}

Runner::~Runner() {
    // Both hooks capture this, so they are cleared before the Runner goes away.
    shell::setLauncher(nullptr);
    driver_.onUnansweredModal(nullptr);
}

VerbTable Runner::verbsFor(ProgramAdapter& adapter) {
    VerbTable verbs;
    addCommonVerbs(verbs);
    adapter.addVerbs(verbs);
    return verbs;
}

int Runner::run(const std::function<void()>& program) {
    const auto& lines = script_.lines;
    // Only the leading lines whose verb may run at any time run before the program; the first
    // other line waits for the main window.
    while (next_ < lines.size() && verbs_.find(lines[next_].verb)->phase == Phase::anytime) {
        if (!execute(lines[next_++])) {
            return 1;
        }
    }
    // Every modal the program shows passes through runMainWindow, and the script's lines then run
    // from inside program().
    driver_.answerModal([this](ui::Window& window) { runMainWindow(window); });
    program();
    // Once program() returns, mainDone_ makes mainWindow() null from here on.
    main_ = nullptr;
    mainDone_ = true;
    if (failed_) {
        return 1;
    }
    // What the last line run expected (the start itself, in a run without the window).
    if (!lines.empty() && !checkExpectations(lines[next_ > 0 ? next_ - 1 : 0])) {
        return 1;
    }
    // A run that opens no window (a second start, a start that only hands
    // over to another process) still has its state to look at.
    while (next_ < lines.size()) {
        const Line& line = lines[next_++];
        // Lines needing the window can no longer run; the message tells whether it ever opened.
        if (verbs_.find(line.verb)->phase == Phase::window) {
            fail(line, mainOpened_ ? "the main window has closed" : "the main window never opened");
            return 1;
        }
        if (!execute(line) || !checkExpectations(line)) {
            return 1;
        }
    }
    return 0;
}

void Runner::runMainWindow(ui::Window& window) {
    if (!adapter_.isMainWindow(window)) {
        return;  // not the main window: leave it to the headless default
    }
    main_ = &window;
    mainOpened_ = true;
    runLinesIn(window);
}

void Runner::runLinesIn(ui::Window& scope) {
    // scopes_ is a stack: the main window at the bottom, each entered dialog pushed by a nested
    // call and popped when its lines end.
    scopes_.push_back(&scope);
    const auto& lines = script_.lines;
    // Stops at the end of the script, on a failure, or once the scope is closed or its modal loop
    // has ended, so lines after a dialog closes go back to the enclosing scope.
    while (next_ < lines.size() && !failed_ && !gone(&scope)) {
        const Line& line = lines[next_++];
        const Verb& verb = *verbs_.find(line.verb);
        // A verb that ends the window closes it and leaves the rest of the script to run(), which
        // carries on once the program returns.
        if (verb.endsWindow) {
            ui::SendMessage(&scope, ui::WM_CLOSE);
            break;
        }
        // A verb that answers the next action is not checked here; its expectation is checked
        // after the line that triggers it.
        if (!execute(line) || (!verb.answersNextAction && !checkExpectations(line))) {
            failed_ = true;
        }
    }
    // Closing the scope on failure lets the program's modal loop return, so control unwinds back
    // to run(), which returns 1.
    if (failed_ && !gone(&scope)) {
        ui::SendMessage(&scope, ui::WM_CLOSE);
    }
    scopes_.pop_back();
}

ui::Window* Runner::mainWindow() const {
    return mainDone_ ? nullptr : main_;
}

bool Runner::gone(const ui::Window* window) const {
    return window == nullptr || !window->exists() || window->modalEnded();
}

bool Runner::fail(const Line& line, const std::string& message) {
    // Printed as script:number: verb: message, e.g. "run.scn:12: click: there is no control 1001".
    std::cerr << script_.name << ":" << line.number << ": " << line.verb << ": " << message << "\n";
    failed_ = true;
    return false;
}

bool Runner::execute(const Line& line) {
    return verbs_.find(line.verb)->handler(*this, line);
}

bool Runner::checkExpectations(const Line& current) {
    if (auto failure = expectations_.check(current)) {
        // The failure names the line that queued the expectation, which may come before current.
        return fail(failure->line, failure->message);
    }
    return true;
}

bool Runner::queued(const Line& line, const std::optional<std::string>& wrongWords) {
    return wrongWords ? fail(line, *wrongWords) : true;
}

std::vector<ui::Window*> Runner::openWindows() const {
    std::vector<ui::Window*> windows = driver_.visibleWindows();
    // Reversed so the topmost window comes first, the order resolveTarget searches.
    std::reverse(windows.begin(), windows.end());
    // A hidden main window still takes its lines (it may be in the tray).
    ui::Window* main = mainWindow();
    if (main && main->exists() && std::find(windows.begin(), windows.end(), main) == windows.end()) {
        windows.push_back(main);
    }
    return windows;
}

Runner::WindowKind Runner::kindOf(ui::Window& window) const {
    // Tested in this order: the main window, then a window in a modal loop is a dialog, else a
    // tool window is a popup and the rest are plain windows.
    if (&window == mainWindow()) {
        return WindowKind::main;
    }
    if (window.inModalRun()) {
        return WindowKind::dialog;
    }
    return driver_.record(window).toolWindow ? WindowKind::popup : WindowKind::window;
}

ui::Window* Runner::inputWindow() const {
    return scopes_.empty() ? mainWindow() : scopes_.back();
}

ui::Window* Runner::keystrokeWindow() const {
    ui::Window* target = inputWindow();
    ui::Window* active = ui::activeWindow();
    // Walks from the active window up its owners; if the input window is among them, the active
    // window takes the keys.
    for (ui::Window* window = active; window != nullptr; window = window->owner()) {
        if (window == target) {
            return active;
        }
    }
    return target;
}

// A control id is looked for in the open windows from the top down, so the
// dialog or popup in front is found before the main window behind it.
std::optional<Runner::Target> Runner::resolveTarget(const Line& line, const std::string& word) {
    // An "x,y" word is used as given, in the input window, without any lookup.
    if (auto xy = parsePoint(word)) {
        return Target{inputWindow(), *xy};
    }
    auto target = parseControlTarget(word);
    // A word that is neither a point nor a control id goes to the adapter as a control name; its
    // reason for refusing becomes the failure.
    if (!target) {
        std::string whyNot;
        if (auto named = adapter_.namedControl(word, whyNot)) {
            return Target{named->window, named->point};
        }
        fail(line, whyNot);
        return std::nullopt;
    }
    bool seenAnywhere = false;
    for (ui::Window* window : openWindows()) {
        // seen counts within each window only, so "1001#2" means the second control with id 1001
        // in the first window that has two; without #, the first visible one is taken.
        int seen = 0;
        for (const Control& control : adapter_.controls(*window)) {
            if (control.id != target->id) {
                continue;
            }
            ++seen;
            seenAnywhere = true;
            const bool chosen = target->occurrence ? seen == target->occurrence : control.visible;
            if (!chosen) {
                continue;
            }
            // A control picked by occurrence may be hidden; a later visible one is not tried
            // instead.
            if (!control.visible) {
                fail(line, "control " + word + " is not visible");
                return std::nullopt;
            }
            const ui::Rect& r = control.rect;
            // The control's centre: a rect with left 10 and width 80 gives x 50.
            return Target{window, {r.left + r.width() / 2, r.top + r.height() / 2}};
        }
    }
    // seenAnywhere tells a control that exists but is hidden from one that exists nowhere.
    fail(line, seenAnywhere ? "control " + word + " is not visible" : "there is no control " + word);
    return std::nullopt;
}

// The main window as the program describes it, then every other open window
// (dialogs, popups), numbered from the top, with its controls.
std::string Runner::dumpWindows() {
    std::string text;
    if (ui::Window* main = mainWindow()) {
        text += adapter_.dumpMainWindow(*main);
    }
    // Numbering skips the main window and runs across kinds from the top, so the front window is
    // "dialog 1" or "popup 1".
    int number = 0;
    for (ui::Window* window : openWindows()) {
        const WindowKind kind = kindOf(*window);
        if (kind == WindowKind::main) {
            continue;
        }
        const std::string name =
            std::string(kindName(static_cast<int>(kind))) + " " + std::to_string(++number);
        const ui::Rect r = window->windowRect();
        auto [title, message] = adapter_.describeDialog(*window);
        text += name + " title=" + quoted(title) + " text=" + quoted(message) +
                " x=" + std::to_string(r.left) + " y=" + std::to_string(r.top) +
                " width=" + std::to_string(r.width()) + " height=" + std::to_string(r.height()) + "\n";
        for (const Control& control : adapter_.controls(*window)) {
            text += name + " control " + std::to_string(control.id) +
                    " visible=" + std::to_string(control.visible) +
                    " enabled=" + std::to_string(control.enabled) +
                    (control.words.empty() ? "" : " " + control.words) + "\n";
        }
    }
    return text;
}

std::string Runner::fullDump() {
    std::string text;
    ui::Window* main = mainWindow();
    if (main) {
        text += dumpWindows();
    }
    for (const DumpPart& part : adapter_.dumpParts()) {
        // Without the main window only the parts that do not need it are dumped.
        if (main || !part.needsWindow) {
            text += adapter_.dump(part.name, main);
        }
    }
    // What is left on the desktop: after the end, nothing should be.
    text += "desktop shown=" + std::to_string(driver_.visibleWindows().size()) +
            " tray-icons=" + std::to_string(driver_.trayIcons().size()) + "\n";
    // The launcher callback appends under the same mutex.
    std::lock_guard lock(launchesMutex_);
    for (const auto& commandLine : launches_) {
        text += "launch";
        for (const std::string& word : commandLine) {
            text += " " + quoted(word);
        }
        text += "\n";
    }
    text += dumpFileDialogs();
    return text;
}

// What the program's process holds, for runs that look for growth.
std::string Runner::dumpProcess() const {
    const core::ProcessUsage usage = core::processUsage();
    char text[96];
    std::snprintf(text, sizeof text, "process fds=%.0f threads=%.0f rss-kib=%.0f\n", usage.fds, usage.threads,
                  usage.rssKiB);
    return text;
}

// Every file dialog shown so far, with what it offered.
std::string Runner::dumpFileDialogs() const {
    std::string text;
    for (const ui::FileDialogOptions& shown : driver_.fileDialogs()) {
        text += std::string("file-dialog mode=") +
                (shown.mode == ui::FileDialogMode::open ? "open" : "save") + " title=" + quoted(shown.title) +
                " filter=" + quoted(shown.filter) + " extension=" + quoted(shown.defaultExtension) +
                " folder=" + quoted(shown.initialFolder) + "\n";
    }
    return text;
}

bool Runner::dump(const Line& line) {
    // No word means "all"; a second word names a file to write the text to instead of stdout.
    const std::string what = line.words.empty() ? "all" : line.words[0];
    const auto parts = adapter_.dumpParts();
    auto part = std::find_if(parts.begin(), parts.end(), [&](const DumpPart& p) { return p.name == what; });
    ui::Window* main = mainWindow();
    std::string text;
    if (what == "all") {
        text = fullDump();
    } else if (what == "process") {
        text = dumpProcess();
    } else if (what == "window" || (part != parts.end() && part->needsWindow)) {
        if (!main) {
            return fail(line, "the main window is not open");
        }
        text = what == "window" ? dumpWindows() : adapter_.dump(what, main);
    } else if (part != parts.end()) {
        text = adapter_.dump(what, main);
    } else {
        // With parts named a and b the message reads "all, window, process, a or b expected".
        std::string names = "all, window, process";
        for (std::size_t i = 0; i < parts.size(); ++i) {
            names += (i + 1 == parts.size() ? " or " : ", ") + parts[i].name;
        }
        return fail(line, names + " expected");
    }
    if (line.words.size() > 1) {
        if (!core::replaceFileAtomically(line.words[1], text)) {
            return fail(line, "cannot write " + line.words[1]);
        }
    } else {
        std::cout << text << std::flush;
    }
    return true;
}

}  // namespace scenario
