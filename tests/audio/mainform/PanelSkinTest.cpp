/*
 * Tests skin loading and application on a small headless form. The fixture writes a temporary skin
 * folder (pictures, a SkinSetting.ini and a program AudioConfig.cfg) and points the per-user and
 * cache folders there through environment variables. Each test calls LoadSkin, which reads the
 * skin's settings, before ApplySkinImages, which places the pictures. Failures come back as
 * SkinApplyResult values, or as exceptions from the skin menu, and the previous look stays in
 * place. SkinMenuTest adds more skins to the same folder and drives PanelPresentation through its
 * menu.
 */
#include "audio/mainform/PanelSkin.h"
#include "platform/forms/EFOpenError.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "SkinnedForm.h"
#include "audio/mainform/PanelPresentation.h"
#include "audio/settings/EConvertError.h"
#include "audio/settings/RegionFile.h"
#include "platform/ui/PictureCaches.h"
#include "platform/ui/headless/Driver.h"
#include "support/TempFolder.h"

namespace {

// A small skin: a 300 x 200 background, the EQ switch in two states, the lighting keys beside it.
class PanelSkinTest : public ::testing::Test {
protected:
    // The pictures differ in size so a test can tell which one a control took: on.png is 40 x 20
    // and off.png is 30 x 10.
    void SetUp() override {
        picture("Skin/Blue/bg.png", 300, 200);
        picture("Skin/Blue/on.png", 40, 20);
        picture("Skin/Blue/off.png", 30, 10);
        // CloseImageUp gives a width of 12 and an empty height, so the height stays 10 from the
        // bounds set before. LogoImage=(null) hides the logo. In Color02Shape, the tests expect a
        // last value of 5 to draw a circle and 0 a rectangle.
        temp.write(
            "Skin/Blue/SkinSetting.ini",
            "[Main]\r\nMainFormImage=bg.png,0,0\r\nCloseImageUp=off.png,250,5,12,\r\nLogoImage=(null)\r\n"
            "[EQ]\r\nEQEQENImageUp=off.png,10,20\r\nEQEQENImageDown=on.png,11,21\r\n"
            "[LED]\r\nColor02Shape=50,60,20,10,5\r\nLEDFastRightSide=1\r\n");
        // RegionCut starts at 0, so the window is not shaped from a region file unless a test
        // rewrites the config.
        config("0");
        ::setenv("APPDATA", temp.file("user").c_str(), 1);
        ::setenv("XDG_CACHE_HOME", temp.file("cache").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("APPDATA");
        ::unsetenv("XDG_CACHE_HOME");
        // The picture caches are dropped after each test, since every test has a fresh temporary
        // folder.
        ui::forgetPictureCaches();
    }

    void picture(const std::string& name, int width, int height) {
        // The file is written empty first so it and its folders exist before savePng writes the
        // real picture.
        temp.write(name, "");
        ASSERT_TRUE(ui::Image(width, height, 0xFF204060u).savePng(temp.file(name)));
    }
    void config(const std::string& regionCut) {
        temp.write("AudioConfig.cfg", "[Skin]\r\nRegionCut=" + regionCut + "\r\n");
    }
    SkinPlace place() const { return {temp.path(), "Skin", ""}; }

    ui::headless::Driver driver;
    TempFolder temp;
    SkinnedForm form;
    // Members are built in declaration order, so form exists before the skin that takes it.
    PanelSkin skin{form};
};

TEST_F(PanelSkinTest, EveryControlTakesThePictureOfItsStateAndTheWindowItsBackground) {
    form.image("CloseImage").SetBounds(0, 0, 10, 10);
    skin.LoadSkin(place(), "Blue", 0);
    PanelLookState state;
    // With a default state the EQ switch is off and takes its Up picture: off.png at 10,20 with 30
    // x 10 gives {10, 20, 40, 30}.
    ASSERT_EQ(skin.ApplySkinImages(state, temp.file("AudioConfig.cfg")), SkinApplyResult::ok);
    forms::TImage& eq = form.image("EQEQENImage");
    EXPECT_TRUE(eq.Visible());
    EXPECT_EQ(eq.BoundsRect(), (ui::Rect{10, 20, 40, 30})) << "sized to its picture";
    EXPECT_EQ(form.image("CloseImage").BoundsRect(), (ui::Rect{250, 5, 262, 15}))
        << "width given, height kept";
    EXPECT_FALSE(form.image("LogoImage").Visible());
    EXPECT_FALSE(form.image("Back_EQImage").Visible()) << "no record";
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);

    // With EQ on, the Down record applies: on.png at 11,21 with 40 x 20 gives {11, 21, 51, 41}.
    state.m_bEQOn = true;
    skin.ApplySkinImages(state, temp.file("AudioConfig.cfg"));
    EXPECT_EQ(eq.BoundsRect(), (ui::Rect{11, 21, 51, 41}));
    EXPECT_EQ(eq.Picture().width(), 40);
}

// A skin of the user's own is decoded once into the user's cache folder and
// drawn from there; the next load finds the cache made.
TEST_F(PanelSkinTest, AUsersSkinIsDrawnFromACacheMadeOnItsFirstLoad) {
    skin.LoadSkin(place(), "Blue", 0);
    // The cache path is derived from the user's cache folder for the program and the skin's
    // folder.
    const std::string cache = ui::userPictureCachePath(temp.file("cache/sonvair-app"), temp.file("Skin/Blue"));
    struct stat made {};
    ASSERT_EQ(::stat(cache.c_str(), &made), 0);
    // The cache is readable and writable by its owner only.
    EXPECT_EQ(made.st_mode & 0777, 0600u);
    ASSERT_EQ(skin.ApplySkinImages({}, temp.file("AudioConfig.cfg")), SkinApplyResult::ok);
    EXPECT_TRUE(form.image("EQEQENImage").Picture().samePixels(ui::Image::decodeFile(temp.file("Skin/Blue/off.png"))));

    skin.LoadSkin(place(), "Blue", 0);
    struct stat again {};
    ASSERT_EQ(::stat(cache.c_str(), &again), 0);
    // The same inode shows that the second load kept the existing cache instead of writing a new
    // one.
    EXPECT_EQ(again.st_ino, made.st_ino);
}

TEST_F(PanelSkinTest, SwatchesAndTheLightingColoursComeWithTheSkin) {
    // The swatch is set to a distinct colour first, so a reset by LoadSkin can be seen.
    form.Find<forms::TShape>("ColorSingleShape")->SetBrushColor(0x123456);
    skin.LoadSkin(place(), "Blue", 0);
    EXPECT_EQ(skin.Settings().m_iLEDFastRightSide, 1);
    EXPECT_EQ(form.Find<forms::TShape>("ColorSingleShape")->Brush().Color, 0x0000FFu);
    skin.ApplySkinImages({}, temp.file("AudioConfig.cfg"));
    auto* swatch = form.Find<forms::TShape>("Color02Shape");
    EXPECT_EQ(swatch->BoundsRect(), (ui::Rect{50, 60, 70, 70}));
    EXPECT_EQ(swatch->Shape(), forms::TShapeType::stCircle);
    // Color01Shape has no line in the ini, so it keeps the bounds it already had.
    EXPECT_EQ(form.Find<forms::TShape>("Color01Shape")->BoundsRect(), (ui::Rect{1, 2, 4, 6}))
        << "no value: stays";

    // Each application reads the swatches as the files are now.
    temp.write("Skin/Blue/SkinSetting.ini", "[LED]\r\nColor02Shape=150,60,20,10,0\r\n");
    // Re-applying reads the new ini, so the swatch moves 100 pixels right and turns rectangular.
    skin.ApplySkinImages({}, temp.file("AudioConfig.cfg"));
    EXPECT_EQ(swatch->BoundsRect(), (ui::Rect{150, 60, 170, 70}));
    EXPECT_EQ(swatch->Shape(), forms::TShapeType::stRectangle);
}

TEST_F(PanelSkinTest, RegionCutShapesTheWindowFromTheRegionFile) {
    config("1");
    // The three rectangles cut two-pixel corners: (0,0) falls outside, while (2,0) and (0,100)
    // fall inside.
    std::vector<ui::Rect> rects = {{2, 0, 298, 2}, {0, 2, 300, 198}, {2, 198, 298, 200}};
    temp.write("Skin/Blue/MainForm_Frame.rgn", RegionFileBytes(rects));
    skin.LoadSkin(place(), "Blue", 0);
    ASSERT_EQ(skin.ApplySkinImages({}, temp.file("AudioConfig.cfg")), SkinApplyResult::ok);
    const ui::Region& shape = driver.record(form).shape;
    EXPECT_FALSE(shape.contains({0, 0}));
    EXPECT_TRUE(shape.contains({2, 0}));
    EXPECT_TRUE(shape.contains({0, 100}));
    EXPECT_EQ(form.ClientWidth(), 300);
    EXPECT_EQ(form.ClientHeight(), 200);
}

TEST_F(PanelSkinTest, UnreadableOrOutOfRangeRegionChangesNothing) {
    form.SetClientSize(123, 45);
    std::string huge = RegionFileBytes({{0, 0, 300, 200}});
    huge[31] = '\x7F';  // bounding bottom far beyond any screen
    for (const std::string& bytes : {std::string("not a region"), huge}) {
        temp.write("frame.rgn", bytes);
        // A rejected region leaves both the client size (123) and the window shape untouched.
        EXPECT_EQ(skin.ApplyWindowRegion(temp.file("frame.rgn")), SkinApplyResult::badRegion);
        EXPECT_EQ(form.ClientWidth(), 123);
        EXPECT_TRUE(driver.record(form).shape.isEmpty());
    }
    // A missing file gives the same result as an unreadable one.
    EXPECT_EQ(skin.ApplyWindowRegion(temp.file("missing.rgn")), SkinApplyResult::badRegion);
}

TEST_F(PanelSkinTest, MissingPictureKeepsThePreviousLook) {
    skin.LoadSkin(place(), "Blue", 0);
    skin.ApplySkinImages({}, temp.file("AudioConfig.cfg"));
    temp.write("Skin/Broken/SkinSetting.ini",
               "[Main]\r\nMainFormImage=gone.png,0,0\r\n[EQ]\r\nEQEQENImageUp=x.png,1,1\r\n");
    skin.LoadSkin(place(), "Broken", 0);
    // The first missing picture stops the application, and FailedFile names it. The EQ switch
    // keeps Blue's left of 10 and the window keeps Blue's width of 300.
    EXPECT_EQ(skin.ApplySkinImages({}, temp.file("AudioConfig.cfg")), SkinApplyResult::missingFile);
    EXPECT_EQ(skin.FailedFile(), temp.file("Skin/Broken/gone.png"));
    EXPECT_EQ(form.image("EQEQENImage").Left(), 10);
    EXPECT_EQ(form.ClientWidth(), 300);
}

class SkinMenuTest : public PanelSkinTest {
protected:
    void SetUp() override {
        PanelSkinTest::SetUp();
        // The folder name holds an ampersand, which a menu caption must double so it is not taken
        // as an accelerator mark.
        picture("Skin/R&B/bg.png", 320, 210);
        temp.write("Skin/R&B/SkinSetting.ini", "[Main]\r\nMainFormImage=bg.png,0,0\r\n");
        temp.write("Skin/Gone/SkinSetting.ini", "[Main]\r\nMainFormImage=none.png,0,0\r\n");
        // The user's config names Blue as the default; switching skins rewrites this line.
        temp.write("user/Panel/AudioConfig.cfg", "[Skin]\r\nDefaultSkin=Blue\r\n");
    }
    PanelPresentation presentation{form, {temp.path(), "Language", "Skin", "Panel", 0}, "", "Blue"};
};

TEST_F(SkinMenuTest, ClickSwitchesTheSkinAndAFolderWithAnAmpersandIsFound) {
    // As the test expects them, item 0 is Blue (checked as the default), item 1 is Gone and item 2
    // is R&B.
    EXPECT_EQ(presentation.BuildSkinMenu(), 3);
    forms::TMenuItem& menu = form.menu("SkinMenu");
    EXPECT_TRUE(menu.Items(0).Checked());
    EXPECT_EQ(menu.Items(2).Caption(), "R&&B");
    AudioState audio;
    // A non-default colour, so the reset to the new skin's lighting colour shows.
    audio.m_iLEDColorRGB[3] = 0x123456;
    presentation.audioState = &audio;
    EXPECT_EQ(menu.Items(2).DisplayCaption(), "R&B");
    presentation.LoadSkin();
    // The current skin is loaded and applied before the click, so there is a previous look to
    // keep.
    presentation.Skin().ApplySkinImages({}, presentation.ProgramConfigPath());

    const SkinSettings* changed = nullptr;
    presentation.onSkinChanged = [&](const SkinSettings& settings) { changed = &settings; };
    menu.Items(2).Click();
    EXPECT_EQ(presentation.SkinName(), "R&B");
    EXPECT_EQ(form.ClientWidth(), 320);
    EXPECT_TRUE(menu.Items(2).Checked());
    EXPECT_FALSE(menu.Items(0).Checked());
    EXPECT_EQ(audio.m_iLEDColorRGB[3], 0xFF0000) << "a new skin starts with its own lighting colours";
    EXPECT_EQ(audio.m_iLEDPageMode, 0);
    EXPECT_NE(changed, nullptr);
    EXPECT_NE(temp.read("user/Panel/AudioConfig.cfg").find("DefaultSkin=R&B"), std::string::npos);

    // A skin whose pictures are missing, or whose geometry is malformed,
    // raises its error and leaves everything as it was.
    EXPECT_THROW(menu.Items(1).Click(), forms::EFOpenError);
    EXPECT_EQ(presentation.SkinName(), "R&B");
    EXPECT_TRUE(menu.Items(2).Checked());
    EXPECT_EQ(form.ClientWidth(), 320);
    // A slider value that is not a number makes the settings fail to convert.
    temp.write("Skin/Gone/SkinSetting.ini", "[EQ]\r\nEQSlider=top\r\n");
    EXPECT_THROW(menu.Items(1).Click(), EConvertError);
    EXPECT_EQ(presentation.SkinName(), "R&B");
    // The settings still hold R&B's background, not Gone's.
    EXPECT_EQ(presentation.Skin().Settings().Image("Main", "MainFormImage").m_strFileName, "bg.png");
}

}  // namespace

namespace {

// The about form takes the third menu's text as its caption, its two labels and the About logo.
TEST_F(PanelSkinTest, AboutFormTakesItsTextsAndLogo) {
    temp.write("Skin/Blue/SkinSetting.ini",
               "[About]\r\nLogoImage=on.png,8,9\r\n[Main]\r\nLogoImage=off.png,1,1\r\n");
    temp.write("Language.ini",
               "[Main]\r\nLabelMenu3=About\r\n[About]\r\nLabelAbout=Panel 1.0\r\nLabelWeb=(null)\r\n");
    forms::TForm about;
    // The about form's controls carry the names that ApplyAboutCaptions and ApplyAboutLogo look
    // up.
    auto& logo = about.Add<forms::TImage>("LOGOQ9Image");
    auto& text = about.Add<forms::TLabel>("AboutLabel");
    auto& web = about.Add<forms::TLabel>("WebLabel");
    PanelLanguage language(form);
    language.LoadLanguage(temp.file("Language.ini"), 0);
    language.ApplyAboutCaptions(about);
    skin.LoadSkin(place(), "Blue", 0);
    // The logo comes from the [About] section, not [Main]: on.png at 8,9 with 40 x 20 gives {8, 9,
    // 48, 29}.
    skin.ApplyAboutLogo(about);
    EXPECT_EQ(about.Caption(), "About");
    EXPECT_EQ(text.Caption(), "Panel 1.0");
    // A (null) text hides the label.
    EXPECT_FALSE(web.Visible());
    EXPECT_EQ(logo.BoundsRect(), (ui::Rect{8, 9, 48, 29}));
    about.Release();
}

}  // namespace
