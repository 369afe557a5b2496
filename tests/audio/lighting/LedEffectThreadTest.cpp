// The lighting calls and the effect thread on the emulated headset: which
// family, group and speed reach the chip, the retry after a refusal, and what
// the thread sends when, while the window thread goes on with its own pauses.
#include "audio/lighting/LedEffectThread.h"

#include <atomic>
#include <thread>

#include "LightingFixture.h"

namespace {

using Calls = LightingCalls;

class LedEffectThreadTest : public LightingFixture {};

TEST_F(LedEffectThreadTest, TheDeviceIdCallsAndTheSlaveCallsCarryTheirOwnArguments) {
    for (int byId : {1, 0}) {
        headset->log().clear();
        LedLink link(sdk, state, LedLinkSettings{byId, 58, 0, 50});
        link.SendOff();
        link.SendColour(3, 0x123456);
        link.SendSingleColour(4, 0x0000FF);
        link.SendStepCount();
        const std::string family = byId ? "master" : "slave";
        const long long t = Now();
        EXPECT_EQ(Sent(), (Calls{{t, family + " mode 1 speed " + (byId ? "1" : "0")},
                                  {t, family + " colour 3 563412"},
                                  {t, family + " single colour mode 4 FF0000"},
                                  {t, family + " steps 7"}}));
        const sim::LightingState& light = byId ? headset->chip().master : headset->chip().slave;
        EXPECT_EQ(light.group, 1) << "colour calls send group 1 for group 0";
        EXPECT_EQ(light.wait, 50u);
        EXPECT_EQ(light.deviceId, byId ? 58 : 0);
    }
}

TEST_F(LedEffectThreadTest, ARefusedCallIsRetriedOnceAfterItsPauseAndASecondRefusalIsLeft) {
    LedLink link(sdk, state);
    headset->failCommand("master mode", 1);
    link.SendMode(6, 40);
    headset->failCommand("master colour", 2);
    link.SendColour(1, 0x0000FF, std::chrono::milliseconds(8));
    EXPECT_EQ(Sent(), (Calls{{0, "!master mode 6 speed 40"},
                              {10, "master mode 6 speed 40"},
                              {10, "!master colour 1 FF0000"},
                              {18, "!master colour 1 FF0000"}}));
    headset->failCommand("master colour", 1);
    EXPECT_NE(link.CallColour(2, 0x00FF00), 0) << "a single call reports and does not retry";
    EXPECT_EQ(Sent().size(), 5u);
}

// The palette still due when the thread wakes goes first, 10 ms either side
// of each colour; later wakes send only the mode, and none for off or single colour.
TEST_F(LedEffectThreadTest, AWakeSendsThePaletteWhenStillDueThenTheModeAHundredMillisecondsAfterTheSignal) {
    LedLink link(sdk, state);
    LedEffectThread thread(link);
    state.m_iLEDColorRGB = {0x0000FF, 0x00FFFF, 0x008000, 0xFF0000, 0xFF00FF, 0x800080, 0x00FF00};
    state.m_iLEDMultiBreatheSpeed = 77;
    link.Guarded([](AudioState& s, LedLinkSettings&) { s.m_iRGBMode = 6; });
    thread.Signal(state);
    EXPECT_TRUE(Sent().empty()) << "no thread before it is started";

    thread.Start();
    thread.Signal(state);
    Pass(300);
    Calls expected;
    const char* colours[] = {"FF0000", "FFFF00", "008000", "0000FF", "FF00FF", "800080", "00FF00"};
    for (int i = 0; i < 7; ++i) {
        expected.push_back({110 + 20 * i, "master colour " + std::to_string(i + 1) + " " + colours[i]});
    }
    expected.push_back({240, "master mode 6 speed 77"});
    EXPECT_EQ(Sent(), expected);

    headset->log().clear();
    state.m_iLEDMultiBreatheSpeed = 200;
    const long long signalled = Now();
    thread.Signal(state);
    Pass(150);
    link.Guarded([](AudioState& s, LedLinkSettings&) { s.m_iRGBMode = 2; });
    thread.Signal(state);
    Pass(150);
    EXPECT_EQ(Sent(), (Calls{{signalled + 100, "master mode 6 speed 200"}}));
}

// Closing the handle (the headset removed) leaves the thread serving; the
// program's end stops it whether it waits for a signal or for its moment.
TEST_F(LedEffectThreadTest, TheThreadServesAfterItsHandleIsClosedAndEndsWithTheProgram) {
    LedLink link(sdk, state);
    auto thread = std::make_unique<LedEffectThread>(link);
    link.Guarded([](AudioState& s, LedLinkSettings&) {
        s.m_iRGBMode = 5;
        s.m_bInitMultiColorLED = false;
    });
    thread->Start();
    thread->CloseHandle();
    EXPECT_FALSE(thread->HandleOpen());
    const long long signalled = Now();
    thread->Signal(state);
    Pass(100);
    EXPECT_EQ(Sent(), (Calls{{signalled + 100, "master mode 5 speed 1"}}));

    thread->Signal(state);
    thread.reset();  // its moment never comes
    Pass(200);
    EXPECT_EQ(Sent().size(), 1u);
}

// The lighting thread and the window thread reach the headset through one
// interface: each request must get its own answer, however the two meet.
TEST_F(LedEffectThreadTest, LightingCallsBesideTheWindowThreadsCallsAreEachAnsweredWhole) {
    constexpr int kRounds = 400;
    LedLink link(sdk, state);
    std::atomic<int> lightingRefused = 0;
    std::jthread lighting([&] {
        for (int i = 0; i < kRounds; ++i) {
            lightingRefused += link.CallColour(1 + i % 7, i) != 0;
        }
    });
    int windowRefused = 0;
    int misread = 0;
    for (int i = 0; i < kRounds; ++i) {
        const std::int32_t on = i % 2;
        std::int32_t read = -1;
        std::uint8_t reg = 0;
        windowRefused += sdk.fnDLLQ9_SetEQ_OnOff_ById(on, 0) != 0;
        windowRefused += sdk.fnDLLQ9_IsEQ_Enable_ById(&read, 0) != 0;
        windowRefused += sdk.fnDLLQ9_Write_Register_ById(290, static_cast<std::uint8_t>(i), 0) != 0;
        windowRefused += sdk.fnDLLQ9_Read_Register_ById(290, &reg, 0) != 0;
        misread += read != on || reg != static_cast<std::uint8_t>(i);
    }
    lighting.join();
    EXPECT_EQ(lightingRefused, 0);
    EXPECT_EQ(windowRefused, 0);
    EXPECT_EQ(misread, 0);
    EXPECT_EQ(Sent().size(), static_cast<std::size_t>(kRounds));
}

}  // namespace
