#pragma once

#include <mutex>
#include <optional>
#include <string>

#include "sim/headset/HeadsetChip.h"

namespace sim {

// The emulated headset's chip as text, so one emulated headset can outlive the
// process that plugged it: each program run of a test loads it when it plugs
// the headset and leaves it behind after every change.
std::string chipText(const HeadsetChip& chip);
// nullopt when a line is missing or does not parse: the caller keeps its chip.
std::optional<HeadsetChip> chipFromText(const std::string& text);

// SONVAIR_SIM_STATE: the file an emulated headset keeps its chip in, "" when not set.
std::string stateFileFromEnvironment();

}  // namespace sim

namespace audio {
struct CaptureState;
}

namespace sim {

// Keeps an emulated headset's chip and microphone in a file, written whole and
// atomically whenever they change, and appends every logged call to the file
// named like it with ".log" added, so a test sees what each run did.
class HeadsetStateKeeper {
public:
    explicit HeadsetStateKeeper(std::string path);

    const std::string& path() const { return path_; }
    // What the file holds; nullopt when it is missing or does not parse.
    std::optional<HeadsetChip> loadChip() const;
    std::optional<audio::CaptureState> loadCapture(const audio::CaptureState& base) const;

    void save(const HeadsetChip& chip, const audio::CaptureState& capture);
    void appendLog(const std::string& line);

private:
    std::string path_;
    std::mutex mutex_;
    std::string written_;
};

}  // namespace sim
