#include "soak/ProcessFigures.h"

#include <cstdio>

#include "platform/core/ProcessUsage.h"

ProcessSample sampleProcess(std::size_t cycle) {
    const core::ProcessUsage usage = core::processUsage();
    return {cycle, usage.fds, usage.threads, usage.rssKiB};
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
    char text[256];
    std::snprintf(text, sizeof text,
                  "fds %.0f -> %.0f (slope %.2f/1000 cycles), threads %.0f -> %.0f (slope %.2f), "
                  "RSS %.0f -> %.0f KiB (slope %.0f KiB/1000 cycles)",
                  first().fds, last().fds, slope(&ProcessSample::fds, skip), first().threads, last().threads,
                  slope(&ProcessSample::threads, skip), first().rssKiB, last().rssKiB,
                  slope(&ProcessSample::rssKiB, skip));
    return text;
}
