#include "soak/ProcessFigures.h"

#include <cstdio>

#include <malloc.h>

#include <cstddef>

#include "platform/core/ProcessUsage.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// The sanitizers' runtime answers it (GCC ships no header of it).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The bytes the program's allocations hold now, whatever the allocator keeps
// besides (a sanitizer's quarantine, free lists, pages not given back): what
// tells a leak or a growing structure from resident memory that only looks so.
double heapInUseKiB() {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / 1024.0;
#else
    const struct mallinfo2 info = ::mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
#endif
}

}  // namespace

ProcessSample sampleProcess(std::size_t cycle) {
    const core::ProcessUsage usage = core::processUsage();
    return {cycle, usage.fds, usage.threads, usage.rssKiB, heapInUseKiB()};
}

double ProcessFigures::slope(double ProcessSample::*figure, std::size_t skip) const {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = skip; i < samples_.size(); ++i) {
        const double x = static_cast<double>(samples_[i].cycle);
        const double y = samples_[i].*figure;
        n += 1;
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const double spread = n * sxx - sx * sx;
    return spread == 0 ? 0 : 1000.0 * (n * sxy - sx * sy) / spread;
}

std::string ProcessFigures::describe(std::size_t skip) const {
    char text[320];
    std::snprintf(text, sizeof text,
                  "fds %.0f -> %.0f (slope %.2f/1000 cycles), threads %.0f -> %.0f (slope %.2f), "
                  "RSS %.0f -> %.0f KiB (slope %.0f KiB/1000 cycles), heap in use %.0f -> %.0f KiB (slope %.0f)",
                  first().fds, last().fds, slope(&ProcessSample::fds, skip), first().threads, last().threads,
                  slope(&ProcessSample::threads, skip), first().rssKiB, last().rssKiB,
                  slope(&ProcessSample::rssKiB, skip), first().heapKiB, last().heapKiB,
                  slope(&ProcessSample::heapKiB, skip));
    return text;
}
