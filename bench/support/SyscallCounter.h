#pragma once

#include <dirent.h>
#include <linux/perf_event.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

// Counts the system calls of every thread this process has when start() is
// called (and of the threads they start later), through a kernel tracepoint:
// "raw_syscalls/sys_enter" for all of them, "syscalls/sys_enter_openat" for
// one kind. Needs tracefs and the right to trace (root, as in the test VM);
// available() says whether it works here.
class SyscallCounter {
public:
    explicit SyscallCounter(const std::string& tracepoint) : id_(TracepointId(tracepoint)) {}
    ~SyscallCounter() { Close(); }
    SyscallCounter(const SyscallCounter&) = delete;
    SyscallCounter& operator=(const SyscallCounter&) = delete;

    bool available() const { return id_ >= 0; }

    void start() {
        Close();
        if (!available()) {
            return;
        }
        for (long thread : Threads()) {
            perf_event_attr attr{};
            attr.type = PERF_TYPE_TRACEPOINT;
            attr.size = sizeof attr;
            attr.config = static_cast<std::uint64_t>(id_);
            attr.inherit = 1;
            const long fd = ::syscall(SYS_perf_event_open, &attr, thread, -1, -1, PERF_FLAG_FD_CLOEXEC);
            if (fd >= 0) {
                fds_.push_back(static_cast<int>(fd));
            }
        }
    }
    // The calls counted since start().
    std::uint64_t stop() {
        std::uint64_t total = 0;
        for (int fd : fds_) {
            std::uint64_t count = 0;
            if (::read(fd, &count, sizeof count) == static_cast<ssize_t>(sizeof count)) {
                total += count;
            }
        }
        Close();
        return total;
    }

private:
    static long TracepointId(const std::string& tracepoint) {
        for (const char* root : {"/sys/kernel/tracing/events/", "/sys/kernel/debug/tracing/events/"}) {
            std::ifstream file(root + tracepoint + "/id");
            long id = -1;
            if (file >> id) {
                return id;
            }
        }
        return -1;
    }
    static std::vector<long> Threads() {
        std::vector<long> threads;
        if (DIR* tasks = ::opendir("/proc/self/task")) {
            while (dirent* entry = ::readdir(tasks)) {
                if (entry->d_name[0] != '.') {
                    threads.push_back(std::strtol(entry->d_name, nullptr, 10));
                }
            }
            ::closedir(tasks);
        }
        return threads;
    }
    void Close() {
        for (int fd : fds_) {
            ::close(fd);
        }
        fds_.clear();
    }

    long id_;
    std::vector<int> fds_;
};
