/*
 * Turns the command line into ProgramOptions, applies --program-folder as the program's folder,
 * and runs a scenario file. For a scenario, the verb table is built first, the script is loaded
 * against it, and a Runner then drives the program and yields the exit code.
 */
#include "platform/scenario/ProgramOptions.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "platform/core/ProgramFolder.h"
#include "platform/scenario/Runner.h"

namespace scenario {

std::optional<ProgramOptions> parseProgramOptions(int argc, char** argv, const std::string& program,
                                                  const std::vector<std::string>& programSwitches,
                                                  const std::function<bool(const std::string&)>& takesArgument) {
    std::string usage = "usage: " + program;
    for (const std::string& programSwitch : programSwitches) {
        usage += " [" + programSwitch + "]";
    }
    usage += " [--simulate] [--uhid] [--headless] [--script FILE] [--program-folder DIR]\n";
    ProgramOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // The program's own switches are matched first, so one of them wins over a common option
        // spelled the same; each is kept both in the set and, in order, in arguments.
        if (std::find(programSwitches.begin(), programSwitches.end(), arg) != programSwitches.end()) {
            options.switches.insert(arg);
            options.arguments.push_back(arg);
        } else if (arg == "--simulate") {
            options.simulate = true;
        } else if (arg == "--uhid") {
            options.uhid = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if ((arg == "--script" || arg == "--program-folder") && i + 1 < argc) {
            (arg == "--script" ? options.script : options.programFolder) = argv[++i];
        } else if (takesArgument && takesArgument(arg)) {
            // A word the program accepts is kept; this test comes before --help, so a program
            // taking "-h" keeps it. A --script or --program-folder with no word after it also
            // lands here and, unless taken, is refused as unknown.
            options.arguments.push_back(arg);
        } else if (arg == "--help" || arg == "-h") {
            std::cout << usage;
            std::exit(0);
        } else {
            std::cerr << program << ": unknown option " << arg << "\n" << usage;
            return std::nullopt;
        }
    }
    // A script always means a headless run, and --uhid is refused without one.
    if (!options.script.empty()) {
        options.headless = true;
    }
    if (options.uhid && options.script.empty()) {
        std::cerr << program << ": --uhid is for scripted runs (--script FILE)\n" << usage;
        return std::nullopt;
    }
    return options;
}

void useProgramFolder(const ProgramOptions& options) {
    if (!options.programFolder.empty()) {
        // Made absolute against the current directory; lexically_normal drops "." and ".." steps,
        // so "a/./b/.." ends as "a/".
        core::setProgramFolder(std::filesystem::absolute(options.programFolder).lexically_normal().string());
    }
}

int runScriptFile(const std::string& path, ProgramAdapter& adapter, ui::headless::Driver& driver,
                  const std::function<void()>& program) {
    // The verbs are built before loading because loadScript checks each line against them; they
    // then move into the Runner.
    VerbTable verbs = Runner::verbsFor(adapter);
    std::string error;
    auto script = loadScript(path, verbs, error);
    if (!script) {
        std::cerr << error << "\n";
        return 2;
    }
    Runner runner(std::move(*script), std::move(verbs), adapter, driver);
    return runner.run(program);
}

}  // namespace scenario
