#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "PowerCut.h"
#include "WrittenFiles.h"
#include "platform/core/AtomicFile.h"
#include "support/ScopedAppData.h"
#include "support/TempFolder.h"

namespace {

// A save by hand through a temporary file, flushing what it is told to.
void saveByHand(const std::string& path, const std::string& text, bool flushFile, bool flushFolder) {
    const std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    if (flushFile) {
        ::fsync(fd);
    }
    ::close(fd);
    ASSERT_EQ(::rename(temporary.c_str(), path.c_str()), 0);
    if (flushFolder) {
        int folder = ::open(std::filesystem::path(path).parent_path().c_str(), O_RDONLY | O_DIRECTORY);
        ::fsync(folder);
        ::close(folder);
    }
}

// The disk model itself: only a save that flushes both the file and its
// folder outlives the power cut that follows it.
TEST(PowerCutTest, OnlyAFlushOfFileAndFolderKeepsASave) {
    struct Case {
        bool flushFile;
        bool flushFolder;
        const char* after;
    } cases[] = {
        {false, false, "old"},
        {true, false, "old"},
        {false, true, ""},
        {true, true, "new"},
    };
    for (const Case& c : cases) {
        TempFolder temp;
        temp.write("settings.ini", "old");
        powercut::arm();
        saveByHand(temp.file("settings.ini"), "new", c.flushFile, c.flushFolder);
        EXPECT_EQ(temp.read("settings.ini"), "new");
        powercut::cut();
        EXPECT_EQ(temp.read("settings.ini"), c.after) << "file flushed " << c.flushFile << ", folder "
                                                      << c.flushFolder;
    }
}

class PowerCutAfterSaveTest : public ::testing::TestWithParam<WrittenFile> {
protected:
    TempFolder temp;
    ScopedAppData appData{temp.path()};
};

// A save that has returned is on the disk: the power lost right after it
// leaves the new file, whole, and the next start reads it cleanly.
TEST_P(PowerCutAfterSaveTest, SavedFileOutlivesAPowerCut) {
    const WrittenFile& file = GetParam();
    const std::string folder = temp.path();
    file.prepare(folder);
    file.write(folder, 1);
    const std::string newer = core::readWholeFile(file.path(folder)).value_or("");
    file.write(folder, 0);
    ASSERT_FALSE(newer.empty());

    powercut::arm();
    file.write(folder, 1);
    powercut::cut();
    EXPECT_EQ(core::readWholeFile(file.path(folder)).value_or(""), newer);
    EXPECT_TRUE(file.readsCleanly(folder));
}

INSTANTIATE_TEST_SUITE_P(EveryFile, PowerCutAfterSaveTest, ::testing::ValuesIn(writtenFiles()),
                         [](const auto& param) { return testName(param.param); });

}  // namespace
