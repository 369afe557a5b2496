#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Open file descriptors, threads, resident memory and live heap of this process, sampled
// over a run, with the least-squares slope of each against the cycle number.
struct ProcessSample {
    std::size_t cycle = 0;
    double fds = 0;
    double threads = 0;
    double rssKiB = 0;
    double heapKiB = 0;  // what the program's live allocations hold
};

ProcessSample sampleProcess(std::size_t cycle);

class ProcessFigures {
public:
    void add(const ProcessSample& sample) { samples_.push_back(sample); }
    const ProcessSample& first() const { return samples_.front(); }
    const ProcessSample& last() const { return samples_.back(); }
    const ProcessSample& at(std::size_t i) const { return samples_.at(i); }
    // Growth per 1000 cycles over the samples from `skip` on (the warm-up left out).
    double slope(double ProcessSample::*figure, std::size_t skip = 0) const;
    // "fd 12 -> 12 (slope 0.00/1000 cycles), ..."
    std::string describe(std::size_t skip) const;
    std::size_t size() const { return samples_.size(); }

private:
    std::vector<ProcessSample> samples_;
};
