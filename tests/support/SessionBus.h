#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

// A private session bus, as a desktop gives every session one. Without one,
// Qt (its accessibility bridge, its tray) has libdbus start a bus through
// dbus-launch where that is installed: that bus and its launcher hold the X
// server and the test's output open and outlive the test. Programs under test
// get address() in DBUS_SESSION_BUS_ADDRESS instead.
//
// Started with the object and ended with it by its process id; it also ends
// when the thread that made it does, so a test that crashes leaves none behind.
class SessionBus {
public:
    SessionBus() {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            return;
        }
        std::vector<std::string> environment = busEnvironment();
        std::vector<char*> envp;
        for (std::string& entry : environment) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>("dbus-daemon"), const_cast<char*>("--session"),
                        const_cast<char*>("--nofork"), const_cast<char*>("--nopidfile"),
                        const_cast<char*>("--print-address=1"), nullptr};
        const pid_t parent = getpid();
        pid_ = fork();
        if (pid_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGTERM);
            if (getppid() != parent) {
                _exit(1);
            }
            const int quiet = open("/dev/null", O_RDWR);
            dup2(quiet, STDIN_FILENO);
            dup2(fds[1], STDOUT_FILENO);
            dup2(quiet, STDERR_FILENO);
            execvpe(argv[0], argv, envp.data());
            _exit(127);
        }
        close(fds[1]);
        address_ = readAddress(fds[0]);
        close(fds[0]);
    }
    ~SessionBus() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    bool started() const { return !address_.empty(); }
    const std::string& address() const { return address_; }
    // For a child's environment.
    std::string variable() const { return "DBUS_SESSION_BUS_ADDRESS=" + address_; }
    // For Qt in the test's own process: before its first window.
    void useInThisProcess() const { setenv("DBUS_SESSION_BUS_ADDRESS", address_.c_str(), 1); }

private:
    // The services the bus starts on demand (a notification daemon, the
    // accessibility bus) get its environment: none of the desktop around the test.
    static std::vector<std::string> busEnvironment() {
        std::vector<std::string> result;
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string line = *entry;
            const std::string name = line.substr(0, line.find('='));
            if (name != "DISPLAY" && name != "WAYLAND_DISPLAY" && name != "DBUS_SESSION_BUS_ADDRESS") {
                result.push_back(line);
            }
        }
        return result;
    }

    std::string readAddress(int fd) const {
        std::string address;
        pollfd wait{fd, POLLIN, 0};
        char c = 0;
        while (pid_ > 0 && poll(&wait, 1, 10000) > 0 && read(fd, &c, 1) == 1 && c != '\n') {
            address += c;
        }
        return c == '\n' ? address : std::string{};
    }

    pid_t pid_ = -1;
    std::string address_;
};
