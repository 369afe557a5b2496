#include "platform/audio/pulse/PulseLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/core/TerminationSignals.h"

namespace audio::pulse {

namespace {

constexpr const char* kLibrary = "libpulse.so.0";

void* library() {
    // Local: its names stay out of the program's, which keeps them from
    // binding to anything but the library itself.
    static void* const handle = ::dlopen(kLibrary, RTLD_LAZY | RTLD_LOCAL);
    return handle;
}

// Joined when the program ends at the latest, so no thread outlives it.
struct AheadLoader {
    std::once_flag started;
    std::thread thread;
    ~AheadLoader() {
        if (thread.joinable()) {
            thread.join();
        }
    }
};

}  // namespace

void loadLibraryAhead() {
    static AheadLoader loader;
    std::call_once(loader.started, [] {
        core::startWithoutProgramSignals([] { loader.thread = std::thread([] { library(); }); });
    });
}

bool libraryPresent() {
    return library() != nullptr;
}

void* libraryFunction(const char* name) {
    void* function = library() != nullptr ? ::dlsym(library(), name) : nullptr;
    if (function == nullptr) {
        std::fprintf(stderr, "%s: no function %s\n", kLibrary, name);
        std::abort();
    }
    return function;
}

}  // namespace audio::pulse
