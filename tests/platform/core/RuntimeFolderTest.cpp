/*
 * Tests how a per-user runtime folder is chosen among candidates. The first is $XDG_RUNTIME_DIR
 * when it is absolute, not a link and not writable by others. Next comes /run/user/<uid>, then a
 * folder of its own under /tmp named with the uid and made 0700. The fixture points the /run/user
 * and /tmp bases at scratch folders and restores them and the variable afterwards. An unfit entry
 * under its own name is reported as a problem rather than replaced, and subfolders are made 0700
 * but never through a link.
 */
#include "platform/core/RuntimeFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "support/TempFolder.h"

namespace {

using core::RuntimeFolderProblem;

// /run/user and /tmp stand in a scratch folder; $XDG_RUNTIME_DIR as a case says.
class RuntimeFolderTest : public ::testing::Test {
protected:
    RuntimeFolderTest() {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            saved_ = old;
        }
        ::mkdir(temp.file("run-user").c_str(), 0755);
        ::mkdir(temp.file("tmp").c_str(), 01777);
        // The bases must be set before any runtimeFolder() call; the destructor passes two empty
        // strings back.
        core::setRuntimeFolderBases(temp.file("run-user"), temp.file("tmp"));
    }
    ~RuntimeFolderTest() override {
        core::setRuntimeFolderBases("", "");
        saved_.empty() ? ::unsetenv("XDG_RUNTIME_DIR") : ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    }

    std::string uid() const { return std::to_string(::getuid()); }
    std::string runUser() const { return temp.file("run-user/" + uid()); }
    // ours() is the fallback folder's expected name under the scratch tmp, e.g.
    // tmp/quelda-sonvair-1000 for uid 1000.
    std::string ours() const { return temp.file("tmp/quelda-sonvair-" + uid()); }

    TempFolder temp;
    std::string saved_;
};

// lstat reports a link's own mode rather than its target's; a missing path gives 0.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST_F(RuntimeFolderTest, TheFirstSoundCandidateIsTakenAndNothingElseIsChanged) {
    struct Case {
        const char* what;
        std::function<void()> arrange;  // makes the folders; sets $XDG_RUNTIME_DIR
        std::function<std::string()> expected;
        RuntimeFolderProblem problem;
    };
    const std::string session = temp.file("session");
    const Case cases[] = {
        {"the session's folder",
         [&] {
             ::mkdir(session.c_str(), 0700);
             ::setenv("XDG_RUNTIME_DIR", session.c_str(), 1);
         },
         [&] { return session; }, RuntimeFolderProblem::none},
        {"the session's folder may be readable by others",
         [&] {
             ::mkdir(session.c_str(), 0700);
             ::chmod(session.c_str(), 0755);
             ::setenv("XDG_RUNTIME_DIR", session.c_str(), 1);
         },
         [&] { return session; }, RuntimeFolderProblem::none},
        {"a session folder others may write to gives way to /run/user",
         [&] {
             ::mkdir(session.c_str(), 0700);
             ::chmod(session.c_str(), 0777);
             ::mkdir(runUser().c_str(), 0700);
             ::setenv("XDG_RUNTIME_DIR", session.c_str(), 1);
         },
         [&] { return runUser(); }, RuntimeFolderProblem::none},
        {"a link as session folder gives way to our own",
         [&] {
             ::mkdir(session.c_str(), 0700);
             ::symlink(session.c_str(), temp.file("link").c_str());
             ::setenv("XDG_RUNTIME_DIR", temp.file("link").c_str(), 1);
         },
         [&] { return ours(); }, RuntimeFolderProblem::none},
        {"a relative session folder is ignored",
         [&] {
             ::mkdir(runUser().c_str(), 0700);
             ::setenv("XDG_RUNTIME_DIR", "relative", 1);
         },
         [&] { return runUser(); }, RuntimeFolderProblem::none},
        {"unset: /run/user/<uid>",
         [&] {
             ::mkdir(runUser().c_str(), 0700);
             ::unsetenv("XDG_RUNTIME_DIR");
         },
         [&] { return runUser(); }, RuntimeFolderProblem::none},
        {"unset, no /run/user/<uid>: our own, made 0700", [&] { ::unsetenv("XDG_RUNTIME_DIR"); },
         [&] { return ours(); }, RuntimeFolderProblem::none},
        {"our name taken by a link",
         [&] {
             ::mkdir(session.c_str(), 0700);
             ::symlink(session.c_str(), ours().c_str());
             ::unsetenv("XDG_RUNTIME_DIR");
         },
         [&] { return ours(); }, RuntimeFolderProblem::notAFolder},
        {"our name taken by a file",
         [&] {
             // An empty regular file under its own name must be reported as notAFolder, not
             // removed or replaced.
             temp.write("tmp/quelda-sonvair-" + uid(), "");
             ::unsetenv("XDG_RUNTIME_DIR");
         },
         [&] { return ours(); }, RuntimeFolderProblem::notAFolder},
        {"our folder opened to others",
         [&] {
             ::mkdir(ours().c_str(), 0700);
             ::chmod(ours().c_str(), 0755);
             ::unsetenv("XDG_RUNTIME_DIR");
         },
         [&] { return ours(); }, RuntimeFolderProblem::openToOthers},
    };
    for (const Case& c : cases) {
        // Each case starts clean: unlink removes a file or link and rmdir an empty folder, and
        // whichever does not fit simply fails.
        for (const std::string& path : {session, temp.file("link"), runUser(), ours()}) {
            ::unlink(path.c_str());
            ::rmdir(path.c_str());
        }
        c.arrange();
        // The mode is taken after arranging, so the last check sees whether runtimeFolder changed
        // the session folder directly or through the link.
        const mode_t sessionMode = modeOf(session);
        const core::RuntimeFolder folder = core::runtimeFolder();
        EXPECT_EQ(folder.path, c.expected()) << c.what;
        EXPECT_EQ(folder.problem, c.problem) << c.what << ": " << core::describe(folder);
        // A RuntimeFolder converts to true exactly when its problem is none.
        EXPECT_EQ(static_cast<bool>(folder), c.problem == RuntimeFolderProblem::none) << c.what;
        // Only a folder this code makes is checked for 0700; a session folder that is taken keeps
        // its own mode, such as 0755.
        if (folder && folder.path == ours()) {
            EXPECT_EQ(modeOf(ours()), 0700u) << c.what;
        }
        EXPECT_EQ(modeOf(session), sessionMode) << c.what << ": nothing is changed through a path";
    }
}

TEST_F(RuntimeFolderTest, SubfoldersAreMadePrivateAndNeverThroughALink) {
    ::unsetenv("XDG_RUNTIME_DIR");
    // With no variable and no /run/user/<uid>, the subfolder is made under its own tmp folder.
    const core::RuntimeFolder made = core::runtimeSubfolder("window-broadcast");
    ASSERT_TRUE(made) << core::describe(made);
    EXPECT_EQ(made.path, ours() + "/window-broadcast");
    EXPECT_EQ(modeOf(made.path), 0700u);

    ::mkdir(temp.file("elsewhere").c_str(), 0755);
    // A link where the subfolder should be is reported as notAFolder, and its target's mode is
    // left alone.
    ASSERT_EQ(::symlink(temp.file("elsewhere").c_str(), (ours() + "/services").c_str()), 0);
    const core::RuntimeFolder linked = core::runtimeSubfolder("services");
    EXPECT_EQ(linked.problem, RuntimeFolderProblem::notAFolder);
    EXPECT_EQ(modeOf(temp.file("elsewhere")), 0755u);
    EXPECT_NE(core::describe(linked).find(ours() + "/services is not a folder"), std::string::npos)
        << core::describe(linked);
}

}  // namespace
