// The panel reaching its headset's HID interface: each operation opens the
// node that discovery or arrival found and nothing else, and after a removal
// the next headset (the same one at a new node, or another of the identity
// list) is reached where it is now.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "PanelFixture.h"

namespace {

class HeadsetInterfaceTest : public PanelFixture {
protected:
    hid::SimBus::Traffic Traffic() const { return machine.bus.traffic(); }
    const std::string& KeptPath() const { return form->Device().m_identity.m_strHidPath; }
    static std::size_t Count(const std::vector<std::string>& lines, const std::string& start) {
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.starts_with(start); }));
    }
    void Ticks(int count) {
        driver.advance(std::chrono::milliseconds(20 * count));
        driver.runUntilIdle();
    }
    void TurnSurround() {
        form->ChangePage(PageVirtual7ch1);
        driver.runUntilIdle();
        Click("VirtualEnableImage");
        Click("VirtualClockwiseImage");
    }
    // The headset's node as the bus lists it now.
    std::string NodeOf(const sim::EmulatedHeadset& which) {
        for (const hid::DeviceInterface& interface : machine.bus.enumerate()) {
            if (interface.productId == which.model().productId) {
                return interface.path;
            }
        }
        return {};
    }
};

TEST_F(HeadsetInterfaceTest, DragStepsAndMotionTicksOpenTheKeptNodeAloneOncePerOperation) {
    Open();
    EXPECT_EQ(KeptPath(), NodeOf(*headset));

    auto before = Traffic();
    headset->log().clear();
    Drag("EQ300HzSliderImage", 0, -12);
    EXPECT_EQ(Traffic().listings, before.listings) << "no search during a drag";
    EXPECT_GT(Count(Log(), "write 0x0122"), 0u);

    TurnSurround();
    before = Traffic();
    Ticks(5);
    EXPECT_EQ(Traffic().listings, before.listings) << "no search during the motion";
    // Each tick: the surround switch and its block, two calls of the SDK.
    EXPECT_EQ(Traffic().opens, before.opens + 5 * 2);
}

TEST_F(HeadsetInterfaceTest, UnpluggedDuringTheMotionThePanelReachesTheHeadsetAtItsNewNode) {
    Open();
    const std::string first = KeptPath();
    TurnSurround();
    headset->unplugAfter(1);
    Ticks(3);
    ASSERT_FALSE(headset->plugged());
    EXPECT_FALSE(form->Device().m_bDeviceActive);
    EXPECT_EQ(KeptPath(), "") << "dropped on removal";

    headset->plugInto(machine);
    driver.runUntilIdle();
    ASSERT_TRUE(form->Device().m_bDeviceActive);
    EXPECT_NE(NodeOf(*headset), first);
    EXPECT_EQ(KeptPath(), NodeOf(*headset));
    form->ChangePage(PageEQ);
    driver.runUntilIdle();
    headset->log().clear();
    const auto before = Traffic();
    Drag("EQ300HzSliderImage", 0, -12);
    EXPECT_GT(Count(Log(), "write 0x0122"), 0u);
    EXPECT_EQ(Traffic().listings, before.listings);
}

TEST_F(HeadsetInterfaceTest, UnpluggedDuringADragAnotherHeadsetOfTheListIsReachedInstead) {
    Open();
    headset->unplugAfter(2);
    Drag("EQ300HzSliderImage", 0, -12);
    ASSERT_FALSE(headset->plugged());
    driver.runUntilIdle();
    EXPECT_EQ(KeptPath(), "");

    sim::HeadsetModel model;
    model.productId = 0x1620;
    model.hardwareId = "USB\\VID_0C76&PID_1620&REV_0100&MI_00";
    auto other = std::make_shared<sim::EmulatedHeadset>(model);
    other->plugInto(machine);
    driver.runUntilIdle();
    ASSERT_TRUE(form->Device().m_bDeviceActive);
    EXPECT_EQ(form->Device().m_identity.m_wProductId, 0x1620);
    EXPECT_EQ(KeptPath(), NodeOf(*other));

    other->log().clear();
    const auto before = Traffic();
    Drag("EQ300HzSliderImage", 0, 12);
    EXPECT_GT(Count(other->log().lines(), "write 0x0122"), 0u);
    EXPECT_EQ(Traffic().listings, before.listings);
}

}  // namespace
