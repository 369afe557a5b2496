// Plugs and unplugs each program's emulated device many times at random
// moments of its work; fails when a device ends up holding something else
// than its program shows, when the message loop stops answering, or when file
// descriptors or threads grow over the run.
//   hotplug_soak [--cycles N] [--seed S] [--only configurator|panel]
#include <cstdio>
#include <cstdlib>
#include <string>

#include "soak/SoakRun.h"

namespace {

// The first tenth of the run is the warm-up (caches, pools, the allocator's
// quarantine filling) and is left out of the slopes.
std::size_t warmUp(const SoakResult& result) {
    return result.figures.size() / 10;
}

bool report(const SoakResult& result) {
    std::printf(
        "%s: %zu cycles in %.2f minutes; %zu mismatches; watchdog fired %d times (%ld pings, longest %ld "
        "ms)\n",
        result.program.c_str(), result.cycles, result.seconds / 60.0, result.mismatches, result.watchdogFired,
        result.pings, result.longestPingMs);
    std::printf("%s: %s\n", result.program.c_str(), result.figures.describe(warmUp(result)).c_str());
    if (!result.firstMismatch.empty()) {
        std::printf("%s: first mismatch at %s\n", result.program.c_str(), result.firstMismatch.c_str());
    }
    const ProcessFigures& figures = result.figures;
    const std::size_t skip = warmUp(result);
    const ProcessSample& settled = figures.at(skip);
    const bool flat = figures.last().fds <= settled.fds && figures.last().threads <= settled.threads;
    if (!flat) {
        std::printf("%s: descriptors or threads grew\n", result.program.c_str());
    }
    return result.mismatches == 0 && result.watchdogFired == 0 && flat;
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    std::string only;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--cycles") {
            options.cycles = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (option == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
        } else if (option == "--only") {
            only = argv[i + 1];
        }
    }
    options.sampleEvery = options.cycles >= 1000 ? 20 : 5;
    bool held = true;
    if (only.empty() || only == "configurator") {
        held = report(soakConfigurator(options)) && held;
    }
    if (only.empty() || only == "panel") {
        held = report(soakPanel(options)) && held;
    }
    return held ? 0 : 1;
}
