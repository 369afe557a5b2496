#include "platform/hid/seat/SeatAccess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/hid/DescriptorFixtures.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes joined(std::initializer_list<const Bytes*> parts) {
    Bytes all;
    for (const Bytes* part : parts) {
        all.insert(all.end(), part->begin(), part->end());
    }
    return all;
}

// The headset's register interface: vendor page 0xFF00, 32-byte input and output reports.
const Bytes kHeadsetRegisters = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x15, 0x00,
                                 0x26, 0xFF, 0x00, 0x75, 0x08, 0x95, 0x20, 0x09, 0x02,
                                 0x81, 0x02, 0x95, 0x20, 0x09, 0x03, 0x91, 0x02, 0xC0};
const Bytes kMouse = {0x05, 0x01, 0x09, 0x02, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x03, 0x81, 0x02, 0xC0};
// A keyboard collection named by a four-byte usage that carries its page (Generic Desktop, Keyboard).
const Bytes kKeyboardByExtendedUsage = {0x0B, 0x06, 0x00, 0x01, 0x00, 0xA1, 0x01,
                                        0x75, 0x08, 0x95, 0x08, 0x81, 0x02, 0xC0};
const Bytes kPen = {0x05, 0x0D, 0x09, 0x02, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x06, 0x81, 0x02, 0xC0};
const Bytes kSystemControl = {0x05, 0x01, 0x09, 0x80, 0xA1, 0x01, 0x75, 0x08, 0x95, 0x01, 0x81, 0x02, 0xC0};

struct Case {
    const char* what;
    hid::SeatDevice device;
    Bytes descriptor;
    bool mayOpen;
};

class SeatAccessTable : public testing::TestWithParam<Case> {};

TEST_P(SeatAccessTable, GivesTheSeatOnlyVendorNodesWithoutTypingOrPointing) {
    const Case& c = GetParam();
    EXPECT_EQ(hid::seatMayOpen(c.device, hid::parseReportDescriptor(c.descriptor)), c.mayOpen) << c.what;
}

using hid::SeatDevice;
INSTANTIATE_TEST_SUITE_P(
    Nodes, SeatAccessTable,
    testing::Values(
        Case{"the keyboard's event and command collections", SeatDevice::Keyboard, kVendorKeyboardDescriptor,
             true},
        Case{"the keyboard's typing interface", SeatDevice::Keyboard, kBootKeyboardDescriptor, false},
        Case{"vendor collections sharing a node with typing", SeatDevice::Keyboard,
             joined({&kVendorKeyboardDescriptor, &kBootKeyboardDescriptor}), false},
        Case{"typing named by a four-byte usage", SeatDevice::Keyboard,
             joined({&kKeyboardByExtendedUsage, &kVendorKeyboardDescriptor}), false},
        Case{"vendor collections beside a mouse", SeatDevice::Keyboard,
             joined({&kMouse, &kVendorKeyboardDescriptor}), false},
        Case{"vendor collections beside a pen", SeatDevice::Keyboard,
             joined({&kVendorKeyboardDescriptor, &kPen}), false},
        Case{"media keys alone: nothing the configurator uses", SeatDevice::Keyboard,
             kNumberedMediaKeysDescriptor, false},
        Case{"a vendor page the configurator does not use", SeatDevice::Keyboard, kHeadsetRegisters, false},
        Case{"the headset's register interface", SeatDevice::Headset, kHeadsetRegisters, true},
        Case{"registers beside the headset's volume keys", SeatDevice::Headset,
             joined({&kNumberedMediaKeysDescriptor, &kHeadsetRegisters}), true},
        Case{"registers beside a system control collection", SeatDevice::Headset,
             joined({&kSystemControl, &kHeadsetRegisters}), true},
        Case{"registers sharing a node with typing", SeatDevice::Headset,
             joined({&kHeadsetRegisters, &kBootKeyboardDescriptor}), false},
        Case{"the headset's volume keys alone", SeatDevice::Headset, kNumberedMediaKeysDescriptor, false},
        Case{"the keyboard's pages on the headset", SeatDevice::Headset, kVendorKeyboardDescriptor, false},
        Case{"an empty descriptor", SeatDevice::Headset, Bytes{}, false},
        Case{"a descriptor cut inside its first item", SeatDevice::Keyboard, Bytes{0x06, 0x0B}, false}));

// The program udev runs: its exit status is the rule's match.
class HidrawAccessProgram : public testing::Test {
protected:
    int run(std::vector<std::string> args) {
        args.insert(args.begin(), QUELDA_HIDRAW_ACCESS);
        ChildProcess helper(args, environmentWith({}), folder.file("output"));
        const int status = helper.waitForEnd(std::chrono::seconds(20));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string descriptorFile(const Bytes& bytes) {
        folder.write("report_descriptor", std::string(bytes.begin(), bytes.end()));
        return folder.file("report_descriptor");
    }
    TempFolder folder;
};

TEST_F(HidrawAccessProgram, MatchesOnlyTheNodesTheSeatMayOpen) {
    EXPECT_EQ(run({"keyboard", descriptorFile(kVendorKeyboardDescriptor)}), 0);
    EXPECT_EQ(run({"keyboard", descriptorFile(kBootKeyboardDescriptor)}), 1);
    EXPECT_EQ(run({"headset", descriptorFile(kHeadsetRegisters)}), 0);
    EXPECT_EQ(run({"headset", descriptorFile(joined({&kHeadsetRegisters, &kMouse}))}), 1);
}

TEST_F(HidrawAccessProgram, WrongArgumentsOrAMissingFileNeverMatch) {
    const std::string vendor = descriptorFile(kVendorKeyboardDescriptor);
    EXPECT_EQ(run({"keyboard", folder.file("absent")}), 2);
    EXPECT_EQ(run({"mouse", vendor}), 2);
    EXPECT_EQ(run({"keyboard"}), 2);
    EXPECT_EQ(run({"keyboard", vendor, "extra"}), 2);
}

}  // namespace
