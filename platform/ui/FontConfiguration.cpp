#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

#include "platform/ui/Font.h"
#include "platform/ui/detail/FontConfiguration.h"

namespace ui {

namespace {

// Joined at the latest when the program ends, so no thread outlives it.
struct Reader {
    std::mutex mutex;
    std::thread thread;
    ~Reader() { join(); }
    void join() {
        std::lock_guard lock(mutex);
        if (thread.joinable()) {
            thread.join();
        }
    }
};

Reader& reader() {
    static Reader instance;
    return instance;
}

}  // namespace

void prepareFonts() {
    static std::once_flag started;
    std::call_once(started, [] {
        Reader& r = reader();
        std::lock_guard lock(r.mutex);
        // FcInit keeps the configuration for the whole process; the toolkit's own
        // call finds it read.
        r.thread = std::thread([] { FcInit(); });
    });
}

void detail::awaitFontConfiguration() {
    reader().join();
}

}  // namespace ui
