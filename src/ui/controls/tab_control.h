// A row of tabs above a framed page. docs/resources.md shows how a dialog holds one.
//
// The dialog gets Notify::kSelecting before a change, which it refuses by answering true, and
// Notify::kSelected after it. The command's id is the control's, and its value the tab's id.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

inline constexpr char kTabCtlClass[] = "OrvTabCtrl";

void TabCtlRegisterClasses();

// Selects as the user would, notifications included. False when the tab did not become current.
bool TabCtlSetCurSel(Window control, int index);
// -1 when there are no tabs.
int TabCtlGetCurSel(Window control);
// Where the tab lies in the control.
Rect TabCtlTabRect(Window control, int index);

void TabCtlEnableTab(Window control, int tab_id, bool enable);
