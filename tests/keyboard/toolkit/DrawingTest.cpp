/*
 * Paints controls and the main window's skin into headless surfaces and checks the pixels. It
 * covers colour-key copying with scaling, the strip frame each control draws for its state, and
 * the window shape at normal and doubled screen scale. The fixture's driver paints, moves the
 * mouse and reads the surfaces back. Two tests also save their surface as a PNG in
 * QUELDA_ARTEFACTS_DIR to look at.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "ToolkitFixture.h"
#include "keyboard/resources/MainWindowLayout.h"
#include "keyboard/toolkit/CCheckButton.h"
#include "keyboard/toolkit/CComboButton.h"
#include "keyboard/toolkit/CImageButton.h"
#include "keyboard/toolkit/ControlDrawing.h"

namespace {

using ui::Rect;

// A 3 × 2 source is stretched into 6 × 4, so each source pixel becomes a 2 × 2 block. Where the
// source has the key colour, the destination keeps its background.
TEST(ColourKeyBlitTest, LeavesOutKeyPixelsAndScalesByNearestPixel) {
    const ui::COLORREF key = ui::RGB(255, 0, 255);
    // 3 × 2 source: key pixels at (1, 0) and (0, 1).
    ui::MemoryDC source(3, 2);
    const ui::COLORREF colours[2][3] = {{ui::RGB(10, 0, 0), key, ui::RGB(30, 0, 0)},
                                        {key, ui::RGB(50, 0, 0), ui::RGB(60, 0, 0)}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.setPixel(x, y, colours[y][x]);

    const ui::COLORREF back = ui::RGB(0, 0, 200);
    ui::MemoryDC destination(6, 4, ui::argbOf(back));
    ASSERT_TRUE(TransparentBlitKey(destination, 0, 0, 6, 4, source, 0, 0, 3, 2, key));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Destination (2, 1) maps to source (1, 0), which is the key colour, so it must still
            // show `back`.
            ui::COLORREF expected = colours[y / 2][x / 2] == key ? back : colours[y / 2][x / 2];
            EXPECT_EQ(destination.getPixel(x, y), expected) << x << "," << y;
        }
    }
    // A zero destination width, or a zero source height on the next line, draws nothing and
    // returns false.
    EXPECT_FALSE(TransparentBlitKey(destination, 0, 0, 0, 4, source, 0, 0, 3, 2, key));
    EXPECT_FALSE(TransparentBlitKey(destination, 0, 0, 6, 4, source, 0, 0, 3, 0, key));
}

class DialogPictureTest : public ToolkitFixture {};

// A small dialog drawn headless and kept as a picture to look at.
TEST_F(DialogPictureTest, DialogPaintsItsControlsIntoTheWindow) {
    auto* ok = Add<CImageButton>(1, 2046, Rect{20, 150, 100, 180});
    // The expected frame numbers further down are read back from the surface with FrameAt.
    ok->SetStripImage(FrameStrip(3, 80, 30));
    auto* check = Add<CCheckButton>(1, 2111, Rect{20, 20, 40, 40});
    check->SetStripImage(FrameStrip(7, 20, 20));
    check->m_checked = ui::TRUE;
    dialog.AddControl(1, std::make_unique<CComboButton>(&dialog, 1037, 2078, Rect{60, 20, 200, 46}))
        ->SetStripImage(FrameStrip(5, 140, 26));
    // Painting only happens when the driver runs the pending work; invalidating alone draws
    // nothing.
    dialog.invalidate();
    driver.runUntilIdle();

    ui::Image surface = driver.surface(dialog);
    // The button that is not hovered shows frame 0; the checked box shows frame 3.
    EXPECT_EQ(FrameAt(surface, 25, 155), 0);
    EXPECT_EQ(FrameAt(surface, 25, 25), 3);

    driver.mouseMove(dialog, {30, 160});
    // Hovering over the button repaints it with frame 1.
    EXPECT_EQ(FrameAt(driver.surface(dialog), 25, 155), 1);

    // The folder is made first so the save has somewhere to write.
    std::filesystem::create_directories(QUELDA_ARTEFACTS_DIR);
    EXPECT_TRUE(driver.saveSurface(dialog, std::string(QUELDA_ARTEFACTS_DIR) + "/toolkit-dialog.png"));
}

}  // namespace

namespace {

using ui::Rect;

// Copies a layout rectangle into a toolkit Rect, side by side.
Rect Place(const layout::LayoutRect& r) {
    return Rect{r.left, r.top, r.right, r.bottom};
}

class SkinnedWindowPictureTest : public ToolkitFixture {};

// The main window's skin with its always-visible controls, from the embedded
// pictures: kept as a picture to look at, and checked for shape and looks.
TEST_F(SkinnedWindowPictureTest, EmbeddedPicturesDrawTheMainWindowSkin) {
    dialog.resize({layout::kMainWidth, layout::kMainHeight});
    dialog.SetBackground(129);
    // The background and the window shape both come from the same bitmap, 129; the test expects it
    // to measure 805 × 588.
    dialog.SetShapeFromBitmap(129);
    EXPECT_EQ(dialog.BackgroundSize(), (ui::Size{805, 588}));
    EXPECT_FALSE(driver.record(dialog).shape.isEmpty());

    for (const auto& place :
         {layout::kOkButton, layout::kApplyButton, layout::kHideButton, layout::kCloseButton,
          layout::kMinimiseButton, layout::kResetCurrentButton, layout::kResetAllButton}) {
        // Every image id from the layout must load, or SetImage returns false.
        EXPECT_TRUE(
            Add<CImageButton>(1, place.id, Place(place.rect))->SetImage(static_cast<int>(place.image)));
    }
    auto* combo =
        dialog.AddControl(3, std::make_unique<CComboButton>(&dialog, 1037, layout::kGKeyCombos[0].id,
                                                            Place(layout::kGKeyCombos[0].rect)));
    EXPECT_TRUE(combo->SetImage(266));
    auto* check = Add<CCheckButton>(1, layout::kLoopCheck.id, Place(layout::kLoopCheck.rect));
    EXPECT_TRUE(check->SetImage(156));
    check->m_checked = ui::TRUE;
    dialog.invalidate();
    driver.runUntilIdle();
    // The mouse rests on the apply button so the saved picture shows a hovered frame.
    driver.mouseMove(dialog, {layout::kApplyButton.rect.left + 5, layout::kApplyButton.rect.top + 5});

    std::filesystem::create_directories(QUELDA_ARTEFACTS_DIR);
    EXPECT_TRUE(driver.saveSurface(dialog, std::string(QUELDA_ARTEFACTS_DIR) + "/toolkit-main-skin.png"));
}

// On a dense screen the window is drawn from the background's twin and shaped
// from it: no device pixel inside the shape shows the outside colour, and the
// shape is the one of a plain screen up to its rounded corners.
TEST_F(SkinnedWindowPictureTest, OnADenseScreenTheShapeFitsTheWindowDrawnAtTwiceTheSize) {
    dialog.resize({layout::kMainWidth, layout::kMainHeight});
    dialog.SetShapeFromBitmap(129);
    // The shape at normal scale, kept as the reference area.
    const ui::Region plain = driver.record(dialog).shape;

    // The scale is set before the background and shape are loaded again, so both are taken from
    // the dense version.
    driver.setScreenScale(2.0);
    dialog.SetBackground(129);
    dialog.SetShapeFromBitmap(129);
    dialog.invalidate();
    driver.runUntilIdle();
    const ui::Image surface = driver.surface(dialog);
    ASSERT_EQ(surface.pixelSize(), (ui::Size{2 * layout::kMainWidth, 2 * layout::kMainHeight}));
    const ui::Region dense = driver.record(dialog).shape;
    // Areas are summed in long long, so a large window cannot overflow an int product.
    long long area = 0;
    long long plainArea = 0;
    for (const Rect& r : plain.rects()) {
        plainArea += static_cast<long long>(r.width()) * r.height();
    }
    for (const Rect& r : dense.rects()) {
        area += static_cast<long long>(r.width()) * r.height();
        // Shape rectangles are in window units, so each covers twice its coordinates in device
        // pixels, from 2 × top to 2 × bottom.
        for (int y = 2 * r.top; y < 2 * r.bottom; ++y) {
            const auto row = surface.row(y);
            for (int x = 2 * r.left; x < 2 * r.right; ++x) {
                // OR-ing in full alpha makes the comparison ignore the alpha byte; the yellow is
                // the outside colour that must not appear.
                ASSERT_NE(row[static_cast<std::size_t>(x)] | 0xFF000000u, ui::argbOf(ui::RGB(255, 255, 0)))
                    << "outside colour shown at device pixel " << x << "," << y;
            }
        }
    }
    // The two areas may differ by 0.2 % of the plain one, which leaves room for the rounded
    // corners.
    EXPECT_NEAR(static_cast<double>(area), static_cast<double>(plainArea), plainArea * 0.002);
}

}  // namespace
