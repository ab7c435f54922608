// The framework of the frame, the document windows and their views.
//
// A class of windows is a record derived from WndData that overrides some of the slots of
// WndHandlers; a further class derives from that one in the same way.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ids.h"
#include "platform/window.h"

struct WndMouseEvent : MouseEvent {
  bool escape = false;
  Point previous;       // of the move or press before this move
  int move_number = 0;  // 1 for the first move after a press
};

// What a tool box tells its owner.
struct WndToolEvent {
  int tool = 0;
  bool locked = false;  // the tool stays current after it has been used
  int data = 0;
  std::string cursor;
  bool swapped = false;  // current again after a double click on another
  Window tool_box;
  bool shift = false;
  bool ctrl = false;
};

// The slots of WindowProc, with the mouse sorted by what it did.
class WndHandlers : public WindowProc {
 public:
  virtual void OnButtonDown(const WndMouseEvent&) {}
  virtual void OnButtonUp(const WndMouseEvent&) {}
  virtual void OnDoubleClick(const WndMouseEvent&) {}
  virtual void OnMove(const WndMouseEvent&) {}
  // A move with the left button held.
  virtual void OnDrag(const WndMouseEvent&) {}
  virtual void OnToolPicked(const WndToolEvent&) {}
  virtual void OnToolDoubleClicked(const WndToolEvent&) {}

  void OnMouse(const MouseEvent& event) final;
  // Shows the command's help line in the status bar.
  void OnMenuSelect(int command) override;
};

// What the frame installs while the window is the active one.
struct WndData : WndHandlers {
  Menu menu;
  Menu window_popup;
  AcceleratorsId accelerators{};
  Window tool_bar;  // null for the frame's own
};

// Opens a document window that fills the frame.
Window WndCreate(std::string_view class_name, std::string_view title, std::string_view icon,
                 std::shared_ptr<WndData> data);

// The record of a window if it is a T, else null.
template <typename T = WndData>
T* WndGetData(Window window) {
  return WinProcAs<T>(window);
}

// The frame's menu for a document window, else the window's own.
Menu WndGetMenu(Window window);
void WndSetTextRes(Window window, StringId title);
void WndShowScrollBars(Window window, bool show);
void WndShowMenuHelp(int command);

bool WndKeyShiftDown();
bool WndKeyCtrlDown();
// Always false when the setting UseEsc is off.
bool WndEscapeDown();

// A command that reaches a window before start-up has ended waits for that end. Only the latest one
// is kept.
void WndSetStartupDone(bool done);
bool WndIsStartupDone();
void WndDeferCommand(Window window, int command);
void WndPostDeferredCommand();
