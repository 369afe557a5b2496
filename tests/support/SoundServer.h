#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/SessionBus.h"

extern char** environ;

// A sound server of the test's own: PulseAudio, or with
// QUELDA_SOUND_SERVER=pipewire the PipeWire trio (pipewire, wireplumber on a
// private session bus, pipewire-pulse). It runs in a runtime folder of its
// own, has a null output as its default sink, and is stopped by process id.
// While it runs, PULSE_SERVER in this process points at it, so the libpulse
// clients of the test, and pactl, reach it and nothing else.
class SoundServer {
public:
    enum class Kind { pulseAudio, pipeWire };

    static Kind kindFromEnvironment() {
        const char* choice = std::getenv("QUELDA_SOUND_SERVER");
        return choice && std::string(choice) == "pipewire" ? Kind::pipeWire : Kind::pulseAudio;
    }

    explicit SoundServer(Kind kind = kindFromEnvironment()) : kind_(kind) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quelda-sound-XXXXXX").string();
        folder_ = ::mkdtemp(pattern.data());
        ::setenv("PULSE_SERVER", ("unix:" + folder_ + "/pulse/native").c_str(), 1);
    }
    ~SoundServer() {
        stop();
        ::unsetenv("PULSE_SERVER");
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    SoundServer(const SoundServer&) = delete;
    SoundServer& operator=(const SoundServer&) = delete;

    Kind kind() const { return kind_; }
    const std::string& folder() const { return folder_; }

    // True once the server answers and its null sink is there.
    bool start() {
        if (kind_ == Kind::pulseAudio) {
            spawn({"pulseaudio", "-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                   "--log-target=stderr", "-L", "module-native-protocol-unix auth-anonymous=1", "-L",
                   "module-null-sink sink_name=null"});
        } else if (!startPipeWire()) {
            return false;
        }
        if (!waitFor([this] { return pactl("info").has_value(); })) {
            return false;
        }
        if (kind_ == Kind::pipeWire && !pactl("load-module module-null-sink sink_name=null")) {
            return false;
        }
        return waitFor([this] { return pactl("set-default-sink null").has_value(); });
    }

    // Stops every process of the server, the last started first (SIGKILL: as
    // a crash would); a server that was held (SIGSTOP) is let go so that it can end.
    void stop(int signal = SIGTERM) {
        for (auto pid = pids_.rbegin(); pid != pids_.rend(); ++pid) {
            ::kill(*pid, signal);
            ::kill(*pid, SIGCONT);
            ::waitpid(*pid, nullptr, 0);
        }
        pids_.clear();
        bus_.reset();
    }

    // SIGSTOP holds the server as a hung one would be; SIGCONT lets it go on.
    void signal(int number) {
        for (const pid_t pid : pids_) {
            ::kill(pid, number);
        }
    }

    // pactl's output; nullopt when it failed.
    std::optional<std::string> pactl(const std::string& arguments) const {
        const std::string command = "pactl " + arguments + " 2>/dev/null";
        FILE* pipe = ::popen(command.c_str(), "r");
        if (!pipe) {
            return std::nullopt;
        }
        std::string output;
        std::array<char, 4096> buffer;
        while (std::size_t count = std::fread(buffer.data(), 1, buffer.size(), pipe)) {
            output.append(buffer.data(), count);
        }
        const int status = ::pclose(pipe);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::optional(output) : std::nullopt;
    }

    // Waits up to five seconds for the condition; the server's own changes
    // (PipeWire's through its session manager) take a few milliseconds.
    template <typename Condition>
    static bool waitFor(Condition&& condition) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!condition()) {
            if (std::chrono::steady_clock::now() > until) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return true;
    }

private:
    bool startPipeWire() {
        extraEnvironment_.clear();
        // wireplumber ends without a session bus.
        bus_ = std::make_unique<SessionBus>();
        if (!bus_->started()) {
            return false;
        }
        extraEnvironment_.push_back(bus_->variable());
        // A killed server leaves its socket file: waiting for it would let the
        // session manager and the pulse server start before the new one listens.
        std::error_code ignored;
        std::filesystem::remove(folder_ + "/pipewire-0", ignored);
        spawn({"pipewire"});
        if (!waitFor([this] { return std::filesystem::exists(folder_ + "/pipewire-0"); })) {
            return false;
        }
        spawn({"wireplumber"});
        spawn({"pipewire-pulse"});
        return true;
    }

    void spawn(std::vector<std::string> args) {
        std::vector<std::string> environment = {"XDG_RUNTIME_DIR=" + folder_, "HOME=" + folder_,
                                                "XDG_CONFIG_HOME=" + folder_ + "/config",
                                                "XDG_STATE_HOME=" + folder_ + "/state"};
        environment.insert(environment.end(), extraEnvironment_.begin(), extraEnvironment_.end());
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            const std::string name = text.substr(0, text.find('='));
            if (name != "XDG_RUNTIME_DIR" && name != "HOME" && name != "XDG_CONFIG_HOME" &&
                name != "XDG_STATE_HOME" && name != "DBUS_SESSION_BUS_ADDRESS" && name != "DISPLAY") {
                environment.push_back(text);
            }
        }
        std::vector<char*> argv;
        for (std::string& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        std::vector<char*> envp;
        for (std::string& variable : environment) {
            envp.push_back(variable.data());
        }
        envp.push_back(nullptr);
        const std::string log = folder_ + "/" + args[0] + ".log";
        const pid_t pid = ::fork();
        if (pid == 0) {
            // A test that dies leaves no server behind.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int quiet = ::open("/dev/null", O_RDWR);
            const int logFile = ::open(log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            ::dup2(quiet, STDIN_FILENO);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(logFile, STDERR_FILENO);
            ::execvpe(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        if (pid > 0) {
            pids_.push_back(pid);
        }
    }

    Kind kind_;
    std::string folder_;
    std::vector<pid_t> pids_;
    std::unique_ptr<SessionBus> bus_;
    std::vector<std::string> extraEnvironment_;
};
