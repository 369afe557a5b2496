/*
 * Checks panel startup: parsing command-line switches, service control runs, and the
 * single-instance lock that lives in the runtime folder. The fixture routes debug output into a
 * vector so each test can check the exact lines logged. It clears the sink again in the destructor
 * so that no later output reaches the destroyed vector.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <future>
#include <mutex>
#include <string>
#include <vector>

#include "audio/startup/PanelInstance.h"
#include "audio/startup/PanelSwitches.h"
#include "audio/startup/ServiceControlRun.h"
#include "platform/core/DebugOutput.h"
#include "platform/core/RuntimeFolder.h"
#include "platform/service/SimulatedServiceManager.h"
#include "support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;

class PanelStartupTest : public ::testing::Test {
protected:
    PanelStartupTest() {
        core::setDebugSink([this](std::string_view text) { debug.emplace_back(text); });
    }
    ~PanelStartupTest() override { core::setDebugSink({}); }

    Strings debug;
};

// Matching ignores case but needs the whole argument. The first recognised switch wins, and
// argument 0 is never tested. "-servicestart " with a trailing space and the split
// "-service","boot" both give None.
TEST_F(PanelStartupTest, FirstRecognisedSwitchWins) {
    struct Case {
        Strings arguments;
        PanelSwitch expected;
    } cases[] = {
        {{"/opt/sonvair-app"}, PanelSwitch::None},
        {{"/opt/sonvair-app", "-SERVICEstart"}, PanelSwitch::ServiceStart},
        {{"/opt/sonvair-app", "-servicestart", "-boot"}, PanelSwitch::ServiceStart},
        {{"/opt/sonvair-app", "--simulate", "-Boot", "-servicestart"}, PanelSwitch::Boot},
        {{"/opt/sonvair-app", "", "-serviceboot"}, PanelSwitch::ServiceBoot},
        {{"/opt/sonvair-app", "-service", "boot", "-servicestart "}, PanelSwitch::None},
        {{"-boot"}, PanelSwitch::None},  // the program's own path is no switch
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParsePanelSwitches(c.arguments), c.expected) << c.arguments.back();
    }
}

TEST_F(PanelStartupTest, EveryArgumentIsLoggedThenEachOneTested) {
    // Every argument is logged with its index. Then each non-empty argument from 1 onward is
    // logged in lowercase as it is tested, stopping at the first match, so -boot is never reached.
    ParsePanelSwitches({"/opt/sonvair-app", "--Simulate", "", "-ServiceBoot", "-boot"});
    EXPECT_EQ(debug, (Strings{"ParamStr(0) = /opt/sonvair-app\n", "ParamStr(1) = --Simulate\n",
                              "ParamStr(2) = \n", "ParamStr(3) = -ServiceBoot\n", "ParamStr(4) = -boot\n",
                              "--simulate", "-serviceboot"}));
}

TEST_F(PanelStartupTest, ServiceControlRunsSendTheirCodeAndLogTheResult) {
    service::SimulatedServiceManager manager;
    core::VirtualClock clock;
    // With no service present the run logs ret = 2 and still returns 0.
    EXPECT_EQ(RunServiceControl(PanelSwitch::None, manager, clock), 0);
    auto& audio = manager.add("AudioDeviceService");
    EXPECT_EQ(RunServiceControl(PanelSwitch::Boot, manager, clock), 0);
    EXPECT_EQ(RunServiceControl(PanelSwitch::None, manager, clock), 0);

    // The added service records its control codes in order: 196 from the Boot run, then 193 from
    // the None run.
    EXPECT_EQ(audio.controls, (std::vector<int>{196, 193}));
    EXPECT_EQ(debug,
              (Strings{"===== Service Control Execution no service =====\n", "ControlTheService ret = 2\n",
                       "===== Service Control Execution -boot =====\n", "ControlTheService ret = 0\n",
                       "===== Service Control Execution no service =====\n", "ControlTheService ret = 0\n"}));
}

TEST_F(PanelStartupTest, SecondPanelAsksTheFirstToTheFrontAndGetsNoLock) {
    TempFolder runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    // The lock lives under XDG_RUNTIME_DIR, which is pointed at a temporary folder. A second claim
    // gets nullptr and asks the holder to activate. Once the holder is released, a new claim
    // succeeds.
    auto first = ClaimPanelInstance();
    ASSERT_NE(first, nullptr);

    std::promise<void> asked;
    first->onActivationRequest([&] { asked.set_value(); });
    EXPECT_EQ(ClaimPanelInstance(), nullptr);
    EXPECT_EQ(asked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    first.reset();
    EXPECT_NE(ClaimPanelInstance(), nullptr);
    ::unsetenv("XDG_RUNTIME_DIR");
}

// A second start while the first panel still builds its form, before it
// answers: the request waits for the first one's answer instead of being lost.
TEST_F(PanelStartupTest, ASecondStartDuringTheFirstOnesStartIsAnsweredOnceItListens) {
    TempFolder runtime;
    ::setenv("XDG_RUNTIME_DIR", runtime.path().c_str(), 1);
    auto first = ClaimPanelInstance();
    ASSERT_NE(first, nullptr);
    // The request is made before any handler is registered. It still reports that it was answered.
    EXPECT_TRUE(core::SingleInstanceLock(kPanelInstanceName).requestActivation()) << "nobody answered";

    std::promise<void> asked;
    std::once_flag once;
    // call_once keeps a repeated activation from calling set_value twice, which would throw.
    first->onActivationRequest([&] { std::call_once(once, [&] { asked.set_value(); }); });
    EXPECT_EQ(asked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    first.reset();  // its listener ends before `asked` goes
    ::unsetenv("XDG_RUNTIME_DIR");
}

// Without a private place for the lock file (another user took the name in
// /tmp first) the panel still starts, unguarded, and says so.
TEST_F(PanelStartupTest, WithoutALockFileThePanelStartsUnguarded) {
    TempFolder runtime;
    // The name the lock would use in the fallback folder is taken by a symlink. XDG_RUNTIME_DIR
    // and the first base both point at folders that do not exist.
    const std::string taken = runtime.file("quelda-sonvair-" + std::to_string(::getuid()));
    ASSERT_EQ(::symlink(runtime.path().c_str(), taken.c_str()), 0);
    ::setenv("XDG_RUNTIME_DIR", runtime.file("gone").c_str(), 1);
    core::setRuntimeFolderBases(runtime.file("no-run-user"), runtime.path());
    auto lock = ClaimPanelInstance();
    // The bases are reset before the assertions, so a failed assertion cannot leave them pointing
    // at this test's folder.
    core::setRuntimeFolderBases("", "");
    ::unsetenv("XDG_RUNTIME_DIR");
    ASSERT_NE(lock, nullptr);
    // The claim still returns a lock object, but it holds no lock. Exactly one debug line explains
    // why.
    EXPECT_FALSE(lock->acquired());
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_NE(debug[0].find(taken + " is not a folder"), std::string::npos) << debug[0];
    EXPECT_NE(debug[0].find("starts without the single-instance guard"), std::string::npos) << debug[0];
}

}  // namespace
