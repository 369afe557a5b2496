#include "audio/startup/PanelInstance.h"

#include "platform/core/DebugOutput.h"

std::unique_ptr<core::SingleInstanceLock> ClaimPanelInstance() {
    auto lock = std::make_unique<core::SingleInstanceLock>(kPanelInstanceName);
    if (lock->acquired()) {
        return lock;
    }
    if (lock->unavailable()) {
        // Better a second panel now and then than none at all.
        core::debugOutput("***** " + lock->whyUnavailable() +
                          ": the panel starts without the single-instance guard *****\n");
        return lock;
    }
    lock->requestActivation();
    return nullptr;
}
