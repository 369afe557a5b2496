/*
 * Checks the user-facing profile commands of SoundProfiles with a headless UI driver that answers
 * file dialogs and records message boxes. It covers Save As and Open, the save that updates both
 * the profile and the last-INI path kept in program/AudioConfig.cfg, and finishing a save left as
 * a .saving file. It also covers showing conversion errors, and the last and default profiles
 * under APPDATA. The fixture points APPDATA and USERPROFILE into a temporary folder and seeds
 * AudioConfig.cfg, so dialogs start under home/Sonvair.
 */
#include "audio/settings/SoundProfiles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>

#include "ProfileFixture.h"
#include "RecordingProfileView.h"
#include "audio/settings/PanelConfigFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/headless/Driver.h"
#include "support/TempFolder.h"

namespace {

using Strings = std::vector<std::string>;

// Points an environment variable at a folder for one test.
class ScopedVariable {
public:
    // The previous value is saved only if the variable was set. This lets the destructor tell
    // apart restoring a value from removing the variable.
    ScopedVariable(const char* name, const std::string& value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        ::setenv(name, value.c_str(), 1);
    }
    // name_ keeps the pointer it was given, so the name must outlive the object. The string
    // literals used here do.
    ~ScopedVariable() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class SoundProfilesTest : public ::testing::Test {
protected:
    // AudioConfig.cfg is written into the same program folder that profiles is given, which is
    // where the last-INI path is kept.
    SoundProfilesTest() {
        config.m_install.m_strInstallFolderName = "Sonvair";
        config.m_install.m_strInstallAppTitle = "Sonvair Panel";
        temp.write("program/AudioConfig.cfg", "[Install]\r\nInstallFolderName=Sonvair\r\n");
    }

    std::string LastIni() { return ReadLastIniPath(temp.file("program/AudioConfig.cfg")); }

    TempFolder temp;
    // Both variables are set before profiles is built and are restored after it is destroyed. Last
    // and default profiles go under appdata, and dialogs start in home/<install folder name>.
    ScopedVariable appData{"APPDATA", temp.file("appdata")};
    ScopedVariable home{"USERPROFILE", temp.file("home")};
    ui::headless::Driver driver;
    AudioState state;
    RecordingProfileView view{state};
    PanelConfiguration config;
    SoundProfiles profiles{state, view, config, temp.file("program")};
};

// .ini is added unless the file name itself contains lowercase ".ini". Rock.INI becomes
// Rock.INI.ini, Rock.ini.bak stays as it is, and a folder named old.ini.d does not count.
TEST_F(SoundProfilesTest, SaveAsAddsTheExtensionUnlessTheNameHoldsIt) {
    struct Case {
        const char* chosen;
        const char* written;
    } cases[] = {
        {"home/Sonvair/Rock", "home/Sonvair/Rock.ini"},
        {"home/Sonvair/Jazz.ini", "home/Sonvair/Jazz.ini"},
        {"home/Sonvair/Rock.INI", "home/Sonvair/Rock.INI.ini"},
        {"home/old.ini.d/Pop", "home/old.ini.d/Pop.ini"},  // a folder's ".ini" is not the file's
        {"home/Sonvair/Rock.ini.bak", "home/Sonvair/Rock.ini.bak"},
    };
    for (const Case& c : cases) {
        // Writing the .keep file creates the target folder before the dialog names a file in it.
        temp.write(std::string(c.written) + ".keep", "");  // the folder exists
        driver.answerFileDialog(temp.file(c.chosen));
        EXPECT_EQ(profiles.SaveProfileAs(), ProfileCommandDone) << c.chosen;
        // A default state writes a profile that starts with the EQ section and an S1 gain of
        // 0x400.
        EXPECT_TRUE(temp.read(c.written).find("[EQ]\r\nS1=0x400,") == 0) << c.written;
        EXPECT_EQ(LastIni(), temp.file(c.written));
    }
    // The first dialog shows the options every Save As uses here.
    const ui::FileDialogOptions& asked = driver.fileDialogs().front();
    EXPECT_EQ(asked.mode, ui::FileDialogMode::save);
    EXPECT_EQ(asked.filter, "INI (*.ini)|*.ini");
    EXPECT_EQ(asked.initialFolder, temp.file("home/Sonvair"));
}

TEST_F(SoundProfilesTest, SaveAsCreatesTheUserFolderAndRefusesWithoutHeadset) {
    // No answer is queued, so the dialog cancels. The user folder is created anyway, and no last
    // INI is recorded.
    EXPECT_EQ(profiles.SaveProfileAs(), ProfileCommandCancelled);
    EXPECT_TRUE(std::filesystem::is_directory(temp.file("home/Sonvair")));
    EXPECT_EQ(LastIni(), "");

    view.headsetPresent = false;
    EXPECT_EQ(profiles.SaveProfileAs(), ProfileCommandNoHeadset);
    EXPECT_EQ(profiles.LoadProfile(), ProfileCommandNoHeadset);
    // Both refused commands leave the dialog count at the one from the cancelled save.
    EXPECT_EQ(driver.fileDialogs().size(), 1u);  // nothing shown while refused
}

TEST_F(SoundProfilesTest, OpenStartsWhereTheLastSaveWentAndLeavesItThere) {
    ProfileFixture file;
    file.set("Effect", "CurrentEffect", "2");
    std::string chosen = file.save(temp, "elsewhere/Mine.ini");

    driver.answerFileDialog(chosen);
    EXPECT_EQ(profiles.LoadProfile(), ProfileCommandDone);
    EXPECT_EQ(state.m_iCurrentEffect, 2);
    EXPECT_EQ(state.m_strProfilePath, chosen);
    EXPECT_EQ(driver.fileDialogs().back().initialFolder, temp.file("home/Sonvair"));
    EXPECT_EQ(driver.fileDialogs().back().mode, ui::FileDialogMode::open);
    EXPECT_EQ(driver.fileDialogs().back().filter, "INI (*.ini)|*.ini");

    // With a last INI recorded, Open starts in its folder. Cancelling leaves the record as it was.
    WriteLastIniPath(temp.file("program/AudioConfig.cfg"), temp.file("saved/Last.ini"));
    EXPECT_EQ(profiles.LoadProfile(), ProfileCommandCancelled);
    EXPECT_EQ(driver.fileDialogs().back().initialFolder, temp.file("saved"));
    EXPECT_EQ(LastIni(), temp.file("saved/Last.ini"));
}

// A save changes the profile and the path kept of it together or not at all.
TEST_F(SoundProfilesTest, ASaveThatCannotWriteOneOfItsTwoFilesChangesNeither) {
    // One fault replaces AudioConfig.cfg with a folder of the same name. The other makes New.ini a
    // folder, so the profile itself cannot be written.
    struct Case {
        const char* what;
        std::function<void()> fault;
    } cases[] = {
        {"the kept path cannot be written",
         [this] {
             std::filesystem::remove(temp.file("program/AudioConfig.cfg"));
             std::filesystem::create_directory(temp.file("program/AudioConfig.cfg"));
         }},
        {"the profile cannot be written", [this] { std::filesystem::create_directory(temp.file("saved/New.ini")); }},
    };
    for (const Case& c : cases) {
        // Each case starts again from a cfg that names Old.ini, with Old.ini holding known text.
        temp.write("program/AudioConfig.cfg", "[LastINI]\r\nPath=" + temp.file("saved/Old.ini") + "\r\n");
        temp.write("saved/Old.ini", "[EQ]\r\nS1=old\r\n");
        std::filesystem::remove_all(temp.file("saved/New.ini"));
        c.fault();
        // SaveProfileTo takes the name without its extension and gives nullopt when the save
        // fails.
        EXPECT_EQ(profiles.SaveProfileTo(temp.file("saved/New")), std::nullopt) << c.what;
        EXPECT_FALSE(std::filesystem::is_regular_file(temp.file("saved/New.ini"))) << c.what;
        EXPECT_FALSE(temp.exists("saved/New.ini.saving")) << c.what;
        EXPECT_EQ(temp.read("saved/Old.ini"), "[EQ]\r\nS1=old\r\n") << c.what;
        // The cfg is read back only when it is still a file, which it is not after the first
        // fault.
        if (std::filesystem::is_regular_file(temp.file("program/AudioConfig.cfg"))) {
            EXPECT_EQ(LastIni(), temp.file("saved/Old.ini")) << c.what;
        }
        std::filesystem::remove_all(temp.file("program/AudioConfig.cfg"));
    }
}

// A crash after the kept path names the new profile, before the profile takes
// its name: the next open finishes the save and starts in its folder.
TEST_F(SoundProfilesTest, ASaveCutShortAfterNamingItsProfileIsFinishedByTheNextOpen) {
    temp.write("saved/Mine.ini", "[EQ]\r\nS1=old\r\n");
    temp.write("saved/Mine.ini.saving", "[EQ]\r\nS1=new\r\n");
    WriteLastIniPath(temp.file("program/AudioConfig.cfg"), temp.file("saved/Mine.ini"));
    // The cancelled open still renames Mine.ini.saving over Mine.ini before the dialog is shown.
    EXPECT_EQ(profiles.LoadProfile(), ProfileCommandCancelled);
    EXPECT_EQ(temp.read("saved/Mine.ini"), "[EQ]\r\nS1=new\r\n");
    EXPECT_FALSE(temp.exists("saved/Mine.ini.saving"));
    EXPECT_EQ(driver.fileDialogs().back().initialFolder, temp.file("saved"));
}

TEST_F(SoundProfilesTest, OpenShowsTheConversionErrorAndKeepsWhatWasRead) {
    ProfileFixture file;
    file.set("EQ", "S1", "0x500,0x400,0x400,0x400,0x400,1");
    file.set("Effect", "CurrentEffect", "Theater");
    driver.answerFileDialog(file.save(temp));

    // The open still counts as done, even though reading stopped at the bad effect.
    EXPECT_EQ(profiles.LoadProfile(), ProfileCommandDone);

    ASSERT_EQ(driver.messageBoxes().size(), 1u);
    EXPECT_EQ(driver.messageBoxes()[0].text,
              "'Theater' is not a valid integer value in [Effect] CurrentEffect of " + temp.file("profile.ini"));
    EXPECT_EQ(driver.messageBoxes()[0].caption, "Sonvair Panel");
    EXPECT_EQ(driver.messageBoxes()[0].type, ui::MB_OK | ui::MB_ICONERROR);
    // S1 was read before the failing Effect key, so its 0x500 stays. The view's last call is the
    // 3D switch.
    EXPECT_EQ(state.Preset(1).m_wEQValue[0], 0x500);
    EXPECT_EQ(view.calls.back(), "D3SwitchRead 0");
}

// SaveLastProfile writes appdata/<name>/LastProfile.ini. A second SoundProfiles, standing for the
// next run, reads it back.
TEST_F(SoundProfilesTest, LastProfileIsWrittenUnderAppDataAndReadBack) {
    state.m_iCurrentEffect = 5;
    EXPECT_EQ(profiles.SaveLastProfile("Sonvair"), 0);
    ASSERT_TRUE(temp.exists("appdata/Sonvair/LastProfile.ini"));

    AudioState next;
    RecordingProfileView nextView{next};
    SoundProfiles nextRun{next, nextView, config, temp.file("program")};
    EXPECT_EQ(nextRun.LoadLastProfile("Sonvair"), ProfileFileRead);
    EXPECT_FALSE(nextRun.NoLastProfile());
    EXPECT_EQ(next.m_iCurrentEffect, 5);
}

// This ScopedVariable overrides the fixture's APPDATA until the test ends. The path is over 280
// characters long and must be used whole to save and load.
TEST_F(SoundProfilesTest, LongApplicationDataPathIsTakenWhole) {
    std::string deep =
        temp.file(std::string(120, 'a') + "/" + std::string(120, 'b') + "/" + std::string(40, 'c'));
    ScopedVariable longAppData{"APPDATA", deep};
    ASSERT_GT(deep.size(), 280u);
    state.m_iCurrentEffect = 2;
    profiles.SaveLastProfile("Sonvair");
    EXPECT_TRUE(std::filesystem::exists(deep + "/Sonvair/LastProfile.ini"));
    // The effect is reset to 1 first, so the 2 seen afterwards must come from the file.
    state.m_iCurrentEffect = 1;
    EXPECT_EQ(profiles.LoadLastProfile("Sonvair"), ProfileFileRead);
    EXPECT_EQ(state.m_iCurrentEffect, 2);
}

// With no LastProfile.ini there is no read and no view call, and NoLastProfile reports the gap.
TEST_F(SoundProfilesTest, WithoutLastProfileTheHeadsetIsAskedInstead) {
    EXPECT_EQ(profiles.LoadLastProfile("Sonvair"), ProfileFileMissing);
    EXPECT_TRUE(profiles.NoLastProfile());
    EXPECT_TRUE(view.calls.empty());
}

// Both calls report the file missing until DefaultProfile.ini exists under appdata. After that,
// ReadDefaultSwitches fills the m_iDefault fields: an empty 3DEN reads as 0 and 0x1 reads as 1.
TEST_F(SoundProfilesTest, DefaultProfileGivesItsValuesAndItsSwitches) {
    EXPECT_EQ(profiles.LoadDefaultProfile("Sonvair"), ProfileFileMissing);
    EXPECT_EQ(profiles.ReadDefaultSwitches("Sonvair"), ProfileFileMissing);

    ProfileFixture file;
    file.set("EQ", "EQEN", "1");
    file.set("3D", "3DEN", "");
    file.set("Virtual7ch1", "7ch1EN", "1");
    file.set("ENC", "ENCEN", "0x1");
    file.set("Effect", "CurrentEffect", "3");
    file.save(temp, "appdata/Sonvair/DefaultProfile.ini");

    EXPECT_EQ(profiles.LoadDefaultProfile("Sonvair"), ProfileFileRead);
    EXPECT_EQ(state.m_iCurrentEffect, 3);
    EXPECT_EQ(profiles.ReadDefaultSwitches("Sonvair"), ProfileFileRead);
    EXPECT_EQ(state.m_iDefaultEQEN, 1);
    EXPECT_EQ(state.m_iDefault3DEN, 0);
    EXPECT_EQ(state.m_iDefault7ch1EN, 1);
    EXPECT_EQ(state.m_iDefaultENCEN, 1);
    EXPECT_EQ(state.m_iENCEN, 0);  // only the default switch takes it
}

// Saving the last profile leaves DefaultProfile.ini uncreated.
TEST_F(SoundProfilesTest, DefaultProfileIsNeverWritten) {
    profiles.SaveLastProfile("Sonvair");
    EXPECT_FALSE(temp.exists("appdata/Sonvair/DefaultProfile.ini"));
}

}  // namespace
