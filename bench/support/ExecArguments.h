#pragma once

#include <string>
#include <vector>

extern char** environ;

// What a benchmark hands to execve for a program it starts: the arguments, and
// the extra environment before the benchmark's own (getenv finds the first of
// a name, so the extra one wins). Made before the fork, as between fork and
// exec only async-signal-safe calls are allowed. The pointers point into the
// strings, so it stays where it was made.
class ExecArguments {
public:
    ExecArguments(const std::vector<std::string>& arguments, const std::vector<std::string>& extraEnvironment)
        : args_(arguments), env_(extraEnvironment) {
        for (char** variable = environ; *variable; ++variable) {
            env_.emplace_back(*variable);
        }
        argv_ = Pointers(args_);
        envp_ = Pointers(env_);
    }
    ExecArguments(const ExecArguments&) = delete;
    ExecArguments& operator=(const ExecArguments&) = delete;

    char* const* argv() const { return argv_.data(); }
    char* const* envp() const { return envp_.data(); }

private:
    static std::vector<char*> Pointers(std::vector<std::string>& strings) {
        std::vector<char*> pointers;
        for (std::string& s : strings) {
            pointers.push_back(s.data());
        }
        pointers.push_back(nullptr);
        return pointers;
    }

    std::vector<std::string> args_;
    std::vector<std::string> env_;
    std::vector<char*> argv_;
    std::vector<char*> envp_;
};
