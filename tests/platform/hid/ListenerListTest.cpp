#include "platform/hid/ListenerList.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;

// A listener's owner frees what it uses once remove returns: a call running
// on the notifying thread must have ended by then.
TEST(ListenerListTest, RemoveWaitsForACallInFlightOnAnotherThread) {
    hid::ListenerList listeners;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> removeReturned{false};
    bool removedBeforeTheCallEnded = true;
    const int id = listeners.add([&](const hid::DeviceChange&) {
        entered.set_value();
        released.wait();
        removedBeforeTheCallEnded = removeReturned.load();
    });

    std::thread notifier([&] { listeners.notify({}); });
    entered.get_future().wait();
    std::thread remover([&] {
        listeners.remove(id);
        removeReturned = true;
    });
    std::this_thread::sleep_for(100ms);  // room for a remove that does not wait to return early
    release.set_value();
    notifier.join();
    remover.join();
    EXPECT_FALSE(removedBeforeTheCallEnded);
    EXPECT_TRUE(listeners.empty());
}

// A listener removed while another one runs is not called afterwards, and a
// listener may remove itself without waiting for its own call.
TEST(ListenerListTest, RemovedListenersAreSkippedAndMayRemoveThemselves) {
    hid::ListenerList listeners;
    int second = 0;
    int secondCalls = 0;
    int self = 0;
    listeners.add([&](const hid::DeviceChange&) { listeners.remove(second); });
    second = listeners.add([&](const hid::DeviceChange&) { ++secondCalls; });
    self = listeners.add([&](const hid::DeviceChange&) { listeners.remove(self); });
    listeners.notify({});
    EXPECT_EQ(secondCalls, 0);
    listeners.notify({});
    EXPECT_EQ(secondCalls, 0);
}

}  // namespace
