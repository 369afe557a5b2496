#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/hid/DeviceChange.h"

namespace hid {

// The device-change listeners of one bus; safe to use from several threads.
class ListenerList {
public:
    int add(DeviceChangeListener listener);
    // After it returns the listener is not called any more, nor still running
    // on another thread.
    void remove(int id);
    bool empty() const;
    void notify(const DeviceChange& change) const;

private:
    struct Call {
        int id;
        std::thread::id thread;
    };

    mutable std::mutex mutex_;
    mutable std::condition_variable callEnded_;
    mutable std::vector<Call> calls_;  // listeners running now, and on which thread
    std::map<int, DeviceChangeListener> listeners_;
    int nextId_ = 1;
};

}  // namespace hid
