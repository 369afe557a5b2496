// The panel on a dense screen: its skin chosen by the screen's logical size,
// drawn from the twins of the shipped pictures, its shape, clicks and drags in
// logical pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "PanelFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/PictureDensity.h"

namespace {

// The resolution folder a picture came from: the part after "Skin/", when it
// is one of the three sizes.
std::string resolutionFolderOf(const std::string& path) {
    const std::string tail = path.substr(path.find("/Skin/") + 6);
    const std::string first = tail.substr(0, tail.find('/'));
    return first.find('x') != std::string::npos && first != "Default" ? first : "";
}

class PanelDensityTest : public PanelFixture {
protected:
    // The desktop of a screen of device pixels at a scale: what the panel sees is its logical size.
    void UseScreen(int width, int height, double scale) {
        driver.setScreenRect(
            ui::rectAt(0, 0, static_cast<int>(width / scale), static_cast<int>(height / scale)));
        driver.setScreenScale(scale);
    }
};

TEST_F(PanelDensityTest, TheSkinFolderFollowsTheLogicalScreenSizeWithStrictComparisons) {
    struct Case {
        int width;
        int height;
        double scale;
        const char* folder;
    };
    const Case cases[] = {
        {1920, 1080, 1.0, "1366x768"},   // exactly 1920 x 1080: the smaller set
        {3840, 2160, 2.0, "1366x768"},   // a 1920 x 1080 desktop
        {3840, 2160, 1.5, "1920x1080"},  // 2560 x 1440
        {2880, 1620, 1.5, "1366x768"},   // exactly 1920 x 1080 again
        {2732, 1536, 2.0, "960x540"},    // exactly 1366 x 768
        {2560, 1440, 2.0, "960x540"},    // 1280 x 720
        {5120, 2880, 2.0, "1920x1080"},  // 2560 x 1440
        {1920, 1080, 2.0, ""},           // 960 x 540: none
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " at " +
                     std::to_string(c.scale));
        UseScreen(c.width, c.height, c.scale);
        Open();
        const auto& background = Control<forms::TImage>("MainFormImage");
        EXPECT_EQ(resolutionFolderOf(background.PictureFile()), c.folder);
        const ui::Image& picture = background.Picture();
        EXPECT_EQ(picture.scale(), c.scale > 1.0 ? 2.0 : 1.0) << "the twin is drawn on a dense screen only";
        EXPECT_EQ(picture.size(), ui::Image::headerOfFile(background.PictureFile())->size);
        const ui::Image surface = driver.surface(*form);
        EXPECT_EQ(surface.size(), (ui::Size{form->ClientWidth(), form->ClientHeight()}));
        EXPECT_EQ(surface.pixelSize().width,
                  static_cast<int>(std::ceil(form->ClientWidth() * c.scale - 1e-9)));
        Close();
    }
}

// The window at scale 2 is drawn, not enlarged: its shape is the plain
// screen's, and a page tab's click and a slider's drag land where they are drawn.
TEST_F(PanelDensityTest, AtScaleTwoTheShapeFitsAndClicksAndDragsLand) {
    Open();
    const ui::Region plainShape = driver.record(*form).shape;
    const ui::Rect plainWindow = form->windowRect();
    Close();

    driver.setScreenScale(2.0);
    Open();
    EXPECT_EQ(driver.record(*form).shape.rects(), plainShape.rects());
    EXPECT_EQ(form->windowRect().width(), plainWindow.width());
    EXPECT_EQ(driver.surface(*form).pixelSize().width, 2 * form->ClientWidth());

    ASSERT_TRUE(Click("PageEffectImage"));
    EXPECT_EQ(Picture("PageEffectImage"), "PageEffectDownImage.bmp");
    const int top = Control("EQ300HzSliderImage").Top();
    ASSERT_TRUE(Click("PageEQImage"));
    ASSERT_TRUE(Drag("EQ300HzSliderImage", 0, -30));
    EXPECT_EQ(Control("EQ300HzSliderImage").Top(), top - 30);
}

// Every picture of the shipped skins, in every resolution folder, has its
// twin beside it, of exactly twice its size.
TEST(ShippedSkinTwins, EveryPictureHasATwinOfTwiceItsSize) {
    namespace fs = std::filesystem;
    const fs::path skins = fs::path(core::executableFolder()) / "Skin";
    int pictures = 0;
    for (const auto& entry : fs::recursive_directory_iterator(skins)) {
        const std::string path = entry.path().string();
        if (entry.path().extension() != ".bmp" || path.find("@2x") != std::string::npos) {
            continue;
        }
        ++pictures;
        const auto single = ui::Image::headerOfFile(path);
        const auto twin = ui::Image::headerOfFile(ui::doubleSizeFile(path));
        ASSERT_TRUE(single && twin) << path;
        EXPECT_EQ(twin->size, (ui::Size{2 * single->size.width, 2 * single->size.height})) << path;
    }
    EXPECT_GT(pictures, 0);
}

}  // namespace
