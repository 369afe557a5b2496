// A headset whose HID interface answers only the chip's register reports (no
// vendor report of the maker's firmware), with the driver extension as Linux
// has it (the HID interface opens): the panel takes it at start-up and works
// with what the chip answers.
#include <gtest/gtest.h>

#include <algorithm>

#include "PanelFixture.h"
#include "platform/core/DebugOutput.h"
#include "platform/driver/DriverExtension.h"

namespace {

class HeadsetWithoutVendorReportTest : public PanelFixture {
protected:
    HeadsetWithoutVendorReportTest() {
        headset->unplug();
        sim::HeadsetModel model;
        model.vendorReport = false;
        model.driverExtension = false;  // nothing published: the kernel's stand-in answers
        headset = std::make_shared<sim::EmulatedHeadset>(model);
        headset->plugInto(machine);
        driver::installDirectory(nullptr);
        core::setDebugSink([this](std::string_view text) { debug.emplace_back(text); });
    }
    ~HeadsetWithoutVendorReportTest() override {
        form.reset();
        core::setDebugSink({});
        driver::installDirectory(&machine.drivers);
    }
    long Refusals() const {
        return std::count_if(debug.begin(), debug.end(),
                             [](const std::string& line) { return line.find("no vendor report") != std::string::npos; });
    }

    std::vector<std::string> debug;
};

TEST_F(HeadsetWithoutVendorReportTest, IsActiveAtStartUpAndTheEqualizerReachesItsRegisters) {
    Open();
    EXPECT_EQ(Control("DeviceActiveLabel").Caption(), "Headset connected");
    EXPECT_TRUE(std::none_of(debug.begin(), debug.end(), [](const std::string& line) {
        return line.find("SetActive_Device") != std::string::npos;
    }));
    EXPECT_GT(Refusals(), 0) << "the surround calls of the start-up are vendor calls";

    const std::size_t before = headset->log().entries().size();
    Drag("EQ60HzSliderImage", 0, -60);
    EXPECT_NE(Control("EQ60HzValueLabel").Caption(), "400");
    EXPECT_NE(Register(289) << 8 | Register(288), 0x400) << "the band's gain is in the chip";
    for (std::size_t i = before; i < headset->log().entries().size(); ++i) {
        EXPECT_NE(headset->log().entries()[i].event, sim::HeadsetEvent::SetFeature) << "nothing vendor was sent";
    }

    // Other pages open: the headset is active for the whole panel.
    EXPECT_TRUE(Click("PageEffectLabel"));
    EXPECT_TRUE(driver.messageBoxes().empty()) << "no warning that the headset is missing";
}

// Pulled out and plugged in again, it is taken by the arrival alone, as the
// headset that answers noise-cancellation off would be.
TEST_F(HeadsetWithoutVendorReportTest, IsActiveAgainAfterItIsPluggedInAgain) {
    Open();
    headset->unplug();
    driver.runUntilIdle();
    EXPECT_NE(Control("DeviceActiveLabel").Caption(), "Headset connected");
    headset->plugInto(machine);
    driver.runUntilIdle();
    EXPECT_EQ(Control("DeviceActiveLabel").Caption(), "Headset connected");
    EXPECT_FALSE(form->PollRunning());
}

}  // namespace
