#pragma once

#include "audio/command/PanelCommand.h"

// Carries a command out when no panel runs: the panel's main form made in this
// process on the headless backend, the command through its pages, then the
// form closed as the panel closes, so the last profile holds the change and
// the next panel start shows it. `simulate`: the emulated headset, kept in
// $SONVAIR_SIM_STATE when that names a file.
core::CommandReply RunCommandHeadless(const PanelCommand& command, bool simulate);
