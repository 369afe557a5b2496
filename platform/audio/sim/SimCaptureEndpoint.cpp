/*
 * Simulates a capture endpoint whose state sits behind one mutex. Each control call reads or
 * changes that state under the lock, but only while the atomic present flag is set. It then
 * reports the call and whether it was taken to the observer, outside the lock. A call made while
 * absent leaves the state unchanged and is reported as refused. The level source supplies the
 * samples that recordings read.
 */
#include "platform/audio/sim/SimCaptureEndpoint.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace audio {

SimCaptureEndpoint::SimCaptureEndpoint(std::string friendlyName) {
    state_.friendlyName = std::move(friendlyName);
}

CaptureState SimCaptureEndpoint::state() const {
    std::lock_guard lock(mutex_);
    return state_;
}

void SimCaptureEndpoint::setLevelSource(LevelSource source, std::string name) {
    std::lock_guard lock(mutex_);
    // An empty function is always named "silence", whatever name was passed, matching the 128 that
    // sample() returns without one.
    sourceName_ = source ? std::move(name) : "silence";
    source_ = std::move(source);
}

std::string SimCaptureEndpoint::levelSourceName() const {
    std::lock_guard lock(mutex_);
    return sourceName_;
}

std::uint8_t SimCaptureEndpoint::sample(std::uint64_t index) const {
    std::lock_guard lock(mutex_);
    // The source runs with the mutex held, so it must not call back into this endpoint.
    return source_ ? source_(index) : 128;
}

void SimCaptureEndpoint::setObserver(Observer observer) {
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

// The observer is copied under the lock and called outside it, so it may call back into the
// endpoint (state(), for instance) without deadlocking on the non-recursive mutex.
void SimCaptureEndpoint::tell(const std::string& what, bool accepted) {
    Observer observer;
    {
        std::lock_guard lock(mutex_);
        observer = observer_;
    }
    if (observer) {
        observer(what, accepted);
    }
}

std::string SimCaptureEndpoint::friendlyName() const {
    std::lock_guard lock(mutex_);
    return state_.friendlyName;
}

std::optional<VolumeSteps> SimCaptureEndpoint::volumeSteps() {
    std::optional<VolumeSteps> steps;
    {
        std::lock_guard lock(mutex_);
        if (present_) {
            steps = VolumeSteps{state_.currentStep, state_.stepCount};
        }
    }
    tell("volume steps", steps.has_value());
    return steps;
}

// Accepts 0 to 1 inclusive; NaN fails both comparisons and is refused. The step is
// round(level*(stepCount-1)): with 65 steps, 0.5 gives 32 and 1.0 gives 64.
bool SimCaptureEndpoint::setMasterVolumeScalar(float level) {
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        taken = present_ && level >= 0.0f && level <= 1.0f;
        if (taken) {
            state_.scalar = level;
            state_.currentStep =
                static_cast<unsigned>(std::lround(level * static_cast<float>(state_.stepCount - 1)));
        }
    }
    tell("volume " + std::to_string(level), taken);
    return taken;
}

std::optional<bool> SimCaptureEndpoint::mute() {
    std::optional<bool> mute;
    {
        std::lock_guard lock(mutex_);
        if (present_) {
            mute = state_.mute;
        }
    }
    tell("read mute", mute.has_value());
    return mute;
}

bool SimCaptureEndpoint::setMute(bool on) {
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        // A pending refusal is used up only while the endpoint is present, and a refused call
        // leaves mute as it was. With muteRefusals at 2, the first two calls return false and the
        // third takes.
        if (present_ && state_.muteRefusals > 0) {
            --state_.muteRefusals;
        } else if (present_) {
            state_.mute = on;
            taken = true;
        }
    }
    tell(on ? "mute 1" : "mute 0", taken);
    return taken;
}

// Also gives nullopt when the endpoint has no automatic gain at all.
std::optional<bool> SimCaptureEndpoint::automaticGain() {
    std::optional<bool> gain;
    {
        std::lock_guard lock(mutex_);
        if (present_ && state_.hasAutomaticGain) {
            gain = state_.automaticGain;
        }
    }
    tell("read automatic gain", gain.has_value());
    return gain;
}

bool SimCaptureEndpoint::setAutomaticGain(bool on) {
    bool taken = false;
    {
        std::lock_guard lock(mutex_);
        taken = present_ && state_.hasAutomaticGain;
        if (taken) {
            state_.automaticGain = on;
        }
    }
    tell(on ? "automatic gain 1" : "automatic gain 0", taken);
    return taken;
}

}  // namespace audio
