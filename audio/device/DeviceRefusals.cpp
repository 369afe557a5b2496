/*
 * Keeps each thread's refusals in one thread_local record, so a thread's count, last name and kept
 * count are never touched by another thread; Note and LibraryRefused write it and the three
 * getters read it.
 */
#include "audio/device/DeviceRefusals.h"

#include "audio/device/audiosdk/AudioSdk.h"

namespace refusals {

namespace {

struct Noted {
    unsigned count = 0;
    unsigned kept = 0;
    std::string last;
};

Noted& OnThisThread() {
    thread_local Noted noted;
    return noted;
}

}  // namespace

void Note(const std::string& what) {
    Noted& noted = OnThisThread();
    ++noted.count;
    noted.last = what;
}

unsigned Count() {
    return OnThisThread().count;
}

const std::string& Last() {
    return OnThisThread().last;
}

unsigned Kept() {
    return OnThisThread().kept;
}

bool LibraryRefused(std::int32_t status, const std::string& what) {
    if (status == 0 || status == kSdkCallUnsupported) {
        return false;
    }
    Note(what);
    // A missing headset is counted by Note but not as kept, and the caller is told nothing was
    // refused.
    if (status == kSdkNoDevice) {
        return false;
    }
    ++OnThisThread().kept;
    return true;
}

}  // namespace refusals
