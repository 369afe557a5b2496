#include <gtest/gtest.h>

#include "platform/audio/pulse/AlsaAutoGain.h"

namespace {

// The library is opened on first use; every function it must give is there.
// No card of this number exists, so there is no switch to read or set.
TEST(AlsaAutoGainTest, TheLibraryOpensAndAMissingCardHasNoSwitch) {
    EXPECT_TRUE(audio::pulse::mixerLibraryPresent());
    EXPECT_EQ(audio::pulse::readAutoGainControl(99), std::nullopt);
    EXPECT_FALSE(audio::pulse::writeAutoGainControl(99, true));
}

}  // namespace
