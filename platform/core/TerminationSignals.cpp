/*
 * Blocks SIGTERM, SIGINT, SIGHUP and SIGUSR2 in the constructing thread, and gives them to a
 * waiter thread that takes them with sigwait and calls the handler there. The destructor sends
 * SIGUSR2 to that thread so its loop returns and it can be joined.
 */
#include "platform/core/TerminationSignals.h"

#include <pthread.h>
#include <signal.h>

namespace core {

namespace {

// SIGUSR2 only wakes the waiter when the object goes.
sigset_t WaitedSignals() {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGUSR2);
    return set;
}

}  // namespace

TerminationSignals::TerminationSignals(std::function<void(int)> handler) : handler_(std::move(handler)) {
    sigset_t set = WaitedSignals();
    // Blocked signals stay pending for sigwait instead of taking their default action; the waiter
    // started next inherits this mask.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    waiter_ = std::thread([this] { wait(); });
}

TerminationSignals::~TerminationSignals() {
    // SIGUSR2 is in the waited set, so sigwait returns it and wait() ends.
    pthread_kill(waiter_.native_handle(), SIGUSR2);
    waiter_.join();
}

void TerminationSignals::wait() {
    const sigset_t set = WaitedSignals();
    for (;;) {
        int signal = 0;
        if (sigwait(&set, &signal) != 0) {
            continue;
        }
        if (signal == SIGUSR2) {
            return;
        }
        handler_(signal);
    }
}

void startWithoutProgramSignals(const std::function<void()>& start) {
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGTERM);
    sigaddset(&set, SIGINT);
    sigaddset(&set, SIGHUP);
    sigaddset(&set, SIGPIPE);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &set, &previous);
    start();
    // The earlier mask comes back only after start returns, so threads begun inside keep these
    // signals blocked.
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
}

}  // namespace core
