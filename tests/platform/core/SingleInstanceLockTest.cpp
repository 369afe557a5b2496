/*
 * Tests the per-user lock that lets one running instance hold a name, and the socket through which
 * later starts talk to that holder. A second lock on the same name, in this process or another, is
 * refused until the first is destroyed. A refused lock can ask the holder to come to the front,
 * and sendCommand delivers words to the holder's handler and returns its exit code, output and
 * error text. With no holder, forwardCommand takes a WriterLock instead. The fixture points
 * $XDG_RUNTIME_DIR at a scratch folder, which is where the socket is made.
 */
#include "platform/core/SingleInstanceLock.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>
#include <thread>

#include "platform/core/AutoResetEvent.h"
#include "platform/core/CommandChannel.h"
#include "platform/core/WriterLock.h"
#include "support/TempFolder.h"

namespace {

using namespace std::chrono_literals;

class SingleInstanceLockTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
            saved_ = old;
        ::setenv("XDG_RUNTIME_DIR", runtime_.path().c_str(), 1);
    }
    void TearDown() override {
        saved_.empty() ? ::unsetenv("XDG_RUNTIME_DIR") : ::setenv("XDG_RUNTIME_DIR", saved_.c_str(), 1);
    }

    TempFolder runtime_;
    std::string saved_;
};

TEST_F(SingleInstanceLockTest, SecondHolderIsRefusedUntilTheFirstGoes) {
    auto first = std::make_unique<core::SingleInstanceLock>("Quelda Keyboard");
    ASSERT_TRUE(first->acquired());
    // The temporary lock is destroyed at the end of its statement, so it never blocks the lines
    // after it.
    EXPECT_FALSE(core::SingleInstanceLock("Quelda Keyboard").acquired());
    EXPECT_TRUE(core::SingleInstanceLock("another program").acquired());
    first.reset();
    EXPECT_TRUE(core::SingleInstanceLock("Quelda Keyboard").acquired());
}

TEST_F(SingleInstanceLockTest, AnotherProcessIsRefusedWhileWeHoldIt) {
    core::SingleInstanceLock lock("Quelda Keyboard");
    ASSERT_TRUE(lock.acquired());
    pid_t child = ::fork();
    // The child exits 0 when refused, so a status of 0 shows the lock holds across processes.
    if (child == 0) {
        core::SingleInstanceLock mine("Quelda Keyboard");
        ::_exit(mine.acquired() ? 1 : 0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(SingleInstanceLockTest, LaterStartAsksTheHolderToComeToTheFront) {
    // Made before the holder: its listener may still be inside set() when the wait ends.
    core::AutoResetEvent asked;
    core::SingleInstanceLock holder("Quelda Keyboard");
    holder.onActivationRequest([&] { asked.set(); });

    core::SingleInstanceLock later("Quelda Keyboard");
    ASSERT_FALSE(later.acquired());
    // The callback may run after requestActivation returns, hence the wait of up to 5 s.
    EXPECT_TRUE(later.requestActivation());
    EXPECT_TRUE(asked.waitFor(5s));

    // With no holder there is nobody to ask, so the request fails.
    EXPECT_FALSE(core::SingleInstanceLock("nobody holds this").requestActivation());
}

// The holder's reply echoes the words it got, so a test sees them arrive whole.
core::CommandReply echo(const std::vector<std::string>& args) {
    // The exit code is the word count, so the five words below give 5.
    core::CommandReply reply{static_cast<int>(args.size()), "", "said:"};
    for (const std::string& word : args) {
        reply.out += "[" + word + "]";
    }
    return reply;
}

TEST_F(SingleInstanceLockTest, CommandsReachTheHolderWholeAndActivationStillWorks) {
    // Made before the holder: its listener may still be inside set() when the wait ends.
    core::AutoResetEvent asked;
    core::SingleInstanceLock holder("Quelda Keyboard");
    holder.onActivationRequest([&] { asked.set(); });
    holder.onCommand(echo);

    // An empty word and one holding a NUL check that word boundaries survive the encoding on the
    // socket.
    const std::vector<std::string> words = {"eq", "preset", "Rock and roll", "", std::string("a\0b", 3)};
    auto reply = core::SingleInstanceLock::sendCommand("Quelda Keyboard", words);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->exitCode, 5);
    EXPECT_EQ(reply->out, "[eq][preset][Rock and roll][]" + std::string("[a\0b]", 5));
    EXPECT_EQ(reply->err, "said:");

    EXPECT_TRUE(core::SingleInstanceLock("Quelda Keyboard").requestActivation());
    EXPECT_TRUE(asked.waitFor(5s));
    EXPECT_FALSE(core::SingleInstanceLock::sendCommand("nobody holds this", words));
}

TEST_F(SingleInstanceLockTest, ACommandSentWhileTheHolderStartsWaitsForItsHandler) {
    core::SingleInstanceLock holder("Quelda Keyboard");
    // The command is sent before any handler is set; it must wait for onCommand rather than fail.
    auto reply = std::async(std::launch::async, [] {
        return core::SingleInstanceLock::sendCommand("Quelda Keyboard", {"status"});
    });
    std::this_thread::sleep_for(100ms);
    holder.onCommand(echo);
    auto answered = reply.get();
    ASSERT_TRUE(answered);
    EXPECT_EQ(answered->out, "[status]");
}

TEST_F(SingleInstanceLockTest, WithoutAHolderOneCommandAtATimeHoldsTheDevice) {
    core::WriterLock first;
    // With no holder there is no reply, and the caller keeps the writer lock so it can use the
    // device itself.
    EXPECT_FALSE(core::forwardCommand("Quelda Keyboard", {"status"}, first));
    EXPECT_TRUE(first.held());

    core::WriterLock second;
    // While the first caller holds the writer lock, a second gives up after 100 ms with
    // kProgramBusy and holds nothing.
    auto busy = core::forwardCommand("Quelda Keyboard", {"status"}, second, 100ms);
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->exitCode, core::kProgramBusy);
    EXPECT_FALSE(second.held());

    // A window starting meanwhile waits for the command to finish, then takes
    // the device and the commands after it.
    auto window = std::async(std::launch::async, [] {
        auto holder = std::make_unique<core::SingleInstanceLock>("Quelda Keyboard");
        holder->onCommand(echo);
        return holder;
    });
    std::this_thread::sleep_for(200ms);
    // Releasing lets the waiting window take the name, so the forward below reaches it.
    first.release();
    auto holder = window.get();
    ASSERT_TRUE(holder->acquired());
    auto reply = core::forwardCommand("Quelda Keyboard", {"status"}, second);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->out, "[status]");
    EXPECT_FALSE(second.held());
    holder.reset();
    // Once the holder is gone, the next forward takes the writer lock again.
    EXPECT_FALSE(core::forwardCommand("Quelda Keyboard", {"status"}, second));
    EXPECT_TRUE(second.held());
}

// A client of the user's own that sends a command and never reads its reply
// (larger than the socket's buffers) must not keep the next one waiting for ever.
TEST_F(SingleInstanceLockTest, AClientThatDoesNotReadItsReplyHoldsNobodyUp) {
    core::SingleInstanceLock holder("Quelda Keyboard");
    holder.onCommand([](const std::vector<std::string>& args) {
        // 8 MiB is more than the socket buffers hold, so the holder cannot finish writing this
        // reply to a client that never reads.
        return args.at(0) == "big" ? core::CommandReply{0, std::string(8 << 20, 'x'), ""} : echo(args);
    });
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = core::SingleInstanceLock::socketPath("Quelda Keyboard");
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    // This client sends "big" and never reads; the command sent after it must still be answered.
    const int idle = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_EQ(::connect(idle, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_TRUE(core::wire::writeAll(idle, core::wire::encodeWords({"big"})));

    auto reply = core::SingleInstanceLock::sendCommand("Quelda Keyboard", {"status"});
    ::close(idle);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->out, "[status]") << reply->err;
}

TEST_F(SingleInstanceLockTest, OnlyTheUserCanReachTheSocket) {
    core::SingleInstanceLock holder("Quelda Keyboard");
    struct stat info{};
    ASSERT_EQ(::stat(core::SingleInstanceLock::socketPath("Quelda Keyboard").c_str(), &info), 0);
    // Only the owner may read or write the socket file.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
