/*
 * Collects what a profile's quick-launch G keys start and renders the list as terminal lines, as a
 * one-line question for the window and as JSON. Profiles and G keys are numbered from 1 in every
 * form. Each text form quotes the target through Shown.
 */
#include "keyboard/commands/LaunchTargets.h"

#include <cstdio>

std::vector<LaunchTarget> LaunchTargetsOf(int profile, const ProfileRecord& record) {
    std::vector<LaunchTarget> targets;
    for (int g = 0; g < ProfileRecord::kGKeys; ++g) {
        const GKeySlot& slot = *record.GKey(g);
        // Only quick-launch slots count, and only when they have a path; any other function
        // ignores launchPath.
        if (slot.function.Category() == FunctionCategory::QuickLaunch && !slot.launchPath.empty()) {
            targets.push_back({profile, g, slot.launchPath});
        }
    }
    return targets;
}

namespace {

std::string Shown(const std::string& text) {
    std::string shown = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // Control bytes become \xNN: a tab gives \x09 and DEL gives \x7F. Four characters plus the
        // NUL fit the five-byte buffer. Bytes from 0x80 pass unchanged.
        if (byte < 0x20 || byte == 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else if (c == '"' || c == '\\') {
            shown += '\\';
            shown += c;
        } else {
            shown += c;
        }
    }
    return shown + "\"";
}

std::string Where(const LaunchTarget& target) {
    // Profile 2 with gKey 1 gives "profile 3 G2".
    return "profile " + std::to_string(target.profile + 1) + " G" + std::to_string(target.gKey + 1);
}

}  // namespace

std::string LaunchTargetText(const LaunchTarget& target) {
    return Where(target) + " " + Shown(target.target);
}

std::string LaunchTargetLines(const std::vector<LaunchTarget>& targets) {
    std::string lines;
    for (const LaunchTarget& target : targets) {
        lines += Where(target) + " starts " + Shown(target.target) + "\n";
    }
    return lines;
}

// One line: the message box of a headless run is compared whole.
std::string LaunchTargetQuestion(const std::vector<LaunchTarget>& targets) {
    std::string question = "The G keys would start these programs or addresses:";
    for (std::size_t i = 0; i < targets.size(); ++i) {
        // The first target follows a space and later ones a comma: "...addresses: profile 1 G1
        // \"a\", profile 2 G3 \"b\". Put the file on the keyboard?".
        question += (i == 0 ? " " : ", ") + LaunchTargetText(targets[i]);
    }
    return question + ". Put the file on the keyboard?";
}

core::Json LaunchTargetsJson(const std::vector<LaunchTarget>& targets) {
    // Targets go in as stored, without Shown's quoting, with the numbers counted from 1.
    core::Json list = core::Json::array();
    for (const LaunchTarget& target : targets) {
        list.push_back(
            {{"profile", target.profile + 1}, {"gKey", target.gKey + 1}, {"target", target.target}});
    }
    return list;
}
