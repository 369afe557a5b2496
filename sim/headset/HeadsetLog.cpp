/*
 * Keeps an in-memory list of everything the emulated headset saw, guarded by one mutex, and passes
 * each new entry to an optional listener. add stores the entry and then calls the listener, while
 * the readers hand back copies taken under the lock.
 */
#include "sim/headset/HeadsetLog.h"

namespace sim {

void HeadsetLog::add(HeadsetLogEntry entry) {
    // The listener is copied under the lock and called after it is released, so a listener that
    // reads the log back or adds to it does not deadlock.
    std::function<void(const HeadsetLogEntry&)> listener;
    {
        std::lock_guard lock(mutex_);
        entries_.push_back(entry);
        listener = listener_;
    }
    if (listener) {
        listener(entry);
    }
}

void HeadsetLog::setListener(std::function<void(const HeadsetLogEntry&)> listener) {
    std::lock_guard lock(mutex_);
    listener_ = std::move(listener);
}

std::vector<HeadsetLogEntry> HeadsetLog::entries() const {
    std::lock_guard lock(mutex_);
    return entries_;
}

std::vector<std::string> HeadsetLog::lines() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const HeadsetLogEntry& entry : entries_) {
        // A refused entry gets a leading "!": a refused "write" reads "!write".
        lines.push_back((entry.accepted ? "" : "!") + entry.what);
    }
    return lines;
}

void HeadsetLog::clear() {
    std::lock_guard lock(mutex_);
    entries_.clear();
}

}  // namespace sim
