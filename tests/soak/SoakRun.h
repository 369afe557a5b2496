#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "platform/ui/headless/Driver.h"
#include "soak/LoopWatchdog.h"
#include "soak/ProcessFigures.h"

// What a soak of one program is asked to do and what it found.
struct SoakOptions {
    std::size_t cycles = 100;
    std::uint32_t seed = 49;
    std::size_t sampleEvery = 10;  // cycles between samples of the process figures
};

struct SoakResult {
    std::string program;
    std::size_t cycles = 0;
    std::size_t mismatches =
        0;  // arrivals after which the device held something else than the program showed
    std::string firstMismatch;
    int watchdogFired = 0;
    long pings = 0;
    long longestPingMs = 0;
    double seconds = 0;
    ProcessFigures figures;
};

// The cycles of one program's soak under the message loop's watchdog, the
// process figures sampled as asked. `cycle` plugs and unplugs once and says
// what the device holds differently from the program ("" when nothing).
template <typename Cycle>
SoakResult runSoak(const std::string& program, const SoakOptions& options, ui::headless::Driver& driver,
                   Cycle&& cycle) {
    SoakResult result;
    result.program = program;
    LoopWatchdog watchdog(std::chrono::seconds(10));
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t n = 0; n < options.cycles; ++n) {
        if (n % options.sampleEvery == 0) {
            result.figures.add(sampleProcess(n));
        }
        const std::string differs = cycle();
        if (!differs.empty()) {
            const std::string where = "cycle " + std::to_string(n) + ": " + differs;
            std::fprintf(stderr, "%s: %s\n", program.c_str(), where.c_str());
            if (result.mismatches++ == 0) {
                result.firstMismatch = where;
            }
        }
        ++result.cycles;
    }
    result.figures.add(sampleProcess(options.cycles));
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    driver.runUntilIdle();
    result.watchdogFired = watchdog.fired();
    result.pings = watchdog.pings();
    result.longestPingMs = watchdog.longestWait().count();
    return result;
}

SoakResult soakConfigurator(const SoakOptions& options);
SoakResult soakPanel(const SoakOptions& options);
