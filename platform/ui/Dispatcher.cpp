/*
 * Runs the window thread's work: windows register for handles, and other threads post or send
 * messages into a queue guarded by queueMutex_, which the window thread drains. processOne takes a
 * single unit of work, in priority order: a queued message, then a paint, then a due hover, then
 * the earliest due timer. runUntil repeats it and, when nothing is ready, lets the backend wait
 * until the next deadline. liveHandles_ and the queue are read and changed under the lock so
 * posting threads can check a target, while windows_, order_ and timers_ are changed outside it.
 */
#include "platform/ui/detail/Dispatcher.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Clock.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Messaging.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/detail/WindowState.h"

namespace ui::detail {

namespace {
// Read by other threads posting messages.
std::atomic<Dispatcher*> currentDispatcher{nullptr};

std::chrono::nanoseconds now() {
    return core::systemClock().now();
}

MessageErrorHandler& messageErrorHandler() {
    static MessageErrorHandler handler;
    return handler;
}
}  // namespace

// With no error handler set, an exception from WindowProc passes to the caller; with one, any
// exception goes to the handler and the message answers 0.
LRESULT deliver(Window& window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!messageErrorHandler()) {
        return window.WindowProc(message, wParam, lParam);
    }
    try {
        return window.WindowProc(message, wParam, lParam);
    } catch (...) {
        // Copied: the handler may replace itself while it shows the error.
        const MessageErrorHandler handler = messageErrorHandler();
        handler(std::current_exception());
        return 0;
    }
}

Dispatcher::Dispatcher(std::unique_ptr<BackendImpl> backend)
    : backend_(std::move(backend)), windowThread_(std::this_thread::get_id()) {
    // The newest dispatcher replaces any earlier one as current, and the constructing thread is
    // recorded as the window thread.
    currentDispatcher = this;
}

Dispatcher::~Dispatcher() {
    // Windows still open are closed while the backend is still there.
    std::vector<WindowHandle> open = order_;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        if (Window* window = find(*it)) {
            window->destroy();
        }
    }
    {
        std::lock_guard lock(queueMutex_);
        // Every pending send is answered 0 so blocked threads return, and with the live handles
        // cleared and no current dispatcher, later posts fail.
        for (Posted& posted : queue_) {
            if (posted.reply) {
                posted.reply->set_value(0);
            }
        }
        queue_.clear();
        liveHandles_.clear();
        currentDispatcher = nullptr;
    }
}

Dispatcher* Dispatcher::current() {
    return currentDispatcher;
}

WindowHandle Dispatcher::add(Window& window) {
    // Handles count up from nextHandle_ and are not handed out again by this dispatcher; order_
    // keeps creation order, which windows() and paintOne follow.
    const WindowHandle handle{nextHandle_++};
    windows_[handle.value] = &window;
    order_.push_back(handle);
    std::lock_guard lock(queueMutex_);
    liveHandles_[handle.value] = true;
    return handle;
}

void Dispatcher::remove(Window& window) {
    trayIcons_.removeOwnedBy(window);
    const WindowHandle handle = window.handle();
    windows_.erase(handle.value);
    // Posted messages without a reply stay queued; when handed out, find no longer finds the
    // target and they are dropped.
    order_.erase(std::remove(order_.begin(), order_.end(), handle), order_.end());
    std::lock_guard lock(queueMutex_);
    liveHandles_.erase(handle.value);
    // A thread that sent to this window waits for an answer the window will
    // never give: answer 0 now, as a send to a gone window does.
    std::erase_if(queue_, [&](Posted& posted) {
        if (posted.target != handle || !posted.reply) {
            return false;
        }
        posted.reply->set_value(0);
        return true;
    });
}

Window* Dispatcher::find(WindowHandle handle) const {
    const auto it = windows_.find(handle.value);
    return it == windows_.end() ? nullptr : it->second;
}

std::vector<Window*> Dispatcher::windows() const {
    std::vector<Window*> result;
    for (WindowHandle handle : order_) {
        result.push_back(find(handle));
    }
    return result;
}

bool Dispatcher::post(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard lock(queueMutex_);
        // False for a handle never added or already removed; the message goes to the back of the
        // queue.
        if (!liveHandles_.contains(target.value)) {
            return false;
        }
        queue_.push_back({target, message, wParam, lParam, nullptr});
        // Woken under the lock: the window thread may end the session the
        // moment the message is in, and the destructor takes this lock first.
        queueChanged_.notify_all();
        backend_->wake();
    }
    return true;
}

// The message is marked as ending: on hand-out it first cancels every other window's modal run,
// then is delivered.
bool Dispatcher::postEnd(WindowHandle target, UINT message) {
    std::lock_guard lock(queueMutex_);
    if (!liveHandles_.contains(target.value)) {
        return false;
    }
    queue_.push_back({target, message, 0, 0, nullptr, true});
    queueChanged_.notify_all();
    backend_->wake();
    return true;
}

LRESULT Dispatcher::sendFromOtherThread(WindowHandle target, UINT message, WPARAM wParam, LPARAM lParam) {
    // Shared so the queue entry can answer after this call has stopped waiting on it. The caller
    // blocks until the window thread hands the message out, or until removal or destruction
    // answers 0. Since each send goes to the front, two sends queued before the window thread runs
    // are handed out newest first.
    auto reply = std::make_shared<std::promise<LRESULT>>();
    std::future<LRESULT> result = reply->get_future();
    {
        std::lock_guard lock(queueMutex_);
        if (!liveHandles_.contains(target.value)) {
            return 0;
        }
        // Sent messages go ahead of posted ones.
        queue_.push_front({target, message, wParam, lParam, reply});
        queueChanged_.notify_all();
        backend_->wake();
    }
    return result.get();
}

void Dispatcher::setTimer(Window& window, std::uintptr_t id, unsigned milliseconds) {
    // A timer with the same window and id is replaced. A period of 0 becomes 1 ms, and the first
    // firing is one period from now.
    killTimer(window, id);
    const std::chrono::nanoseconds period = std::chrono::milliseconds(std::max(1u, milliseconds));
    timers_.push_back({window.handle(), id, period, now() + period});
}

bool Dispatcher::killTimer(Window& window, std::uintptr_t id) {
    const auto before = timers_.size();
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window.handle() && t.id == id; });
    return timers_.size() != before;
}

void Dispatcher::removeTimers(Window& window) {
    std::erase_if(timers_, [&](const Timer& t) { return t.window == window.handle(); });
}

bool Dispatcher::takePosted(Posted& out) {
    // The lock is held only while the entry is moved out, so the handler runs unlocked and may
    // post or send again.
    std::lock_guard lock(queueMutex_);
    if (queue_.empty()) {
        return false;
    }
    out = std::move(queue_.front());
    queue_.pop_front();
    return true;
}

void Dispatcher::processPosted() {
    Posted posted;
    // Also takes messages posted while earlier ones are handled; returns only when the queue is
    // empty.
    while (takePosted(posted)) {
        handOut(posted);
    }
}

void Dispatcher::handOut(Posted& posted) {
    if (posted.ends) {
        leaveModalRuns(posted.target);
    }
    Window* window = find(posted.target);
    // A reply is set even when the window is gone, so a waiting sender gets 0 rather than
    // blocking.
    const LRESULT result = window ? deliver(*window, posted.message, posted.wParam, posted.lParam) : 0;
    if (posted.reply) {
        posted.reply->set_value(result);
    }
}

// Each nested run returns as a cancel would end it; the toolkit's own dialogs
// and menus close. The target's run is its own close's to end.
void Dispatcher::leaveModalRuns(WindowHandle spared) {
    // Once set, askingDispatcher answers every question as cancelled.
    ending_ = true;
    for (Window* window : windows()) {
        if (window != nullptr && window->handle() != spared && window->inModalRun()) {
            window->endModal(IDCANCEL);
        }
    }
    backend_->closeNativeModals();
}

bool Dispatcher::paintOne() {
    for (WindowHandle handle : order_) {
        Window* window = find(handle);
        WindowState& state = window->state();
        // Windows are tried in creation order, and only the first visible one with an invalid
        // region is painted per call; windows whose native side paints on request are skipped.
        if (state.visible && !state.invalid.isEmpty() && !(state.native && state.native->paintsOnRequest())) {
            deliver(*window, WM_PAINT, 0, 0);
            if (find(handle) != nullptr && !state.invalid.isEmpty()) {
                // A paint handler that painted nothing must not be asked forever.
                state.invalid = Region();
            }
            return true;
        }
    }
    return false;
}

bool Dispatcher::fireDueTimer() {
    const auto current = now();
    Timer* due = nullptr;
    for (Timer& timer : timers_) {
        // Among overdue timers the one due earliest wins; with equal times the first in the list
        // stays.
        if (timer.due <= current && (due == nullptr || timer.due < due->due)) {
            due = &timer;
        }
    }
    if (due == nullptr) {
        return false;
    }
    // Rescheduled from now, not from the old due time, so a late timer does not fire again to
    // catch up: period 100 ms, due at 1000, checked at 1250, next due at 1350.
    due->due = current + due->period;
    // Copied because a WM_TIMER handler may set or kill timers, reallocating timers_ and
    // invalidating the pointer.
    const Timer fired = *due;
    if (Window* window = find(fired.window)) {
        deliver(*window, WM_TIMER, fired.id, 0);
    }
    return true;
}

bool Dispatcher::processOne() {
    Posted posted;
    if (takePosted(posted)) {
        handOut(posted);
        return true;
    }
    if (paintOne()) {
        return true;
    }
    if (input_.fireDueHover(now())) {
        return true;
    }
    return fireDueTimer();
}

void Dispatcher::runUntilIdle() {
    // Never waits; returns as soon as no message, paint, hover or timer is ready.
    while (processOne()) {
    }
}

void Dispatcher::runUntil(const std::function<bool()>& done, Window* modal) {
    while (!done()) {
        if (processOne()) {
            continue;
        }
        // A false from the backend's wait ends the run even though done() has not become true.
        if (!backend_->waitForEvents(nextDeadline(), modal)) {
            return;
        }
    }
}

std::optional<std::chrono::nanoseconds> Dispatcher::nextDeadline() const {
    // The earliest of the hover deadline and every timer's due time, and no value when neither
    // exists.
    std::optional<std::chrono::nanoseconds> next = input_.nextHoverDue();
    for (const Timer& timer : timers_) {
        if (!next || timer.due < *next) {
            next = timer.due;
        }
    }
    return next;
}

int Dispatcher::runMessageLoop() {
    // Reset before and after so a quit left from an earlier loop cannot end this one at once.
    quit_ = false;
    runUntil([this] { return quit_; }, nullptr);
    quit_ = false;
    return exitCode_;
}

void Dispatcher::postQuit(int exitCode) {
    exitCode_ = exitCode;
    quit_ = true;
    // Woken so a backend waiting for events returns and the loop checks quit_.
    backend_->wake();
}

bool Dispatcher::waitForPosted(std::chrono::milliseconds timeout) {
    std::unique_lock lock(queueMutex_);
    // True when the queue holds something before the timeout ends, including messages queued
    // before the call.
    return queueChanged_.wait_for(lock, timeout, [this] { return !queue_.empty(); });
}

}  // namespace ui::detail

namespace ui {

void setMessageErrorHandler(MessageErrorHandler handler) {
    detail::messageErrorHandler() = std::move(handler);
}

}  // namespace ui
