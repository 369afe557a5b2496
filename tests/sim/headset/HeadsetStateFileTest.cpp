#include "sim/headset/HeadsetStateFile.h"

#include <gtest/gtest.h>

#include "sim/headset/EmulatedHeadset.h"
#include "tests/support/TempFolder.h"

namespace {

// A second headset plugged in later with the same file is the first one again:
// its chip and microphone as the first left them, and the log of both runs.
TEST(HeadsetStateFileTest, ALaterHeadsetTakesUpWhereTheFirstLeftOff) {
    TempFolder folder;
    const std::string path = folder.file("headset.state");
    {
        sim::Machine machine;
        auto first = std::make_shared<sim::EmulatedHeadset>();
        first->keepStateIn(path);
        first->plugInto(machine);
        first->change([](sim::HeadsetChip& chip) {
            chip.registers[0x121] = 0x07;
            chip.eeprom[1][5] = 0xAB;
            chip.equalizerOn = true;
            chip.surroundScalar = 2.5f;
            chip.master.palette[3] = {1, 2, 3};
            chip.queryValues[7] = 42;
        });
        first->captureEndpoint().setMute(true);  // logged: the file follows
        first->unplug();
    }
    sim::Machine machine;
    auto second = std::make_shared<sim::EmulatedHeadset>();
    second->keepStateIn(path);
    second->plugInto(machine);
    const sim::HeadsetChip chip = second->chip();
    EXPECT_EQ(chip.registers[0x121], 0x07);
    EXPECT_EQ(chip.eeprom[1][5], 0xAB);
    EXPECT_TRUE(chip.equalizerOn);
    EXPECT_EQ(chip.surroundScalar, 2.5f);
    EXPECT_EQ(chip.master.palette[3], (sim::Rgb{1, 2, 3}));
    EXPECT_EQ(chip.queryValues.at(7), 42u);
    EXPECT_TRUE(second->captureEndpoint().state().mute);
    EXPECT_EQ(folder.read("headset.state.log"), "plug\nmicrophone mute 1\nunplug\nplug\n");
}

// A file that is not a headset (cut short, or another file) leaves the factory chip.
TEST(HeadsetStateFileTest, AFileThatDoesNotParseIsNotTaken) {
    const std::string whole = sim::chipText(sim::factoryChip());
    for (const std::string& text : {whole.substr(0, whole.size() / 2), std::string("registers zz\n"),
                                    whole + "eq-on x\n"}) {
        EXPECT_FALSE(sim::chipFromText(text).has_value()) << text.substr(0, 40);
    }
    EXPECT_TRUE(sim::chipFromText(whole).has_value());
}

}  // namespace
