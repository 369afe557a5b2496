#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "platform/audio/pulse/PulseAudioSystem.h"
#include "sim/headset/EmulatedHeadset.h"
#include "sim/headset/PublishedMicrophone.h"
#include "support/SoundServer.h"

// A sound server of the test's own with the emulated headset's microphone on
// it as the default source, and a fresh audio system as a panel would start it.
class SoundServerFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(server.start()) << "the sound server did not start; its log is in " << server.folder();
        publish();
    }

    void publish() {
        microphone = std::make_unique<sim::PublishedMicrophone>(system, headset, server.folder());
        ASSERT_TRUE(microphone->published());
        ASSERT_TRUE(SoundServer::waitFor([this] { return system.defaultSource() == microphone->sourceName(); }));
    }

    SoundServer server;
    audio::pulse::PulseAudioSystem system;
    std::shared_ptr<sim::EmulatedHeadset> headset = std::make_shared<sim::EmulatedHeadset>();
    std::unique_ptr<sim::PublishedMicrophone> microphone;
};
