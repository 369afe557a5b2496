#pragma once

#include <optional>
#include <string>

// Why a sound profile file cannot be loaded (it cannot be read, or a value the
// panel needs is missing or no integer); nullopt when it loads. The file is
// read into a state of its own: nothing of the panel's changes.
std::optional<std::string> ProfileProblem(const std::string& path);
// Why a profile cannot be saved at `path`: its folder is missing or not writable.
std::optional<std::string> ProfileSaveProblem(const std::string& path);
