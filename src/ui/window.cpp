/*
 * Sorts raw mouse events into the slots of WndHandlers and serves the document windows with
 * creation, menus, the help line and a command held back during start-up. The mouse position, the
 * move count, the start-up flag and the held command are single values for the whole program.
 */
#include "ui/window.h"

#include <utility>

#include "foundation/settings.h"
#include "foundation/text_vars.h"
#include "platform/loop.h"
#include "ui/controls/status_bar.h"
#include "ui/frame.h"
#include "ui/menus.h"

namespace {

// Shared by all windows: a press in one starts the count again for all.
Point g_last_point;
int g_move_number = 0;

bool g_startup_done = false;

struct DeferredCommand {
  Window window;
  int command = 0;
};
DeferredCommand g_deferred;

}  // namespace

void WndHandlers::OnMouse(const MouseEvent& raw) {
  // Built before the switch changes the shared values, so the event carries the earlier point and
  // count: after a press at (10, 10), a move to (14, 10) has previous (10, 10) and move_number 1,
  // the next one 2.
  const WndMouseEvent event{raw, WndEscapeDown(), g_last_point, g_move_number};
  switch (event.action) {
    case MouseAction::kDown:
      g_last_point = event.point;
      g_move_number = 1;
      return OnButtonDown(event);
    case MouseAction::kUp:
      return OnButtonUp(event);
    case MouseAction::kDoubleClick:
      return OnDoubleClick(event);
    case MouseAction::kMove:
      g_last_point = event.point;
      ++g_move_number;
      return event.held.Has(MouseButton::kLeft) ? OnDrag(event) : OnMove(event);
    case MouseAction::kLeave:
      return;
  }
}

void WndHandlers::OnMenuSelect(int command) { WndShowMenuHelp(command); }

Window WndCreate(std::string_view class_name, std::string_view title, std::string_view icon,
                 std::shared_ptr<WndData> data) {
  return WinCreate({.kind = WinKind::kMdiChild,
                    .parent = MdiGetClient(),
                    .class_name = std::string(class_name),
                    .text = std::string(title),
                    .icon = std::string(icon)},
                   std::move(data));
}

Menu WndGetMenu(Window window) { return MdiIsChild(window) ? FrameGetMenu() : WinMenu(window); }

void WndSetTextRes(Window window, StringId title) { WinSetText(window, StrLoadResExpanded(title)); }

void WndShowScrollBars(Window window, bool show) {
  WinShowScrollBar(window, ScrollBar::kHorizontal, show);
  WinShowScrollBar(window, ScrollBar::kVertical, show);
}

void WndShowMenuHelp(int command) {
  if (command == 0) {
    StatusBarSetText(StatusBarGetWindow(), "");
  } else {
    // The command number is also the id of its help text.
    StatusBarSetTextRes(StatusBarGetWindow(), StringId{command});
  }
}

bool WndKeyShiftDown() { return KeyIsDown(Key::kShift); }
bool WndKeyCtrlDown() { return KeyIsDown(Key::kCtrl); }
bool WndEscapeDown() { return KeyIsDown(Key::kEscape) && ProfAppReadYesNo("UseEsc", true); }

void WndSetStartupDone(bool done) { g_startup_done = done; }
bool WndIsStartupDone() { return g_startup_done; }

void WndDeferCommand(Window window, int command) {
  // A null window or command 0 is ignored and leaves an earlier command waiting.
  if (window && command != 0) g_deferred = {window, command};
}

void WndPostDeferredCommand() {
  // Emptying the slot while taking the command keeps a second call from posting it again.
  const DeferredCommand deferred = std::exchange(g_deferred, {});
  WinPostCommand(deferred.window, {deferred.command});
}
