#pragma once

namespace core {

// What this process holds now: open file descriptors, threads and resident memory.
struct ProcessUsage {
    double fds = 0;
    double threads = 0;
    double rssKiB = 0;
};

ProcessUsage processUsage();

}  // namespace core
