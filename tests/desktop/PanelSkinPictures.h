#pragma once

// What the X11 desktop tests read off the panel's shipped skin and off
// pictures of the screen.
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "audio/settings/ResolutionFolder.h"
#include "platform/ui/Image.h"

// Where the shipped skin the panel takes for a screen of this size puts a
// picture: "NAME=file,x,y".
inline std::optional<std::pair<int, int>> skinPlace(const std::string& name, int screenWidth, int screenHeight) {
    const std::filesystem::path skin = std::filesystem::path(SONVAIR_APP_EXE).parent_path() / "Skin" /
                                       ResolutionFolderForScreen(screenWidth, screenHeight) / "Default" /
                                       "SkinSetting.ini";
    std::ifstream in(skin);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(name + "=")) {
            const auto second = line.rfind(',');
            const auto first = line.rfind(',', second - 1);
            return std::pair{std::stoi(line.substr(first + 1, second - first - 1)), std::stoi(line.substr(second + 1))};
        }
    }
    return std::nullopt;
}

// The pixels that differ between two pictures of the screen inside `within`
// (anything with left, top, width and height).
template <typename Box>
int changedPixels(const ui::Image& before, const ui::Image& after, const Box& within) {
    int count = 0;
    for (int y = within.top; y < within.top + within.height; ++y) {
        for (int x = within.left; x < within.left + within.width; ++x) {
            count += before.pixel(x, y) != after.pixel(x, y);
        }
    }
    return count;
}
