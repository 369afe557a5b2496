#include "platform/hid/ListenerList.h"

#include <algorithm>
#include <vector>

namespace hid {

int ListenerList::add(DeviceChangeListener listener) {
    std::lock_guard lock(mutex_);
    int id = nextId_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

// Its owner may free what the listener uses as soon as this returns: a call
// in flight on another thread is waited for. A listener that removes itself
// (or another) from inside a call does not wait for its own thread.
void ListenerList::remove(int id) {
    std::unique_lock lock(mutex_);
    listeners_.erase(id);
    const auto self = std::this_thread::get_id();
    callEnded_.wait(lock, [&] {
        return std::none_of(calls_.begin(), calls_.end(),
                            [&](const Call& call) { return call.id == id && call.thread != self; });
    });
}

bool ListenerList::empty() const {
    std::lock_guard lock(mutex_);
    return listeners_.empty();
}

void ListenerList::notify(const DeviceChange& change) const {
    // Called without the lock held, so a listener may add or remove listeners.
    std::vector<std::pair<int, DeviceChangeListener>> copy;
    {
        std::lock_guard lock(mutex_);
        copy.assign(listeners_.begin(), listeners_.end());
    }
    const auto self = std::this_thread::get_id();
    for (const auto& [id, listener] : copy) {
        {
            std::lock_guard lock(mutex_);
            if (!listeners_.contains(id)) {
                continue;  // removed meanwhile: its owner may be gone
            }
            calls_.push_back({id, self});
        }
        // Ended however the listener returns, so a waiting remove never hangs.
        struct EndOfCall {
            const ListenerList& list;
            int id;
            std::thread::id thread;
            ~EndOfCall() {
                {
                    std::lock_guard lock(list.mutex_);
                    list.calls_.erase(std::find_if(list.calls_.begin(), list.calls_.end(), [&](const Call& call) {
                        return call.id == id && call.thread == thread;
                    }));
                }
                list.callEnded_.notify_all();
            }
        } endOfCall{*this, id, self};
        listener(change);
    }
}

}  // namespace hid
