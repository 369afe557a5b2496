// Noise cancellation and the voice effect across restarts and arrivals: what
// the registry holds decides availability, and each activation sends it.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelFixture.h"

namespace {

class EncPageTest : public PanelFixture {
protected:
    PanelRegistry Registry() const { return PanelRegistry(registry::programStorePath(kPanelUserFolder)); }
    long Sent(const std::string& what) const {
        const auto lines = Log();
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& l) { return l.starts_with(what); });
    }
};

// A start with a last profile runs the whole sequence too: before, it only
// marked the headset available, and the first toggle sent an empty block at
// level 0 although the registry held the level.
TEST_F(EncPageTest, ARestartWithALastProfileSendsTheStoredLevelInTheHeadsetsBlock) {
    Open();
    Close();  // leaves a last profile
    Registry().WriteEncLevel(DeviceIdentity{}, 12);
    headset->change([](sim::HeadsetChip& chip) {
        for (std::size_t i = 0; i < 8; ++i) {
            chip.noiseCancellationParameters[i] = static_cast<std::uint8_t>(0xA0 + i);
        }
    });
    headset->log().clear();

    Open();
    EXPECT_TRUE(form->Enc().Available());
    EXPECT_EQ(form->State().m_iENCValue, 12);
    EXPECT_EQ(Sent("audio command 4/8 read"), 1) << "the headset's blocks are read";
    EXPECT_TRUE(headset->chip().noiseCancellationOn);
    EXPECT_EQ(headset->chip().noiseCancellationParameters[8], 12);
    EXPECT_EQ(headset->chip().noiseCancellationParameters[0], 0xA0) << "the headset's own parameters kept";

    Click("PageENCLabel");
    Click("ENCFunctionImage");
    EXPECT_TRUE(driver.messageBoxes().empty());
    EXPECT_FALSE(headset->chip().noiseCancellationOn);
    EXPECT_EQ(headset->chip().noiseCancellationParameters[8], 12) << "the toggle sends the level, not zero";
    EXPECT_EQ(headset->chip().noiseCancellationParameters[7], 0xA7);
}

TEST_F(EncPageTest, AnArrivalReadsTheRegistryAgain) {
    Open();
    EXPECT_FALSE(form->Enc().Available());
    Registry().WriteEncLevel(DeviceIdentity{}, 25);
    Registry().WriteVoiceMagicEnable(1);
    Registry().WriteVoiceMagicLevel(9);
    headset->unplug();
    driver.runUntilIdle();
    headset->plugInto(machine);
    driver.runUntilIdle();

    ASSERT_TRUE(form->Device().m_bDeviceActive);
    EXPECT_TRUE(form->Enc().Available());
    EXPECT_TRUE(headset->chip().noiseCancellationOn);
    EXPECT_EQ(headset->chip().noiseCancellationParameters[8], 25);
    EXPECT_EQ(form->State().m_iVoiceMagicMode, 1);
    EXPECT_TRUE(headset->chip().voiceEffectOn);
    EXPECT_EQ(headset->chip().voiceEffect, -3);
}

TEST(VoiceEffectLevelsTest, EachEffectStoresItsValuePlusTwelveAndOthersReadAsNone) {
    const int values[] = {0, -3, 7, -10, 12};
    for (int effect = 0; effect <= 4; ++effect) {
        EXPECT_EQ(VoiceEffectValue(effect), values[effect]);
        EXPECT_EQ(VoiceEffectOfLevel(values[effect] + 12), effect);
    }
    for (int level : {-1, 0, 5, 11, 13, 25, 1000}) {
        EXPECT_EQ(VoiceEffectOfLevel(level), 0) << level;
    }
}

}  // namespace
