/*
 * Checks the embedded image table from resources::allImages against the images that actually load.
 * Every entry must load at its strip size, ids must not repeat within a kind, and unknown ids must
 * load as null. The key colours for region buttons and shaped windows must lie where those windows
 * read them, and at screen scale 2 each picture must load as a twin with twice the device pixels.
 * load picks the PNG or bitmap loader by the entry's kind, and spec looks an entry up by kind and
 * id.
 */
#include <gtest/gtest.h>

#include "keyboard/resources/KeyboardResources.h"
#include "keyboard/resources/ResourceIds.h"
#include "platform/ui/Image.h"
#include "platform/ui/headless/Driver.h"

using resources::ImageKind;
using resources::ImageSpec;

namespace {

ui::Image load(const ImageSpec& spec) {
    return spec.kind == ImageKind::png ? ui::Image::fromPngResource(static_cast<int>(spec.id))
                                       : ui::Image::fromBitmapResource(static_cast<int>(spec.id));
}

unsigned rgb(ui::Argb argb) {
    // Keeps the low 24 bits and drops alpha, so the value compares against the RGB key constants.
    return argb & 0xFFFFFFu;
}

const ImageSpec& spec(ImageKind kind, unsigned id) {
    // Static, so the table is built once for every test in the process.
    static const std::vector<ImageSpec> all = resources::allImages();
    for (const ImageSpec& entry : all) {
        if (entry.kind == kind && entry.id == id) {
            return entry;
        }
    }
    // A missing entry records a non-fatal failure and returns the first entry so the caller can
    // carry on.
    ADD_FAILURE() << "no table entry for " << id;
    return all.front();
}

class EmbeddedImages : public testing::Test {
protected:
    // Resources must be registered before any image is loaded.
    void SetUp() override { ASSERT_TRUE(InitKeyboardResources()); }
};

TEST_F(EmbeddedImages, EveryTableEntryLoadsWithItsStripSize) {
    const std::vector<ImageSpec> all = resources::allImages();
    // The table holds the fixed images plus 104 further entries.
    ASSERT_EQ(all.size(), std::size(resources::kFixedImages) + 104);
    for (const ImageSpec& entry : all) {
        const ui::Image image = load(entry);
        ASSERT_FALSE(image.isNull()) << entry.id << " " << entry.what;
        // Frames are laid side by side, so the loaded width is frame width × frames; for example,
        // 4 frames of 20 give 80.
        EXPECT_EQ(image.width(), entry.width * entry.frames) << entry.id;
        EXPECT_EQ(image.height(), entry.height) << entry.id;
    }
}

TEST_F(EmbeddedImages, IdsAreUniquePerKind) {
    const std::vector<ImageSpec> all = resources::allImages();
    for (size_t i = 0; i < all.size(); ++i) {
        for (size_t j = i + 1; j < all.size(); ++j) {
            // Compares every pair once; the same id under different kinds is allowed.
            EXPECT_FALSE(all[i].kind == all[j].kind && all[i].id == all[j].id) << all[i].id;
        }
    }
}

TEST_F(EmbeddedImages, UnknownIdIsMissing) {
    // 129 is a bitmap id used below, yet it has no PNG, so lookups depend on the kind as well as
    // the id.
    EXPECT_TRUE(ui::Image::fromPngResource(129).isNull());
    EXPECT_TRUE(ui::Image::fromBitmapResource(2999).isNull());
    EXPECT_FALSE(ui::resourceExists(ui::ResourceKind::png, 1));
}

// Region buttons take their key colour from (0, 0) or (0, 20): the whole left
// column of every frame is the key, and each frame has a visible face.
TEST_F(EmbeddedImages, RegionButtonBitmapsCarryTheKeyColourOnTheirLeftColumn) {
    for (unsigned id : {154u, 162u, 163u, 384u, 385u, 387u, 394u, 396u, 397u}) {
        const ImageSpec& entry = spec(ImageKind::bitmap, id);
        const ui::Image image = load(entry);
        for (int frame = 0; frame < entry.frames; ++frame) {
            // Frame n starts at x = n × width, and its whole left column must be the key colour.
            const int left = frame * entry.width;
            for (int y = 0; y < entry.height; ++y) {
                ASSERT_EQ(rgb(image.pixel(left, y)), resources::kRegionKeyRgb) << id << " frame " << frame;
            }
            // The centre of each frame must not be the key colour, so no frame is entirely keyed
            // out.
            EXPECT_NE(rgb(image.pixel(left + entry.width / 2, entry.height / 2)), resources::kRegionKeyRgb)
                << id << " frame " << frame;
        }
    }
}

// Shaped windows cut their corners away and keep their middle.
TEST_F(EmbeddedImages, ShapedBackgroundsAreCutAtTheCornersOnly) {
    for (unsigned id : {129u, 153u, 176u}) {
        const ImageSpec& entry = spec(ImageKind::bitmap, id);
        const ui::Image image = load(entry);
        const int w = entry.width;
        const int h = entry.height;
        // Opposite corners are the key colour, while the centre and the midpoints of the top and
        // left edges are not.
        EXPECT_EQ(rgb(image.pixel(0, 0)), resources::kShapeKeyRgb) << id;
        EXPECT_EQ(rgb(image.pixel(w - 1, h - 1)), resources::kShapeKeyRgb) << id;
        EXPECT_NE(rgb(image.pixel(w / 2, h / 2)), resources::kShapeKeyRgb) << id;
        EXPECT_NE(rgb(image.pixel(w / 2, 0)), resources::kShapeKeyRgb) << id;
        EXPECT_NE(rgb(image.pixel(0, h / 2)), resources::kShapeKeyRgb) << id;
    }
}

// The unshaped dialogs and the page pictures have no pixel of the shape colour.
TEST_F(EmbeddedImages, UnshapedPicturesHaveNoShapeColour) {
    for (unsigned id : {272u, 165u, 258u, 380u, 398u, 261u, 259u, 399u}) {
        const ui::Image image = load(spec(ImageKind::bitmap, id));
        int keyPixels = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                keyPixels += rgb(image.pixel(x, y)) == resources::kShapeKeyRgb ? 1 : 0;
            }
        }
        EXPECT_EQ(keyPixels, 0) << id;
    }
}

// On a dense screen every picture comes as its twin drawn at twice the size:
// the same logical size, twice the device pixels, and region buttons keep
// their key colour on every device pixel of their left column.
TEST_F(EmbeddedImages, OnADenseScreenEveryPictureIsItsTwinOfTwiceTheSize) {
    ui::headless::Driver driver;
    driver.setScreenScale(2.0);
    for (const ImageSpec& entry : resources::allImages()) {
        const ui::Image image = load(entry);
        ASSERT_FALSE(image.isNull()) << entry.id << " " << entry.what;
        // The logical size stays the table's size, while pixelSize doubles; for example, 20 × 10
        // loads as 40 × 20 device pixels.
        EXPECT_EQ(image.scale(), 2.0) << entry.id;
        EXPECT_EQ(image.size(), (ui::Size{entry.width * entry.frames, entry.height})) << entry.id;
        EXPECT_EQ(image.pixelSize(), (ui::Size{2 * entry.width * entry.frames, 2 * entry.height})) << entry.id;
    }
    for (unsigned id : {154u, 162u, 387u}) {
        const ImageSpec& entry = spec(ImageKind::bitmap, id);
        const ui::Image image = load(entry);
        for (int y = 0; y < 2 * entry.height; ++y) {
            // At scale 2, logical column 0 covers device columns 0 and 1, so both must be the key
            // colour.
            for (int x : {0, 1}) {
                ASSERT_EQ(rgb(image.row(y)[static_cast<std::size_t>(x)]), resources::kRegionKeyRgb) << id;
            }
        }
    }
    driver.setScreenScale(1.0);
    // After the scale is set back to 1, images load at scale 1 again.
    EXPECT_EQ(load(spec(ImageKind::bitmap, 154u)).scale(), 1.0);
}

}  // namespace
