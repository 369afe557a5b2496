#pragma once

#include "platform/audio/pulse/PulseLibrary.h"

#include <atomic>
#include <chrono>
#include <cstdint>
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
//
// No wait lasts longer than kAnswerLimit. A server that misses it (stopped,
// or hung) counts as silent: every call fails at once, without waiting, until
// the server answers a question sent after the miss, or goes away. The
// sources listener hears when it answers again.
class PulseConnection {
public:
    static constexpr std::chrono::milliseconds kAnswerLimit{750};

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
    // cancelled because the server went away or missed its time. Takes the
    // operation's reference.
    bool await(pa_operation* operation);
    // Waits (loop locked) until done() holds, the context failed, or the
    // server missed its time (it is silent from then on).
    template <typename Done>
    bool awaitUntil(Done&& done) {
        Deadline deadline(*this);
        while (!done()) {
            if (!contextUsable()) {
                return false;
            }
            if (deadline.passed()) {
                becomeSilentLocked();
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
    // source changes, the server is lost, or a silent server answers again.
    void setSourcesListener(std::function<void()> listener);

    // A server missed its time and has not answered since.
    bool silent() const { return silent_; }
    // Questions answered (or refused) by the server since the start: what a
    // caller's work costs in round trips.
    std::uint64_t roundTrips() const { return roundTrips_; }

private:
    // Wakes the waiting caller when the answer limit has passed. Loop locked.
    class Deadline {
    public:
        explicit Deadline(PulseConnection& connection);
        ~Deadline();
        Deadline(const Deadline&) = delete;
        Deadline& operator=(const Deadline&) = delete;
        bool passed() const { return passed_; }

    private:
        static void onPassed(pa_mainloop_api* api, pa_time_event* event, const struct timeval* when,
                             void* self);
        PulseConnection& connection_;
        pa_time_event* event_ = nullptr;
        bool passed_ = false;
    };

    void becomeSilentLocked();
    static void onProbeAnswered(pa_context* context, const pa_server_info* info, void* self);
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
    static void onSubscription(pa_context* context, pa_subscription_event_type_t type, std::uint32_t index,
                               void* self);

    pa_threaded_mainloop* loop_ = nullptr;  // made with the first connection
    pa_context* context_ = nullptr;
    pa_time_event* retry_ = nullptr;  // loop locked
    bool contextWasReady_ = false;    // loop locked: the context reached a server
    std::once_flag startOnce_;
    std::atomic<bool> started_{false};
    std::atomic<bool> silent_{false};
    std::atomic<std::uint64_t> roundTrips_{0};
    std::mutex listenerMutex_;
    std::function<void()> sourcesListener_;
};

}  // namespace audio::pulse
