#include "platform/core/AtomicFile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <ctime>
#include <filesystem>

#include "platform/core/FileReader.h"

#include "support/TempFolder.h"

// Every umask() of this process passes here (the executable's definition comes
// before the C library's), so a test sees whether the layer called it.
std::atomic<int> umaskCalls{0};

extern "C" mode_t umask(mode_t mask) {
    ++umaskCalls;
    return static_cast<mode_t>(::syscall(SYS_umask, mask));
}

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { core::failWritesAfterBytes(std::nullopt); }

    size_t filesIn(const std::string& folder) const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
    }

    // Ten minutes ago, as a temporary left by a crash long before.
    void makeOld(const std::string& name) const {
        const timespec times[2] = {{::time(nullptr) - 600, 0}, {::time(nullptr) - 600, 0}};
        ::utimensat(AT_FDCWD, temp.file(name).c_str(), times, AT_SYMLINK_NOFOLLOW);
    }

    unsigned modeOf(const std::string& name) const {
        struct stat info {};
        ::stat(temp.file(name).c_str(), &info);
        return info.st_mode & 0777;
    }

    TempFolder temp;
};

TEST_F(AtomicFileTest, ReplacesContentsAndLeavesNoTemporaryBehind) {
    temp.write("a.txt", "old");
    ASSERT_TRUE(core::replaceFileAtomically(temp.file("a.txt"), "new\r\nbytes"));
    EXPECT_EQ(temp.read("a.txt"), "new\r\nbytes");
    EXPECT_EQ(filesIn(temp.path()), 1u);
}

// A save killed half-way leaves its temporary file; the next save of the same
// file removes it once its writer is gone and it is a few minutes old, and
// nothing else: not the user's own files that merely look alike.
TEST_F(AtomicFileTest, ASaveTakesAwayTheTemporariesOfKilledWritersOnly) {
    const pid_t gone = ::fork();
    if (gone == 0) {
        ::_exit(0);
    }
    ASSERT_GT(gone, 0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = std::to_string(gone);
    struct Case {
        std::string name;
        bool old;
        bool removed;
    };
    const Case cases[] = {
        {"a.txt." + dead + ".7.tmp", true, true},
        {"a.txt." + dead + ".0.tmp", true, true},
        {"a.txt." + dead + ".8.tmp", false, false},  // young: its writer may be on another machine
        {"a.txt." + std::to_string(::getppid()) + ".3.tmp", true, false},  // its writer still runs
        {"b.txt." + dead + ".1.tmp", true, false},                         // another file's
        {"a.txt.2024.tmp", true, false},
        {"a.txt." + dead + ".31337.my notes.tmp", true, false},
        {"a.txt.0" + dead + ".1.tmp", true, false},
        {"a.txt." + dead + ".1.tmp.bak", true, false},
        {"a.txt.notes", true, false},
    };
    for (const Case& c : cases) {
        temp.write(c.name, "half a save");
        if (c.old) {
            makeOld(c.name);
        }
    }
    const std::string folder = "a.txt." + dead + ".9.tmp";
    ASSERT_EQ(::mkdir(temp.file(folder).c_str(), 0700), 0);
    makeOld(folder);
    const std::string link = "a.txt." + dead + ".10.tmp";
    ASSERT_EQ(::symlink(temp.file("a.txt.notes").c_str(), temp.file(link).c_str()), 0);

    ASSERT_TRUE(core::replaceFileAtomically(temp.file("a.txt"), "new"));
    for (const Case& c : cases) {
        EXPECT_EQ(temp.exists(c.name), !c.removed) << c.name;
    }
    EXPECT_TRUE(temp.exists(folder)) << "a folder is nobody's temporary";
    struct stat info {};
    EXPECT_EQ(::lstat(temp.file(link).c_str(), &info), 0) << "nor is a link";
    EXPECT_EQ(temp.read("a.txt"), "new");
}

TEST_F(AtomicFileTest, WriteFailingAtAnyPointKeepsTheOldFileWhole) {
    const std::string old = "the previous contents";
    const std::string fresh = "something else entirely, longer";
    temp.write("a.txt", old);
    for (size_t cut = 0; cut < fresh.size(); ++cut) {
        core::failWritesAfterBytes(cut);
        EXPECT_FALSE(core::replaceFileAtomically(temp.file("a.txt"), fresh)) << cut;
        EXPECT_EQ(temp.read("a.txt"), old) << cut;
    }
    EXPECT_EQ(filesIn(temp.path()), 1u);
}

TEST_F(AtomicFileTest, MissingFolderReportsFailure) {
    EXPECT_FALSE(core::replaceFileAtomically(temp.file("no/such/folder.txt"), "x"));
}

TEST_F(AtomicFileTest, ReadWholeFileKeepsEveryByte) {
    std::string bytes("a\0b\r\n\xff", 6);
    temp.write("b.bin", bytes);
    EXPECT_EQ(core::readWholeFile(temp.file("b.bin")), bytes);
    EXPECT_EQ(core::readWholeFile(temp.file("missing")), std::nullopt);
    EXPECT_EQ(core::readWholeFile(temp.path()), std::nullopt);
}

TEST_F(AtomicFileTest, NewFilesFollowTheUmaskAndReplacedOnesKeepTheirMode) {
    const mode_t before = ::umask(027);
    ASSERT_TRUE(core::replaceFileAtomically(temp.file("new.txt"), "x"));
    temp.write("old.txt", "x");
    ::chmod(temp.file("old.txt").c_str(), 0604);
    ASSERT_TRUE(core::replaceFileAtomically(temp.file("old.txt"), "y"));
    ::umask(before);
    EXPECT_EQ(modeOf("new.txt"), 0640u);
    EXPECT_EQ(modeOf("old.txt"), 0604u);
}

// Files that may hold typed text are the user's alone, also where an earlier
// version left them readable by others.
TEST_F(AtomicFileTest, OwnerOnlyFilesAreClosedToOthersOnEveryWrite) {
    ASSERT_TRUE(core::replaceFileAtomically(temp.file("new.psf"), "x", core::FileAccess::ownerOnly));
    temp.write("old.psf", "x");
    ::chmod(temp.file("old.psf").c_str(), 0644);
    ASSERT_TRUE(core::replaceFileAtomically(temp.file("old.psf"), "y", core::FileAccess::ownerOnly));
    EXPECT_EQ(modeOf("new.psf"), 0600u);
    EXPECT_EQ(modeOf("old.psf"), 0600u);
    EXPECT_EQ(temp.read("old.psf"), "y");
}

// The umask is the whole process's: a save must not change it, even for a
// moment, while other threads create files.
TEST_F(AtomicFileTest, SavingNewFilesNeverTouchesTheUmask) {
    const int before = umaskCalls.load();
    ASSERT_TRUE(core::replaceFileAtomically(temp.file("fresh.txt"), "x"));
    temp.write("kept.txt", "x");
    ASSERT_TRUE(core::replaceFileAtomically(temp.file("kept.txt"), "y"));
    EXPECT_EQ(umaskCalls.load(), before);
}

TEST_F(AtomicFileTest, ReadsSayWhyTheyFailed) {
    temp.write("a.txt", "bytes");
    core::FileContents read = core::readFile(temp.file("a.txt"));
    EXPECT_TRUE(read);
    EXPECT_EQ(read.bytes, "bytes");
    EXPECT_EQ(core::readFile(temp.file("missing")).error, core::ReadError::missing);
    EXPECT_EQ(core::readFile(temp.file("a.txt/below")).error, core::ReadError::missing);
    EXPECT_EQ(core::readFile(temp.path()).error, core::ReadError::notRegularFile);
    // A FIFO nobody writes to is refused at once instead of holding the reader.
    ASSERT_EQ(::mkfifo(temp.file("fifo").c_str(), 0600), 0);
    EXPECT_EQ(core::readFile(temp.file("fifo")).error, core::ReadError::notRegularFile);
    EXPECT_EQ(core::openRegularFile(temp.file("fifo")), -1);
}

}  // namespace
