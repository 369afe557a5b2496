/*
 * Tests a registry of local services kept in the runtime folder: a LocalServiceHost claims a name
 * and serves control codes, while LocalServiceManager opens a service by that name and
 * ControlTheService sends it codes. Each test runs with $XDG_RUNTIME_DIR set to its own temporary
 * folder, so files such as services/Echo.command land there and can be read back. The tests cover
 * a running service, a second host of the same name, missing names and folders, and a stopped
 * service with no recorded command.
 */
#include "platform/service/LocalServices.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <thread>

#include "platform/core/RuntimeFolder.h"
#include "platform/service/ServiceControl.h"
#include "support/TempFolder.h"

namespace {

using service::ServiceState;

// Points $XDG_RUNTIME_DIR at a folder for one test.
class ScopedRuntimeFolder {
public:
    // Keeps the present value so the destructor can put it back; a null folder unsets the variable
    // instead.
    explicit ScopedRuntimeFolder(const char* folder) {
        if (const char* old = std::getenv("XDG_RUNTIME_DIR")) {
            old_ = old;
        }
        folder ? ::setenv("XDG_RUNTIME_DIR", folder, 1) : ::unsetenv("XDG_RUNTIME_DIR");
    }
    ~ScopedRuntimeFolder() {
        old_ ? ::setenv("XDG_RUNTIME_DIR", old_->c_str(), 1) : ::unsetenv("XDG_RUNTIME_DIR");
    }

private:
    std::optional<std::string> old_;
};

class LocalServicesTest : public ::testing::Test {
protected:
    // Sends one control code to the named service through the fixture's manager and a real clock,
    // and returns codes such as ServiceDone or ServiceNotOpened.
    int Control(const std::string& name, int value) { return ControlTheService(manager, clock, name, value); }

    TempFolder temp;
    // Members are built in declaration order, so temp exists before the variable points at it, and
    // manager is built with the variable already set.
    ScopedRuntimeFolder runtime{temp.path().c_str()};
    service::LocalServiceManager manager;
    core::RealClock clock;
};

TEST_F(LocalServicesTest, RunningServiceTakesCodesAndStopsOnRequest) {
    service::LocalServiceHost host("Echo", {"/usr/bin/echo-service", "--flag"});
    ASSERT_TRUE(host.listening());
    std::vector<int> codes;
    // serve blocks on its own thread, and the join below relies on it returning once the stop code
    // arrives.
    std::thread serving([&] { host.serve([&](int code) { codes.push_back(code); }); });

    auto opened = manager.openService("Echo", service::ServiceAccess::all);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->queryStatus(), ServiceState::running);
    EXPECT_EQ(Control("Echo", 193), ServiceDone);
    EXPECT_EQ(Control("Echo", 200), ServiceDone);
    EXPECT_EQ(Control("Echo", kServiceStop), ServiceDone);
    serving.join();

    // The stop code is handled by the host itself and never reaches the callback.
    EXPECT_EQ(codes, (std::vector<int>{193, 200}));
    // Registered still, but nobody answers: stopped, and a second stop is done at once.
    EXPECT_EQ(opened->queryStatus(), ServiceState::stopped);
    EXPECT_EQ(Control("Echo", kServiceStop), ServiceDone);
    // Each argument is stored with a NUL after it: 21 + 1 + 6 + 1 = 29 bytes.
    EXPECT_EQ(temp.read("services/Echo.command"), std::string("/usr/bin/echo-service\0--flag\0", 29));
}

TEST_F(LocalServicesTest, SecondHostOfTheSameNameStandsBack) {
    service::LocalServiceHost first("Echo", {"/bin/true"});
    std::thread serving([&] { first.serve([](int) {}); });
    service::LocalServiceHost second("Echo", {"/bin/true"});
    // The name is already held by the first host, so the second one never listens.
    EXPECT_FALSE(second.listening());
    first.stop();
    serving.join();
    EXPECT_EQ(manager.openService("Echo", service::ServiceAccess::all)->queryStatus(), ServiceState::stopped);
}

TEST_F(LocalServicesTest, MissingRuntimeFolderOrServiceIsReported) {
    EXPECT_EQ(Control("Nobody", 193), ServiceNotOpened);
    // A name containing "../" is refused, the same way as a missing one.
    EXPECT_EQ(Control("../escape", 193), ServiceNotOpened);
}

// Without $XDG_RUNTIME_DIR and /run/user/<uid> the services live in a folder
// of our own in /tmp; when another user took its name first there are none.
TEST_F(LocalServicesTest, NoManagerWithoutAPrivateRuntimeFolder) {
    const std::string taken = temp.file("quelda-sonvair-" + std::to_string(::getuid()));
    // The base for /run/user/<uid> does not exist, so with the variable unset the fallback folder
    // under temp is used.
    core::setRuntimeFolderBases(temp.file("no-run-user"), temp.path());
    {
        ScopedRuntimeFolder none(nullptr);
        EXPECT_EQ(Control("Nobody", 193), ServiceNotOpened) << "the folder in /tmp stands in";
        // The control call above made the fallback folder; rmdir succeeding shows it was there and
        // empty.
        ASSERT_EQ(::rmdir(taken.c_str()), 0);
        // A link in its place is not a private folder, so there is no manager and no host can
        // listen.
        ASSERT_EQ(::symlink(temp.path().c_str(), taken.c_str()), 0);
        EXPECT_EQ(Control("Nobody", 193), ServiceNoManager);
        service::LocalServiceHost host("Echo", {"/bin/true"});
        EXPECT_FALSE(host.listening());
    }
    // Clears the bases so the tests that follow are not affected.
    core::setRuntimeFolderBases("", "");
    EXPECT_FALSE(temp.exists("services")) << "nothing is made through the link";
}

TEST_F(LocalServicesTest, StoppedServiceWithoutItsCommandRefusesToStart) {
    { service::LocalServiceHost host("Echo", {}); }
    EXPECT_EQ(Control("Echo", kServiceStart), ServiceStartRefused);
}

}  // namespace
