// The program folder of the build holds the panel's shipped configuration,
// languages and default skin; these check them against the readers' key lists.
#include <gtest/gtest.h>

#include <fnmatch.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <string>

#include "SkinnedForm.h"
#include "audio/device/CDeviceIdMgr.h"
#include "audio/mainform/PanelPresentation.h"
#include "audio/settings/CIniMgr.h"
#include "audio/settings/CaptionKeys.h"
#include "audio/settings/InstallSettings.h"
#include "audio/settings/MainWindowSettings.h"
#include "audio/settings/PanelConfigFile.h"
#include "audio/settings/RegionFile.h"
#include "audio/settings/SkinKeys.h"
#include "platform/core/Path.h"
#include "platform/core/ProgramFolder.h"
#include "platform/ui/Font.h"
#include "platform/ui/PictureCacheFile.h"
#include "platform/ui/headless/Driver.h"

namespace {

// The empty entry is the folder picked for the smallest screen (800 x 600 in the skin test below);
// the other three are resolution subfolders, and the loops below check all four.
const char* const kResolutions[] = {"", "960x540", "1366x768", "1920x1080"};

// Every test reads the data shipped in the executable's own folder, so it runs against what the
// build placed beside the binary.
class ShippedDataTest : public ::testing::Test {
protected:
    // path() needs the language and skin folder names, so they are read before any test body;
    // asserting here stops the test when the configuration lacks either name.
    void SetUp() override {
        install.Read(ProgramConfigPath(folder));
        ASSERT_FALSE(install.m_strLanguageFolderName.empty());
        ASSERT_FALSE(install.m_strSkinFolderName.empty());
    }
    // Joins each part onto the program folder in turn, so path({"Skin", "Default"}) gives
    // folder/Skin/Default through core::joinPath.
    std::string path(std::initializer_list<std::string> parts) const {
        std::string joined = folder;
        for (const std::string& part : parts) {
            joined = core::joinPath(joined, part);
        }
        return joined;
    }

    const std::string folder = core::executableFolder();
    InstallSettings install;
};

// The variable is cleared before and after, so the default case holds and later tests in the same
// process see the executable folder again.
TEST_F(ShippedDataTest, SonvairHomePointsThePanelAtAnotherProgramFolder) {
    ::unsetenv("SONVAIR_HOME");
    EXPECT_EQ(PanelProgramFolder(), folder);
    ::setenv("SONVAIR_HOME", "/opt/other", 1);
    EXPECT_EQ(PanelProgramFolder(), "/opt/other");
    ::unsetenv("SONVAIR_HOME");
}

TEST_F(ShippedDataTest, ConfigurationStartsThePanel) {
    MainWindowSettings settings;
    // Neither reader may throw on the shipped file; the checks after them then read single values
    // from the same file.
    ASSERT_NO_THROW(settings.Read(ProgramConfigPath(folder)));
    ASSERT_NO_THROW(settings.ReadSkinSwitches(ProgramConfigPath(folder)));
    EXPECT_EQ(settings.m_iOldVersion, 0);
    std::vector<std::string> ids;
    // The identities land in ids, but only the returned status is checked here.
    EXPECT_EQ(ReadUsbVidPidValues(ProgramConfigPath(folder), ids), UsbVidPidOk);
    EXPECT_EQ(ReadLanguageCaption(ProgramConfigPath(folder), "Chinese"), "简体中文");
    EXPECT_TRUE(core::fileExists(path({install.m_strInstallIconFileName})));
}

// Every headset the shipped identity list accepts can be opened by the user the
// udev rule lets in; else the panel finds it and calls its driver missing.
TEST_F(ShippedDataTest, TheUdevRuleOpensEveryHeadsetTheIdentityListAccepts) {
    // The rule comes from the source tree's template. If the file does not open, getline fails at
    // once, globs stays empty and the assert below stops the test.
    std::ifstream rules(QUELDA_SOURCE_DIR "/packaging/udev/70-quelda.rules.in");
    // The rule names the HID device above the node: BUS:VENDOR:PRODUCT.N, USB being bus 0003.
    const std::regex rule(R"re(KERNELS=="0003:([^:"]+):([^."]+)\.\*", PROGRAM=)re");
    // Vendor and product shell patterns, one pair per matching rule line.
    std::vector<std::pair<std::string, std::string>> globs;
    for (std::string line; std::getline(rules, line);) {
        std::smatch match;
        // rfind at position 0 is a starts-with test, so only lines beginning with KERNELS== are
        // searched.
        if (line.rfind("KERNELS==", 0) == 0 && std::regex_search(line, match, rule)) {
            globs.emplace_back(match[1], match[2]);
        }
    }
    ASSERT_FALSE(globs.empty());
    CDeviceIdMgr list;
    ASSERT_EQ(list.LoadFromConfig(folder), CDeviceIdMgr::LoadOk);
    ASSERT_FALSE(list.Identities().empty());
    // A vendor/product pair is opened when any one rule's two patterns both match it; fnmatch with
    // flags 0 uses plain glob syntax and compares case by case.
    const auto opened = [&globs](const std::string& vendor, const std::string& product) {
        return std::any_of(globs.begin(), globs.end(), [&](const auto& glob) {
            return fnmatch(glob.first.c_str(), vendor.c_str(), 0) == 0 &&
                   fnmatch(glob.second.c_str(), product.c_str(), 0) == 0;
        });
    };
    for (const std::string& identity : list.Identities()) {
        // The four characters after "VID_" and after "PID_" are the vendor and product ids; a list
        // entry without either fails at once.
        const std::size_t vid = identity.find("VID_"), pid = identity.find("PID_");
        ASSERT_NE(vid, std::string::npos) << identity;
        ASSERT_NE(pid, std::string::npos) << identity;
        // Every id the pattern accepts: its X digits run through 0..F (upper case, as the kernel names it).
        std::string ids = identity.substr(vid + 4, 4) + identity.substr(pid + 4, 4);
        std::vector<std::size_t> free;
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Upper-casing makes a lower-case x count as a wildcard too, and it turns hex letters
            // into the form the kernel's name uses.
            ids[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(ids[i])));
            if (ids[i] == 'X') {
                free.push_back(i);
            }
        }
        // At most four wildcards keeps the loop below to 16^4 = 65536 candidates.
        ASSERT_LE(free.size(), 4u) << identity;
        // Each n is one choice of digits: nibble k of n fills wildcard k. With wildcards at 6 and
        // 7 and n = 0x2A, position 6 gets 'A' and position 7 gets '2'. With no wildcard the loop
        // runs once, for the literal id.
        for (unsigned n = 0; n < (1u << (4 * free.size())); ++n) {
            for (std::size_t k = 0; k < free.size(); ++k) {
                ids[free[k]] = "0123456789ABCDEF"[(n >> (4 * k)) & 0xF];
            }
            // The first half is matched against the rule's vendor pattern and the second half
            // against its product pattern.
            ASSERT_TRUE(opened(ids.substr(0, 4), ids.substr(4, 4))) << identity << " accepts " << ids;
        }
    }
}

// Each table is checked twice: first as raw INI, where every caption key must have a non-empty
// value, and then through the panel's own LanguageTable reader.
TEST_F(ShippedDataTest, EveryLanguageTableHoldsEveryCaptionKey) {
    for (const char* resolution : kResolutions) {
        for (const char* language : {"English", "Chinese", ""}) {
            std::string table = path({install.m_strLanguageFolderName, resolution, language, "Language.ini"});
            CIniMgr ini;
            ASSERT_EQ(ini.LoadFile(table), CIniMgr::LoadOk) << table;
            for (const CaptionKey& key : CaptionKeys()) {
                // An empty value counts as a missing key.
                EXPECT_FALSE(ini.GetValue(std::string(key.m_strSection), std::string(key.m_strKey)).empty())
                    << table << ": " << key.m_strKey;
            }
            LanguageTable read;
            EXPECT_NO_THROW(read.Load(table, 0)) << table;
            // The pressed and released colours must differ, or a press would not show.
            EXPECT_NE(read.Global().m_iColorUp, read.Global().m_iColorDown);
        }
    }
}

TEST_F(ShippedDataTest, ChineseTextsAreDrawnWithTheLayersCjkFace) {
    // The driver lives for the whole test, so the font below is built while it exists.
    ui::headless::Driver driver;
    LanguageTable chinese;
    chinese.Load(path({install.m_strLanguageFolderName, "Chinese", "Language.ini"}), 0);
    ui::Font font(ui::FontSpec{.height = -12, .face = chinese.Global().m_strFont});
    // The face named in the Chinese table must resolve to a family whose name contains WenQuanYi;
    // the family found is printed on failure.
    EXPECT_NE(font.family().find("WenQuanYi"), std::string::npos) << font.family();
    EXPECT_EQ(chinese.Caption("LabelMenu1").m_strText, "保存");
}

// For every resolution and skin folder: every skin key is present in the raw INI, every picture
// key's file exists beside it, and the window outline file is readable.
TEST_F(ShippedDataTest, EverySkinHoldsEveryPictureKeyWithItsFileAndItsOutline) {
    for (const char* resolution : kResolutions) {
        for (const char* skin : {"Default", ""}) {
            const std::string skinFolder = path({install.m_strSkinFolderName, resolution, skin});
            const std::string setting = core::joinPath(skinFolder, "SkinSetting.ini");
            CIniMgr ini;
            ASSERT_EQ(ini.LoadFile(setting), CIniMgr::LoadOk) << setting;
            for (const SkinKey& key : SkinKeys()) {
                EXPECT_FALSE(ini.GetValue(std::string(key.m_strSection), std::string(key.m_strKey)).empty())
                    << setting << ": " << key.m_strKey;
            }
            SkinSettings read;
            ASSERT_NO_THROW(read.Load(setting, setting, 0)) << setting;
            // Images() is indexed like SkinKeys(), so index i pairs a key with what was loaded for
            // it; only picture keys name a file.
            for (std::size_t i = 0; i < SkinKeys().size(); ++i) {
                if (SkinKeys()[i].m_kind == SkinKeyKind::Picture) {
                    const std::string file = core::joinPath(skinFolder, read.Images()[i].m_strFileName);
                    EXPECT_TRUE(core::fileExists(file)) << file;
                }
            }
            // An unreadable or absent outline gives no value. Bounds starting at 0, 0 put the
            // outline's corner on the window's own corner.
            std::optional<RegionFileData> region =
                ReadRegionFile(core::joinPath(skinFolder, "MainForm_Frame.rgn"));
            ASSERT_TRUE(region.has_value()) << skinFolder;
            EXPECT_EQ(region->m_bounds.left, 0);
            EXPECT_EQ(region->m_bounds.top, 0);
        }
    }
}

// The default skin on a window with every skinned control, at every resolution.
TEST_F(ShippedDataTest, DefaultSkinDressesTheWholeWindow) {
    ui::headless::Driver driver;
    // Each screen size is paired with the folder the presentation should pick for it; for example,
    // 1920 x 1080 maps to the 1366x768 folder.
    struct Screen {
        const char* resolution;
        int width, height;
    } screens[] = {
        {"", 800, 600}, {"960x540", 1280, 720}, {"1366x768", 1920, 1080}, {"1920x1080", 2560, 1440}};
    for (const Screen& screen : screens) {
        const char* resolution = screen.resolution;
        // A new form and presentation for each screen, so nothing loaded for one size carries over
        // to the next.
        SkinnedForm form;
        PresentationSettings settings{folder, install.m_strLanguageFolderName, install.m_strSkinFolderName,
                                      "none", 0};
        PanelPresentation presentation(form, settings, "English", "Default");
        // The folder is fixed before the language and skin are loaded; the assert checks that the
        // size chose the expected folder.
        presentation.ChooseResolutionFolder(screen.width, screen.height);
        ASSERT_EQ(presentation.ResolutionFolder(), resolution);
        presentation.LoadLanguage();
        presentation.LoadSkin();
        // Applied with an empty look state; FailedFile names the picture that could not be
        // applied.
        ASSERT_EQ(presentation.Skin().ApplySkinImages({}, presentation.ProgramConfigPath()),
                  SkinApplyResult::ok)
            << presentation.Skin().FailedFile();
        presentation.Language().ApplyCaptions({});
        for (const SkinImageTarget& target : SkinImageTargets()) {
            const forms::TImage& image = form.image(std::string(target.m_strControl));
            EXPECT_TRUE(image.Visible()) << resolution << " " << target.m_strControl;
            EXPECT_FALSE(image.Picture().isNull()) << resolution << " " << target.m_strControl;
        }
        const forms::TImage& background = form.image("MainFormImage");
        // Client width and outer width both equal the background picture's width, so the window
        // adds no frame of its own.
        EXPECT_EQ(form.ClientWidth(), background.Picture().width());
        EXPECT_EQ(form.Width(), background.Picture().width()) << "the outline's bounds are the background's";
        // The top-left pixel lies outside the window's shape.
        EXPECT_FALSE(driver.record(form).shape.contains({0, 0})) << "rounded corners";
        EXPECT_EQ(form.control("Menu1Label").Caption(), "SAVE");
        // SONVAIR_SKIN_SHOTS=<folder> keeps a picture of every page to look at.
        if (const char* shots = std::getenv("SONVAIR_SKIN_SHOTS")) {
            form.Show();
            for (int page = PageEQ; page <= PageVMEffect; ++page) {
                PanelLookState state;
                state.m_iCurrentPage = page;
                presentation.Skin().ApplySkinImages(state, presentation.ProgramConfigPath());
                presentation.Language().ApplyCaptions(state);
                presentation.Skin().ShowPage(page, state);
                presentation.Language().ShowPage(page);
                for (const forms::TControl* control : form.Controls()) {
                    if (dynamic_cast<const forms::TShape*>(control) != nullptr) {
                        // Controls() yields const pointers, hence the cast to change visibility.
                        const_cast<forms::TControl*>(control)->SetVisible(page == PageLED);
                    }
                }
                driver.runUntilIdle();
                driver.saveSurface(form, std::string(shots) + "/default-skin-" +
                                             (*resolution ? resolution : "plain") + "-page" +
                                             std::to_string(page) + ".png");
            }
        }
    }
}

// An install keeps one copy of the 960x540 skin, the default one, and makes
// the resolution's folder a link to it: the two must hold the same files.
TEST_F(ShippedDataTest, The960x540SkinIsTheDefaultOneFileForFile) {
    namespace fs = std::filesystem;
    // Maps each entry's name to its full contents, leaving out the picture cache entry. Only the
    // top level of the folder is read, and the map makes the comparison independent of listing
    // order.
    const auto files = [](const fs::path& skin) {
        std::map<std::string, std::string> contents;
        for (const auto& entry : fs::directory_iterator(skin)) {
            if (entry.path().filename() != ui::picturecache::kFolderCacheName) {
                std::ifstream in(entry.path(), std::ios::binary);
                contents[entry.path().filename()] = std::string(std::istreambuf_iterator<char>(in), {});
            }
        }
        return contents;
    };
    const auto shared = files(path({"Skin", "Default"}));
    // More than 100 files rules out two empty or wrong folders comparing equal.
    EXPECT_GT(shared.size(), 100u);
    // Map equality compares both the file names and the bytes of every file.
    EXPECT_TRUE(files(path({"Skin", "960x540", "Default"})) == shared);
}

}  // namespace
