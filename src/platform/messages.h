// What the window system tells a window, and the procedure that hears it.
#pragma once

#include "platform/flags.h"
#include "platform/types.h"

// Letter and digit keys are KeyOf('A') and KeyOf('1').
enum class Key {
  kNone = 0,
  kSpace = ' ',
  kBackspace = 0x100,
  kTab,
  kEnter,
  kEscape,
  kInsert,
  kDelete,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kLeft,
  kUp,
  kRight,
  kDown,
  kShift,
  kCtrl,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

constexpr Key KeyOf(char upper_case) { return static_cast<Key>(upper_case); }

struct KeyEvent {
  Key key = Key::kNone;
  bool shift = false;
  bool ctrl = false;
};

enum class MouseButton { kNone = 0, kLeft = 1, kMiddle = 2, kRight = 4 };
enum class MouseAction { kDown, kUp, kDoubleClick, kMove, kLeave };

struct MouseEvent {
  MouseAction action = MouseAction::kMove;
  MouseButton button = MouseButton::kNone;  // the one that went down or up
  Flags<MouseButton> held;
  bool shift = false;
  bool ctrl = false;
  Point point;  // in the client area
};

enum class ScrollBar { kHorizontal, kVertical };
enum class ScrollAction { kLineUp, kLineDown, kPageUp, kPageDown, kTop, kBottom, kTrack, kDrop };

// The bar does not move by itself: the window answers with WinSetScrollPos.
struct ScrollEvent {
  ScrollBar bar = ScrollBar::kVertical;
  ScrollAction action = ScrollAction::kLineDown;
  int position = 0;  // where the thumb is for kTrack and kDrop, else the bar's position
};

enum class Notify {
  kClicked,        // a button, a menu item, an accelerator, Enter or Escape
  kChanged,        // the text of an edit field or a combo box
  kSelected,       // an item of a list or a combo box, or a tab
  kSelecting,      // a tab is about to be selected; answering true refuses it
  kDoubleClicked,  // a list item or a picture
  kDropDown,       // a combo box is about to open
  kFocusGained,
  kFocusLost,
  kPressed,  // a picture button that acts at once went down
  kHeld,     // the pointer is on a picture button
};

struct Command {
  int id = 0;
  Notify code = Notify::kClicked;
  Window control;  // null for a menu item or an accelerator
  int value = 0;   // the tab for kSelecting and kSelected
};

// The table of functions behind a window. Each is called only for what the user or the window
// system did: a change that the program makes to a control does not come back as a command.
class WindowProc {
 public:
  WindowProc() = default;
  WindowProc(const WindowProc&) = delete;
  WindowProc& operator=(const WindowProc&) = delete;
  virtual ~WindowProc() = default;

  // The window and, in a dialog, its controls exist but are not shown yet.
  virtual void OnCreate() {}
  // The child windows still exist. The procedure outlives every call that is under way in it.
  virtual void OnDestroy() {}
  // False refuses. Not asked of dialogs, whose close box is the command id::kCancel.
  virtual bool OnClose() { return true; }
  virtual void OnSize(Size /*client*/) {}
  // `area` has been filled with Background(), and drawing is clipped to it.
  virtual void OnPaint(const Rect& /*area*/) {}
  virtual void OnScroll(const ScrollEvent&) {}
  virtual void OnMouse(const MouseEvent&) {}
  // The handlers that return bool say whether they dealt with the message. A key that is not dealt
  // with goes on to the parent window, and in a dialog to its navigation.
  virtual bool OnKeyDown(const KeyEvent&) { return false; }
  virtual bool OnKeyUp(const KeyEvent&) { return false; }
  virtual bool OnChar(char) { return false; }
  // Alt and a letter that no label or button of the dialog claims. Its controls are asked too.
  virtual bool OnMnemonic(char /*upper_case*/) { return false; }
  virtual bool OnCommand(const Command&) { return false; }
  virtual void OnTimer(int /*timer*/) {}
  virtual void OnFocus(bool /*gained*/) {}
  // The window's menu is about to open, or an accelerator is about to act.
  virtual void OnInitMenu() {}
  // The highlighted menu command, or 0.
  virtual void OnMenuSelect(int /*command*/) {}
  virtual void OnMdiActivate(bool /*active*/) {}
  // To the frame: another child, or none, is now the active one.
  virtual void OnMdiChange() {}

  virtual Color Background() const { return kWhite; }
  // What a control asks of a dialog's layout.
  virtual Size PreferredSize() const { return {}; }

  Window window;  // set before OnCreate
};
