/*
 * Measures this process through /proc. The entries in /proc/self/fd and /proc/self/task count open
 * descriptors and threads, and the second field of /proc/self/statm times the page size gives
 * resident KiB.
 */
#include "platform/core/ProcessUsage.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace core {

namespace {

double countEntries(const char* folder) {
    std::error_code error;
    double count = 0;
    // An iteration error ends the count with what was counted so far, and a folder that cannot be
    // opened counts 0.
    for (auto it = std::filesystem::directory_iterator(folder, error);
         !error && it != std::filesystem::end(it); it.increment(error)) {
        ++count;
    }
    return count;
}

double residentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    // Example: 1000 resident pages of 4096 bytes give 4000 KiB. If statm cannot be read, resident
    // stays 0.
    return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

}  // namespace

// The listing's own descriptor is counted too, the same in every call.
ProcessUsage processUsage() {
    return {countEntries("/proc/self/fd"), countEntries("/proc/self/task"), residentKiB()};
}

}  // namespace core
