#pragma once

#include "platform/audio/pulse/PulseLibrary.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace audio::pulse {

// The client's one link to the sound server: a libpulse thread of its own and
// a context on it. It connects on first use and again on the first use after
// the server went away. While a sources listener is set and the server is
// gone it also tries again every second, so the listener hears of a server
// that came back; with the server there, nothing ticks.
//
// Every libpulse object is touched with the loop locked; callbacks run on the
// loop's thread, so whoever they tell must post to its own thread.
class PulseConnection {
public:
    PulseConnection();
    ~PulseConnection();
    PulseConnection(const PulseConnection&) = delete;
    PulseConnection& operator=(const PulseConnection&) = delete;

    // True when the context is ready, connecting first when it is not. A
    // missing server answers at once (no daemon is ever spawned).
    bool ensureConnected();

    // The loop held for the scope; context() is valid only while it is.
    class Lock {
    public:
        explicit Lock(PulseConnection& connection);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

    private:
        pa_threaded_mainloop* loop_;
    };
    pa_context* context() const { return context_; }
    pa_threaded_mainloop* loop() const { return loop_; }

    // Waits (loop locked) until the operation has run its callback, or was
    // cancelled because the server went away. Takes the operation's reference.
    bool await(pa_operation* operation);
    // Waits (loop locked) until done() holds or the context failed.
    template <typename Done>
    bool awaitUntil(Done&& done) {
        while (!done()) {
            if (!contextUsable()) {
                return false;
            }
            PA(pa_threaded_mainloop_wait)(loop_);
        }
        return true;
    }
    // Waits (loop locked) until a connecting stream is no longer being made:
    // true when it is ready.
    bool awaitReady(pa_stream* stream);
    // For callbacks that ended a wait: wakes the waiting caller.
    void signal() { PA(pa_threaded_mainloop_signal)(loop_, 0); }

    // Told, on the loop's thread, when a source appears or goes, the default
    // source changes, or the server is lost.
    void setSourcesListener(std::function<void()> listener);

private:
    bool contextUsable() const;
    bool connecting() const;
    bool startConnectingLocked();
    bool connectLocked();
    bool hasSourcesListener();
    void retryLater();
    static void onRetry(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when, void* self);
    void dropContextLocked();
    void tellSourcesChanged();
    static void onContextState(pa_context* context, void* self);
    static void onSubscription(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index, void* self);

    pa_threaded_mainloop* loop_ = nullptr;  // made with the first connection
    pa_context* context_ = nullptr;
    pa_time_event* retry_ = nullptr;  // loop locked
    std::once_flag startOnce_;
    std::atomic<bool> started_{false};
    std::mutex listenerMutex_;
    std::function<void()> sourcesListener_;
};

}  // namespace audio::pulse
