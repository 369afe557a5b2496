#pragma once

#include <string>
#include <vector>

#include "keyboard/model/ProfileRecord.h"
#include "platform/core/Json.h"

// A program or an address a G key starts when the keyboard reports it. A
// profile file from elsewhere may bring any: they are listed wherever such a
// file is put on the keyboard, so none is taken unseen.
struct LaunchTarget {
    int profile = 0;  // 0..2
    int gKey = 0;     // 0..5
    std::string target;
};

// The quick-launch G keys of one profile that start something.
std::vector<LaunchTarget> LaunchTargetsOf(int profile, const ProfileRecord& record);

// `profile 3 G2 "/usr/bin/game"`: control characters of the target shown as
// \xNN, so a file cannot write to the user's terminal or lay out the message.
std::string LaunchTargetText(const LaunchTarget& target);
// "profile 3 G2 starts ...", one line each.
std::string LaunchTargetLines(const std::vector<LaunchTarget>& targets);
// The question the configurator's window asks before it takes them.
std::string LaunchTargetQuestion(const std::vector<LaunchTarget>& targets);
// [{"profile": 3, "gKey": 2, "target": "..."}], for a reply's "launchTargets".
core::Json LaunchTargetsJson(const std::vector<LaunchTarget>& targets);
