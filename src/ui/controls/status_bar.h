// The line at the foot of the frame, for the help of commands and the progress of long operations.
// The parent places the bar; its height is that of its procedure's PreferredSize, and its window
// text is the text shown. Without a bar, every operation does nothing.
#pragma once

#include <string_view>

#include "platform/ids.h"
#include "platform/types.h"

inline constexpr char kStatusBarClass[] = "OrvStatusBar";

// Makes the new bar the current one.
Window StatusBarCreate(Window parent);
Window StatusBarGetWindow();

// The text is shown at once. False when it was there already.
bool StatusBarSetText(Window bar, std::string_view text);
// A string that does not exist empties the bar; the id 0 leaves it alone.
void StatusBarSetTextRes(Window bar, StringId text);

// Keeps the text, so that it can be put back after a temporary one.
void StatusBarSaveText(Window bar);
void StatusBarRestoreText(Window bar);
