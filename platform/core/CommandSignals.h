#pragma once

#include <atomic>
#include <functional>

#include "platform/core/TerminationSignals.h"

namespace core {

// Ctrl+C, a closed terminal or SIGTERM in a command-line program. While it
// waits for a running program's reply it ends at once (the running program
// finishes the command on its own). While it carries a command out itself,
// the command finishes first, so the program's files and the device are left
// as the program would leave them, and then it ends as the signal asked.
// Make it first in main, before any other thread starts.
class CommandSignals {
public:
    CommandSignals();
    CommandSignals(const CommandSignals&) = delete;
    CommandSignals& operator=(const CommandSignals&) = delete;

    // The work's exit code, or 128 + the signal that came meanwhile.
    int carryOut(const std::function<int()>& work);

private:
    std::atomic<bool> carryingOut_{false};
    std::atomic<int> held_{0};
    TerminationSignals signals_;
};

}  // namespace core
