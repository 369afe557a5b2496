#pragma once

#include <string>

// What a command ends with: the exit code, standard output and error.
struct CommandReply {
    int exitCode = 0;
    std::string out;
    std::string err;
};

// Exit codes of the command program.
inline constexpr int kCommandOk = 0;
inline constexpr int kCommandFailed = 1;
inline constexpr int kBadArgument = 2;
inline constexpr int kNoDevice = 3;
inline constexpr int kDeviceRefused = 4;
inline constexpr int kProgramBusy = 5;
