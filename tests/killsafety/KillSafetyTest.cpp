#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <thread>

#include "WrittenFiles.h"
#include "platform/core/AtomicFile.h"
#include "support/ScopedAppData.h"
#include "support/TempFolder.h"

namespace {

constexpr int kKillsPerFile = 200;
using Clock = std::chrono::steady_clock;

// A child process saving the file again and again, alternating its two
// versions, until it is killed. It says on `ready` when its first save is done,
// so the kill lands among the saves rather than in the fork.
pid_t startSaving(const WrittenFile& file, const std::string& folder) {
    int ready[2];
    if (::pipe(ready) != 0) {
        return -1;
    }
    pid_t child = ::fork();
    if (child == 0) {
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        ::close(ready[0]);
        for (int round = 1; round < 100000; ++round) {
            file.write(folder, round % 2);
            if (round == 1) {
                (void)!::write(ready[1], "r", 1);
            }
        }
        ::_exit(0);
    }
    ::close(ready[1]);
    char byte = 0;
    (void)!::read(ready[0], &byte, 1);
    ::close(ready[0]);
    return child;
}

// Temporary files a killed save left beside the file: removed, and counted
// as a kill that landed in the middle of a save.
int removeLeftovers(const std::string& path) {
    const std::filesystem::path file(path);
    int found = 0;
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path())) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(file.filename().string() + ".") && name.ends_with(".tmp")) {
            std::filesystem::remove(entry.path());
            ++found;
        }
    }
    return found;
}

std::string saved(const WrittenFile& file, const std::string& folder, int version) {
    file.write(folder, version);
    return core::readWholeFile(file.path(folder)).value_or("");
}

class KillSafetyTest : public ::testing::TestWithParam<WrittenFile> {
protected:
    TempFolder temp;
    ScopedAppData appData{temp.path()};
};

TEST_P(KillSafetyTest, KilledSaveLeavesOldOrNewFileThatReadsCleanly) {
    const WrittenFile& file = GetParam();
    const std::string folder = temp.path();
    file.prepare(folder);
    const std::string newer = saved(file, folder, 1);
    const Clock::time_point timed = Clock::now();
    const std::string older = saved(file, folder, 0);
    const auto oneSave = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - timed);
    ASSERT_FALSE(older.empty());
    ASSERT_NE(older, newer);
    ASSERT_TRUE(file.readsCleanly(folder));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Up to three saves long, so the kills fall on every step of one.
    std::uniform_int_distribution<long> delay(0, 3 * std::max<long>(oneSave.count(), 200));

    int midSave = 0;
    for (int kill = 0; kill < kKillsPerFile; ++kill) {
        pid_t child = startSaving(file, folder);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended before the kill";

        midSave += removeLeftovers(file.path(folder)) > 0 ? 1 : 0;
        const std::string now = core::readWholeFile(file.path(folder)).value_or("");
        ASSERT_TRUE(now == older || now == newer) << "kill " << kill << " left " << now.size() << " bytes:\n"
                                                  << now;
        ASSERT_TRUE(file.readsCleanly(folder)) << "kill " << kill;
    }
    std::cout << file.name << ": " << kKillsPerFile << " kills, " << midSave
              << " in the middle of a save (temporary file left), one save " << oneSave.count() << " us\n";
    // Most kills fall between the temporary file's creation and its rename;
    // a few may miss, but the test must reach the writes at all.
    EXPECT_GT(midSave, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryFile, KillSafetyTest, ::testing::ValuesIn(writtenFiles()),
                         [](const auto& param) { return testName(param.param); });

}  // namespace
