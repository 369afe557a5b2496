// Drawing for a dense screen: surfaces and buffers hold the screen's device
// pixels while every caller keeps to logical ones, text is drawn at the device
// pixels, and a picture of another density is scaled smoothly.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "RecordingWindow.h"
#include "platform/ui/DeviceContext.h"
#include "platform/ui/Messages.h"
#include "platform/ui/PaintDC.h"
#include "platform/ui/PictureDensity.h"
#include "platform/ui/headless/Driver.h"
#include "support/TempFolder.h"

using namespace ui;

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// Whether every 2 x 2 block of device pixels is one colour, as a picture
// enlarged pixel by pixel is.
bool doubledPixelByPixel(const Image& image) {
    for (int y = 0; y + 1 < image.pixelSize().height; y += 2) {
        const auto top = image.row(y);
        const auto bottom = image.row(y + 1);
        for (std::size_t x = 0; x + 1 < top.size(); x += 2) {
            if (top[x] != top[x + 1] || top[x] != bottom[x] || top[x] != bottom[x + 1]) {
                return false;
            }
        }
    }
    return true;
}

// The colours a picture's device pixels take.
std::set<Argb> coloursOf(const Image& image) {
    std::set<Argb> colours;
    for (int y = 0; y < image.pixelSize().height; ++y) {
        for (Argb pixel : image.row(y)) {
            colours.insert(pixel);
        }
    }
    return colours;
}

Image checkerboard(int size, double scale) {
    Image picture(size, size, 0xFFFFFFFFu, scale);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if ((x + y) % 2 == 1) {
                picture.setPixel(x, y, 0xFF000000u);
            }
        }
    }
    return picture;
}

class DenseScreenTest : public ::testing::Test {
protected:
    headless::Driver driver;  // fonts and decoding need the session
};

TEST_F(DenseScreenTest, SurfacesCoverEveryDevicePixelAndKeepTheirLogicalSize) {
    struct Case {
        Size logical;
        double scale;
        Size device;
    };
    for (const Case& c : {Case{{333, 101}, 1.0, {333, 101}}, Case{{333, 101}, 2.0, {666, 202}},
                          Case{{333, 101}, 1.5, {500, 152}}, Case{{1000, 625}, 1.25, {1250, 782}}}) {
        const Image image(c.logical.width, c.logical.height, 0xFF000000u, c.scale);
        EXPECT_EQ(image.size(), c.logical) << c.scale;
        EXPECT_EQ(image.pixelSize(), c.device) << c.scale;
    }
}

TEST_F(DenseScreenTest, FillsLandOnLogicalPixelsAndTextIsDrawnAtDevicePixels) {
    MemoryDC dense(120, 24, 0xFFFFFFFFu, 2.0);
    dense.fillRect(rectAt(10, 2, 3, 1), RGB(200, 0, 0));
    EXPECT_EQ(dense.getPixel(10, 2), RGB(200, 0, 0));
    EXPECT_EQ(dense.getPixel(12, 2), RGB(200, 0, 0));
    EXPECT_EQ(dense.getPixel(13, 2), kWhite);
    EXPECT_EQ(dense.getPixel(10, 3), kWhite);
    EXPECT_EQ(dense.image().row(5)[25], argbOf(RGB(200, 0, 0)));  // device pixel of logical (12, 2)
    EXPECT_EQ(dense.image().row(6)[25], argbOf(kWhite));

    // The caption enlarged from its 1x drawing would be 2 x 2 blocks; drawn
    // at the device pixels its edges carry shades of their own.
    MemoryDC plain(120, 24, 0xFFFFFFFFu);
    MemoryDC denseText(120, 24, 0xFFFFFFFFu, 2.0);
    for (DeviceContext* dc : {static_cast<DeviceContext*>(&plain), static_cast<DeviceContext*>(&denseText)}) {
        dc->setFont(Font(FontSpec{.height = -12, .face = "DejaVu Sans"}));
        dc->setTextColor(kBlack);
        dc->setBkMode(BkMode::transparent);
        dc->drawText("Sharp text", rectAt(0, 0, 120, 24), DT_SINGLELINE | DT_VCENTER);
    }
    EXPECT_FALSE(doubledPixelByPixel(denseText.image()));
    EXPECT_GT(coloursOf(denseText.image()).size(), 8u);
    // Still the same text in the same place: ink where the plain drawing has it.
    EXPECT_EQ(denseText.textExtent("Sharp text"), plain.textExtent("Sharp text"));
}

TEST_F(DenseScreenTest, APictureOfAnotherDensityIsScaledSmoothlyOneOfTheSameCopiedAsItIs) {
    const Image single = checkerboard(8, 1.0);
    MemoryDC enlarged(8, 8, 0xFF808080u, 2.0);
    enlarged.bitBlt(rectAt(0, 0, 8, 8), single, {0, 0});
    EXPECT_FALSE(doubledPixelByPixel(enlarged.image())) << "enlarged pixel by pixel";
    EXPECT_GT(coloursOf(enlarged.image()).size(), 2u) << "no shades between black and white";

    const Image twin = checkerboard(8, 2.0);  // black and white 2 x 2 blocks
    MemoryDC same(8, 8, 0xFF808080u, 2.0);
    same.bitBlt(rectAt(0, 0, 8, 8), twin, {0, 0});
    EXPECT_TRUE(same.image().samePixels(twin));

    MemoryDC drawn(8, 8, 0xFF808080u, 2.0);
    drawn.drawImage(single, rectAt(0, 0, 8, 8), rectAt(0, 0, 8, 8));
    EXPECT_FALSE(doubledPixelByPixel(drawn.image()));
}

// Source rectangles are logical too: the second frame of a strip drawn at
// twice the size is the second frame, and key pixels stay out at any density.
TEST_F(DenseScreenTest, ColourKeyAndSourceFramesWorkInLogicalPixels) {
    const COLORREF key = RGB(255, 255, 0);
    Image strip(4, 2, argbOf(key), 2.0);  // two frames of 2 x 2
    strip.setPixel(2, 0, 0xFF0000FFu);
    strip.setPixel(3, 1, 0xFF00FF00u);
    for (const double scale : {1.0, 2.0}) {
        MemoryDC dc(2, 2, 0xFF010203u, scale);
        ASSERT_TRUE(dc.transparentBlit(rectAt(0, 0, 2, 2), strip, rectAt(2, 0, 2, 2), key));
        EXPECT_EQ(dc.getPixel(0, 0), RGB(0, 0, 255)) << scale;
        EXPECT_EQ(dc.getPixel(1, 1), RGB(0, 255, 0)) << scale;
        if (scale == 2.0) {
            EXPECT_EQ(dc.getPixel(1, 0), RGB(1, 2, 3));
            EXPECT_EQ(dc.getPixel(0, 1), RGB(1, 2, 3));
        }
    }
}

// A window on a screen whose scale changes draws itself again at the new
// density; its size, clicks and drawing stay in logical pixels.
TEST_F(DenseScreenTest, WindowsDrawAtTheScreensScaleAndFollowItsChange) {
    int paints = 0;
    RecordingWindow window;
    window.onMessage = [&](UINT message, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (message != WM_PAINT) {
            return std::nullopt;
        }
        ++paints;
        PaintDC dc(window);
        dc.fillRect(window.clientRect(), kWhite);
        dc.setFont(Font(FontSpec{.height = -12, .face = "DejaVu Sans"}));
        dc.setTextColor(kBlack);
        dc.drawText("Page", rectAt(0, 0, 60, 20), DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        return 0;
    };
    ASSERT_TRUE(window.openAt(rectAt(10, 10, 60, 20)));
    driver.runUntilIdle();
    EXPECT_EQ(driver.surface(window).pixelSize(), (Size{60, 20}));

    const int before = paints;
    driver.setScreenScale(2.0);
    EXPECT_GT(paints, before) << "not drawn again at the new density";
    const Image dense = driver.surface(window);
    EXPECT_EQ(dense.size(), (Size{60, 20}));
    EXPECT_EQ(dense.pixelSize(), (Size{120, 40}));
    EXPECT_FALSE(doubledPixelByPixel(dense));
    EXPECT_EQ(window.clientRect(), rectAt(0, 0, 60, 20));

    driver.click(window, {45, 15});
    const auto presses = window.entries(WM_LBUTTONDOWN);
    ASSERT_EQ(presses.size(), 1u);
    EXPECT_EQ(presses[0].lParam, pointParam({45, 15}));

    driver.setScreenScale(1.5);
    EXPECT_EQ(driver.surface(window).pixelSize(), (Size{90, 30}));
}

TEST_F(DenseScreenTest, TheTwinOfAPictureIsNamedBesideIt) {
    EXPECT_EQ(doubleSizeName("Skin/Default/Main.bmp"), "Skin/Default/Main@2x.bmp");
    EXPECT_EQ(doubleSizeName("Skin/v1.2/Main"), "Skin/v1.2/Main@2x");
    EXPECT_EQ(doubleSizeName("logo.png"), "logo@2x.png");
}

// A bitmap's twin may come as a PNG; one in the picture's own format is taken first.
TEST_F(DenseScreenTest, ADenseScreenFindsThePicturesTwinInItsFormatOrAsPng) {
    struct Case {
        std::vector<std::string> files;
        const char* picture;
        const char* twin;  // empty: none, the picture itself is drawn
    };
    const std::vector<Case> cases = {
        {{"Main.bmp", "Main@2x.bmp"}, "Main.bmp", "Main@2x.bmp"},
        {{"Main.bmp", "Main@2x.png"}, "Main.bmp", "Main@2x.png"},
        {{"Main.bmp", "Main@2x.bmp", "Main@2x.png"}, "Main.bmp", "Main@2x.bmp"},
        {{"logo.png", "logo@2x.png"}, "logo.png", "logo@2x.png"},
        {{"Main.bmp", "Other@2x.png"}, "Main.bmp", ""},
        {{"Main", "Main@2x.png"}, "Main", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture + std::string(" with ") + c.files.back());
        TempFolder folder;
        for (const std::string& file : c.files) {
            folder.write(file, "pixels");
        }
        const std::string twin = *c.twin ? folder.file(c.twin) : "";
        EXPECT_EQ(doubleSizeFile(folder.file(c.picture)), twin);
        driver.setScreenScale(2.0);
        const PictureSource dense = pictureSourceFor(folder.file(c.picture));
        EXPECT_EQ(dense.path, *c.twin ? twin : folder.file(c.picture));
        EXPECT_EQ(dense.scale, *c.twin ? 2.0 : 1.0);
        driver.setScreenScale(1.0);
        EXPECT_EQ(pictureSourceFor(folder.file(c.picture)).path, folder.file(c.picture));
    }
}

}  // namespace
