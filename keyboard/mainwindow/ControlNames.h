#pragma once

#include <string>

class CDlgBase;

// The main window's controls that show only a picture are named after the
// caption drawn in it, so a screen reader can say them.
std::string MainWindowControlName(unsigned id);

// Gives every unnamed picture control of the main window its name.
void NameMainWindowControls(CDlgBase& window);
