#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "audio/device/audiosdk/AudioSdk.h"
#include "audio/lighting/LedLink.h"
#include "audio/settings/AudioState.h"
#include "platform/core/Clock.h"
#include "platform/core/ProgramFolder.h"
#include "sim/headset/EmulatedHeadset.h"
#include "sim/headset/Machine.h"

// One lighting call the headset got: when, and what ("!" first when refused).
struct LightingCall {
    long long ms;
    std::string what;
    bool operator==(const LightingCall&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const LightingCall& call) {
        return out << call.ms << " " << call.what;
    }
};
using LightingCalls = std::vector<LightingCall>;

// The SDK stand-in on the emulated headset, on a virtual clock, with the
// lighting calls the headset got read back with their times.
class LightingFixture : public ::testing::Test {
protected:
    LightingFixture() { core::installClock(&clock); }
    ~LightingFixture() override { core::installClock(nullptr); }

    void SetUp() override {
        ASSERT_EQ(Open_DLLQ9_Sonvair16xx(sdk, core::executableFolder()), 0);
        headset->plugInto(machine);
        ASSERT_EQ(sdk.fnDLLQ9_SetActive_Device(0x0C76, 0x161F), 0);
        headset->log().clear();
    }

    LightingCalls Sent() const {
        LightingCalls calls;
        for (const auto& entry : headset->log().entries()) {
            if (entry.event == sim::HeadsetEvent::SetFeature &&
                (entry.what.starts_with("master") || entry.what.starts_with("slave"))) {
                const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(entry.time).count();
                calls.push_back({ms, (entry.accepted ? "" : "!") + entry.what});
            }
        }
        return calls;
    }
    long long Now() const { return std::chrono::duration_cast<std::chrono::milliseconds>(clock.now()).count(); }
    // The window thread's own time passing, in steps as its pauses would.
    void Pass(int ms) {
        for (int i = 0; i < ms; i += 10) {
            clock.sleep(std::chrono::milliseconds(10));
        }
    }

    core::VirtualClock clock;
    sim::Machine machine;
    std::shared_ptr<sim::EmulatedHeadset> headset = std::make_shared<sim::EmulatedHeadset>();
    AudioSdk sdk;
    AudioState state;
};

