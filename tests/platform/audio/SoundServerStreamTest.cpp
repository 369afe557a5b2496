#include <algorithm>
#include <chrono>
#include <cmath>
#include <numbers>
#include <thread>
#include <vector>

#include "tests/platform/audio/SoundServerFixture.h"

namespace {

constexpr std::size_t kBlock = 400;
const audio::RecordingFormat kMeterFormat{8000, 8, 1};

// What the level meter makes of one block for a bar of 203 pixels.
int levelOf(std::span<const std::uint8_t> block, int barWidth = 203) {
    int sum = 0;
    for (const std::uint8_t sample : block) {
        sum += std::abs(static_cast<int>(sample) - 128);
    }
    const int mean = sum / static_cast<int>(block.size());
    return barWidth * 2 * mean / 128;
}

// A 400 Hz square wave of amplitude `swing`: well below what the server's
// resampling (PipeWire runs its graph at 48 kHz) takes away.
audio::LevelSource squareWave(int swing) {
    return [swing](std::uint64_t index) {
        return static_cast<std::uint8_t>(128 + (index / 10 % 2 ? swing : -swing));
    };
}

// Polls as the page's timer would, until `blocks` blocks came or five seconds passed.
std::vector<std::uint8_t> recordBlocks(audio::Recording& recording, std::size_t blocks) {
    std::vector<std::uint8_t> samples(blocks * kBlock);
    std::size_t filled = 0;
    SoundServer::waitFor([&] {
        filled += recording.read(std::span(samples).subspan(filled));
        return filled == samples.size() || recording.ended();
    });
    samples.resize(filled);
    return samples;
}

class SoundServerStreamTest : public SoundServerFixture {
protected:
    // The last block of a second of recording: the first ones may hold the
    // silence from before the stream met the source.
    std::vector<std::uint8_t> settledBlock() {
        auto recording = system.openDefaultRecording(kMeterFormat);
        EXPECT_NE(recording, nullptr);
        if (!recording) {
            return {};
        }
        auto samples = recordBlocks(*recording, 20);
        EXPECT_EQ(samples.size(), 20 * kBlock);
        return samples.size() < kBlock ? samples : std::vector(samples.end() - kBlock, samples.end());
    }
};

TEST_F(SoundServerStreamTest, ASineWaveGivesItsLevelAndSilenceGivesNone) {
    // 400 Hz at amplitude 100: a block holds twenty whole periods, mean |s - 128| = 200 / pi.
    headset->captureEndpoint().setLevelSource([](std::uint64_t index) {
        return static_cast<std::uint8_t>(
            128 + std::lround(100 * std::sin(2 * std::numbers::pi * 400 * index / 8000.0)));
    });
    const int expected = 203 * 2 * 63 / 128;
    const int level = levelOf(settledBlock());
    EXPECT_NEAR(level, expected, 6) << "mean " << 200 / std::numbers::pi;

    headset->captureEndpoint().setLevelSource([](std::uint64_t) { return std::uint8_t{128}; });
    EXPECT_EQ(levelOf(settledBlock()), 0);
}

TEST_F(SoundServerStreamTest, BlocksComeInTheMetersFormatFromTheDefaultSource) {
    headset->captureEndpoint().setLevelSource(squareWave(100));
    auto recording = system.openDefaultRecording(kMeterFormat);
    ASSERT_NE(recording, nullptr);
    EXPECT_FALSE(recording->ended());
    EXPECT_EQ(system.openDefaultRecording({8000, 12, 1}), nullptr) << "no 12-bit samples";
    const auto samples = recordBlocks(*recording, 10);
    ASSERT_EQ(samples.size(), 10 * kBlock);
    EXPECT_GT(levelOf(std::span(samples).last(kBlock)), 150);
}

// A lone recorder on a source whose latency the server chooses (the monitor
// of its null output, as PulseAudio's sound cards) got its blocks in bursts
// of two seconds unless it asked for the source's latency to fit them. A
// burst can still add up to a second's worth, so the gaps are what count.
TEST_F(SoundServerStreamTest, BlocksComeEveryFiftyMillisecondsFromASourceOfDynamicLatency) {
    ASSERT_TRUE(server.pactl("set-default-source null.monitor"));
    ASSERT_TRUE(SoundServer::waitFor([this] { return system.defaultSource() == "null.monitor"; }));
    auto recording = system.openDefaultRecording(kMeterFormat);
    ASSERT_NE(recording, nullptr);
    std::vector<std::uint8_t> samples(16000);
    ASSERT_TRUE(SoundServer::waitFor([&] { return recording->read(samples) > 0; }));

    std::size_t bytes = 0;
    auto lastArrival = std::chrono::steady_clock::now();
    std::chrono::steady_clock::duration longestGap{};
    const auto until = lastArrival + std::chrono::seconds(1);
    while (std::chrono::steady_clock::now() < until) {
        if (const std::size_t taken = recording->read(samples); taken > 0) {
            bytes += taken;
            longestGap = std::max(longestGap, std::chrono::steady_clock::now() - lastArrival);
            lastArrival = std::chrono::steady_clock::now();
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_GE(bytes / kBlock, 15u);
    EXPECT_LE(bytes / kBlock, 25u) << "no more than the source gave in a second";
    EXPECT_LT(longestGap, std::chrono::milliseconds(150));
}

TEST_F(SoundServerStreamTest, AServerStoppedMidRecordingEndsItAndTheNextStartReconnects) {
    headset->captureEndpoint().setLevelSource(squareWave(80));
    auto recording = system.openDefaultRecording(kMeterFormat);
    ASSERT_NE(recording, nullptr);
    ASSERT_EQ(recordBlocks(*recording, 2).size(), 2 * kBlock);

    microphone.reset();
    server.stop();
    EXPECT_TRUE(SoundServer::waitFor([&] { return recording->ended(); }));
    std::vector<std::uint8_t> rest(16000);
    recording->read(rest);
    EXPECT_EQ(recording->read(rest), 0u) << "nothing arrives once ended";
    EXPECT_EQ(system.openDefaultRecording(kMeterFormat), nullptr) << "no server: no recording, at once";
    EXPECT_TRUE(system.captureDevices().empty());
    recording.reset();

    ASSERT_TRUE(server.start());
    publish();
    auto again = system.openDefaultRecording(kMeterFormat);
    ASSERT_NE(again, nullptr);
    const auto samples = recordBlocks(*again, 10);
    ASSERT_EQ(samples.size(), 10 * kBlock);
    EXPECT_GT(levelOf(std::span(samples).last(kBlock)), 150);
}

TEST_F(SoundServerStreamTest, PlaybackReachesTheDefaultSink) {
    auto playback = system.openDefaultPlayback({8000, 16, 1});
    ASSERT_NE(playback, nullptr);
    const std::vector<std::uint8_t> quarterSecond(4000, 0);
    EXPECT_EQ(playback->write(quarterSecond), quarterSecond.size());
    EXPECT_TRUE(SoundServer::waitFor([this] { return !server.pactl("list sink-inputs short")->empty(); }));
    EXPECT_TRUE(SoundServer::waitFor([&] { return playback->pending() == 0; })) << "the server took it all";
    EXPECT_EQ(system.openDefaultPlayback({8000, 24, 1}), nullptr);
}

TEST(NoSoundServerTest, EveryCallFailsAtOnceAndNothingIsListed) {
    SoundServer absent;  // never started: its socket is not there
    audio::pulse::PulseAudioSystem system;
    EXPECT_FALSE(system.reachable());
    EXPECT_TRUE(system.captureDevices().empty());
    EXPECT_EQ(system.activeCaptureEndpoints(), std::nullopt);
    EXPECT_EQ(system.openDefaultRecording(kMeterFormat), nullptr);
    EXPECT_EQ(system.openDefaultPlayback({8000, 16, 1}), nullptr);
    EXPECT_EQ(system.listenToDevice(0x0C76, 0x161F), std::nullopt);
    EXPECT_FALSE(system.setListenToDevice(0x0C76, 0x161F, true));
}

}  // namespace
