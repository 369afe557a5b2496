// The headset's buttons and lines on the emulated headset: reports from the
// SDK stand-in's scan thread reach the form, change lines dispatch panel
// functions, the ENC button, the replay thread, the "LED" push button and the
// lines read at start-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <thread>

#include "PanelFixture.h"
#include "audio/mainform/ButtonFunctions.h"
#include "audio/settings/ProfileStrings.h"
#include "platform/core/DebugOutput.h"

namespace {

using namespace std::chrono_literals;

// A click that reached a control: when, and whether the button thread was busy.
struct SeenClick {
    core::Duration time;
    bool busy;
};

class DeviceButtonsTest : public PanelFixture {
protected:
    DeviceButtonsTest() {
        core::setDebugSink([this](std::string_view text) {
            std::lock_guard lock(m_debugMutex);
            m_debug.emplace_back(text);
        });
    }
    ~DeviceButtonsTest() override {
        form.reset();
        core::setDebugSink({});
    }

    void Set(const std::string& section, const std::string& key, const std::string& value) {
        WriteIniString(folder.file("AudioConfig.cfg"), section, key, value);
    }
    // Buttons on lines 0 and 1 (active when pressed, 0), dispatched to F`first` and F`second`.
    void TwoButtons(const std::string& mode, int first, int second) {
        Set("GPIO", "MODE", mode);
        Set("GPIO", "BUTTONMODE", "1");
        Set("GPIO", "ENABLE", "1,1");
        Set("GPIOActive", "0", "0");
        Set("GPIOActive", "1", "0");
        Set("GPIOFunction", "0", "F" + std::to_string(first));
        Set("GPIOFunction", "1", "F" + std::to_string(second));
        // Outside GPIO mode only the ENC button mode starts the scan.
        Set("DefaultSet", "EncButtonMode", "1");
    }
    // The panel is open and has seen the lines as they stand: the next report is a change.
    void OpenScanning() {
        Open();
        ASSERT_TRUE(headset->chip().buttonScan) << "the panel did not start the scan";
        Lines({9}, 1);
    }
    // Lines change on the headset; the report comes in through the SDK's thread.
    void Lines(const std::vector<std::size_t>& lines, std::uint8_t level) {
        headset->setLines(lines, level);
        ASSERT_TRUE(driver.waitForPosted(5s)) << "no report reached the window";
    }
    void Press(std::vector<std::size_t> lines) { Lines(lines, 0); }
    void Release(std::vector<std::size_t> lines) { Lines(lines, 1); }

    long DebugCount(const std::string& text) {
        std::lock_guard lock(m_debugMutex);
        return std::count_if(m_debug.begin(), m_debug.end(),
                             [&](const std::string& d) { return d.find(text) != std::string::npos; });
    }
    std::vector<std::string> LogOf(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : Log()) {
            if (line.starts_with(prefix)) {
                found.push_back(line);
            }
        }
        return found;
    }
    // Line 0 is the surround switch of a GPIO-mode headset: on while pulled low, function 7.
    void SurroundSwitch() {
        Set("GPIO", "MODE", "1");
        Set("GPIO", "BUTTONMODE", "1");
        Set("GPIO", "ENABLE", "1");
        Set("GPIOActive", "0", "0");
        Set("GPIOFunction", "0", "F7");
    }
    // Every mouse-down the control gets is seen, before the form's own handling.
    void Watch(const std::string& name, std::vector<SeenClick>& seen) {
        auto& control = Control(name);
        control.OnMouseDown = [this, &seen, original = control.OnMouseDown](
                                  forms::TObject* sender, forms::TMouseButton b, forms::TShiftState shift,
                                  int x, int y) {
            seen.push_back({core::systemClock().now(), Device().m_bButtonThreadBusy});
            if (original) {
                original(sender, b, shift, x, y);
            }
        };
    }
    // Virtual time moves on; a click the replay thread posts at its moment is taken in.
    void Advance(std::chrono::milliseconds duration) {
        driver.advance(duration);
        driver.waitForPosted(20ms);
    }

    const AudioState& State() const { return form->State(); }
    const HeadsetState& Device() const { return form->Device(); }
    // The picture a skin record names, without its folder (the root skin names "Default/...").
    std::string SkinFile(const char* section, const char* key) {
        const std::string file = form->Presentation().Skin().Settings().Image(section, key).m_strFileName;
        return std::filesystem::path(file).filename().string();
    }

    std::mutex m_debugMutex;
    std::vector<std::string> m_debug;
    std::vector<SeenClick> m_seen;  // "7ch1-EN"
    std::vector<SeenClick> m_tab;   // the Virtual7.1 tab
};

TEST_F(DeviceButtonsTest, TheChangedLineIsTheOneBitOfBytesTwoAndThreeElseLineZero) {
    struct Case {
        ButtonReport changed;
        int line;
    };
    for (const Case& c :
         {Case{{0, 0, 0x08, 0, 0}, 3}, Case{{0, 0, 0, 0x02, 0}, 9}, Case{{0, 0, 0x80, 0, 0}, 7},
          Case{{0, 0, 0x06, 0, 0}, 0}, Case{{0, 0, 0x04, 0x01, 0}, 0}, Case{{0xFF, 0, 0, 0, 0x01}, 0},
          Case{{0, 0, 0, 0x04, 0}, 0}}) {
        EXPECT_EQ(ButtonFunctions::ChangedLine(c.changed), c.line)
            << std::hex << int(c.changed[2]) << " " << int(c.changed[3]);
    }
}

TEST_F(DeviceButtonsTest, ReportsShowPreviousAndCurrentAndARepeatDoesNothing) {
    TwoButtons("0", 1, 5);
    OpenScanning();
    EXPECT_EQ(DebugCount("[ScanENCGPIO]***** fnDLLQ9_ScanButton_ById, ret = 0 *****"), 1);
    EXPECT_EQ(DebugCount("Previous = "), 0) << "the first report is only remembered";

    Press({0});
    EXPECT_EQ(DebugCount("Previous = "), 1);
    EXPECT_EQ(DebugCount("Raw Data = 00 31 FF 03 00\n\n"), 1);
    EXPECT_EQ(DebugCount("Raw Data = 00 31 FE 03 00\n\n"), 1);
    EXPECT_EQ(form->Scan().Changed(), (ButtonReport{0, 0, 0x01, 0, 0}));
    EXPECT_EQ(State().m_iEQEN, 1);

    Lines({5}, 1);  // line 5 was high already: the same report again
    EXPECT_EQ(DebugCount("Previous = "), 1);
    EXPECT_EQ(State().m_iEQEN, 1);
    EXPECT_EQ(form->Scan().Changed(), (ButtonReport{0, 0, 0x01, 0, 0}));
}

TEST_F(DeviceButtonsTest, TwoLinesChangingInOneReportDispatchLineZerosFunction) {
    TwoButtons("0", 3, 1);  // line 0: the Effect tab; line 1: "EQ-EN"
    OpenScanning();
    Press({0, 1});
    EXPECT_EQ(Device().m_iCurrentPage, PageEffect);
    EXPECT_EQ(State().m_iEQEN, 0);
    EXPECT_FALSE(Device().m_bButtonThreadBusy) << "the action is over";
}

TEST_F(DeviceButtonsTest, WithModeZeroAFunctionRunsOnThePressOnly) {
    TwoButtons("0", 1, 3);
    OpenScanning();
    Press({0});
    EXPECT_EQ(State().m_iEQEN, 1);
    EXPECT_EQ(Picture("EQEQENImage"), SkinFile("EQ", "EQEQENImageDown"));
    const std::size_t calls = Log().size();
    Release({0});
    EXPECT_EQ(State().m_iEQEN, 1);
    EXPECT_EQ(Log().size(), calls + 1) << "only the report itself";
    Press({0});
    EXPECT_EQ(State().m_iEQEN, 0);
}

// In GPIO mode a line is a switch: leaving its active level clears
// switch-active, and then EQ-EN, 3D-EN, Mic Mute and Monitor only change
// their picture, the Effect tab and Mic Boost nothing.
TEST_F(DeviceButtonsTest, WithModeOneAndTheSwitchOffFunctionsOnlyToggleTheirImage) {
    struct Case {
        int function;
        int page;  // the page the release leaves shown
        std::function<int(const AudioState&, const HeadsetState&)> shown;
    };
    const std::vector<Case> cases = {
        {1, PageEQ, [](const AudioState& s, const HeadsetState&) { return s.m_iEQEN; }},
        {2, PageEQ, [](const AudioState& s, const HeadsetState&) { return s.m_i3DEN; }},
        {5, PageMic, [](const AudioState&, const HeadsetState& d) { return int(d.m_bMicMute); }},
        {6, PageMic, [](const AudioState&, const HeadsetState& d) { return int(d.m_bMicMonitor); }},
        {3, PageEQ, [](const AudioState&, const HeadsetState& d) { return int(d.m_iCurrentPage != PageEQ); }},
        {4, PageEQ, [](const AudioState&, const HeadsetState& d) { return int(d.m_iCurrentPage != PageEQ); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("function " + std::to_string(c.function));
        TwoButtons("1", c.function, 0);
        headset->setLine(0, 0);  // the switch is on while the panel starts
        OpenScanning();
        headset->log().clear();
        Release({0});
        EXPECT_FALSE(form->Gpio().SwitchActive());
        EXPECT_EQ(c.shown(State(), Device()), c.function <= 2 || c.function >= 5 ? 1 : 0);
        EXPECT_EQ(Device().m_iCurrentPage, c.page);
        EXPECT_EQ(LogOf("equalizer").size() + LogOf("3D").size() + LogOf("microphone").size(), 0u)
            << "nothing is applied";
        Close();
    }
}

TEST_F(DeviceButtonsTest, WithModeOneTheSwitchOnClicksTheControl) {
    TwoButtons("1", 1, 0);
    OpenScanning();
    Press({0});
    EXPECT_TRUE(form->Gpio().SwitchActive());
    EXPECT_EQ(State().m_iEQEN, 1);
    EXPECT_EQ(LogOf("config equalizer").size(), 1u) << "EQ-EN clicked: the equalizer is applied";
}

// Each function shows its page and clicks the page's own control, which applies it.
TEST_F(DeviceButtonsTest, AFunctionClicksItsPagesControl) {
    struct Case {
        int function;
        int page;
        std::function<bool(const AudioState&, const HeadsetState&)> applied;
        std::string sent;  // what reached the headset
    };
    const std::vector<Case> cases = {
        {4, PageMic, [](const AudioState&, const HeadsetState& d) { return d.m_bMicBoost; }, ""},
        {5, PageMic, [](const AudioState&, const HeadsetState& d) { return d.m_bMicMute; },
         "microphone mute 1"},
        {6, PageMic, [](const AudioState&, const HeadsetState& d) { return d.m_bMicMonitor; }, ""},
        // The stored level switched noise cancellation on at the start: the button switches it off.
        {8, PageENC, [](const AudioState& s, const HeadsetState&) { return s.m_iENCEN == 0; },
         "audio command 4/0 off"},
        {9, PageVMEffect, [](const AudioState& s, const HeadsetState&) { return s.m_iVoiceMagicEN == 1; },
         "audio command 7/0 on"},
    };
    PanelRegistry(registry::programStorePath(kPanelUserFolder)).WriteEncLevel(DeviceIdentity{}, 5);
    for (const Case& c : cases) {
        SCOPED_TRACE("function " + std::to_string(c.function));
        TwoButtons("0", c.function, 0);
        OpenScanning();
        headset->log().clear();
        Press({0});
        EXPECT_EQ(Device().m_iCurrentPage, c.page);
        EXPECT_TRUE(c.applied(State(), Device()));
        EXPECT_TRUE(driver.messageBoxes().empty());
        if (!c.sent.empty()) {
            EXPECT_EQ(LogOf(c.sent).size(), 1u);
        }
        Close();
        headset->setLine(0, 1);  // the next start finds the button up
    }
}

TEST_F(DeviceButtonsTest, TheEncButtonTogglesOnThePressedLevelOnly) {
    Set("DefaultSet", "EncButtonMode", "1");
    Set("DefaultSet", "EncGpio", "2");
    Open();
    Lines({9}, 1);
    Press({2});  // the first change after start-up is ignored
    EXPECT_EQ(State().m_iENCEN, 0);
    Release({2});
    EXPECT_EQ(State().m_iENCEN, 0);
    Press({2});
    EXPECT_EQ(State().m_iENCEN, 1);
    EXPECT_TRUE(headset->chip().noiseCancellationOn);
    Release({2});
    Press({5});  // another line: ENC stays
    EXPECT_EQ(State().m_iENCEN, 1);
    Release({5});
    Press({2});
    EXPECT_EQ(State().m_iENCEN, 0);
    EXPECT_FALSE(headset->chip().noiseCancellationOn);
    EXPECT_EQ(LogOf("audio command 4/0"),
              (std::vector<std::string>{"audio command 4/0 on", "audio command 4/0 off"}));
}

TEST_F(DeviceButtonsTest, TheEncButtonOnLineZeroNeverScans) {
    Set("DefaultSet", "EncButtonMode", "1");
    Set("DefaultSet", "EncGpio", "0");
    Open();
    for (int i = 0; i < 3; ++i) {
        Press({0});
        Release({0});
    }
    EXPECT_FALSE(Device().m_bButtonScan);
    EXPECT_EQ(State().m_iENCEN, 0);
}

TEST_F(DeviceButtonsTest, AFullClickOfLedKeepsItsStateAndPulsesLineZero) {
    Open();
    const int before = State().m_iLEDON;
    headset->log().clear();
    Click("LEDImage");
    EXPECT_EQ(State().m_iLEDON, before);
    EXPECT_EQ(LogOf("write lines"), (std::vector<std::string>{"write lines 0x001", "write lines 0x000"}));

    auto& led = Control("LEDImage");
    const ui::Point middle{led.Left() + led.Width() / 2, led.Top() + led.Height() / 2};
    driver.mouseDown(*form, middle);
    EXPECT_EQ(State().m_iLEDON, before == 0 ? 1 : 0);
    EXPECT_EQ(Picture("LEDImage"), SkinFile("Main", before == 0 ? "LedImageDown" : "LedImageUp"));
    EXPECT_EQ(headset->chip().lineLevels[0], 1);
    driver.mouseUp(*form, middle);
    EXPECT_EQ(State().m_iLEDON, before);
    EXPECT_EQ(headset->chip().lineLevels[0], 0);
}

TEST_F(DeviceButtonsTest, TheSurroundSwitchReplays7ch1EnAHundredMillisecondsLater) {
    SurroundSwitch();
    OpenScanning();
    Watch("VirtualEnableImage", m_seen);
    Watch("PageVirtual7p1Image", m_tab);
    forms::Application->Minimize();
    Press({0});
    EXPECT_EQ(Device().m_iCurrentPage, PageVirtual7ch1);
    EXPECT_FALSE(forms::Application->Minimized()) << "the page was not shown: the window comes back";
    EXPECT_TRUE(Device().m_bButtonThreadBusy);
    EXPECT_TRUE(form->Buttons().ReplayPending());
    Advance(99ms);
    EXPECT_TRUE(m_seen.empty()) << "the replay came early";
    Advance(1ms);
    ASSERT_EQ(m_seen.size(), 1u);
    ASSERT_EQ(m_tab.size(), 1u);
    EXPECT_EQ(m_seen[0].time - m_tab[0].time, core::Duration(100ms));
    EXPECT_TRUE(m_seen[0].busy) << "the replay passes the surround guard";
    EXPECT_FALSE(Device().m_bButtonThreadBusy);
    EXPECT_FALSE(form->Buttons().ReplayPending());
    EXPECT_EQ(State().m_i7ch1EN, 1) << "the replayed click switched the surround on";
    EXPECT_TRUE(headset->chip().surroundOn);

    forms::Application->Minimize();
    Release({0});  // the switch off: the page is shown already
    EXPECT_FALSE(form->Gpio().SwitchActive());
    EXPECT_TRUE(forms::Application->Minimized());
    Advance(100ms);
    EXPECT_EQ(m_seen.size(), 2u);
    EXPECT_EQ(m_tab.size(), 1u);
    EXPECT_EQ(State().m_i7ch1EN, 0);
    forms::Application->Restore();

    // In GPIO mode the lines own the switch: a user's click on "7ch1-EN" does nothing.
    Click("VirtualEnableImage");
    EXPECT_EQ(State().m_i7ch1EN, 0);
}

// Another line changing while the surround click waits for its replay must
// not clear the busy flag, or the replayed click is refused by the guard.
TEST_F(DeviceButtonsTest, AnotherLineChangingBeforeTheReplayLeavesTheThreadBusy) {
    SurroundSwitch();
    OpenScanning();
    Watch("VirtualEnableImage", m_seen);
    Press({0});
    Advance(50ms);
    Press({5});  // a line without a function
    EXPECT_TRUE(Device().m_bButtonThreadBusy) << "the replay is still due";
    EXPECT_TRUE(form->Buttons().ReplayPending());
    Advance(50ms);
    ASSERT_EQ(m_seen.size(), 1u);
    EXPECT_TRUE(m_seen[0].busy);
    EXPECT_EQ(State().m_i7ch1EN, 1) << "the replayed click switched the surround on";
    EXPECT_TRUE(headset->chip().surroundOn);
    EXPECT_FALSE(Device().m_bButtonThreadBusy);
    Release({5});  // with nothing pending a change clears it again
    EXPECT_FALSE(Device().m_bButtonThreadBusy);
}

TEST_F(DeviceButtonsTest, UnpluggingWhileAReplayIsPendingChangesNothingAfterTheRemoval) {
    SurroundSwitch();
    OpenScanning();
    Watch("VirtualEnableImage", m_seen);
    Press({0});
    ASSERT_TRUE(form->Buttons().ReplayPending());
    Advance(50ms);

    headset->unplug();
    driver.runUntilIdle();
    ASSERT_FALSE(Device().m_bDeviceActive);
    const int surround = State().m_i7ch1EN;
    const int page = Device().m_iCurrentPage;
    const std::size_t calls = Log().size();
    EXPECT_FALSE(Device().m_bButtonThreadBusy);
    EXPECT_FALSE(form->Buttons().ReplayPending());

    Advance(500ms);
    EXPECT_TRUE(m_seen.empty()) << "the click was replayed after the removal";
    EXPECT_EQ(State().m_i7ch1EN, surround);
    EXPECT_EQ(Device().m_iCurrentPage, page);
    EXPECT_EQ(Log().size(), calls);
}

// The last enabled line sets the surround switch as the panel starts; the
// first read also stops any scan and makes every line an input.
TEST_F(DeviceButtonsTest, TheLinesReadAtStartUpSetTheSurroundSwitch) {
    for (const int level : {0, 1}) {
        SCOPED_TRACE("line 9 at " + std::to_string(level));
        Set("GPIO", "MODE", "1");
        Set("GPIO", "ENABLE", "1,0,0,0,0,0,0,0,0,1");
        Set("GPIOActive", "9", "0");
        headset->change([&](sim::HeadsetChip& chip) {
            chip.lineModes.fill(1);
            chip.lineLevels.fill(1);
            chip.lineLevels[9] = static_cast<std::uint8_t>(level);
        });
        {
            std::lock_guard lock(m_debugMutex);
            m_debug.clear();
        }
        Open();
        EXPECT_EQ(form->Gpio().SwitchActive(), level == 0);
        EXPECT_EQ(State().m_i7ch1EN, level == 0 ? 1 : 0);
        EXPECT_EQ(Device().m_iCurrentPage, level == 0 ? PageVirtual7ch1 : PageEQ);
        EXPECT_EQ(headset->chip().lineModes, (std::array<std::uint8_t, 10>{}));
        EXPECT_EQ(form->Gpio().Levels()[9], level);
        EXPECT_TRUE(headset->chip().buttonScan);
        EXPECT_EQ(DebugCount("[TAudioMainForm::ReadGPIOAndSetUI]"), 1);
        EXPECT_EQ(DebugCount(" TAudioMainForm::fnDLLQ9_ScanButton_ById][fnDLLQ9_SetGpioMode][1]ret = 0"), 1);

        headset->unplug();
        driver.runUntilIdle();
        headset->plugInto(machine);
        driver.runUntilIdle();
        EXPECT_TRUE(Device().m_bDeviceActive);
        EXPECT_EQ(DebugCount("[TAudioMainForm::ReadGPIOAndSetUI]"), 2) << "read again on activation";
        EXPECT_EQ(DebugCount("fnDLLQ9_SetGpioMode][1]"), 1) << "the scan is stopped the first time only";
        EXPECT_TRUE(headset->chip().buttonScan);
        Close();
    }
}

TEST_F(DeviceButtonsTest, TheLinesFollowTheLedStateOnProfileLoadAndActivation) {
    for (const int ledOn : {0, 1}) {
        SCOPED_TRACE("LEDON " + std::to_string(ledOn));
        Open();
        Close();
        WriteIniString(ProfileFile("LastProfile.ini"), "LED", "LEDON", std::to_string(ledOn));
        headset->log().clear();
        Open();
        const std::vector<std::string> expected =
            ledOn ? std::vector<std::string>{} : std::vector<std::string>{"write lines 0x000"};
        EXPECT_EQ(LogOf("write lines"), expected);
        EXPECT_EQ(LogOf("read lines").empty(), ledOn == 0);

        headset->unplug();
        driver.runUntilIdle();
        headset->log().clear();
        headset->plugInto(machine);
        driver.runUntilIdle();
        EXPECT_EQ(LogOf("write lines"), expected);
        EXPECT_EQ(LogOf("read lines").empty(), ledOn == 0);
        Close();
    }
}

TEST(SurroundGuard, InGpioModeTheLinesOwnTheSurroundControls) {
    struct Case {
        int mode;
        bool busy;
        bool switchActive;
        int tag;
        bool click;
        bool drag;
    };
    const Case cases[] = {
        {0, false, false, TagGuarded7ch1EN, true, true},
        {1, false, true, TagGuarded7ch1EN, false, true},
        {1, false, true, TagGuardedSpeakerFirst, false, true},
        {1, false, false, TagGuardedSpeakerLast, false, false},
        {1, true, false, TagGuarded7ch1EN, true, true},
        {1, false, true, TagGuardedSurroundReset, true, true},
        {1, false, false, TagGuardedSurroundReset, false, false},
        {1, false, false, TagEQEN, true, false},
    };
    for (const Case& c : cases) {
        AudioSdk sdk;
        MainWindowSettings settings;
        settings.m_iGPIOMode = c.mode;
        AudioState state;
        HeadsetState device;
        device.m_bButtonThreadBusy = c.busy;
        GpioLines lines(sdk, settings, state, device);
        lines.SetSwitchActive(c.switchActive);
        EXPECT_EQ(lines.AcceptsSurroundClick(c.tag), c.click)
            << c.mode << c.busy << c.switchActive << " " << c.tag;
        EXPECT_EQ(lines.AcceptsSpeakerDrag(), c.drag) << c.mode << c.busy << c.switchActive;
    }
}

}  // namespace
