// Windows: their life, place, state, painting, scroll bars, timers and cursors.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/messages.h"
#include "platform/types.h"

enum class WinKind {
  kTopLevel,  // with a menu bar; `parent` is its owner, if any
  kChild,
  kPalette,   // a child with a small caption by which the user moves it
  kMdiChild,  // `parent` is the MDI client; shown and activated at once
};

struct WinSpec {
  WinKind kind = WinKind::kChild;
  Window parent;
  std::string class_name;
  std::string text;
  std::string icon;  // the name of a piece of art
  int id = 0;
  Rect rect;  // for a palette the size is that of its client area
  bool visible = true;
  bool focusable = false;  // takes the focus from a click or the Tab key
};

// Makes a window that paints itself.
Window WinCreate(const WinSpec& spec, std::shared_ptr<WindowProc> proc);
// Destroys the window with its children and the windows it owns. The handle is dead at once.
void WinDestroy(Window window);
// Asks the procedure, and destroys the window if it agrees.
bool WinClose(Window window);
bool WinExists(Window window);

WindowProc* WinProc(Window window);
// The window's procedure if it is a T, else null.
template <typename T>
T* WinProcAs(Window window) {
  return dynamic_cast<T*>(WinProc(window));
}

// The parent of a child, the dialog of a control, the owner of anything else.
Window WinParent(Window window);
std::vector<Window> WinChildren(Window window);
int WinId(Window window);
std::string WinClassName(Window window);

// A title, a label or the text of an edit field or combo box.
std::string WinText(Window window);
void WinSetText(Window window, std::string_view text);
void WinSetToolTip(Window window, std::string_view text);

// A label of a form follows the control that it names in being shown and enabled.
void WinShow(Window window, bool show = true);
bool WinIsVisible(Window window);
void WinEnable(Window window, bool enable = true);
bool WinIsEnabled(Window window);
void WinMaximize(Window window);
// Restores a minimised window and brings it to the top.
void WinRaise(Window window);

// In the parent's client area; a top-level window's in the screen.
Rect WinRect(Window window);
void WinMove(Window window, const Rect& rect);
Rect WinClientRect(Window window);
Point WinToScreen(Window window, Point client);

void WinSetFocus(Window window);
Window WinFocus();
void WinSetCapture(Window window);
void WinReleaseCapture();
Window WinCapture();

// Painting happens when the program is next idle, or at WinUpdate.
void WinInvalidate(Window window);
void WinInvalidate(Window window, const Rect& area);
void WinUpdate(Window window);

void WinShowScrollBar(Window window, ScrollBar bar, bool show);
bool WinHasScrollBar(Window window, ScrollBar bar);
// Positions run from `min` to `max` inclusive; `page` sizes the thumb.
void WinSetScrollRange(Window window, ScrollBar bar, int min, int max, int page);
void WinSetScrollPos(Window window, ScrollBar bar, int position);
#ifndef NDEBUG
// For the tests: the program keeps its own positions.
int WinScrollPos(Window window, ScrollBar bar);
#endif

// A timer repeats until it is killed or its window is destroyed.
void WinSetTimer(Window window, int timer, int milliseconds);
void WinKillTimer(Window window, int timer);

// A cursor is one of these or the name of a piece of art.
namespace cursor {
inline constexpr char kArrow[] = "arrow";
inline constexpr char kCross[] = "cross";
inline constexpr char kText[] = "text";
inline constexpr char kMove[] = "move";
inline constexpr char kSizeWestEast[] = "size-we";
inline constexpr char kSizeNorthSouth[] = "size-ns";
inline constexpr char kSizeNwSe[] = "size-nwse";
inline constexpr char kSizeNeSw[] = "size-nesw";
}  // namespace cursor

void WinSetCursor(Window window, std::string_view cursor);

// Shows the hourglass for the length of a scope; boxes and dialogs opened in it get the arrow.
// Like the operations on null windows, it is harmless where the window system is not started.
class [[nodiscard]] WaitCursor {
 public:
  WaitCursor();
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
  ~WaitCursor();
};

bool WinSendCommand(Window window, const Command& command);
void WinPostCommand(Window window, const Command& command);
