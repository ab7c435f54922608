/*
 * Runs the main window, whose handle sits in g_frame, where the free functions find it and its
 * FrameData. Commands pass along a chain: the frame, the system tools, the active document, then
 * the application's hook. FrameLayout stacks tool bar, document area and status bar, and runs
 * again when the size, the current tool bar or the visibility of a bar changes. When another
 * document becomes active, OnMdiChange takes menu, accelerators and tool bar from it, or from the
 * frame where it brings none.
 */
#include "ui/frame.h"

#include <algorithm>
#include <utility>

#include "foundation/settings.h"
#include "foundation/text_vars.h"
#include "platform/loop.h"
#include "platform/mdi.h"
#include "platform/system.h"
#include "res/app/program.h"
#include "res/ui/frame.h"
#include "res/ui/tool_bar.h"
#include "ui/controls/status_bar.h"
#include "ui/controls/tool_bar.h"
#include "ui/menus.h"
#include "ui/recent_files.h"
#include "ui/system_tools.h"
#include "ui/window.h"

namespace {

struct FrameData : WndData {
  void OnCreate() override;
  void OnDestroy() override;
  // One document that refuses to close makes the answer false, though those in front of it are
  // closed by then.
  bool OnClose() override { return WndCloseAll(); }
  void OnSize(Size) override;
  bool OnCommand(const Command& command) override;
  void OnInitMenu() override;
  void OnMdiChange() override;
  Color Background() const override { return SysGetColor(SysColor::kButtonFace); }

  // The hooks are called without a test, and an empty std::function throws, so the caller of
  // FrameCreate has to fill each of them.
  FrameHooks hooks;
  Window client;
  // Kept apart from tool_bar, which may be a document's at the moment; FrameUseMainToolBar goes
  // back to this one.
  Window own_tool_bar;
  Window status_bar;
  bool tool_bar_on = true;
  bool status_bar_on = true;
};

Window g_frame;

// Null as long as there is no frame, so the functions below test it before they use it.
FrameData* Frame() { return WndGetData<FrameData>(g_frame); }

// Shows or hides a bar, and returns the height that it takes.
int ShowBar(Window bar, bool show) {
  WinShow(bar, show);
  // A hidden or absent bar takes no height, and the document area grows into its place.
  return show && WinExists(bar) ? WinProc(bar)->PreferredSize().height : 0;
}

// In a client area 600 high, with a tool bar of 30 and a status bar of 20, the documents get 30 to
// 580.
void FrameLayout(const FrameData& frame) {
  const Rect whole = WinClientRect(frame.window);
  const int top = ShowBar(frame.tool_bar, frame.tool_bar_on);
  const int bottom = whole.bottom - ShowBar(frame.status_bar, frame.status_bar_on);
  WinMove(frame.tool_bar, {0, 0, whole.right, top});
  WinMove(frame.status_bar, {0, bottom, whole.right, whole.bottom});
  WinMove(frame.client, {0, top, whole.right, bottom});
}

bool FrameWindowCommand(const FrameData& frame, int command) {
  switch (command) {
    case cmd::kTile:
      MdiTile(frame.client);
      return true;
    case cmd::kCascade:
      MdiCascade(frame.client);
      return true;
    case cmd::kArrangeIcons:
      MdiArrangeIcons(frame.client);
      return true;
    case cmd::kCloseAll:
      // The command counts as handled even if a document refuses.
      WndCloseAll();
      return true;
    case cmd::kExit:
      WinClose(frame.window);
      return true;
    default:
      return false;
  }
}

void FrameData::OnCreate() {
  // Comes first, since OnMdiChange below reaches the frame and its client through g_frame.
  g_frame = window;
  menu = MenuLoad(menu::kFrame);
  accelerators = accel::kFrame;
  tool_bar_on = ProfAppReadYesNo("ShowToolBar", true);
  status_bar_on = ProfAppReadYesNo("ShowStatBar", true);
  // Both start as the same bar, so FrameSetToolBar, called from OnMdiChange, finds nothing to
  // exchange and does no layout yet.
  tool_bar = own_tool_bar = ToolBarCreate(window);
  status_bar = StatusBarCreate(window);
  client = MdiCreateClient(window);
  MenuAddSysItems(window);
  OnMdiChange();
}

void FrameData::OnDestroy() {
  MenuRelease(menu);
  hooks.shut_down();
  LoopQuit(0);
}

void FrameData::OnSize(Size) { FrameLayout(*this); }

bool FrameData::OnCommand(const Command& command) {
  // The first to answer true ends the chain, so a document can take a command before the
  // application sees it.
  const bool handled =
      FrameWindowCommand(*this, command.id) || MenuRunSysTool(window, command.id) ||
      WinSendCommand(MdiGetActive(), command) || hooks.run_command(window, command.id);
  // It may have left something to undo, or nothing.
  ToolBarFollowMenu(cmd::kUndo);
  return handled;
}

void FrameData::OnInitMenu() {
  const Window active = MdiGetActive();
  // FrameGetMenu gives the menu on show, which may be the document's, while the hook below gets
  // the frame's own.
  MruRefreshMenu(active ? active : window, FrameGetMenu());
  if (active) {
    WinProc(active)->OnInitMenu();
  } else {
    hooks.update_menu(menu);
  }
}

void FrameData::OnMdiChange() {
  const WndData* child = WndGetData(MdiGetActive());
  // Menu, accelerators and window popup come from the same leader, so they fit together. The tool
  // bar is chosen separately: a document may bring one without having a menu.
  const WndData& leader = child && child->menu ? *child : *this;
  WinSetMenu(window, leader.menu);
  WinSetAccelerators(window, leader.accelerators);
  MdiSetWindowMenu(client, leader.window_popup);
  FrameSetToolBar(child && child->tool_bar ? child->tool_bar : own_tool_bar);
  ToolBarEnableModelButtons(child != nullptr);
  if (child) ToolBarFollowMenu(cmd::kUndo);
}

}  // namespace

Window FrameCreate(FrameHooks hooks) {
  auto data = std::make_shared<FrameData>();
  data->hooks = std::move(hooks);
  const Window frame = WinCreate({.kind = WinKind::kTopLevel,
                                  .class_name = FrameGetClassName(),
                                  .text = StrLoadRes(str::kFrameTitle),
                                  .icon = "kelva",
                                  .rect = SysWorkArea(),
                                  .visible = false},
                                 data);
  WinMaximize(frame);
  return frame;
}

std::string FrameGetClassName() { return "OrvDeskTop/" + StrLoadRes(str::kInstanceName); }
Window FrameGetWindow() { return Frame() ? g_frame : Window{}; }
Menu FrameGetMenu() { return WinMenu(g_frame); }
Window MdiGetClient() { return Frame() ? Frame()->client : Window{}; }
Window MdiGetActive() { return MdiActiveChild(MdiGetClient()); }
// Without the first test, a window that has no parent could match the empty handle that stands for
// a missing client.
bool MdiIsChild(Window window) { return MdiGetClient() && WinParent(window) == MdiGetClient(); }

bool FrameHandlesCommand(int command) {
  // FrameWindowCommand carries out the first five; the Help commands go further along the chain in
  // OnCommand.
  constexpr int kCommands[] = {cmd::kTile, cmd::kCascade,   cmd::kArrangeIcons, cmd::kCloseAll,
                               cmd::kExit, cmd::kHelpIndex, cmd::kHelpOnHelp,   cmd::kAbout};
  return std::ranges::count(kCommands, command) > 0;
}

bool WndCloseAll() {
  // The list is taken once, before closing changes the order. If the second of three documents
  // refuses, the first is gone and the other two stay; with no documents the result is true.
  const std::vector<Window> documents = MdiChildrenFrontFirst(MdiGetClient());
  return std::ranges::all_of(documents, [](Window document) {
    MdiRestore(document);
    return WinClose(document);
  });
}

void FrameSetToolBar(Window bar) {
  FrameData* frame = Frame();
  if (!frame) return;
  ToolBarSetCurrent(bar);
  if (bar == frame->tool_bar) return;
  // The former bar must be hidden here, as FrameLayout knows only the current one.
  WinShow(std::exchange(frame->tool_bar, bar), false);
  FrameLayout(*frame);
}

void FrameUseMainToolBar() {
  if (Frame()) FrameSetToolBar(Frame()->own_tool_bar);
}

Window FrameGetToolBar() { return Frame() ? Frame()->tool_bar : Window{}; }
bool FrameIsToolBarOn() { return Frame() && Frame()->tool_bar_on; }

void FrameShowToolBar(bool show) {
  if (!Frame()) return;
  // The flag holds for whichever bar is current, so it outlasts a change of document.
  Frame()->tool_bar_on = show;
  FrameLayout(*Frame());
}

bool FrameIsStatusBarOn() { return Frame() && Frame()->status_bar_on; }

void FrameShowStatusBar(bool show) {
  if (!Frame()) return;
  Frame()->status_bar_on = show;
  FrameLayout(*Frame());
}
