/*
 * Keeps an atomic pointer to an installed Directory. directory() returns that Directory, or, when
 * none is installed, a HidDriverDirectory made on first call; open forwards to it.
 */
#include "platform/driver/DriverExtension.h"

#include <atomic>

#include "platform/driver/hid/HidDriverDirectory.h"

namespace driver {

namespace {

std::atomic<Directory*> installed{nullptr};

}  // namespace

Directory& directory() {
    static HidDriverDirectory kernel;
    Directory* current = installed.load();
    return current ? *current : kernel;
}

void installDirectory(Directory* newDirectory) {
    installed.store(newDirectory);
}

std::unique_ptr<Handle> open(const std::string& path) {
    return directory().open(path);
}

}  // namespace driver
