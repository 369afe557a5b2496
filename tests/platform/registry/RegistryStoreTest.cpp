#include "platform/registry/RegistryStore.h"

#include <gtest/gtest.h>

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

TEST_F(RegistryStoreTest, DamagedStoresReadAsEmptySayWhereAndAreKeptAside) {
    const std::vector<std::string> damaged = {
        "",                                                               // nothing at all
        "[HKEY_LOCAL_MACHINE\\SOFTWARE]\n\"A\"=dword:00000001\n",         // no header
        "; registry store 1\n\"A\"=dword:00000001\n",                     // a value outside every key
        "; registry store 1\n[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:12\n",  // short number
        "; registry store 1\n[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dword:0000\xff\x31\x32\x33\n",
        "; registry store 1\n[SOMEWHERE\\S]\n\"A\"=dword:00000001\n",  // no hive
        "; registry store 1\n[HKEY_LOCAL_MACHINE\\S]\n\"A\"=dwo",      // cut off mid-line
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        temp.write("config/registry", text);
        debug.clear();
        EXPECT_EQ(store.readDword(Hive::LocalMachine, "S", "A"), std::nullopt);
        ASSERT_EQ(debug.size(), 1u);
        EXPECT_NE(debug[0].find("is damaged"), std::string::npos);

        ASSERT_TRUE(store.writeDword(Hive::LocalMachine, "S", "B", 7));
        EXPECT_EQ(temp.read("config/registry.damaged"), text);
        EXPECT_EQ(store.readDword(Hive::LocalMachine, "S", "B"), 7u);
    }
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
