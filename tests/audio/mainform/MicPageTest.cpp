// The Mic page on the emulated headset: the level meter's arithmetic, the
// monitor by mode (chip registers, "listen to this device", the software
// loop-back) and the hidden listen check box.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "PanelFixture.h"
#include "audio/mainform/LevelMeter.h"
#include "platform/forms/TCheckBox.h"

namespace {

TEST(LevelMeterTest, MeanAndWidthFollowTheBarFormula) {
    LevelMeter::Buffer buffer;
    struct Case {
        std::uint8_t low, high;  // samples alternate between the two
        int mean;
        int barWidth;
        int width;
    } cases[] = {
        {128, 128, 0, 256, 0},                         // silence empties the bar
        {0, 255, 127, 256, 254},                       // full scale fills it: the widest 4k+10 within 256
        {127, 129, 1, 256, 22},                        // level 256*2*1/128 = 4: 4*3+10
        {120, 136, 8, 256, 134},                       // level 32 -> 4*31+10
        {128, 128, 0, 8, 0},     {0, 255, 127, 8, 0},  // a bar narrower than the first step shows nothing
        {0, 255, 127, 10, 10},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < buffer.size(); ++i) {
            buffer[i] = i % 2 == 0 ? c.low : c.high;
        }
        SCOPED_TRACE(std::to_string(c.low) + "/" + std::to_string(c.high) + " in " +
                     std::to_string(c.barWidth));
        EXPECT_EQ(LevelMeter::Mean(buffer), c.mean);
        EXPECT_EQ(LevelMeter::Width(LevelMeter::Mean(buffer), c.barWidth), c.width);
    }
}

class MicPageTest : public PanelFixture {
protected:
    void OpenInMode(const std::string& mode) {
        Configure("Monitor=1", "Monitor=" + mode);
        Open();
        Click("PageMicLabel");
        headset->log().clear();
    }
    // The chip's register traffic of the monitor (0x200 and 0x230).
    std::vector<std::string> RegisterWrites() const {
        std::vector<std::string> writes;
        for (const std::string& line : Log()) {
            if (line.starts_with("write 0x0200") || line.starts_with("write 0x0230")) {
                writes.push_back(line);
            }
        }
        return writes;
    }
    bool Listening() const { return headset->captureEndpoint().state().listening; }
};

TEST_F(MicPageTest, EachModeSwitchesTheMonitorItsOwnWay) {
    const std::vector<std::string> on = {"write 0x0200 = 0x04", "write 0x0230 = 0x20"};
    const std::vector<std::string> off = {"write 0x0200 = 0x04", "write 0x0230 = 0x00"};
    struct Case {
        std::string mode;
        std::vector<std::string> writesOn, writesOff;
        bool listens, loops;
    } cases[] = {
        {"1", on, {}, true, false},
        {"3", on, off, true, false},
        {"x", on, off, true, false},  // a mode that is no number routes in the chip too
        {"2", {}, {}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + c.mode);
        OpenInMode(c.mode);
        Click("MicMonitorImage");
        EXPECT_TRUE(form->Device().m_bMicMonitor);
        EXPECT_EQ(RegisterWrites(), c.writesOn);
        EXPECT_EQ(Listening(), c.listens);
        EXPECT_EQ(form->Mic().Monitor().LoopbackRunning(), c.loops);

        headset->log().clear();
        Click("MicMonitorImage");
        EXPECT_EQ(RegisterWrites(), c.writesOff);
        EXPECT_FALSE(Listening());
        EXPECT_FALSE(form->Mic().Monitor().LoopbackRunning());
        Close();
        Configure("Monitor=" + c.mode, "Monitor=1");
    }
}

// The loop-back takes the microphone at the pace of the clock and plays a
// second's worth once a second; the window thread never waits for it.
TEST_F(MicPageTest, TheLoopbackPlaysEachSecondAndLeavesNoRecordingBehind) {
    OpenInMode("2");
    Click("PageEQLabel");  // the meter stops; the loop-back alone keeps the timer
    Click("PageMicLabel");
    Click("MicMonitorImage");
    const MicLoopback& loopback = form->Mic().Monitor().Loopback();
    driver.advance(std::chrono::milliseconds(950));
    EXPECT_EQ(loopback.PlayedBytes(), 0u);
    driver.advance(std::chrono::milliseconds(100));
    EXPECT_GE(loopback.PlayedBytes(), 15000u);
    driver.advance(std::chrono::milliseconds(3000));
    EXPECT_NEAR(static_cast<double>(loopback.RecordedBytes()), 4.05 * MicLoopback::kBytesPerSecond,
                MicLoopback::kBytesPerSecond / 4.0)
        << "taken at the clock's pace, not as fast as the source gives";
    EXPECT_EQ(machine.audio.playedBytes(), loopback.PlayedBytes());

    Click("MicMonitorImage");
    EXPECT_FALSE(loopback.Running());
    EXPECT_EQ(machine.audio.openRecordings(), 1) << "the meter's own";
    EXPECT_FALSE(std::filesystem::exists(config.file("sonvair-app/RecordTest.pcm")));
}

// Hidden and disabled in the shipped layout; a layout that shows it sets the
// switch, with no audio service to restart.
TEST_F(MicPageTest, TheListenCheckBoxSetsTheSwitchAlone) {
    Open();
    auto& box = Control<forms::TCheckBox>("ListenToDeviceCheckBox");
    EXPECT_FALSE(box.Visible());
    box.SetChecked(true);
    EXPECT_TRUE(Listening());
    EXPECT_FALSE(form->Device().m_bMicMonitor);
    box.SetChecked(false);
    EXPECT_FALSE(Listening());
}

}  // namespace
