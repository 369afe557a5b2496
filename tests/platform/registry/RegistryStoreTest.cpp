#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/AtomicFile.h"
#include "platform/core/DebugOutput.h"

#include "support/TempFolder.h"

namespace {

using registry::Hive;
using registry::RegistryStore;

constexpr const char* kSoftware = "SOFTWARE\\ZRX 16xx Software";
constexpr const char* kEncMap = "SOFTWARE\\ZRX 16xx Software\\EncValueMap";

class RegistryStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::setDebugSink([this](std::string_view text) { debug.emplace_back(text); });
    }
    void TearDown() override {
        core::setDebugSink({});
        core::failWritesAfterBytes(std::nullopt);
    }

    TempFolder temp;
    RegistryStore store{temp.file("config/registry")};
    std::vector<std::string> debug;
};

TEST_F(RegistryStoreTest, ValuesComeBackFromAFreshStoreOnTheSameFile) {
    ASSERT_TRUE(store.writeDword(Hive::LocalMachine, kSoftware, "VoiceMagicLevel", 19));
    ASSERT_TRUE(store.writeDword(Hive::LocalMachine, kEncMap, "VID_0C76&PID_161F", 12));
    ASSERT_TRUE(store.writeDword(Hive::LocalMachine, kSoftware, "VoiceMagicLevel", 2));

    const RegistryStore again(temp.file("config/registry"));
    EXPECT_EQ(again.readDword(Hive::LocalMachine, kSoftware, "VoiceMagicLevel"), 2u);
    // Names compare as the system's registry compares them: without case.
    EXPECT_EQ(
        again.readDword(Hive::LocalMachine, "software\\zrx 16XX software\\encvaluemap", "vid_0c76&pid_161f"),
        12u);
    EXPECT_EQ(again.readDword(Hive::LocalMachine, kEncMap, "VID_0C76&PID_1620"), std::nullopt);
    EXPECT_EQ(again.readDword(Hive::CurrentUser, kSoftware, "VoiceMagicLevel"), std::nullopt);
    EXPECT_EQ(again.describe(),
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRX 16xx Software\\VoiceMagicLevel = 2\n"
              "HKEY_LOCAL_MACHINE\\SOFTWARE\\ZRX 16xx Software\\EncValueMap\\VID_0C76&PID_161F = 12\n");
    EXPECT_TRUE(debug.empty());
}

TEST_F(RegistryStoreTest, AMissingStoreReadsAsEmptyWithoutComplaint) {
    EXPECT_EQ(store.readDword(Hive::LocalMachine, kSoftware, "VoiceMagicEnable"), std::nullopt);
    EXPECT_TRUE(debug.empty());
}

// Hand-edited files: what can be read counts, each line that cannot is named.
TEST_F(RegistryStoreTest, HandEditedFilesReadWhatTheyCanAndNameTheRest) {
    struct Case {
        std::string text;
        std::optional<std::uint32_t> a;
        std::vector<std::size_t> unread;
    };
    const std::vector<Case> cases = {
        {"", std::nullopt, {}},
        {"[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:00000001\n", 1, {}},                        // no header
        {"# by hand\r\n\r\n[HKEY_LOCAL_MACHINE\\S]\r\n\"A\"=dword:0000000c\r\n", 12, {}},  // CR-LF, comment
        {"  [ HKEY_LOCAL_MACHINE\\S ]\n\t\"A\" = DWORD: 1e \n; the end", 30, {}},          // spaces, any case
        {"[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:c", 12, {}},  // short number, no last line break
        {"\"A\"=dword:00000001\n[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:2\n",
         2,
         {1}},  // a value outside every key
        {"[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:123456789\n\"A\"=dword:3\n", 3, {2}},  // nine digits
        {"[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:0000\xff\x31\n\"B\"=dwo\n", std::nullopt, {2, 3}},
        {"[SOMEWHERE\\S]\n\"A\"=dword:1\n[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:4\n", 4, {1, 2}},  // no hive
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = RegistryStore::parse(c.text);
        EXPECT_EQ(parsed.unreadLines, c.unread);
        temp.write("config/registry", c.text);
        debug.clear();
        EXPECT_EQ(store.readDword(Hive::LocalMachine, "S", "A"), c.a);
        ASSERT_EQ(debug.size(), c.unread.size());
        for (std::size_t i = 0; i < c.unread.size(); ++i) {
            EXPECT_NE(debug[i].find(": line " + std::to_string(c.unread[i]) + " cannot be read"),
                      std::string::npos)
                << debug[i];
        }
    }
}

// A write never drops what the user typed: a file with unreadable lines is
// kept beside the store before it is replaced.
TEST_F(RegistryStoreTest, AWriteKeepsAFileWithUnreadableLinesAside) {
    const std::string text = "[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:5\n\"A typo=dword:6\n";
    temp.write("config/registry", text);
    ASSERT_TRUE(store.writeDword(Hive::LocalMachine, "S", "B", 7));
    EXPECT_EQ(temp.read("config/registry.damaged"), text);
    EXPECT_EQ(store.readDword(Hive::LocalMachine, "S", "A"), 5u);
    EXPECT_EQ(store.readDword(Hive::LocalMachine, "S", "B"), 7u);

    temp.write("config/registry.damaged", "older");
    ASSERT_TRUE(store.writeDword(Hive::LocalMachine, "S", "B", 8));
    EXPECT_EQ(temp.read("config/registry.damaged"), "older") << "a clean store is not set aside";
}

// The machine-wide layers lie beneath the user's store: read through, never written.
TEST_F(RegistryStoreTest, LayersAreReadBeneathTheStoreAndNeverWritten) {
    const std::string machine =
        "; machine\n[HKEY_LOCAL_MACHINE\\" + std::string(kEncMap) +
        "]\n\"VID_0C76&PID_161F\"=dword:0000000f\n\"VID_0C76&PID_1620\"=dword:0000000a\n";
    temp.write("etc/a/registry", machine);
    temp.write("etc/b/registry",
               "[HKEY_LOCAL_MACHINE\\" + std::string(kEncMap) + "]\n\"VID_0C76&PID_1621\"=dword:1\n");
    RegistryStore layered(
        temp.file("config/registry"),
        {temp.file("etc/a/registry"), temp.file("etc/none/registry"), temp.file("etc/b/registry")});
    EXPECT_EQ(layered.readDword(Hive::LocalMachine, kEncMap, "VID_0C76&PID_161F"), 15u);
    EXPECT_EQ(layered.readDword(Hive::LocalMachine, kEncMap, "VID_0C76&PID_1621"), 1u);

    ASSERT_TRUE(layered.writeDword(Hive::LocalMachine, kEncMap, "VID_0C76&PID_161F", 22));
    EXPECT_EQ(layered.readDword(Hive::LocalMachine, kEncMap, "VID_0C76&PID_161F"), 22u)
        << "the user's value first";
    EXPECT_EQ(layered.readDword(Hive::LocalMachine, kEncMap, "VID_0C76&PID_1620"), 10u);
    EXPECT_EQ(temp.read("etc/a/registry"), machine);
    EXPECT_EQ(store.describe(), "HKEY_LOCAL_MACHINE\\" + std::string(kEncMap) + "\\VID_0C76&PID_161F = 22\n");
    EXPECT_TRUE(debug.empty());
}

TEST(RegistryLayersTest, TheMachineWideLayersFollowXdgConfigDirs) {
    ::setenv("XDG_CONFIG_DIRS", "/etc/site:relative:/usr/share/cfg/", 1);
    EXPECT_EQ(
        registry::systemLayerPaths("sonvair-app"),
        (std::vector<std::string>{"/etc/site/sonvair-app/registry", "/usr/share/cfg/sonvair-app/registry"}));
    ::unsetenv("XDG_CONFIG_DIRS");
    EXPECT_EQ(registry::systemLayerPaths("sonvair-app"),
              std::vector<std::string>{"/etc/xdg/sonvair-app/registry"});
}

TEST_F(RegistryStoreTest, AFailedWriteLeavesTheStoreAsItWas) {
    ASSERT_TRUE(store.writeDword(Hive::LocalMachine, kSoftware, "VoiceMagicEnable", 1));
    core::failWritesAfterBytes(10);
    EXPECT_FALSE(store.writeDword(Hive::LocalMachine, kSoftware, "VoiceMagicEnable", 0));
    core::failWritesAfterBytes(std::nullopt);
    EXPECT_EQ(store.readDword(Hive::LocalMachine, kSoftware, "VoiceMagicEnable"), 1u);
    EXPECT_TRUE(debug.empty());
}

TEST_F(RegistryStoreTest, NamesThatWouldBreakTheFileAreRefused) {
    EXPECT_FALSE(store.writeDword(Hive::LocalMachine, kSoftware, "say \"hi\"", 1));
    EXPECT_FALSE(store.writeDword(Hive::LocalMachine, "SOFTWARE]\n[X", "A", 1));
    EXPECT_FALSE(temp.exists("config/registry"));
}

}  // namespace
