// The Mic page on a sound server of the test's own (PulseAudio, or PipeWire
// with make test-pipewire), as a desktop has it: the monitor's loopback when
// the headset goes and when the panel ends, a server that hangs, and one
// that is restarted under the page.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <future>
#include <sstream>
#include <thread>

#include "PanelFixture.h"
#include "platform/audio/pulse/PulseAudioSystem.h"
#include "platform/forms/TTimer.h"
#include "sim/headset/PublishedMicrophone.h"
#include "support/SoundServer.h"

namespace {

using namespace std::chrono_literals;

class MicOnSoundServerTest : public PanelFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << "the sound server did not start; its log is in " << server.folder();
        Publish();
        audio::installSystem(&system);
    }
    void TearDown() override {
        form.reset();
        driver.runUntilIdle();
        audio::installSystem(nullptr);
    }

    void Publish() {
        microphone = std::make_unique<sim::PublishedMicrophone>(system, headset, server.folder());
        ASSERT_TRUE(microphone->published());
        // Asked of the server through a new client: after a restart, PipeWire's pulse
        // server may keep telling a client that connected early the default of its
        // first moments, while the recordings it makes follow the real one.
        ASSERT_TRUE(SoundServer::waitFor([this] {
            return server.pactl("get-default-source") == microphone->sourceName() + "\n";
        }));
    }

    // The loopback modules on the server, one line each ("index name argument").
    std::vector<std::string> Loopbacks() const {
        std::vector<std::string> found;
        std::istringstream modules(server.pactl("list modules short").value_or(""));
        for (std::string line; std::getline(modules, line);) {
            if (line.find("module-loopback") != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    // The window's work and the sound server's, for up to five seconds of real
    // time, until the condition holds: the page's timer ticks on the virtual clock.
    template <typename Condition>
    bool Pump(Condition&& condition) {
        return SoundServer::waitFor([&] {
            driver.advance(std::chrono::milliseconds(50));
            driver.runUntilIdle();
            return condition();
        });
    }

    std::size_t Lines(const std::string& listing) const {
        const std::string text = server.pactl(listing).value_or("");
        return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    // A loud microphone on the Mic page, its bar moving, the monitor on.
    void OpenMeteringWithTheMonitorOn() {
        headset->captureEndpoint().setLevelSource(
            [](std::uint64_t index) { return static_cast<std::uint8_t>(index / 10 % 2 ? 208 : 48); });
        Open();
        MonitorOn();
        ASSERT_TRUE(Pump([this] { return form->Device().m_iMicLevel > 0; }));
    }

    void MonitorOn() {
        Click("PageMicLabel");
        Click("MicMonitorImage");
        ASSERT_TRUE(form->Device().m_bMicMonitor);
        ASSERT_TRUE(SoundServer::waitFor([this] { return Loopbacks().size() == 1; }));
    }

    SoundServer server;
    audio::pulse::PulseAudioSystem system;
    std::unique_ptr<sim::PublishedMicrophone> microphone;
};

// Unpinned, the server moved the loopback to the computer's own microphone
// when the headset went, and played it aloud.
TEST_F(MicOnSoundServerTest, TheLoopbackGoesWithTheHeadsetAndComesBackWithTheMonitor) {
    Open();
    MonitorOn();
    EXPECT_NE(Loopbacks()[0].find("source_dont_move=true"), std::string::npos) << Loopbacks()[0];

    microphone.reset();  // the headset's source goes first, as the server sees an unplug
    EXPECT_TRUE(SoundServer::waitFor([this] { return Loopbacks().empty(); })) << "moved, not removed";
    headset->unplug();
    driver.runUntilIdle();
    EXPECT_FALSE(form->Device().m_bMicMonitor);
    EXPECT_EQ(Picture("MicMonitorImage"), "MicMonitorImageUp.bmp");

    headset->plugInto(machine);
    Publish();
    driver.runUntilIdle();
    ASSERT_TRUE(form->Device().m_bDeviceActive);
    EXPECT_FALSE(form->Device().m_bMicMonitor);
    Click("MicMonitorImage");
    EXPECT_TRUE(SoundServer::waitFor([this] { return Loopbacks().size() == 1; }))
        << "a later switch-on loads again";
}

TEST_F(MicOnSoundServerTest, NoLoopbackOfOursOutlivesThePanelEvenAKilledOne) {
    Open();
    MonitorOn();
    Close();
    EXPECT_TRUE(SoundServer::waitFor([this] { return Loopbacks().empty(); }));

    // What a killed panel leaves: its loopback, loaded by a client that is gone.
    {
        audio::pulse::PulseAudioSystem killedPanel;
        ASSERT_TRUE(killedPanel.setListenToDevice(0x0C76, 0x161F, true));
    }
    // And a loopback of the user's own, which is not ours to take.
    ASSERT_TRUE(server.pactl("load-module module-loopback source=null.monitor"));
    ASSERT_TRUE(SoundServer::waitFor([this] { return Loopbacks().size() == 2; }));
    Open();
    EXPECT_TRUE(SoundServer::waitFor([this] { return Loopbacks().size() == 1; }));
    ASSERT_EQ(Loopbacks().size(), 1u);
    EXPECT_NE(Loopbacks()[0].find("source=null.monitor"), std::string::npos);
}

// A hung server once froze the window until it went on: now the first
// question waits for its limit, and the rest fail at once until it answers.
TEST_F(MicOnSoundServerTest, AHungServerHoldsAClickForAboutASecondAndThePanelGoesOn) {
    Open();
    Click("PageMicLabel");
    Click("PageEQLabel");
    server.signal(SIGSTOP);
    // Should the panel wait for ever, the server goes on after 15 s and the test ends.
    std::promise<void> resumed;
    auto release = std::async(std::launch::async, [this, done = resumed.get_future()] {
        if (done.wait_for(15s) == std::future_status::timeout) {
            server.signal(SIGCONT);
        }
    });
    const auto timed = [this](const char* control) {
        const auto start = std::chrono::steady_clock::now();
        Click(control);
        return std::chrono::steady_clock::now() - start;
    };
    EXPECT_LT(timed("PageMicLabel"), 2s) << "the Mic page asks the server for its meter and microphone";
    EXPECT_LT(timed("MicMuteImage"), 500ms) << "a server that missed its time counts as gone";
    EXPECT_LT(timed("PageEQLabel"), 500ms);
    EXPECT_EQ(form->Device().m_iCurrentPage, PageEQ);
    EXPECT_TRUE(system.silent());

    server.signal(SIGCONT);
    resumed.set_value();
    EXPECT_TRUE(SoundServer::waitFor([this] { return !system.silent(); }));
    Click("PageMicLabel");
    EXPECT_TRUE(Pump([this] { return form->Mic().MeterOpen(); }))
        << "the meter opens once the server answers";
    release.wait();
}

TEST_F(MicOnSoundServerTest, AfterAServerRestartTheMeterMovesAndTheMonitorListensAgain) {
    OpenMeteringWithTheMonitorOn();

    microphone.reset();
    server.stop();
    EXPECT_TRUE(Pump([this] { return !form->Mic().MeterOpen(); }));
    EXPECT_EQ(form->Device().m_iMicLevel, 0) << "the bar empties with the meter";
    EXPECT_EQ(Control<forms::TImage>("MicProgressImage").Width(), 0);

    ASSERT_TRUE(server.start());
    Publish();
    EXPECT_TRUE(Pump([this] { return form->Mic().MeterOpen() && form->Device().m_iMicLevel > 0; }))
        << "the meter reopens on its own while the Mic page is shown";
    EXPECT_TRUE(form->Device().m_bMicMonitor);
    EXPECT_TRUE(Pump([this] { return Loopbacks().size() == 1; })) << "the monitor shown on listens again";
}

// The meter is read when its samples arrive, not on the page's timer: on
// the real clock alone, with no timer ticking, each 50 ms buffer reaches the
// bar (loud and silent ones in turn), and the end of the recording empties it.
TEST_F(MicOnSoundServerTest, TheMeterFollowsItsSamplesWithThePagesTimerOff) {
    headset->captureEndpoint().setLevelSource(
        [](std::uint64_t index) { return static_cast<std::uint8_t>(index / 400 % 2 ? 128 : 255); });
    Open();
    Click("PageMicLabel");
    ASSERT_TRUE(form->Mic().MeterOpen());
    const auto* timer = form->Find<forms::TTimer>("MicTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->Enabled()) << "nothing to poll while only the meter runs";

    bool loud = false;
    bool silent = false;
    const auto loop = [&](auto&& condition) {
        return SoundServer::waitFor([&] {
            driver.runUntilIdle();
            loud = loud || form->Device().m_iMicLevel > 0;
            silent = silent || (loud && form->Device().m_iMicLevel == 0);
            return condition();
        });
    };
    EXPECT_TRUE(loop([&] { return loud && silent; }));

    microphone.reset();
    server.stop();
    EXPECT_TRUE(loop([this] { return !form->Mic().MeterOpen(); }));
    EXPECT_EQ(Control<forms::TImage>("MicProgressImage").Width(), 0);
}

std::size_t Entries(const char* folder) {
    return static_cast<std::size_t>(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()));
}

// What a month of updates and crashes does: the server restarted twenty times
// under the metering Mic page with the monitor on. Each time the panel comes back to
// one meter and one loopback, and the process holds no more than it did.
TEST_F(MicOnSoundServerTest, TwentyServerRestartsLeaveOneMeterOneLoopbackAndNoGrowth) {
    OpenMeteringWithTheMonitorOn();
    const std::size_t files = Entries("/proc/self/fd");
    const std::size_t threads = Entries("/proc/self/task");

    for (int restart = 1; restart <= 20; ++restart) {
        SCOPED_TRACE("restart " + std::to_string(restart));
        microphone.reset();
        server.stop(restart % 2 == 0 ? SIGTERM : SIGKILL);  // updated, or crashed
        ASSERT_TRUE(Pump([this] { return !form->Mic().MeterOpen(); }));
        ASSERT_TRUE(server.start());
        Publish();
        ASSERT_TRUE(Pump([this] { return form->Mic().MeterOpen() && form->Device().m_iMicLevel > 0; }));
        ASSERT_TRUE(Pump([this] { return Loopbacks().size() == 1; }));
        // The meter's stream and the loopback's: nothing of an earlier server's piled up.
        EXPECT_TRUE(SoundServer::waitFor([this] { return Lines("list short source-outputs") == 2; }))
            << server.pactl("list short source-outputs").value_or("");
    }
    EXPECT_LE(Entries("/proc/self/fd"), files);
    EXPECT_EQ(Entries("/proc/self/task"), threads);
    Close();
    EXPECT_TRUE(SoundServer::waitFor([this] { return Loopbacks().empty(); }));
    EXPECT_TRUE(SoundServer::waitFor([this] { return Lines("list short source-outputs") == 0; }));
}

}  // namespace
