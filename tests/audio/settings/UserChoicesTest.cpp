/*
 * Checks that language and skin choices are read from and written to a per-user AudioConfig.cfg
 * under the application-data folder, which ScopedAppData points at a temporary folder. Saving only
 * changes a copy that already exists.
 */
#include "audio/settings/UserChoices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "audio/settings/PanelConfigFile.h"
#include "support/ScopedAppData.h"
#include "support/TempFolder.h"

namespace {

class UserChoicesTest : public ::testing::Test {
protected:
    TempFolder temp;
    ScopedAppData appData{temp.path()};
};

TEST_F(UserChoicesTest, PerUserCopyLiesUnderTheInstallFolderName) {
    EXPECT_EQ(PerUserConfigPath("Sonvair"), temp.path() + "/Sonvair/AudioConfig.cfg");
}

TEST_F(UserChoicesTest, ExistingCopyIsReadAndWritten) {
    // The skin in the file is 140 characters long, but only 127 of them come back.
    temp.write("Sonvair/AudioConfig.cfg", "[Language]\r\nDefaultLanguage=Deutsch\r\n[Skin]\r\nDefaultSkin=" +
                                              std::string(140, 's') + "\r\n");
    std::string language, skin;
    LoadUserChoices("Sonvair", language, skin);
    EXPECT_EQ(language, "Deutsch");
    EXPECT_EQ(skin, std::string(127, 's'));

    SaveUserChoices("Sonvair", "Français", "Dark");
    language = skin = "";
    LoadUserChoices("Sonvair", language, skin);
    EXPECT_EQ(language, "Français");
    EXPECT_EQ(skin, "Dark");
    // The rewrite keeps the two sections and their CRLF lines.
    EXPECT_EQ(temp.read("Sonvair/AudioConfig.cfg"),
              "[Language]\r\nDefaultLanguage=Français\r\n[Skin]\r\nDefaultSkin=Dark\r\n");
}

TEST_F(UserChoicesTest, MissingCopyLeavesChoicesUnsaved) {
    std::string language = "English", skin = "Blue";
    LoadUserChoices("Sonvair", language, skin);
    EXPECT_EQ(language, "English");
    EXPECT_EQ(skin, "Blue");

    // With no existing copy, saving creates neither the file nor its folder.
    SaveUserChoices("Sonvair", "Deutsch", "Dark");
    EXPECT_FALSE(temp.exists("Sonvair/AudioConfig.cfg"));
    EXPECT_FALSE(temp.exists("Sonvair"));
    std::string nextRunLanguage, nextRunSkin;
    LoadUserChoices("Sonvair", nextRunLanguage, nextRunSkin);
    EXPECT_EQ(nextRunLanguage, "");
    EXPECT_EQ(nextRunSkin, "");
}

}  // namespace
