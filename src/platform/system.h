// Starting the window system, and what it tells about the desktop.
#pragma once

#include <functional>
#include <string_view>

#include "platform/types.h"

// Must come before any window, font or printer is used. Further calls do nothing.
void SysStart();
void SysStop();

enum class SysColor {
  kWindow,
  kWindowText,
  kHighlight,
  kHighlightText,
  kButtonFace,
  kButtonText,
  kButtonHighlight,
  kButtonShadow,
  kGrayText,
  kWorkspace,
};

Color SysGetColor(SysColor which);
// The part of the screen that windows may use.
Rect SysWorkArea();
void SysBeep();

// Claims `name` for this process, among those of the same user and settings directory. When another
// holds it, that one's `on_second_start` runs and the result is false.
bool SysClaimInstance(std::string_view name, std::function<void()> on_second_start);
// Gives up what this process has claimed, so that a program started afterwards runs.
void SysReleaseInstances();

// `may_end` is asked when the desktop session is about to end, and may refuse. If the session
// really ends, the windows are then closed in the usual way. Each call replaces the one before.
void SysOnSessionEnd(std::function<bool()> may_end);
// What the desktop is told when it asks whether its session may end. While a modal dialog or a
// long operation runs, the end is refused without asking `may_end`: closing the windows under it
// would leave it working on what they held.
bool SysSessionMayEnd();

// `report` is called when the handling of an input, a timer or a posted call ran out of memory.
// That handling has been abandoned, and the program goes on.
void SysOnOutOfMemory(std::function<void()> report);
