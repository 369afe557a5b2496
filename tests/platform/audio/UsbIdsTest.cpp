/*
 * Checks how USB ids are read from text and how a source's interface path is built from them.
 * parseUsbId accepts hex digits with an optional 0x or 0X prefix, up to four digits. It refuses
 * empty text, a bare prefix, five digits, a non-hex digit and a leading space. With the product id
 * reset, interfacePathOf falls back to the SWD#PULSE form.
 */
#include <gtest/gtest.h>

#include "platform/audio/pulse/PulseAudioSystem.h"
#include "platform/audio/pulse/UsbIds.h"

using audio::pulse::parseUsbId;

namespace {

TEST(UsbIdsTest, IdsAsEitherServerWritesThemAndNothingElse) {
    const struct {
        const char* text;
        std::optional<std::uint16_t> id;
    } cases[] = {
        {"0c76", 0x0C76},  {"161F", 0x161F}, {"0x0c76", 0x0C76}, {"0X161f", 0x161F}, {"7", 0x0007},
        {"", std::nullopt}, {"0x", std::nullopt}, {"10c76", std::nullopt}, {"0x10c76", std::nullopt},
        {"0g76", std::nullopt}, {" c76", std::nullopt},
    };
    for (const auto& c : cases) {
        // Quoting the text keeps an empty or space-led case readable in a failure message.
        EXPECT_EQ(parseUsbId(c.text), c.id) << '"' << c.text << '"';
    }
}

TEST(UsbIdsTest, ASourcesPathStartsWithItsIdsAsTheLookupWritesThem) {
    audio::pulse::SourceRecord headset;
    headset.name = "alsa_input.usb-headset";
    headset.vendorId = 0x0C76;
    headset.productId = 0x161F;
    EXPECT_EQ(audio::pulse::interfacePathOf(headset), "\\\\?\\USB#VID_0C76&PID_161F#alsa_input.usb-headset");
    headset.productId.reset();
    EXPECT_EQ(audio::pulse::interfacePathOf(headset), "\\\\?\\SWD#PULSE#alsa_input.usb-headset");
}

}  // namespace
