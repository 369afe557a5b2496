/*
 * Tests how the audio SDK's entry points are bound and what each family of calls does to a
 * simulated headset. Three plain tests load the library from a missing file, a folder lacking one
 * entry point and a complete folder. The AudioSdkTest fixture plugs the default headset, activates
 * it by vendor 0x0C76 and product 0x161F and clears its log, so each test sees only its own
 * exchanges. The tests then cover registers and EEPROM, command packets, switches, button scanning
 * through a callback, GPIO lines, lighting, removal and how often the bus is listed. A second
 * fixture activates a headset model without the vendor report.
 */
#include "audio/device/audiosdk/AudioSdk.h"

#include <gmock/gmock.h>

#include <condition_variable>
#include <cstring>

#include "SdkFixture.h"
#include "audio/device/audiosdk/AudioCommandPacket.h"
#include "platform/ui/headless/Driver.h"

namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// A library file that cannot be loaded makes the opener return 1 and raise exactly one message box
// captioned Error, whose text holds an error number and the file name. The headless driver records
// the box instead of showing it.
TEST(AudioSdkBinding, AMissingLibraryIsSaidInABoxAndGivesOne) {
    ui::headless::Driver driver;
    AudioSdk sdk;
    EXPECT_EQ(Open_DLLQ9_Sonvair16xx(sdk, core::executableFolder(), "libDLLQ9_Missing.so"), 1);
    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].caption, "Error");
    EXPECT_THAT(driver.messageBoxes()[0].text, MatchesRegex("error [0-9]+: .*libDLLQ9_Missing\\.so.*"));
}

// In this folder the library lacks DLLQ9_CheckDriver, and the return value 4 is that entry point's
// place plus one. The entry points before it, such as both version getters, stay bound. Later
// ones, like SetActive_Device, stay null.
TEST(AudioSdkBinding, TheFirstMissingEntryPointIsNamedAndGivesItsPlacePlusOne) {
    std::string debug;
    // Debug text is gathered into a local string, and the sink is emptied again before the check
    // so that no later output writes into the dead local.
    core::setDebugSink([&](std::string_view text) { debug += text; });
    AudioSdk sdk;
    EXPECT_EQ(Open_DLLQ9_Sonvair16xx(sdk, core::executableFolder() + "/sdk-without-check-driver"), 4);
    core::setDebugSink({});
    EXPECT_EQ(debug, "***** DLLQ9_CheckDriver *****\n");
    EXPECT_TRUE(sdk.fnDLLQ9_GetAP_VersionW && sdk.fnDLLQ9_GetDLL_VersionW);
    EXPECT_FALSE(sdk.fnDLLQ9_SetActive_Device);
}

// With no file name the library is taken from the executable's folder, every tested entry point
// binds and 0 is returned. The DLL version getter fills a 16-unit UTF-16 buffer.
TEST(AudioSdkBinding, TheProgramFolderComesFirst) {
    AudioSdk sdk;
    ASSERT_EQ(Open_DLLQ9_Sonvair16xx(sdk, core::executableFolder()), 0);
    EXPECT_TRUE(sdk.fnDLLQ9_SetRGB_Step && sdk.fnDLLQ9_CheckDriver);
    char16_t version[16] = {};
    EXPECT_EQ(sdk.fnDLLQ9_GetDLL_VersionW(version, 16), 0);
    EXPECT_EQ(std::u16string(version), u"1.0.0.0");
}

// Setup fails if activation returns nonzero. Clearing the log after activation keeps activation
// traffic out of Lines() and out of the log checks in each test.
class AudioSdkTest : public SdkFixture {
protected:
    void SetUp() override {
        SdkFixture::SetUp();
        Plug();
        ASSERT_EQ(sdk.fnDLLQ9_SetActive_Device(0x0C76, 0x161F), 0);
        headset->log().clear();
    }
};

// Each register access is a select of the address followed by an input or a write, closed by an
// end of exchange, and the expected log fixes that order. None of these calls may send a
// SetFeature report.
TEST_F(AudioSdkTest, RegisterAndEepromCallsUseTheRegisterReports) {
    SetRegister(0x200, 0x09);
    std::uint8_t value = 0;
    EXPECT_EQ(sdk.fnDLLQ9_Read_Register_ById(0x200, &value, 0), 0);
    EXPECT_EQ(value, 0x09);
    EXPECT_EQ(sdk.fnDLLQ9_Write_Register_ById(0x230, 0x20, 0), 0);
    EXPECT_EQ(Register(0x230), 0x20);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"select 0x0200", "input", "end of exchange", "select 0x0230",
                                                 "write 0x0230 = 0x20", "end of exchange"}));

    std::uint8_t bytes[8] = {};
    // Arguments are bus address, offset, buffer, length and timeout. Bus 0x52, and a register read
    // whose last argument is 1, are refused.
    EXPECT_EQ(sdk.fnDLLQ9_Read_I2C_ById(0x50, 141, bytes, 2, 100, 0), 0);
    EXPECT_EQ(bytes[0], 0x01);
    EXPECT_EQ(bytes[1], 0x10);
    EXPECT_EQ(sdk.fnDLLQ9_Read_I2C_ById(0x51, 16 * 2, bytes, 8, 100, 0), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes, bytes + 8),
              (std::vector<std::uint8_t>{0x00, 0x04, 0x40, 0x00, 0x04, 0x40, 0x00, 0xE4}));
    EXPECT_NE(sdk.fnDLLQ9_Read_I2C_ById(0x52, 0, bytes, 1, 100, 0), 0);
    EXPECT_NE(sdk.fnDLLQ9_Read_Register_ById(0x200, &value, 1), 0);
    for (const auto& entry : headset->log().entries()) {
        EXPECT_NE(entry.event, sim::HeadsetEvent::SetFeature) << entry.what;
    }
}

// AudioCommandPacket builds the buffer passed to fnDLLQ9_AudioCommand together with its length.
// WithValue(4, 0, 1) switches noise cancellation on, and a packet built as (4, 8) reads the state
// back. Reply(offset, length) slices the reply: offset 134 is a 16-byte block whose byte 8 was set
// to 17. At 280 only 6 bytes remain, so the reply ends at byte 286.
TEST_F(AudioSdkTest, AudioCommandsReachTheChipAndTheReplyFillsThePacket) {
    EXPECT_EQ(AudioCommandPacket::WithValue(4, 0, 1).Send(sdk), 0);
    EXPECT_TRUE(headset->chip().noiseCancellationOn);
    headset->change([](sim::HeadsetChip& chip) { chip.noiseCancellationParameters[8] = 17; });

    AudioCommandPacket read(4, 8);
    EXPECT_EQ(read.Send(sdk), 0);
    EXPECT_EQ(read.Reply(2, 8)[0], 1);  // on, in the first 32 bits of the first block
    EXPECT_EQ(read.Reply(134, 16)[8], 17);
    EXPECT_EQ(read.Reply(280, 16).size(), 6u);

    std::uint8_t effect[10] = {1, 0, 0, 0, 0xF6, 0xFF, 0, 0, 0, 0};  // on, -10
    // Bytes 4 and 5, 0xF6 0xFF, read little-endian as a signed 16-bit value, give 0xFFF6 = 65526 -
    // 65536 = -10.
    EXPECT_EQ(AudioCommandPacket::WithData(7, 2, effect).Send(sdk), 0);
    EXPECT_TRUE(headset->chip().voiceEffectOn);
    EXPECT_EQ(headset->chip().voiceEffect, -10);

    // A length that disagrees with the packet's own is refused, and command 9 is refused too.
    std::uint32_t wrongLength = 100;
    EXPECT_NE(sdk.fnDLLQ9_AudioCommand(read.Bytes().data(), &wrongLength), 0);
    EXPECT_NE(AudioCommandPacket::WithValue(9, 0, 1).Send(sdk), 0);
}

// Each switch has a configure call, a set call and a query that writes 1 or 0 into an int32. The
// later 3D off wins over the earlier on. The 68-byte surround block, its scalar and the 16-byte
// encoder parameters reach the chip byte for byte.
TEST_F(AudioSdkTest, SwitchesAndParameterBlocks) {
    std::int32_t on = -1;
    EXPECT_EQ(sdk.fnDLLQ9_ConfigEQ_ById(0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetEQ_OnOff_ById(1, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_IsEQ_Enable_ById(&on, 0), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(sdk.fnDLLQ9_Config3D_ById(0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_Set3D_OnOff_ById(1, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_Set3D_OnOff_ById(0, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_Is3D_Enable_ById(&on, 0), 0);
    EXPECT_EQ(on, 0);

    std::uint8_t block[68] = {1};
    block[67] = 0x40;
    EXPECT_EQ(sdk.fnDLLQ9_SetVirtual7ch1_OnOff(1), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetVirtual7ch1(block), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetVirtual7ch1_Scalar(2.0f), 0);
    std::uint8_t enc[16] = {};
    enc[8] = 25;
    EXPECT_EQ(sdk.fnDLLQ9_SetEnc_Parameters(enc), 0);

    sim::HeadsetChip chip = headset->chip();
    EXPECT_TRUE(chip.equalizerConfigured && chip.equalizerOn && chip.threeDConfigured && !chip.threeDOn);
    EXPECT_TRUE(chip.surroundOn);
    EXPECT_EQ(chip.surroundBlock[0], 1);
    EXPECT_EQ(chip.surroundBlock[67], 0x40);
    EXPECT_EQ(chip.surroundScalar, 2.0f);
    EXPECT_EQ(chip.noiseCancellationParameters[8], 25);

    // With the equalizer state command made to fail, the query returns nonzero and leaves its
    // output at -1, so callers must not read the output after a failure.
    headset->failCommand("equalizer state", 1);
    on = -1;
    EXPECT_NE(sdk.fnDLLQ9_IsEQ_Enable_ById(&on, 0), 0);
    EXPECT_EQ(on, -1);
}

// CheckDriver returns 0 while the driver extension is present and nonzero once it is removed.
TEST_F(AudioSdkTest, CheckDriverFollowsTheDriverExtension) {
    EXPECT_EQ(sdk.fnDLLQ9_CheckDriver(), 0);
    headset->setDriverExtension(false);
    EXPECT_NE(sdk.fnDLLQ9_CheckDriver(), 0);
}

// This is shared between the button callback and the waiting test, and it is global because a
// plain function pointer cannot capture. Every access holds the mutex, and arrived wakes the
// waiter.
struct Reports {
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::vector<std::uint8_t>> seen;
    std::uint32_t vendorId = 0, productId = 0;
};
Reports reports;

// The signature matches what fnDLLQ9_ScanButton_ById expects. The callback keeps the ids and the
// first five report bytes, ignores the last two arguments, and wakes waiters under the lock.
std::int32_t OnButtons(std::uint32_t vendorId, std::uint32_t productId, const std::uint8_t* data,
                       std::uint32_t, std::uint32_t) {
    std::lock_guard lock(reports.mutex);
    reports.vendorId = vendorId;
    reports.productId = productId;
    reports.seen.emplace_back(data, data + 5);
    reports.arrived.notify_all();
    return 0;
}

// Two presses give two reports in press order. Byte 3 is 0x03 for button 2 and 0x01 for button 9,
// and the wait allows five seconds for both. The same call with a null callback and 0 stops the
// scan and clears the chip's scan flag.
TEST_F(AudioSdkTest, ButtonScanHandsEachReportToTheCallbackUntilStopped) {
    EXPECT_EQ(sdk.fnDLLQ9_ScanButton_ById(0x0C76, 0x161F, OnButtons, 1, 0), 0);
    headset->pressButton(2);
    headset->pressButton(9);
    {
        std::unique_lock lock(reports.mutex);
        ASSERT_TRUE(
            reports.arrived.wait_for(lock, std::chrono::seconds(5), [] { return reports.seen.size() == 2; }));
        EXPECT_EQ(reports.seen[0], (std::vector<std::uint8_t>{0x00, 0x31, 0xFB, 0x03, 0x00}));
        EXPECT_EQ(reports.seen[1], (std::vector<std::uint8_t>{0x00, 0x31, 0xFB, 0x01, 0x00}));
        EXPECT_EQ(reports.vendorId, 0x0C76u);
        EXPECT_EQ(reports.productId, 0x161Fu);
    }
    EXPECT_EQ(sdk.fnDLLQ9_ScanButton_ById(0x0C76, 0x161F, nullptr, 0, 0), 0);
    EXPECT_FALSE(headset->chip().buttonScan);
    headset->releaseButton(2);
    // The count is read under the lock, and a release after stopping must not have added a third
    // report.
    std::lock_guard lock(reports.mutex);
    EXPECT_EQ(reports.seen.size(), 2u);
}

TEST_F(AudioSdkTest, GpioModesAndLevels) {
    std::uint8_t modes[10] = {0, 1, 0, 1, 0, 1, 0, 1, 0, 1};
    EXPECT_EQ(sdk.fnDLLQ9_SetGpioMode_ById(modes, 10, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetGpioModeEx_ById(9, 0, 0), 0);
    EXPECT_EQ(headset->chip().lineModes, (std::array<std::uint8_t, 10>{0, 1, 0, 1, 0, 1, 0, 1, 0, 0}));
    headset->pressButton(4);
    std::int32_t level = -1;
    EXPECT_EQ(sdk.fnDLLQ9_GetGpioEx_ById(4, &level, 0), 0);
    EXPECT_EQ(level, 0);
    EXPECT_EQ(sdk.fnDLLQ9_GetGpioEx_ById(5, &level, 0), 0);
    EXPECT_EQ(level, 1);
    EXPECT_NE(sdk.fnDLLQ9_GetGpioEx_ById(10, &level, 0), 0);
}

// Master-family calls take device id 58 first, and the wait of 500 passed with the brightness is
// kept by the chip. Palette index 3 for the master family and index 7 for the slave family are
// stored, while a master colour at index 8 is refused.
TEST_F(AudioSdkTest, LightingCallsOfTheMasterAndTheSlaveFamily) {
    EXPECT_EQ(sdk.fnDLLQ9_SetRGB_Mode_ById(58, 0, 4, 120, 50, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetRGB_Color_ById(58, 1, 3, 0xF5, 0x0A, 0xF5, 50, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetRGB_SingleColor_ById(58, 1, 2, 1, 2, 3, 50, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetRGB_Step_ById(58, 7, 50, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetRGB_Brightness(58, 2, 4, 500), 0);
    EXPECT_EQ(sdk.fnDLLQ9_UsbHidSlave_SetRGB_Mode_Ex(0, 5, 200, 500), 0);
    EXPECT_EQ(sdk.fnDLLQ9_UsbHidSlave_SetRGB_Color_Ex(1, 7, 9, 8, 7, 500), 0);
    EXPECT_NE(sdk.fnDLLQ9_SetRGB_Color(58, 1, 8, 0, 0, 0, 500), 0);

    sim::HeadsetChip chip = headset->chip();
    EXPECT_EQ(chip.master.mode, 4);
    EXPECT_EQ(chip.master.speed, 120);
    EXPECT_EQ(chip.master.deviceId, 58);
    EXPECT_EQ(chip.master.palette[3], (sim::Rgb{0xF5, 0x0A, 0xF5}));
    EXPECT_EQ(chip.master.modeColour[2], (sim::Rgb{1, 2, 3}));
    EXPECT_EQ(chip.master.steps, 7);
    EXPECT_EQ(chip.master.brightness[2], 4);
    EXPECT_EQ(chip.master.wait, 500u);
    EXPECT_EQ(chip.slave.mode, 5);
    EXPECT_EQ(chip.slave.speed, 200);
    EXPECT_EQ(chip.slave.palette[7], (sim::Rgb{9, 8, 7}));
}

// unplugAfter(1) lets one exchange through: the register read's select reaches the headset, then
// it is gone. Every later call fails, including a fresh activation.
TEST_F(AudioSdkTest, EveryCallFailsOnceTheHeadsetIsGone) {
    headset->unplugAfter(1);
    std::uint8_t value = 0;
    EXPECT_NE(sdk.fnDLLQ9_Read_Register_ById(256, &value, 0), 0);  // the select goes, the input finds it gone
    EXPECT_FALSE(headset->plugged());
    EXPECT_NE(sdk.fnDLLQ9_SetEQ_OnOff_ById(1, 0), 0);
    EXPECT_NE(AudioCommandPacket::WithValue(4, 0, 0).Send(sdk), 0);
    EXPECT_NE(sdk.fnDLLQ9_SetActive_Device(0x0C76, 0x161F), 0);
}

// Between activation and removal a call opens the headset's node alone; one
// that finds it gone searches once, and reaches the headset at its new node.
TEST_F(AudioSdkTest, CallsOpenTheActiveHeadsetsNodeAloneAndSearchOnlyWhenItIsGone) {
    // listings counts bus enumerations and opens counts device opens. Three calls add three opens
    // and no listing.
    auto traffic = [this] { return machine.bus.traffic(); };
    const auto activated = traffic();
    std::int32_t on = 0;
    EXPECT_EQ(sdk.fnDLLQ9_SetEQ_OnOff_ById(1, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_IsEQ_Enable_ById(&on, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_SetVirtual7ch1_OnOff(1), 0);
    EXPECT_EQ(traffic().listings, activated.listings);
    EXPECT_EQ(traffic().opens, activated.opens + 3);

    headset->unplug();
    EXPECT_NE(sdk.fnDLLQ9_SetEQ_OnOff_ById(0, 0), 0);
    headset->plugInto(machine);
    // Taken after plugging back in, so the single listing that follows is the first call's own
    // search, and the next call reuses the node without listing.
    const auto replugged = traffic();
    EXPECT_EQ(sdk.fnDLLQ9_SetEQ_OnOff_ById(0, 0), 0);
    EXPECT_EQ(headset->chip().equalizerOn, false);
    EXPECT_EQ(traffic().listings, replugged.listings + 1) << "one search finds the new node";
    EXPECT_EQ(sdk.fnDLLQ9_SetEQ_OnOff_ById(1, 0), 0);
    EXPECT_EQ(traffic().listings, replugged.listings + 1);
}

}  // namespace

namespace {

// A headset without the vendor report of the maker's firmware: taken as the
// active device, and what its chip answers works, while every call that needs
// the vendor report fails at once with one debug line and sends nothing.
class HeadsetWithoutVendorReport : public SdkFixture {
protected:
    // Activation is the same as in AudioSdkTest, with vendorReport off in the model, and the log
    // is not cleared here.
    void SetUp() override {
        SdkFixture::SetUp();
        sim::HeadsetModel model;
        model.vendorReport = false;
        Plug(model);
        ASSERT_EQ(sdk.fnDLLQ9_SetActive_Device(0x0C76, 0x161F), 0);
    }
};

// Register 288 round-trips 0x5A. An EEPROM read at offset 3 of two bytes puts offset 4, set in
// eeprom[1][4], into bytes[1]. A line level also reads back, all with no debug output. Each vendor
// call returns kSdkCallUnsupported and adds one debug entry, three in all.
TEST_F(HeadsetWithoutVendorReport, RegistersEepromAndLinesWorkAndVendorCallsFailCleanly) {
    std::uint8_t value = 0;
    EXPECT_EQ(sdk.fnDLLQ9_Write_Register_ById(288, 0x5A, 0), 0);
    EXPECT_EQ(sdk.fnDLLQ9_Read_Register_ById(288, &value, 0), 0);
    EXPECT_EQ(value, 0x5A);
    headset->change([](sim::HeadsetChip& chip) { chip.eeprom[1][4] = 0xC3; });
    std::uint8_t bytes[2] = {};
    EXPECT_EQ(sdk.fnDLLQ9_Read_I2C_ById(sim::kEepromBusEqualizer, 3, bytes, 2, 100, 0), 0);
    EXPECT_EQ(bytes[1], 0xC3);
    headset->setLine(6, 1);
    std::int32_t level = 0;
    EXPECT_EQ(sdk.fnDLLQ9_GetGpioEx_ById(6, &level, 0), 0);
    EXPECT_EQ(level, 1);
    EXPECT_TRUE(debug.empty());

    std::int32_t on = 0;
    EXPECT_EQ(sdk.fnDLLQ9_SetEQ_OnOff_ById(1, 0), kSdkCallUnsupported);
    EXPECT_EQ(sdk.fnDLLQ9_IsEQ_Enable_ById(&on, 0), kSdkCallUnsupported);
    EXPECT_EQ(AudioCommandPacket::WithValue(4, 0, 0).Send(sdk), kSdkCallUnsupported);
    EXPECT_EQ(debug.size(), 3u);
    for (const auto& entry : headset->log().entries()) {
        EXPECT_NE(entry.event, sim::HeadsetEvent::SetFeature) << entry.what;
    }
}

}  // namespace
