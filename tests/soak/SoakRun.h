#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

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
    std::size_t mismatches = 0;  // arrivals after which the device held something else than the program showed
    std::string firstMismatch;
    int watchdogFired = 0;
    long pings = 0;
    long longestPingMs = 0;
    double seconds = 0;
    ProcessFigures figures;
};

SoakResult soakConfigurator(const SoakOptions& options);
SoakResult soakPanel(const SoakOptions& options);
