#include "platform/ui/qt/SoundModule.h"

#include <dlfcn.h>

#include <mutex>
#include <string>

#include "platform/core/DebugOutput.h"

namespace ui::qt {

namespace {

struct LoadedModule {
    CreateSoundFunction create = nullptr;
    OutputAvailableFunction outputAvailable = nullptr;
};

// The folder of the library this code is in: the module is installed beside it.
std::string ownFolder() {
    Dl_info info{};
    if (::dladdr(reinterpret_cast<void*>(&ownFolder), &info) == 0 || info.dli_fname == nullptr) {
        return {};
    }
    const std::string path = info.dli_fname;
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Loaded once and kept for the process's life: Qt's media objects may still
// run code of it until the program ends.
const LoadedModule& module() {
    static LoadedModule loaded;
    static std::once_flag once;
    std::call_once(once, [] {
        const std::string path = ownFolder() + kSoundModuleFile;
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* error = ::dlerror();
            core::debugOutput("sound module not loaded: " + std::string(error ? error : path) + "\n");
            return;
        }
        loaded.create = reinterpret_cast<CreateSoundFunction>(::dlsym(handle, kCreateSoundName));
        loaded.outputAvailable = reinterpret_cast<OutputAvailableFunction>(::dlsym(handle, kOutputAvailableName));
    });
    return loaded;
}

}  // namespace

std::unique_ptr<detail::NativeSound> createModuleSound() {
    const LoadedModule& loaded = module();
    return loaded.create ? std::unique_ptr<detail::NativeSound>(loaded.create()) : nullptr;
}

bool moduleOutputAvailable() {
    const LoadedModule& loaded = module();
    return loaded.outputAvailable != nullptr && loaded.outputAvailable();
}

bool soundModuleLoaded() {
    const LoadedModule& loaded = module();
    return loaded.create != nullptr && loaded.outputAvailable != nullptr;
}

}  // namespace ui::qt
