/*
 * Runs a program once and times it from outside: its stdout goes into a pipe, and its stdin and
 * stderr go to /dev/null. The parent reads the pipe to its end, taking the first bytes as the
 * mark, then reaps the child with wait4 for the exit time and peak memory. A run succeeds only if
 * output came and the exit status was 0.
 */
#include "ProgramRun.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "bench/support/ExecArguments.h"

namespace {

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

ProgramRun RunProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment) {
    const ExecArguments exec(arguments, environment);
    int out[2];
    // O_CLOEXEC closes the pipe ends at exec; dup2 clears that flag on the child's stdout, so only
    // that copy stays open.
    if (::pipe2(out, O_CLOEXEC) != 0) {
        return {};
    }
    const int null = ::open("/dev/null", O_RDWR | O_CLOEXEC);

    ProgramRun run;
    const Clock::time_point start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(null, STDIN_FILENO);
        ::dup2(out[1], STDOUT_FILENO);
        ::dup2(null, STDERR_FILENO);
        ::execve(exec.argv()[0], exec.argv(), exec.envp());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(null);
    bool marked = false;
    char buffer[4096];
    // Read returns 0 only once every write end is closed, so the parent's copy must be closed
    // before this loop.
    for (ssize_t got; (got = ::read(out[0], buffer, sizeof buffer)) != 0;) {
        if (got < 0 && errno != EINTR) {
            break;
        }
        if (got > 0 && !marked) {
            run.toMarkMs = MillisecondsSince(start);
            marked = true;
        }
    }
    ::close(out[0]);
    int status = 0;
    rusage usage{};
    // A failed fork also lands here: the pipe gives end of file at once, and an empty run is
    // returned.
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid) {
        return {};
    }
    run.toExitMs = MillisecondsSince(start);
    run.maxResidentMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // KiB on Linux
    run.succeeded = marked && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}
