/*
 * Builds a row of flat picture buttons whose ids are menu commands, and lets the frame's menu
 * decide what they may do. A button posts its hover and clicks to the bar, which passes the hover
 * to the frame's OnMenuSelect and, for a click, has the frame bring its menu up to date before
 * posting the command to it. One bar at a time is current, and the functions that enable buttons
 * work on that one.
 */
#include "ui/controls/tool_bar.h"

#include <utility>

#include "foundation/text_vars.h"
#include "platform/loop.h"
#include "platform/menu.h"
#include "platform/window.h"
#include "res/ui/frame.h"
#include "res/ui/tool_bar.h"
#include "ui/controls/look.h"
#include "ui/controls/picture_button.h"

namespace {

constexpr Size kButtonSize{30, 30};
constexpr int kMargin = 3;
constexpr int kGroupGap = 9;
// 30 for the buttons, 3 above and below them, and 1 for the rule at the foot: 37.
constexpr int kBarHeight = kButtonSize.height + 2 * kMargin + 1;

constexpr ToolBarButton kFrameButtons[] = {
    {"BTN_NEW", cmd::kNew},
    {"BTN_OPEN", cmd::kOpen},
    {"BTN_SAVE", cmd::kSave},
    {"BTN_PRINT", cmd::kPrintGraphics},
    {"BTN_CUT", cmd::kCut, true},
    {"BTN_COPY", cmd::kCopy},
    {"BTN_PASTE", cmd::kPaste},
    {"BTN_UNDO", cmd::kUndo},
    {"BTN_PENCLR", cmd::kForegroundColor, true},
    {"BTN_BRSCLR", cmd::kBackgroundColor},
    {"BTN_TXTCLR", cmd::kTextColor},
    {"BTN_FONT", cmd::kFonts},
    {"BTN_ADJTXT", cmd::kAdjustToText, true},
    {"BTN_SHADOW", cmd::kShadow},
    {"BTN_ALIGNL", cmd::kAlignLeft},
    {"BTN_ALIGNHC", cmd::kCenterHorizontally},
    {"BTN_ALIGNR", cmd::kAlignRight},
    {"BTN_ALIGNT", cmd::kAlignTop},
    {"BTN_ALIGNVC", cmd::kCenterVertically},
    {"BTN_ALIGNB", cmd::kAlignBottom},
    {"BTN_GLOBALV", cmd::kGlobalView, true},
    {"BTN_CURRPAGE", cmd::kCurrentPage},
    {"BTN_USEDPAGE", cmd::kUsedPages},
    {"BTN_HELP", cmd::kHelpIndex, true},
};

Window g_current_bar;
bool g_looking = false;

// The command's item as the menu shows it now.
std::optional<MenuItem> CurrentMenuItem(Window frame, int command) {
  // The frame brings its items up to date in OnInitMenu, so the item is read only after that.
  WinProc(frame)->OnInitMenu();
  return MenuFind(WinMenu(frame), command);
}

class ToolBar : public WindowProc {
 public:
  void Add(const ToolBarButton& button) {
    if (button.starts_group) {
      // The rule stands 4 into the gap of 9. After the frame's first four buttons `end_` is 123,
      // so the rule is at 127 and the next button at 132.
      separators_.push_back(end_ + kGroupGap / 2);
      end_ += kGroupGap;
    }
    const BtnSpec spec{.art = button.art,
                       .id = button.command,
                       .flat = true,
                       .reports_pointer = true,
                       .tip = StrLoadRes(StringId{button.command})};
    BtnBmpCreate(window, spec, Rect::At({end_, kMargin}, kButtonSize));
    end_ += kButtonSize.width;
  }

  Color Background() const override { return Look3dFaceColor(); }
  Size PreferredSize() const override { return {end_ + kMargin, kBarHeight}; }
  void OnSize(Size) override { WinInvalidate(window); }

  void OnPaint(const Rect&) override {
    const DcState dc = DcOpenControl(window);
    const Rect client = WinClientRect(window);
    Look3dHLine(dc, {0, client.bottom - 1, client.right, client.bottom});
    for (int x : separators_) Look3dVLine(dc, {x, 2 * kMargin, x + 1, kButtonSize.height});
  }

  bool OnCommand(const Command& command) override {
    const Window frame = WinParent(window);
    if (command.code == Notify::kHeld) WinProc(frame)->OnMenuSelect(command.id);
    if (command.code == Notify::kClicked) RunAsMenuCommand(frame, command.id);
    return true;
  }

 private:
  static void RunAsMenuCommand(Window frame, int command) {
    const std::optional<MenuItem> item = CurrentMenuItem(frame, command);
    WinProc(frame)->OnMenuSelect(0);
    // A command that is not in the menu still runs. The menu decides, not the button, which may
    // not have been greyed yet.
    if (!item || item->enabled) WinPostCommand(frame, {command});
  }

  int end_ = kMargin;
  std::vector<int> separators_;
};

bool NeedsModel(int command) {
  return command != cmd::kNew && command != cmd::kOpen && command != cmd::kHelpIndex;
}

}  // namespace

Window ToolBarCreate(Window parent) { return ToolBarCreateWindow(parent, kFrameButtons); }

Window ToolBarCreateWindow(Window parent, std::span<const ToolBarButton> buttons) {
  const auto bar = std::make_shared<ToolBar>();
  const Rect place{0, 0, WinClientRect(parent).Width(), kBarHeight};
  g_current_bar = WinCreate({.parent = parent, .class_name = kToolBarClass, .rect = place}, bar);
  // The buttons are children of the bar, so its window must exist first.
  for (const ToolBarButton& button : buttons) bar->Add(button);
  return g_current_bar;
}

Window ToolBarSetCurrent(Window bar) { return std::exchange(g_current_bar, bar); }

Window ToolBarFindButton(Window bar, int command) {
  for (Window button : WinChildren(bar)) {
    if (WinId(button) == command) return button;
  }
  return {};
}

void ToolBarEnableButton(int command, bool enable) {
  WinEnable(ToolBarFindButton(g_current_bar, command), enable);
}

void ToolBarEnableModelButtons(bool enable) {
  for (const ToolBarButton& button : kFrameButtons) {
    if (NeedsModel(button.command)) ToolBarEnableButton(button.command, enable);
  }
}

void ToolBarFollowMenu(int command) {
  const Window bar = g_current_bar;
  if (!ToolBarFindButton(bar, command)) return;
  // Keeps the bar of now, so that a change of the current bar before the call does not matter.
  LoopPost(bar, [bar, command] {
    const Window frame = WinParent(bar);
    // The frame may have gone by the time this runs.
    if (!WinProc(frame)) return;
    // Up only around this look, so that code called from OnInitMenu can tell it from a menu that
    // opens.
    g_looking = true;
    const std::optional<MenuItem> item = CurrentMenuItem(frame, command);
    g_looking = false;
    if (item) WinEnable(ToolBarFindButton(bar, command), item->enabled);
  });
}

bool ToolBarIsLookingAtMenu() { return g_looking; }
