// The main window: menu bar, tool bar, the document windows and the status bar.
#pragma once

#include <functional>
#include <string>

#include "platform/types.h"

// What the frame needs of the application.
struct FrameHooks {
  // Gets what neither the frame nor the active document has handled: New, Open, Help.
  std::function<bool(Window frame, int command)> run_command;
  // Greys the commands of the frame's own menu that cannot run.
  std::function<void(Menu menu)> update_menu;
  // Every document has been closed and the frame is going.
  std::function<void()> shut_down;
};

Window FrameCreate(FrameHooks hooks);
std::string FrameGetClassName();
Window FrameGetWindow();
Menu FrameGetMenu();
Window MdiGetClient();
Window MdiGetActive();
bool MdiIsChild(Window window);
// The Window and Help commands, which need nothing of the active document.
bool FrameHandlesCommand(int command);

// Closes the documents, the one in front first, up to the first that refuses. True when none is
// left.
bool WndCloseAll();

// Puts a document's own tool bar in the place of the current one.
void FrameSetToolBar(Window bar);
void FrameUseMainToolBar();
Window FrameGetToolBar();
bool FrameIsToolBarOn();
void FrameShowToolBar(bool show);

bool FrameIsStatusBarOn();
void FrameShowStatusBar(bool show);
