#include "platform/audio/pulse/PulseConnection.h"

#include "platform/audio/pulse/PulseLibrary.h"
#include "platform/core/TerminationSignals.h"

namespace audio::pulse {

PulseConnection::PulseConnection() = default;

PulseConnection::~PulseConnection() {
    if (loop_ == nullptr) {
        return;  // never used: the library was not even loaded
    }
    if (started_) {
        PA(pa_threaded_mainloop_lock)(loop_);
        if (retry_) {
            PA(pa_threaded_mainloop_get_api)(loop_)->time_free(retry_);
            retry_ = nullptr;
        }
        dropContextLocked();
        PA(pa_threaded_mainloop_unlock)(loop_);
        PA(pa_threaded_mainloop_stop)(loop_);
    } else {
        dropContextLocked();
    }
    PA(pa_threaded_mainloop_free)(loop_);
}

PulseConnection::Lock::Lock(PulseConnection& connection) : loop_(connection.loop_) {
    PA(pa_threaded_mainloop_lock)(loop_);
}

PulseConnection::Lock::~Lock() {
    PA(pa_threaded_mainloop_unlock)(loop_);
}

bool PulseConnection::ensureConnected() {
    // Started on first use only, so a program that never touches sound has no extra thread.
    std::call_once(startOnce_, [this] {
        if (!libraryPresent()) {
            return;  // no client library installed: no server can be reached
        }
        loop_ = PA(pa_threaded_mainloop_new)();
        // Named before it starts: once it runs, the library names the calling
        // thread instead of the loop's, and the program would show as the loop.
        PA(pa_threaded_mainloop_set_name)(loop_, "sound server");
        core::startWithoutProgramSignals([this] { started_ = PA(pa_threaded_mainloop_start)(loop_) == 0; });
    });
    if (!started_) {
        return false;
    }
    Lock lock(*this);
    if (silent_) {
        if (contextUsable()) {
            return false;  // still waiting for the word of a server that missed its time
        }
        silent_ = false;  // it went away: a new try is answered at once, by refusal or a new server
    }
    if (connecting()) {
        // A retry of the loop's own is under way: its outcome is this call's.
        if (!awaitUntil([this] { return !connecting(); })) {
            return false;
        }
    }
    if (context_ && PA(pa_context_get_state)(context_) == PA_CONTEXT_READY) {
        return true;
    }
    dropContextLocked();
    if (connectLocked()) {
        return true;
    }
    retryLater();
    return false;
}

bool PulseConnection::contextUsable() const {
    if (!context_) {
        return false;
    }
    const pa_context_state_t state = PA(pa_context_get_state)(context_);
    return state != PA_CONTEXT_FAILED && state != PA_CONTEXT_TERMINATED;
}

bool PulseConnection::connecting() const {
    if (!context_) {
        return false;
    }
    const pa_context_state_t state = PA(pa_context_get_state)(context_);
    return state == PA_CONTEXT_CONNECTING || state == PA_CONTEXT_AUTHORIZING ||
           state == PA_CONTEXT_SETTING_NAME;
}

// Loop locked: a new context on its way to the server; false when it could
// not even start (no socket there).
bool PulseConnection::startConnectingLocked() {
    pa_proplist* properties = PA(pa_proplist_new)();
    PA(pa_proplist_sets)(properties, PA_PROP_APPLICATION_NAME, "sonvair");
    context_ =
        PA(pa_context_new_with_proplist)(PA(pa_threaded_mainloop_get_api)(loop_), "sonvair", properties);
    PA(pa_proplist_free)(properties);
    if (!context_) {
        return false;
    }
    contextWasReady_ = false;
    PA(pa_context_set_state_callback)(context_, &PulseConnection::onContextState, this);
    PA(pa_context_set_subscribe_callback)(context_, &PulseConnection::onSubscription, this);
    // Never spawn a daemon: a panel without a server simply has no microphone.
    if (PA(pa_context_connect)(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        dropContextLocked();
        return false;
    }
    return true;
}

bool PulseConnection::connectLocked() {
    if (!startConnectingLocked()) {
        return false;
    }
    const bool ready = awaitUntil([this] { return PA(pa_context_get_state)(context_) == PA_CONTEXT_READY; });
    // A server that missed its time keeps the context: its state tells when it answers.
    if (!ready && !silent_) {
        dropContextLocked();
    }
    return ready;
}

bool PulseConnection::hasSourcesListener() {
    std::lock_guard lock(listenerMutex_);
    return static_cast<bool>(sourcesListener_);
}

// On the loop's thread: one more try in a second, unless one is pending.
void PulseConnection::retryLater() {
    if (retry_ || !hasSourcesListener()) {
        return;
    }
    pa_mainloop_api* api = PA(pa_threaded_mainloop_get_api)(loop_);
    timeval when{};
    PA(pa_gettimeofday)(&when);
    PA(pa_timeval_add)(&when, PA_USEC_PER_SEC);
    retry_ = api->time_new(api, &when, &PulseConnection::onRetry, this);
}

void PulseConnection::onRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval*, void* self) {
    auto* connection = static_cast<PulseConnection*>(self);
    api->time_free(event);
    connection->retry_ = nullptr;
    if (connection->contextUsable()) {
        return;  // a call of the window's connected meanwhile
    }
    connection->dropContextLocked();
    if (!connection->startConnectingLocked()) {
        connection->retryLater();
    }
}

void PulseConnection::dropContextLocked() {
    if (!context_) {
        return;
    }
    PA(pa_context_set_state_callback)(context_, nullptr, nullptr);
    PA(pa_context_set_subscribe_callback)(context_, nullptr, nullptr);
    PA(pa_context_disconnect)(context_);
    PA(pa_context_unref)(context_);
    context_ = nullptr;
}

PulseConnection::Deadline::Deadline(PulseConnection& connection) : connection_(connection) {
    pa_mainloop_api* api = PA(pa_threaded_mainloop_get_api)(connection_.loop_);
    timeval when{};
    PA(pa_gettimeofday)(&when);
    PA(pa_timeval_add)(&when, std::chrono::microseconds(kAnswerLimit).count());
    event_ = api->time_new(api, &when, &Deadline::onPassed, this);
}

PulseConnection::Deadline::~Deadline() {
    if (event_) {
        PA(pa_threaded_mainloop_get_api)(connection_.loop_)->time_free(event_);
    }
}

void PulseConnection::Deadline::onPassed(pa_mainloop_api*, pa_time_event*, const struct timeval*,
                                         void* self) {
    auto* deadline = static_cast<Deadline*>(self);
    deadline->passed_ = true;
    deadline->connection_.signal();
}

// The server is asked something it always answers at once; its answer ends
// the silence. A context still connecting ends it through its state instead.
void PulseConnection::becomeSilentLocked() {
    if (silent_.exchange(true)) {
        return;
    }
    if (context_ && PA(pa_context_get_state)(context_) == PA_CONTEXT_READY) {
        if (pa_operation* probe =
                PA(pa_context_get_server_info)(context_, &PulseConnection::onProbeAnswered, this)) {
            PA(pa_operation_unref)(probe);
        }
    }
}

void PulseConnection::onProbeAnswered(pa_context*, const pa_server_info*, void* self) {
    auto* connection = static_cast<PulseConnection*>(self);
    connection->silent_ = false;
    connection->tellSourcesChanged();
    connection->signal();
}

bool PulseConnection::await(pa_operation* operation) {
    if (!operation) {
        return false;
    }
    const bool ran =
        awaitUntil([operation] { return PA(pa_operation_get_state)(operation) != PA_OPERATION_RUNNING; });
    const bool done = ran && PA(pa_operation_get_state)(operation) == PA_OPERATION_DONE;
    if (done) {
        ++roundTrips_;
    }
    if (!ran) {
        PA(pa_operation_cancel)(operation);
    }
    PA(pa_operation_unref)(operation);
    return done;
}

bool PulseConnection::awaitReady(pa_stream* stream) {
    const bool settled =
        awaitUntil([stream] { return PA(pa_stream_get_state)(stream) != PA_STREAM_CREATING; });
    if (settled) {
        ++roundTrips_;
    }
    return settled && PA(pa_stream_get_state)(stream) == PA_STREAM_READY;
}

void PulseConnection::setSourcesListener(std::function<void()> listener) {
    std::lock_guard lock(listenerMutex_);
    sourcesListener_ = std::move(listener);
}

void PulseConnection::tellSourcesChanged() {
    std::function<void()> listener;
    {
        std::lock_guard lock(listenerMutex_);
        listener = sourcesListener_;
    }
    if (listener) {
        listener();
    }
}

void PulseConnection::onContextState(pa_context* context, void* self) {
    auto* connection = static_cast<PulseConnection*>(self);
    const pa_context_state_t state = PA(pa_context_get_state)(context);
    if (state == PA_CONTEXT_READY || state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        connection->silent_ = false;  // it answered, or it is gone: either way nobody waits for it
    }
    if (state == PA_CONTEXT_READY) {
        connection->contextWasReady_ = true;
        const auto mask =
            static_cast<pa_subscription_mask_t>(PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SERVER);
        if (pa_operation* operation = PA(pa_context_subscribe)(context, mask, nullptr, nullptr)) {
            PA(pa_operation_unref)(operation);
        }
        // A server found again brings its sources with it.
        connection->tellSourcesChanged();
    } else if (state == PA_CONTEXT_FAILED || state == PA_CONTEXT_TERMINATED) {
        // The server went away: its sources went with it. A try that never
        // reached a server changes nothing, and telling of it would have the
        // listener ask again, and fail again, for ever.
        if (connection->contextWasReady_) {
            connection->tellSourcesChanged();
        }
        connection->retryLater();
    }
    connection->signal();
}

void PulseConnection::onSubscription(pa_context*, pa_subscription_event_type_t type, std::uint32_t,
                                     void* self) {
    const auto facility = type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK;
    const auto kind = type & PA_SUBSCRIPTION_EVENT_TYPE_MASK;
    const bool sourceCameOrWent =
        facility == PA_SUBSCRIPTION_EVENT_SOURCE && kind != PA_SUBSCRIPTION_EVENT_CHANGE;
    if (sourceCameOrWent || facility == PA_SUBSCRIPTION_EVENT_SERVER) {
        static_cast<PulseConnection*>(self)->tellSourcesChanged();
    }
}

}  // namespace audio::pulse
