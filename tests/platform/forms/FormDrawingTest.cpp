/*
 * Paints the shared test form headlessly and checks single pixels, sampled with pixel() at places
 * taken from each control's FormRect. It covers transparent and opaque labels, pictures of several
 * formats with key colours, shapes drawn with pen and brush, ampersand accelerators, picture files
 * loaded again, and @2x twins on dense screens. Most tests change a control, then run the driver
 * until idle so the change is painted before sampling. Pictures written to a TempFolder are
 * single-colour PNGs, so one corner pixel tells which file was drawn. Debug output is captured
 * through core::setDebugSink and detached again before the test ends.
 */
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "TestForm.h"
#include "platform/core/DebugOutput.h"
#include "platform/forms/TImage.h"
#include "platform/forms/TLabel.h"
#include "platform/forms/TShape.h"
#include "support/TempFolder.h"

using namespace forms;

namespace {

constexpr ui::Argb kBackdrop = 0xFF0000A0u;  // the backdrop picture's blue
constexpr ui::Argb kWhite = 0xFFFFFFFFu;

using FormDrawingTest = TestFormFixture;

TEST_F(FormDrawingTest, ATransparentLabelDrawsItsCaptionOverTheImageBelow) {
    const auto& label = get<TLabel>("SXLabel");
    const ui::Rect r = label.FormRect();
    ASSERT_GT(r.width(), 5) << "auto-sized to its caption";
    int text = 0;
    int backdrop = 0;
    // Every pixel of the label's rectangle is tested. A pixel matching neither colour exactly,
    // such as a blended glyph edge, counts in neither tally, so both thresholds are lower bounds
    // and not a split of the area.
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            const ui::Argb p = pixel(x, y);
            text += p == 0xFFFFFF00u ? 1 : 0;  // yellow
            backdrop += p == kBackdrop ? 1 : 0;
        }
    }
    EXPECT_GT(text, 10) << "the caption is drawn";
    // For a 30 x 12 rectangle the backdrop must fill more than 120 of its 360 pixels.
    EXPECT_GT(backdrop, r.width() * r.height() / 3) << "the image shows between the letters";
}

TEST_F(FormDrawingTest, AnOpaqueLabelFillsItsBackground) {
    auto& label = get<TLabel>("SXLabel");
    // White differs from the backdrop below, so a white top-left pixel shows the label filled its
    // own rectangle instead of letting the picture through.
    label.SetTransparent(false);
    label.SetColor(clWhite);
    driver.runUntilIdle();
    const ui::Rect r = label.FormRect();
    EXPECT_EQ(pixel(r.left, r.top), kWhite);
}

TEST_F(FormDrawingTest, PicturesOfEachFormatAreDrawnAndATransparentBitmapLosesItsKeyColour) {
    const auto& keyed = get<TImage>("KeyedImage");
    EXPECT_EQ(keyed.Width(), 20) << "AutoSize takes the picture's size";
    const ui::Rect k = keyed.FormRect();
    EXPECT_EQ(pixel(k.left + 1, k.top + 1), kWhite) << "magenta, the bottom-left colour, is left out";
    // The centre, at (10,10) of the 20-pixel picture, keeps the picture's own colour, so only the
    // key colour was dropped.
    EXPECT_EQ(pixel(k.left + 10, k.top + 10), 0xFF00C800u);

    const ui::Rect photo = get<TImage>("PhotoImage").FormRect();
    ASSERT_EQ(photo.width(), 24);
    // JPEG is lossy, so channels are compared against a threshold rather than exactly. Shifting by
    // 16 takes the red byte of the ARGB value; masking with 0xFF takes the blue byte.
    const ui::Argb left = pixel(photo.left + 3, photo.top + 8);
    const ui::Argb right = pixel(photo.left + 20, photo.top + 8);
    EXPECT_GT((left >> 16) & 0xFF, 200u) << "the JPEG's orange half";
    EXPECT_GT(right & 0xFF, 200u) << "the JPEG's blue half";

    const ui::Rect badge = get<TImage>("BadgeImage").FormRect();
    EXPECT_EQ(pixel(badge.left, badge.top), kWhite) << "the PNG's transparent corner";
    EXPECT_EQ(pixel(badge.left + 8, badge.top + 8), 0xFFDC2828u);
}

TEST_F(FormDrawingTest, ShapesFillWithTheBrushAndOutlineWithThePen) {
    form.Find<TControl>("EQ300Slider")->Hide();  // windowed: it would lie above the shape
    auto& shape = form.Add<TShape>("Swatch");
    shape.SetBounds(0, 70, 40, 20);
    shape.SetBrushColor(clRed);
    shape.SetPen({clBlue, 3});
    driver.runUntilIdle();
    // (1,71) is one pixel inside the control's top-left corner at (0,70), which lies within the
    // 3-pixel outline.
    EXPECT_EQ(pixel(1, 71), 0xFF0000FFu) << "the pen, 3 pixels wide";
    EXPECT_EQ(pixel(20, 80), 0xFFFF0000u) << "the brush inside";

    shape.SetShape(TShapeType::stCircle);  // a 20 x 20 circle centred in the 40 x 20 control
    driver.runUntilIdle();
    EXPECT_EQ(pixel(1, 71), kWhite) << "outside the circle the form shows";
    EXPECT_EQ(pixel(10, 71), kWhite);
    EXPECT_EQ(pixel(20, 80), 0xFFFF0000u);
    // The circle is 20 high and centred at (20,80), so its top is at y 70. (20,71) falls inside
    // the 3-pixel pen there, while (10,71) lies outside the curve.
    EXPECT_EQ(pixel(20, 71), 0xFF0000FFu) << "the top of the circle's outline";
}

TEST_F(FormDrawingTest, OneAmpersandUnderlinesTheNextCharacterAndTwoShowOne) {
    form.Find<TControl>("EQ300Slider")->Hide();
    auto& label = form.Add<TLabel>("AccelLabel");
    label.SetBounds(0, 70, 10, 10);
    label.SetColor(clWhite);
    // The label sits at x 0, so form and label x are the same. "&&" shows one ampersand, and "&W"
    // marks the W.
    label.SetCaption("&&&W");  // shows "&W", the W underlined
    driver.runUntilIdle();
    const ui::Font font = layerFont(label.Font());
    const int ampersand = font.textExtent("&").width;
    // One pixel below the baseline, where the underline is drawn.
    const int underline = label.Top() + font.ascent() + 1;
    // Auto-size replaces the width of 10 set above and measures the shown "&W", not the
    // four-character caption.
    EXPECT_EQ(label.Width(), font.textExtent("&W").width) << "sized to the shown text";
    // ampersand + 2 lies just past the shown ampersand, inside the W; x 1 lies under the
    // ampersand.
    EXPECT_EQ(pixel(ampersand + 2, underline), 0xFF000000u) << "under the W";
    EXPECT_EQ(pixel(1, underline), kWhite) << "not under the ampersand";
}

// A skin applied again loads every picture again: the same file keeps its
// picture, a file written since gives its new one.
TEST_F(FormDrawingTest, APictureFileLoadedAgainShowsWhatTheFileHoldsNow) {
    TempFolder folder;
    const std::string path = folder.file("button.png");
    auto& image = get<TImage>("KeyedImage");
    image.SetAutoSize(true);
    ASSERT_TRUE(ui::Image(4, 3, 0xFFC80000u).savePng(path));
    ASSERT_TRUE(image.LoadPicture(path));
    EXPECT_EQ(image.PictureSize(), (ui::Size{4, 3}));
    // Loading the same path a second time must still succeed and leave the 4 x 3 picture in place.
    ASSERT_TRUE(image.LoadPicture(path));
    driver.runUntilIdle();
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(pixel(image.FormRect().left + 1, image.FormRect().top + 1), 0xFFC80000u);

    // The same path now holds a 6 x 2 picture, so the width must follow the file's present
    // content.
    ASSERT_TRUE(ui::Image(6, 2, 0xFF00C800u).savePng(path));
    ASSERT_TRUE(image.LoadPicture(path));
    driver.runUntilIdle();
    EXPECT_EQ(image.Width(), 6);
    EXPECT_EQ(image.Picture().size(), (ui::Size{6, 2}));
    EXPECT_EQ(pixel(image.FormRect().left + 1, image.FormRect().top + 1), 0xFF00C800u);

    folder.write("broken.png", "not a picture");
    // A failed load leaves no picture at all; the 6 x 2 one is not kept.
    EXPECT_FALSE(image.LoadPicture(folder.file("broken.png")));
    EXPECT_TRUE(image.Picture().isNull());
}

// A form being shown decodes its pictures while it waits for its first paint;
// a picture loaded anew meanwhile, from another file or from the same file
// written again, is drawn as that file holds it now.
TEST_F(FormDrawingTest, APictureLoadedWhileItsFormIsShownIsDrawnAsLoaded) {
    TempFolder folder;
    const std::string first = folder.file("first.png");
    const std::string second = folder.file("second.png");
    ASSERT_TRUE(ui::Image(4, 3, 0xFFC80000u).savePng(first));
    ASSERT_TRUE(ui::Image(6, 2, 0xFF00C800u).savePng(second));
    auto& image = get<TImage>("KeyedImage");
    image.SetAutoSize(true);
    // Hiding and idling first makes each Show start a fresh wait for the first paint. The
    // meanwhile step runs after Show but before runUntilIdle, so its load lands while the decode
    // of shown is still pending.
    auto showAfter = [&](const std::string& shown, const std::function<void()>& meanwhile) {
        form.Hide();
        driver.runUntilIdle();
        image.ClearPicture();
        ASSERT_TRUE(image.LoadPicture(shown));  // to be decoded
        form.Show();
        meanwhile();
        driver.runUntilIdle();
    };
    auto corner = [&] { return pixel(image.FormRect().left + 1, image.FormRect().top + 1); };

    showAfter(first, [] {});
    EXPECT_EQ(corner(), 0xFFC80000u);
    showAfter(first, [&] { ASSERT_TRUE(image.LoadPicture(second)); });
    EXPECT_EQ(image.Width(), 6);
    EXPECT_EQ(corner(), 0xFF00C800u);
    // second is rewritten as 5 x 5 and loaded again. The drawn result must be that content, not
    // the 6 x 2 picture the path held when the show began.
    showAfter(second, [&] {
        ASSERT_TRUE(ui::Image(5, 5, 0xFF0000C8u).savePng(second));
        ASSERT_TRUE(image.LoadPicture(second));
    });
    EXPECT_EQ(image.Width(), 5);
    EXPECT_EQ(corner(), 0xFF0000C8u);
}

// A picture drawn at twice the size lies beside its picture as NAME@2x: a
// dense screen draws it in the picture's place and size, a plain screen
// never reads it (a damaged one does not matter there), and a dense screen
// without one draws the plain picture, scaled smoothly.
TEST_F(FormDrawingTest, ADenseScreenDrawsThePicturesTwinInItsPlaceAndSize) {
    TempFolder folder;
    const std::string red = folder.file("red.png");
    const std::string alone = folder.file("alone.png");
    ASSERT_TRUE(ui::Image(4, 3, 0xFFC80000u).savePng(red));
    ASSERT_TRUE(ui::Image(4, 3, 0xFF00C800u).savePng(alone));
    auto& image = get<TImage>("KeyedImage");
    image.SetAutoSize(true);
    struct Case {
        double scale;
        const char* twin;  // what red@2x.png holds
        ui::Argb shown;
        double pictureScale;
    };
    // At scale 1 the damaged twin is never read, so the 4 x 3 red picture shows at scale 1. At 2
    // and at 1.5 the 8 x 6 twin is drawn in the same 4 x 3 place, and scale() reports 2.
    for (const Case& c : {Case{1.0, "broken", 0xFFC80000u, 1.0}, Case{2.0, "blue", 0xFF0000C8u, 2.0},
                          Case{1.5, "blue", 0xFF0000C8u, 2.0}}) {
        SCOPED_TRACE(c.scale);
        // The 8 x 6 twin is exactly twice the 4 x 3 picture in each direction.
        if (std::string(c.twin) == "blue") {
            ASSERT_TRUE(ui::Image(8, 6, 0xFF0000C8u).savePng(folder.file("red@2x.png")));
        } else {
            folder.write("red@2x.png", "not a picture");
        }
        driver.setScreenScale(c.scale);
        // Cleared and loaded again so the load sees the screen scale just set.
        image.ClearPicture();
        ASSERT_TRUE(image.LoadPicture(red));
        driver.runUntilIdle();
        EXPECT_EQ(image.Width(), 4);
        // Size stays the picture's 4 x 3 even when the 8 x 6 twin is used, so the control's width
        // does not change with the screen.
        EXPECT_EQ(image.Picture().size(), (ui::Size{4, 3}));
        EXPECT_EQ(image.Picture().scale(), c.pictureScale);
        EXPECT_EQ(pixel(image.FormRect().left + 1, image.FormRect().top + 1), c.shown);
    }
    // The screen is still at 1.5 from the last case. alone.png has no twin, so the plain picture
    // is used at scale 1 and the control stays 4 wide.
    ASSERT_TRUE(image.LoadPicture(alone));
    driver.runUntilIdle();
    EXPECT_EQ(image.Picture().scale(), 1.0);
    EXPECT_EQ(image.Width(), 4);
    EXPECT_EQ(pixel(image.FormRect().left + 1, image.FormRect().top + 1), 0xFF00C800u);
}

// A twin that cannot be drawn in the picture's place is passed over, with a
// debug line: the picture itself is drawn, in its own size, scaled smoothly as
// where there is no twin, rather than nothing or a control of another size.
TEST_F(FormDrawingTest, ADenseScreenDrawsThePictureItselfWhereItsTwinIsDamagedOrOfAnotherSize) {
    TempFolder folder;
    const std::string red = folder.file("red.png");
    ASSERT_TRUE(ui::Image(4, 3, 0xFFC80000u).savePng(red));
    ASSERT_TRUE(ui::Image(8, 6, 0xFF0000C8u).savePng(folder.file("whole.png")));
    // Bytes of a valid 8 x 6 PNG; the truncated case keeps only their first half.
    const std::string png = folder.read("whole.png");
    ASSERT_TRUE(ui::Image(6, 6, 0xFF0000C8u).savePng(folder.file("square.png")));
    ASSERT_TRUE(ui::Image(4, 3, 0xFF0000C8u).savePng(folder.file("same.png")));
    std::vector<std::string> lines;
    // Debug lines are collected so each case can count the ones naming the twin.
    core::setDebugSink([&](std::string_view line) { lines.emplace_back(line); });
    auto& image = get<TImage>("KeyedImage");
    image.SetAutoSize(true);
    driver.setScreenScale(2.0);
    struct Case {
        const char* name;
        std::string twin;  // what red@2x.png holds
    };
    // A 6 x 6 twin is not 8 x 6, and a 4 x 3 twin is the picture's own size. Neither fits twice
    // the picture, so both are passed over like the damaged ones.
    for (const Case& c : {Case{"truncated", png.substr(0, png.size() / 2)}, Case{"garbage", "not a picture"},
                          Case{"empty", ""}, Case{"not twice as high", folder.read("square.png")},
                          Case{"the picture's own size", folder.read("same.png")}}) {
        SCOPED_TRACE(c.name);
        folder.write("red@2x.png", c.twin);
        lines.clear();
        image.ClearPicture();
        ASSERT_TRUE(image.LoadPicture(red));
        driver.runUntilIdle();
        EXPECT_EQ(image.Picture().scale(), 1.0);
        EXPECT_EQ(image.Picture().size(), (ui::Size{4, 3}));
        EXPECT_EQ(image.Width(), 4);
        EXPECT_EQ(image.Height(), 3);
        EXPECT_EQ(pixel(image.FormRect().left + 1, image.FormRect().top + 1), 0xFFC80000u);
        // Exactly one debug line per load names the twin's file.
        EXPECT_EQ(std::count_if(
                      lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("red@2x.png") != std::string::npos; }),
                  1);
    }
    // An empty function detaches the sink. Its lambda captures the local lines, which ends when
    // the test returns.
    core::setDebugSink({});
}

TEST_F(FormDrawingTest, HiddenControlsAreNotDrawn) {
    get<TImage>("EQResetImage").Hide();
    driver.runUntilIdle();
    EXPECT_EQ(pixel(80, 50), kWhite);
}

}  // namespace
