/*
 * Maps the main window's control ids to spoken names and gives those names to controls that have
 * none. MainWindowControlName searches a fixed table in order and returns the first match, or an
 * empty string for an id not in it. NameMainWindowControls walks every control group of a window
 * and fills in a name only where the control's accessible name is empty, so names set elsewhere
 * are kept.
 */
#include "keyboard/mainwindow/ControlNames.h"

#include <utility>

#include "keyboard/resources/MainWindowIds.h"
#include "keyboard/toolkit/CDlgBase.h"
#include "keyboard/mainwindow/CLightPreview.h"

namespace {

struct ControlName {
    unsigned id;
    const char* name;
};

// Lookup stops at the first entry whose id matches, so if two entries shared an id, the later one
// would never be used.
constexpr ControlName kNames[] = {
    {ids::kLinkButton, "Product web page"},
    {ids::kCloseButton, "Close"},
    {ids::kMinimiseButton, "Minimise"},
    {ids::kKeyMapTab, "KEY MAP"},
    {ids::kRecordTab, "RECORD"},
    {ids::kMacroTab, "MACRO"},
    {ids::kLightTab, "LIGHT"},
    {ids::kOkButton, "OK"},
    {ids::kApplyButton, "APPLY"},
    {ids::kHideButton, "HIDE"},
    {ids::kProfileTabs[0], "PROFILE 1"},
    {ids::kProfileTabs[1], "PROFILE 2"},
    {ids::kProfileTabs[2], "PROFILE 3"},
    {ids::kResetCurrentButton, "RESET CURRENT"},
    {ids::kResetAllButton, "RESET ALL"},
    {ids::kNewMacroButton, "NEW"},
    {ids::kDeleteMacroButton, "DELETE"},
    {ids::kImportMacroButton, "IMPORT"},
    {ids::kExportMacroButton, "EXPORT"},
    {ids::kMacroNameList, "Macros"},
    {ids::kActionList, "Actions"},
    {ids::kLoopCheck, "Loop"},
    {ids::kDelayCheck, "Record delays"},
    {ids::kRecordCheck, "Record"},
    {ids::kMacroNameScroll, "Macros scroll bar"},
    {ids::kActionScroll, "Actions scroll bar"},
    {ids::kGKeyCombos[0], "G1"},
    {ids::kGKeyCombos[1], "G2"},
    {ids::kGKeyCombos[2], "G3"},
    {ids::kGKeyCombos[3], "G4"},
    {ids::kGKeyCombos[4], "G5"},
    {ids::kLightModeCombo, "Lighting mode"},
    {ids::kLightBrightnessCombo, "Brightness"},
    {ids::kLightSpeedCombo, "Speed"},
    {CLightPreview::kId, "Zone colours"},
};

}  // namespace

std::string MainWindowControlName(unsigned id) {
    for (const ControlName& entry : kNames) {
        if (entry.id == id) {
            return entry.name;
        }
    }
    // An id not in the table gives an empty string; NameMainWindowControls then sets an empty
    // name, and the control stays as unnamed as it was.
    return {};
}

void NameMainWindowControls(CDlgBase& window) {
    // Groups are numbered from 1, like CTarvikDlg's ControlGroup, whose first value kAlwaysGroup
    // is 1, so the loop runs up to kGroups inclusive.
    for (int group = 1; group <= CDlgBase::kGroups; ++group) {
        for (const auto& control : window.Group(group)) {
            if (control->AccessibleName().empty()) {
                control->SetAccessibleName(MainWindowControlName(control->GetId()));
            }
        }
    }
}
