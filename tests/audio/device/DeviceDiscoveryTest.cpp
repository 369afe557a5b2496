/*
 * Tests the discovery helpers. They match hardware ids against patterns in which X stands for any
 * character, pick among present ids, parse vendor and product ids, and find the headset's HID
 * interface, driver extension path and capture endpoint on a simulated machine. DiscoveryTest
 * plugs a mouse ahead of the headset, so searches must walk past another maker's device. One test
 * follows how a DeviceIdentity keeps the node path from its last search and searches again only
 * when that path no longer opens with the headset's ids.
 */
#include "audio/device/DeviceDiscovery.h"

#include "HeadsetFixture.h"

namespace {

// The product id holds XX, and the whole pattern is 36 characters: 4 + 8 + 9 + 9 + 6.
const std::string kPattern = "USB\\VID_0C76&PID_16XX&REV_0100&MI_00";

// Characters are compared position by position, ignoring case, with X matching anything. A
// differing fixed character, such as 7 in 171F or 01 in MI_01, fails, and so do shorter or longer
// ids.
TEST(HardwareIdMatches, XStandsForAnyOneCharacterInEitherCase) {
    struct Case {
        const char* hardwareId;
        const char* identity;
        bool matches;
    };
    for (Case c : {
             Case{"USB\\VID_0C76&PID_161F&REV_0100&MI_00", kPattern.c_str(), true},
             Case{"USB\\VID_0C76&PID_16AB&REV_0100&MI_00", kPattern.c_str(), true},
             Case{"usb\\vid_0c76&pid_16ab&rev_0100&mi_00", kPattern.c_str(), true},
             Case{"USB\\VID_0C76&PID_161F&REV_0100&MI_00", "usb\\vid_0c76&pid_16xx&rev_0100&mi_00", true},
             Case{"USB\\VID_0C76&PID_171F&REV_0100&MI_00", kPattern.c_str(), false},
             Case{"USB\\VID_0C76&PID_161F&REV_0100&MI_01", kPattern.c_str(), false},
             Case{"USB\\VID_0C76&PID_161F&REV_0100", kPattern.c_str(), false},
             Case{"USB\\VID_0C76&PID_161F&REV_0100&MI_000", kPattern.c_str(), false},
         }) {
        EXPECT_EQ(HardwareIdMatches(c.hardwareId, c.identity), c.matches)
            << c.hardwareId << " ~ " << c.identity;
    }
}

// Only 36-character ids are considered. present[0] is passed over even though it equals the first
// identity, and present[2] (PID_1612 fits 16XX) comes before present[3]. With only the short
// identity nothing qualifies, and an empty list gives "".
TEST(FindDevice, OnlyIdsOfTheReferenceLengthTakePartAndTheFirstMatchWins) {
    std::vector<std::string> present = {
        "USB\\VID_0C76&PID_161F",  // would match its own identity, but is not 36 characters long
        "USB\\VID_046D&PID_C52B&REV_1203&MI_00",
        "USB\\VID_0C76&PID_1612&REV_0100&MI_00",
        "USB\\VID_0C76&PID_161F&REV_0100&MI_00",
    };
    EXPECT_EQ(FindDevice({"USB\\VID_0C76&PID_161F", kPattern}, present), present[2]);
    EXPECT_EQ(FindDevice({"USB\\VID_0C76&PID_161F"}, present), "");
    EXPECT_EQ(FindDevice({}, present), "");
}

// VID_ and PID_ are found regardless of case, and up to four hex characters are read after each,
// stopping at a non-hex character. So 161F9 gives 0x161F and 0C& gives 0x0C. A missing VID_ leaves
// both ids at 0 even when PID_ is present.
TEST(ParseIds, FourHexCharactersAfterEachMarker) {
    struct Case {
        const char* text;
        std::uint16_t vendorId, productId;
    };
    for (Case c : {
             Case{"USB\\VID_0C76&PID_161F&REV_0100&MI_00", 0x0C76, 0x161F},
             Case{"hid#Vid_0c76&Pid_161f&MI_00#sim0", 0x0C76, 0x161F},
             Case{"USB\\VID_0C76&PID_161F9", 0x0C76, 0x161F},
             Case{"USB\\PID_161F&REV_0100", 0, 0},  // no "VID_": both stay 0
             Case{"USB\\VID_0C76", 0x0C76, 0},
             Case{"USB\\VID_0C&PID_", 0x0C, 0},
             Case{"", 0, 0},
         }) {
        // Both ids start at 1, so an expected 0 proves that ParseIds wrote it.
        std::uint16_t vendorId = 1, productId = 1;
        ParseIds(c.text, vendorId, productId);
        EXPECT_EQ(vendorId, c.vendorId) << c.text;
        EXPECT_EQ(productId, c.productId) << c.text;
    }
}

class DiscoveryTest : public HeadsetFixture {
protected:
    // Another maker's device on the bus before the headset, for a search to walk past.
    void PlugAMouse() {
        // Plugged first, the mouse is the front of the enumeration, which the identity test below
        // uses as a node of another device.
        machine.bus.plug(std::make_shared<hid::SimulatedDevice>(
            0x046D, 0xC52B,
            std::vector<std::uint8_t>{0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x03, 0x81, 0x02,
                                      0xC0}));
    }
};

// FindDevice returns the headset's full id. OpenHidInterface opens only the exact product id and
// reports 33-byte output reports. The extension path is built from the ids in upper-case hex.
// After unplugging, all three lookups come back empty.
TEST_F(DiscoveryTest, ThePluggedHeadsetIsFoundWithItsInterfaceDriverExtensionAndCaptureEndpoint) {
    PlugAMouse();
    Plug();

    EXPECT_EQ(FindDevice({kPattern}), "USB\\VID_0C76&PID_161F&REV_0100&MI_00");
    auto device = OpenHidInterface(0x0C76, 0x161F);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->info().outputReportLength, 33);
    EXPECT_FALSE(OpenHidInterface(0x0C76, 0x1620));

    std::string path = DriverExtensionPath(0x0C76, 0x161F);
    EXPECT_EQ(path, "\\\\.\\Class#SonvairExtension&0C76&161F");
    EXPECT_TRUE(DriverExtensionPresent(path));
    EXPECT_FALSE(DriverExtensionPresent(DriverExtensionPath(0x0C76, 0x1620)));

    auto endpoint = FindCaptureEndpoint(0x0C76, 0x161F);
    ASSERT_TRUE(endpoint);
    EXPECT_EQ(endpoint->friendlyName(), "Microphone (Sonvair Headset)");
    EXPECT_FALSE(FindCaptureEndpoint(0x0C76, 0x1620));

    headset->unplug();
    EXPECT_EQ(FindDevice({kPattern}), "");
    EXPECT_FALSE(DriverExtensionPresent(path));
    EXPECT_FALSE(FindCaptureEndpoint(0x0C76, 0x161F));
}

// An operation opens the node the last search found; only when that no
// longer opens with the headset's ids does it search again, once.
TEST_F(DiscoveryTest, TheHeadsetsInterfaceIsKeptFromItsSearchAndSearchedAgainOnlyWhenItFailsToOpen) {
    PlugAMouse();
    Plug();
    auto traffic = [this] { return machine.bus.traffic(); };
    // The first open searches and stores the node it found in m_strHidPath. The three opens after
    // it reuse the node.
    DeviceIdentity identity;

    ASSERT_TRUE(OpenHidInterface(identity));
    const std::string first = identity.m_strHidPath;
    EXPECT_NE(first, "");
    const auto searched = traffic();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(OpenHidInterface(identity));
    }
    EXPECT_EQ(traffic().listings, searched.listings) << "no search while the node opens";
    EXPECT_EQ(traffic().opens, searched.opens + 3) << "one open per operation";

    // A node that now belongs to another device is not taken.
    identity.m_strHidPath = hid::enumerate().front().path;
    // The mouse's node opens with the wrong ids, so a search runs and restores the headset's first
    // path.
    auto device = OpenHidInterface(identity);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->info().productId, 0x161F);
    EXPECT_EQ(identity.m_strHidPath, first);

    // Gone: one search, which finds nothing and keeps nothing; back at a new node: found there.
    headset->unplug();
    const auto beforeUnplugged = traffic();
    EXPECT_FALSE(OpenHidInterface(identity));
    EXPECT_EQ(identity.m_strHidPath, "");
    EXPECT_EQ(traffic().listings, beforeUnplugged.listings + 1);
    headset->plugInto(machine);
    // Back on the bus, the headset is the last enumerated node, at a path different from the
    // first.
    ASSERT_TRUE(OpenHidInterface(identity));
    EXPECT_NE(identity.m_strHidPath, first);
    EXPECT_EQ(identity.m_strHidPath, machine.bus.enumerate().back().path);
    // Equality ignores the stored path, so the identity still equals a fresh one.
    EXPECT_TRUE(identity == DeviceIdentity{}) << "the same headset, wherever it was reached";
}

// The HID interface opens without the extension. DriverExtensionPresent reflects the current state
// on each call, so enabling the extension is seen at once.
TEST_F(DiscoveryTest, AHeadsetWithoutItsDriverExtension) {
    sim::HeadsetModel model;
    model.driverExtension = false;
    Plug(model);
    EXPECT_TRUE(OpenHidInterface(0x0C76, 0x161F));
    EXPECT_FALSE(DriverExtensionPresent(DriverExtensionPath(0x0C76, 0x161F)));
    headset->setDriverExtension(true);
    EXPECT_TRUE(DriverExtensionPresent(DriverExtensionPath(0x0C76, 0x161F)));
}

TEST_F(DiscoveryTest, CaptureEndpointOfTheLastMatchingDeviceWhoseNameAnEndpointContains) {
    auto first = std::make_shared<audio::SimCaptureEndpoint>("Microphone (Old Headset)");
    auto second = std::make_shared<audio::SimCaptureEndpoint>("Line In (USB Headset Sonvair)");
    // Both headset devices match the ids despite case differences. The later one's display name is
    // the one used.
    machine.audio.add({"Old Headset", "\\\\?\\usb#vid_0c76&pid_161f&mi_00#1"}, first);
    machine.audio.add({"Sonvair", "\\\\?\\USB#VID_0C76&PID_161F&MI_00#2"}, second);
    machine.audio.add({"Other", "\\\\?\\USB#VID_046D&PID_C52B&MI_00#3"},
                      std::make_shared<audio::SimCaptureEndpoint>("Microphone (Sonvair)"));

    // "Sonvair" is the display name taken; the first endpoint containing it is the second one.
    EXPECT_EQ(FindCaptureEndpoint(0x0C76, 0x161F), second);
    // When walking the endpoints fails, the result is no endpoint.
    machine.audio.failEndpointWalk(true);
    EXPECT_FALSE(FindCaptureEndpoint(0x0C76, 0x161F));
}

// A device with an empty display name and matching ids gets no endpoint.
TEST_F(DiscoveryTest, ACaptureDeviceWithoutANameMatchesNoEndpoint) {
    machine.audio.add({"", "\\\\?\\USB#VID_0C76&PID_161F&MI_00#1"},
                      std::make_shared<audio::SimCaptureEndpoint>("Microphone (Webcam)"));
    EXPECT_FALSE(FindCaptureEndpoint(0x0C76, 0x161F));
}

}  // namespace
