/*
 * Runs the panel's capture-endpoint code against a real sound server that the test starts itself,
 * with the emulated headset's microphone published on it. The fixture supplies the server, a
 * PulseAudioSystem and the published microphone. Each test looks the endpoint up by vendor and
 * product ID, acts on it, and checks the result both through the endpoint and through pactl's view
 * of the server. A second suite checks that the simulated start picks either the simulation or a
 * reachable server.
 */
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>

#include "audio/device/DeviceDiscovery.h"
#include "platform/audio/pulse/PulseCaptureEndpoint.h"
#include "tests/platform/audio/SoundServerFixture.h"

namespace {

class SoundServerEndpointTest : public SoundServerFixture {
protected:
    // The panel's own lookup, on the sound server's audio system.
    std::shared_ptr<audio::CaptureEndpoint> lookUp(std::uint16_t vendorId, std::uint16_t productId) {
        audio::installSystem(&system);
        auto endpoint = FindCaptureEndpoint(vendorId, productId);
        audio::installSystem(nullptr);
        return endpoint;
    }

    // Reads a thread's comm entry; getline drops its trailing newline.
    static std::string threadName(const std::filesystem::path& task) {
        std::string name;
        std::getline(std::ifstream(task / "comm"), name);
        return name;
    }

    // Maps a volume step back to a percentage: with 101 steps, step 73 gives 73 * 100 / 100 = 73.
    static int gainOf(const audio::VolumeSteps& steps) {
        return static_cast<int>(steps.current * 100 / (steps.count - 1));
    }
};

TEST_F(SoundServerEndpointTest, TheHeadsetsEndpointIsFoundByItsIdsAndAnotherMicrophoneIsNot) {
    auto other = std::make_shared<sim::EmulatedHeadset>(
        sim::HeadsetModel{.vendorId = 0x046D, .productId = 0x0A44, .captureName = "Other Microphone"});
    sim::PublishedMicrophone otherMicrophone(system, other, server.folder());
    ASSERT_TRUE(otherMicrophone.published());

    // The emulated headset's IDs, found among two microphones.
    auto endpoint = lookUp(0x0C76, 0x161F);
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(endpoint->friendlyName(), "Sonvair Headset");
    // Same vendor but another product is not matched.
    EXPECT_EQ(lookUp(0x0C76, 0x1620), nullptr) << "same vendor, other product";
    EXPECT_EQ(lookUp(0x046D, 0x0A44)->friendlyName(), "Other Microphone");
    // A sink's monitor source is not listed as a capture device.
    for (const audio::CaptureDevice& device : system.captureDevices()) {
        EXPECT_EQ(device.displayName.find("Monitor"), std::string::npos) << "an output's monitor is no microphone";
    }
}

// What ps and top show: the program keeps its name, the loop has its own.
TEST_F(SoundServerEndpointTest, TheServersThreadIsNamedAndTheCallerKeepsItsName) {
    // A second system connects on its own and sees the same default source.
    audio::pulse::PulseAudioSystem fresh;
    EXPECT_EQ(fresh.defaultSource(), microphone->sourceName()) << "connected";
    // The calling thread keeps its own name.
    EXPECT_NE(threadName("/proc/thread-self"), "sound server");
    int named = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        named += threadName(task.path()) == "sound server" ? 1 : 0;
    }
    // Each connected system runs one loop thread named "sound server".
    EXPECT_EQ(named, 2) << "the fixture's loop and this one";
}

TEST_F(SoundServerEndpointTest, GainSetIsReadBackAndSeenByTheServer) {
    auto endpoint = lookUp(0x0C76, 0x161F);
    ASSERT_NE(endpoint, nullptr);
    // Checks both ends of the range and values between them: each gain set through the endpoint
    // must read back as the same percentage.
    for (const int gain : {50, 0, 73, 100, 1}) {
        ASSERT_TRUE(endpoint->setMasterVolumeScalar(static_cast<float>(gain) * 0.01f));
        auto steps = endpoint->volumeSteps();
        ASSERT_TRUE(steps.has_value());
        EXPECT_EQ(gainOf(*steps), gain);
    }
    ASSERT_TRUE(endpoint->setMasterVolumeScalar(0.5f));
    // After the gain is set through the endpoint, pactl must report the source's volume as 50%.
    EXPECT_NE(server.pactl("get-source-volume " + microphone->sourceName())->find(" 50%"), std::string::npos);
    // A scalar above 1 is refused.
    EXPECT_FALSE(endpoint->setMasterVolumeScalar(1.5f));
}

TEST_F(SoundServerEndpointTest, MuteOnAndOffIsSeenByTheServer) {
    auto endpoint = lookUp(0x0C76, 0x161F);
    ASSERT_NE(endpoint, nullptr);
    const std::string query = "get-source-mute " + microphone->sourceName();
    ASSERT_TRUE(endpoint->setMute(true));
    EXPECT_EQ(server.pactl(query), "Mute: yes\n");
    EXPECT_EQ(endpoint->mute(), true);
    ASSERT_TRUE(endpoint->setMute(false));
    EXPECT_EQ(server.pactl(query), "Mute: no\n");
    EXPECT_EQ(endpoint->mute(), false);
}

TEST_F(SoundServerEndpointTest, ASourceWithoutAnAlsaCardHasNoAutomaticGain) {
    auto endpoint = lookUp(0x0C76, 0x161F);
    ASSERT_NE(endpoint, nullptr);
    // A source the test server publishes has no ALSA card behind it, so there is no switch to read
    // or set.
    EXPECT_EQ(endpoint->automaticGain(), std::nullopt);
    EXPECT_FALSE(endpoint->setAutomaticGain(true));
}

TEST_F(SoundServerEndpointTest, AnEndpointWhoseSourceWentRefusesEveryCall) {
    auto endpoint = lookUp(0x0C76, 0x161F);
    ASSERT_NE(endpoint, nullptr);
    const std::string name = microphone->sourceName();
    // Resetting the published microphone removes its source from the server.
    microphone.reset();
    // The server answers the module's unloading before it has unloaded it.
    ASSERT_TRUE(SoundServer::waitFor(
        [&] { return server.pactl("list sources short").value_or(name).find(name) == std::string::npos; }));
    EXPECT_EQ(endpoint->volumeSteps(), std::nullopt);
    EXPECT_FALSE(endpoint->setMasterVolumeScalar(0.5f));
    EXPECT_EQ(endpoint->mute(), std::nullopt);
    EXPECT_FALSE(endpoint->setMute(true));
}

TEST_F(SoundServerEndpointTest, ListeningIsALoopbackFromTheHeadsetFoundAgainByTheNextPanel) {
    // The check is that both words appear somewhere in the module list, not that they appear on
    // one line.
    const auto loopbacks = [this] {
        const std::string modules = server.pactl("list modules short").value_or("");
        const std::string word = "source=" + microphone->sourceName();
        return modules.find("module-loopback") != std::string::npos && modules.find(word) != std::string::npos;
    };
    EXPECT_EQ(system.listenToDevice(0x0C76, 0x161F), false);
    ASSERT_TRUE(system.setListenToDevice(0x0C76, 0x161F, true));
    EXPECT_TRUE(loopbacks());
    // Switching on a second time must still succeed.
    ASSERT_TRUE(system.setListenToDevice(0x0C76, 0x161F, true));
    // Equal first and last positions mean "module-loopback" occurs exactly once.
    EXPECT_EQ(server.pactl("list modules short")->find("module-loopback"),
              server.pactl("list modules short")->rfind("module-loopback"))
        << "switching on twice loads one loopback";

    // A new panel learns that it is listening from the loopback already on the server, since it
    // has no state of its own.
    audio::pulse::PulseAudioSystem restartedPanel;
    EXPECT_EQ(restartedPanel.listenToDevice(0x0C76, 0x161F), true);
    ASSERT_TRUE(restartedPanel.setListenToDevice(0x0C76, 0x161F, false));
    EXPECT_TRUE(SoundServer::waitFor([&] { return !loopbacks(); })) << "unloaded after the server's answer";
    EXPECT_EQ(system.listenToDevice(0x0C76, 0x161F), false);

    // No device has this product ID, so switching on is refused and the listening state is
    // unknown.
    EXPECT_FALSE(system.setListenToDevice(0x0C76, 0x1620, true));
    EXPECT_EQ(system.listenToDevice(0x0C76, 0x1620), std::nullopt);
}

TEST_F(SoundServerEndpointTest, ASourceThatComesOrGoesAndTheServerGoingAndComingBackAreTold) {
    // The count is atomic because the listener is counted from inside the callback, while the test
    // reads it in each wait. Before each step the test records the count and then waits for it to
    // grow.
    std::atomic<int> told{0};
    system.setCaptureDevicesListener([&told] { ++told; });
    auto other = std::make_shared<sim::EmulatedHeadset>(sim::HeadsetModel{.vendorId = 0x046D, .productId = 0x0A44});
    auto otherMicrophone = std::make_unique<sim::PublishedMicrophone>(system, other, server.folder());
    EXPECT_TRUE(SoundServer::waitFor([&told] { return told > 0; })) << "arrival";
    const int beforeRemoval = told;
    otherMicrophone.reset();
    EXPECT_TRUE(SoundServer::waitFor([&] { return told > beforeRemoval; })) << "removal";
    const int beforeStop = told;
    server.stop();
    EXPECT_TRUE(SoundServer::waitFor([&] { return told > beforeStop; })) << "the server went away";
    const int beforeRestart = told;
    ASSERT_TRUE(server.start());
    EXPECT_TRUE(SoundServer::waitFor([&] { return told > beforeRestart; })) << "the server came back";
    system.setCaptureDevicesListener(nullptr);
}

}  // namespace

namespace {

// --simulate: the emulated headset's microphone goes onto a server that
// answers and the program's audio system becomes the server's; otherwise the
// simulated system stays.
TEST(SimulatedStartTest, TheHeadsetsMicrophoneGoesOnAReachableServerUnlessTheSimulationIsAskedFor) {
    // The same headset is used with no server, then with a server while the simulation is asked
    // for, and finally with the server alone.
    auto headset = std::make_shared<sim::EmulatedHeadset>();
    {
        SoundServer absent;
        // A server that was never started cannot be reached, so nothing is published.
        EXPECT_EQ(sim::PublishedMicrophone::onReachableServer(headset), nullptr);
    }
    SoundServer server;
    ASSERT_TRUE(server.start());
    sim::Machine machine;
    headset->plugInto(machine);
    ::setenv("SONVAIR_AUDIO", "sim", 1);
    // With SONVAIR_AUDIO set to "sim", nothing is published even though a server is running, and
    // the machine's simulated audio stays installed.
    EXPECT_EQ(sim::PublishedMicrophone::onReachableServer(headset), nullptr);
    EXPECT_EQ(&audio::system(), &machine.audio);
    ::unsetenv("SONVAIR_AUDIO");

    // With the variable cleared, the microphone is published and the shared pulse system becomes
    // the installed one.
    auto microphone = sim::PublishedMicrophone::onReachableServer(headset);
    ASSERT_NE(microphone, nullptr);
    EXPECT_EQ(&audio::system(), &audio::pulse::sharedPulseAudioSystem());
    auto endpoint = FindCaptureEndpoint(0x0C76, 0x161F);
    ASSERT_NE(endpoint, nullptr);
    EXPECT_EQ(endpoint->friendlyName(), "Sonvair Headset");
    microphone.reset();
    // Clears the installed system, so it no longer points at the shared pulse system after the
    // test.
    audio::installSystem(nullptr);
}

}  // namespace
