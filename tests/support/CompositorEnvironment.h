// What the headless compositors of the desktop beds share: the environment a
// compositor runs with, nothing of the desktop around the test in it, and the
// whole-file reads their logs and hand-over files are read with.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace compositor {

// A user whose home is `home`, runtime folder `runtime`, the rest of the XDG
// folders under the home. The mark of a checked run (scripts/no-leftovers.sh)
// passes on, so a compositor left behind is found.
inline std::vector<std::string> userEnvironment(const std::string& home, const std::string& runtime) {
    const char* path = std::getenv("PATH");
    std::vector<std::string> environment = {
        "PATH=" + std::string(path ? path : "/usr/bin:/bin"),
        "HOME=" + home,
        "XDG_RUNTIME_DIR=" + runtime,
        "XDG_CONFIG_HOME=" + home + "/config",
        "XDG_DATA_HOME=" + home + "/data",
        "XDG_CACHE_HOME=" + home + "/cache",
        "LANG=C.UTF-8",
    };
    if (const char* mark = std::getenv("QUELDA_RUN_MARK")) {
        environment.push_back("QUELDA_RUN_MARK=" + std::string(mark));
    }
    return environment;
}

inline std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace compositor
