// The row of picture buttons along the top of the frame. Each stands for a menu command: the bar
// shows its help line through the parent's OnMenuSelect and runs it as the menu would.
// The parent places the bar; its height is that of its procedure's PreferredSize.
#pragma once

#include <span>

#include "platform/types.h"

inline constexpr char kToolBarClass[] = "OrvToolBar";

struct ToolBarButton {
  const char* art = "";
  int command = 0;
  bool starts_group = false;
};

// Both make the new bar the current one. The first has the frame's own buttons.
Window ToolBarCreate(Window parent);
Window ToolBarCreateWindow(Window parent, std::span<const ToolBarButton> buttons);

// Returns the bar that was current.
Window ToolBarSetCurrent(Window bar);
// Null when the bar has no button for that command.
Window ToolBarFindButton(Window bar, int command);

// These act on the current bar. The model buttons are all but New, Open and Help.
void ToolBarEnableButton(int command, bool enable = true);
void ToolBarEnableModelButtons(bool enable = true);
// Once the message at hand is handled, greys the button or not as the menu shows its command. A
// command that is not in the menu leaves its button as it is.
void ToolBarFollowMenu(int command);
// While it does, the menu is only looked at: what is going on in the window goes on.
bool ToolBarIsLookingAtMenu();
