/*
 * Tests how Windows-style variable names and folders map to Linux ones. APPDATA reads as
 * XDG_CONFIG_HOME or else ~/.config, USERPROFILE reads as HOME, and an explicitly set APPDATA
 * wins. It also covers the program folder's override variable, joining paths and taking parent
 * folders, and per-user folders that are kept private. ScopedEnv sets or clears one variable and
 * puts the old value back when it leaves scope, so nested scopes undo in reverse order.
 */
#include "platform/core/Environment.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

#include "platform/core/Path.h"
#include "platform/core/ProgramFolder.h"
#include "support/TempFolder.h"

namespace {

// Sets an environment variable for one test and restores it afterwards.
class ScopedEnv {
public:
    // A null value unsets the variable; any old value is kept so the destructor can restore it.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // name_ keeps the caller's pointer, so the name must outlive the object; every call here
    // passes a literal.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(EnvironmentTest, AppDataAndUserProfileMapToLinuxFolders) {
    // Clearing APPDATA, USERPROFILE and XDG_CONFIG_HOME forces the fallbacks derived from HOME.
    ScopedEnv appdata("APPDATA", nullptr), profile("USERPROFILE", nullptr);
    ScopedEnv home("HOME", "/home/someone"), xdg("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(core::environmentVariable("APPDATA"), "/home/someone/.config");
    EXPECT_EQ(core::environmentVariable("USERPROFILE"), "/home/someone");
    {
        ScopedEnv config("XDG_CONFIG_HOME", "/xdg");
        EXPECT_EQ(core::appDataFolder(), "/xdg");
    }
    ScopedEnv set("APPDATA", "/explicit");
    EXPECT_EQ(core::appDataFolder(), "/explicit");
    EXPECT_EQ(core::environmentVariable("NO_SUCH_VARIABLE_HERE"), std::nullopt);
}

TEST(EnvironmentTest, ProgramFolderIsOverridable) {
    ScopedEnv none("QUELDA_TEST_HOME", nullptr);
    // With the variable unset, the executable's own folder is used.
    EXPECT_EQ(core::programFolder("QUELDA_TEST_HOME"), core::executableFolder());
    ScopedEnv set("QUELDA_TEST_HOME", "/opt/quelda");
    EXPECT_EQ(core::programFolder("QUELDA_TEST_HOME"), "/opt/quelda");
}

TEST(PathTest, JoinsWithOneSlash) {
    struct Case {
        const char* folder;
        const char* name;
        const char* joined;
    } cases[] = {
        {"/a", "b", "/a/b"},
        {"/a/", "b", "/a/b"},
        {"/a", "/b", "/a/b"},
        {"", "b", "b"},
        {"a", "config/x.psf", "a/config/x.psf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(core::joinPath(c.folder, c.name), c.joined) << c.folder << " + " << c.name;
    }
    // A top-level path keeps the root as its parent, and a bare name has an empty parent.
    EXPECT_EQ(core::parentFolder("/a/b/c"), "/a/b");
    EXPECT_EQ(core::parentFolder("/c"), "/");
    EXPECT_EQ(core::parentFolder("c"), "");
}

// The programs' per-user folders hold recorded macros: new ones are made
// 0700, one an earlier version left 0755 is closed, a link is never followed.
TEST(PathTest, UserProgramFoldersAreTheUsersAlone) {
    TempFolder temp;
    ScopedEnv config("XDG_CONFIG_HOME", temp.file("config").c_str());
    const auto modeOf = [](const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    EXPECT_EQ(core::userProgramFolder("quelda-keyboard"), temp.file("config/quelda-keyboard"));
    EXPECT_EQ(modeOf(temp.file("config/quelda-keyboard")), 0700u);

    // mkdir's mode is cut by the umask, so the chmod after it makes sure the folder really is 0755
    // before it is closed.
    ASSERT_EQ(::mkdir(temp.file("config/sonvair-app").c_str(), 0755), 0);
    ::chmod(temp.file("config/sonvair-app").c_str(), 0755);
    core::userProgramFolder("sonvair-app");
    EXPECT_EQ(modeOf(temp.file("config/sonvair-app")), 0700u);

    ASSERT_EQ(::mkdir(temp.file("shared").c_str(), 0755), 0);
    ::chmod(temp.file("shared").c_str(), 0755);
    ASSERT_EQ(::symlink(temp.file("shared").c_str(), temp.file("config/linked").c_str()), 0);
    // ensurePrivateFolder refuses the link instead of following it, so the shared target keeps
    // 0755.
    EXPECT_FALSE(core::ensurePrivateFolder(temp.file("config/linked")));
    EXPECT_EQ(modeOf(temp.file("shared")), 0755u);
}

}  // namespace
