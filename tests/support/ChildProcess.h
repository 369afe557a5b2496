#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

// The test process's environment with some names taken out and others set.
inline std::vector<std::string> environmentWith(const std::vector<std::string>& set,
                                                std::initializer_list<const char*> removed = {}) {
    std::vector<std::string> result;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string line = *entry;
        const std::string name = line.substr(0, line.find('='));
        bool drop = false;
        for (const char* gone : removed) {
            drop = drop || name == gone;
        }
        for (const std::string& replaced : set) {
            drop = drop || replaced.substr(0, replaced.find('=')) == name;
        }
        if (!drop) {
            result.push_back(line);
        }
    }
    result.insert(result.end(), set.begin(), set.end());
    return result;
}

// A process the test starts and ends by its id (SIGTERM, then waits).
// Its standard output and error go to OUTPUT when given, else nowhere; its
// standard error to ERRORS instead when that is given.
class ChildProcess {
public:
    ChildProcess() = default;
    // Talked to through pipes: its standard input and output are the test's.
    enum class Talk { no, pipes };

    ChildProcess(std::vector<std::string> args, const std::vector<std::string>& environment,
                 const std::string& output = "/dev/null", Talk talk = Talk::no, const std::string& errors = {}) {
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<std::string> env = environment;
        std::vector<char*> envp;
        for (std::string& entry : env) {
            envp.push_back(entry.data());
        }
        envp.push_back(nullptr);
        int input[2] = {-1, -1};
        int answers[2] = {-1, -1};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (talk == Talk::pipes && pipe2(input, O_CLOEXEC) == 0 && pipe2(answers, O_CLOEXEC) == 0) {
            posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
            posix_spawn_file_actions_adddup2(&actions, answers[1], STDOUT_FILENO);
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
        } else {
            posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
            posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                             0644);
            if (errors.empty()) {
                posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
            } else {
                posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                                 O_WRONLY | O_CREAT | O_TRUNC, 0644);
            }
        }
        if (posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        for (int end : {input[0], answers[1]}) {
            if (end >= 0) {
                close(end);
            }
        }
        toChild_ = input[1];
        fromChild_ = answers[0];
    }
    ~ChildProcess() {
        stop();
        closePipes();
    }
    ChildProcess(ChildProcess&& other) noexcept { *this = std::move(other); }
    ChildProcess& operator=(ChildProcess&& other) noexcept {
        std::swap(pid_, other.pid_);
        std::swap(toChild_, other.toChild_);
        std::swap(fromChild_, other.fromChild_);
        return *this;
    }

    // A line to its standard input, and the next line it answers (empty when it ended).
    std::string ask(const std::string& line) {
        const std::string sent = line + "\n";
        if (toChild_ < 0 || write(toChild_, sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) {
            return {};
        }
        return readLine();
    }
    // Empty too when none comes within 20 s.
    std::string readLine() {
        std::string answer;
        char c = 0;
        pollfd wait{fromChild_, POLLIN, 0};
        while (fromChild_ >= 0 && poll(&wait, 1, 20000) > 0 && read(fromChild_, &c, 1) == 1 && c != '\n') {
            answer += c;
        }
        return c == '\n' ? answer : std::string{};
    }

    pid_t pid() const { return pid_; }
    bool started() const { return pid_ > 0; }

    // Ends it; its exit status as waitpid gives it (-1 when it never ran).
    // One that does not end within 10 s of SIGTERM is killed.
    int stop() {
        if (pid_ <= 0) {
            return -1;
        }
        const pid_t pid = pid_;
        kill(pid, SIGTERM);
        if (const int status = waitForEnd(std::chrono::seconds(10)); status != -1 || pid_ <= 0) {
            return status;
        }
        kill(pid, SIGKILL);
        return reap();
    }

    // Waits up to `limit` for it to end by itself; the status, or -1 when it still runs.
    int waitForEnd(std::chrono::milliseconds limit) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (pid_ > 0) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            if (std::chrono::steady_clock::now() >= deadline) {
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return -1;
    }

private:
    void closePipes() {
        for (int* end : {&toChild_, &fromChild_}) {
            if (*end >= 0) {
                close(*end);
                *end = -1;
            }
        }
    }

    int reap() {
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return status;
    }

    pid_t pid_ = -1;
    int toChild_ = -1;
    int fromChild_ = -1;
};

// Runs a command to its end; its standard output, or nothing when it failed.
inline std::optional<std::string> runForOutput(const std::vector<std::string>& args,
                                               const std::vector<std::string>& environment,
                                               const std::string& scratchFile) {
    ChildProcess child(args, environment, scratchFile);
    const int status = child.waitForEnd(std::chrono::seconds(20));
    std::ifstream in(scratchFile);
    std::stringstream text;
    text << in.rdbuf();
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return text.str();
}
