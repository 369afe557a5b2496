#pragma once

#include <string>
#include <vector>

#include "platform/scenario/ProgramOptions.h"

// The panel itself: single instance, the main form, the message loop.
// `commandLine` is the program's path, then the panel's own arguments.
int RunPanel(const scenario::ProgramOptions& options, const std::vector<std::string>& commandLine);

// From the termination signals' thread: the panel ends as its tray menu's Close
// ends it, whatever is open over it; before its form is up, at once (128 + signal).
void EndPanelOnSignal(int signal);

// The options' scenario file run headless on the emulated headset through the
// platform's scenario runner: 0 it held, 1 a line failed, 2 it does not parse.
int RunPanelScript(const scenario::ProgramOptions& options, const std::vector<std::string>& commandLine);
