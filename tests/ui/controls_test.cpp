/*
 * Drives the tool bar, status bar, tool box and tab control with simulated mouse and keys, then
 * checks what reached the window or dialog behind them. Document records commands and tool events
 * as they arrive, and Bars shares one instance between the test and the window it opens, so the
 * records can be read afterwards. TabbedDialog does the same for tab changes and can also refuse
 * them. The remaining checks read the controls themselves: status text, button state and pixels.
 */
#include "platform/menu.h"
#include "res/ui/frame.h"
#include "res/ui/tool_bar.h"
#include "support/grid_driver.h"
#include "support/sample_dialogs.h"
#include "ui/controls/art.h"
#include "ui/controls/picture_button.h"
#include "ui/controls/status_bar.h"
#include "ui/controls/tab_control.h"
#include "ui/controls/tool_bar.h"
#include "ui/controls/tool_box.h"
#include "ui/frame.h"
#include "ui/window.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr Point kInside{8, 8};
constexpr Point kOutside{8, 200};

struct Document : WndData {
  void OnCreate() override {
    menu = MenuCreate();
    MenuInsert(menu, 0, {.text = "&Edit", .popup = MenuCreate()});
    MenuInsert(MenuItemAt(menu, 0).popup, 0, {.command = cmd::kPaste, .text = "&Paste"});
  }
  void OnDestroy() override { MenuDestroy(menu); }
  // Paste is turned off here and not in OnCreate, so the tool bar must let this hook run before it
  // can tell that its Paste button may do nothing.
  void OnInitMenu() override { MenuSetEnabled(menu, cmd::kPaste, false); }
  bool OnCommand(const Command& command) override {
    commands.push_back(command.id);
    return true;
  }
  void OnToolPicked(const WndToolEvent& event) override {
    // A pick is logged as one string: "zoom" for a plain click, "table ctrl" with Ctrl held, "back
    // to table" when the box itself returns to the former tool.
    tools.push_back((event.swapped ? "back to " : "") + event.cursor + (event.ctrl ? " ctrl" : ""));
  }
  void OnToolDoubleClicked(const WndToolEvent& event) override {
    tools.push_back("twice " + event.cursor);
  }

  std::vector<int> commands;
  std::vector<std::string> tools;
};

class Bars : public AppTest {
 protected:
  void SetUp() override {
    app.Start();
    // Closing the windows left by the start gives a state without a document, which the count of
    // enabled buttons depends on.
    app.Run(WndCloseAll);
  }

  void OpenDocument() {
    app.Run([&] { WndCreate("Document", "Document", "model", document); });
  }
  static WindowDriver Button(int command) {
    return WindowDriver(ToolBarFindButton(FrameGetToolBar(), command));
  }
  static std::string Status() { return WinText(StatusBarGetWindow()); }

  std::shared_ptr<Document> document = std::make_shared<Document>();
};

TEST_F(Bars, EveryButtonShowsItsHelpLineAndMostNeedADocument) {
  const std::vector<Window> buttons = WinChildren(FrameGetToolBar());
  EXPECT_EQ(buttons.size(), 24u);
  EXPECT_EQ(std::ranges::count_if(buttons, WinIsEnabled), 3);
  app.Frame().Screenshot("bars_disabled");
  OpenDocument();
  for (Window button : buttons) {
    WindowDriver(button).Mouse(MouseAction::kMove, kInside);
    // The help line is the string resource whose name is the button's own id written in decimal.
    EXPECT_EQ(Status(), ResFind("string", std::to_string(WinId(button))));
  }
}

TEST_F(Bars, AButtonRunsItsCommandAsTheMenuWould) {
  OpenDocument();
  const WindowDriver save = Button(cmd::kSave);
  // Releasing the mouse outside the button cancels the press: no command may arrive and the help
  // line must be gone.
  save.Drag(kInside, kOutside);
  EXPECT_EQ(Status(), "");
  Button(cmd::kPaste).Click();
  EXPECT_THAT(document->commands, IsEmpty());
  // A double click counts as two presses, so kSave is logged twice; the cancelled drag and the
  // disabled Paste before it add nothing.
  save.DoubleClick(kInside);
  EXPECT_THAT(document->commands, ElementsAre(cmd::kSave, cmd::kSave));
}

TEST_F(Bars, TheStatusBarGetsItsTextBackAfterATemporaryOne) {
  const Window bar = StatusBarGetWindow();
  EXPECT_TRUE(StatusBarSetText(bar, "Ready"));
  // False reports that the text was already the one shown.
  EXPECT_FALSE(StatusBarSetText(bar, "Ready"));
  StatusBarSaveText(bar);
  StatusBarSetText(bar, std::string(200, 'x'));
  // Text is cut at 160 characters, so 40 of the 200 are dropped.
  EXPECT_EQ(Status().size(), 160u);
  StatusBarRestoreText(bar);
  EXPECT_EQ(Status(), "Ready");
}

TEST_F(Bars, ADoubleClickOnAToolGoesBackToTheToolBefore) {
  static constexpr ToolSpec kTools[] = {
      {.tool = 1, .art = art::kToolPointer, .cursor = "pointer"},
      {.tool = 4, .art = art::kToolZoomIn, .cursor = "zoom"},
      {.tool = kToolLocked | 75, .art = art::kToolTable, .cursor = "table"}};
  OpenDocument();
  Window box;
  app.Run([&] {
    box = ToolBoxCreate({.title = "Tools", .tools = kTools, .per_row = 2, .default_tool = 1},
                        document->window);
  });
  WindowDriver(ToolBoxFindButton(box, kTools[2].tool)).Click(kInside, "Ctrl");
  WindowDriver(ToolBoxFindButton(box, 4)).DoubleClick(kInside);
  // The first press of the double click picks zoom and the second reports the double click. The
  // box then swaps back to the tool held before, which is the table picked with Ctrl.
  EXPECT_THAT(document->tools, ElementsAre("table ctrl", "zoom", "twice zoom", "back to table"));
  // The lock belongs to the table tool, whose number carries kToolLocked, and is in force again
  // after the swap.
  EXPECT_TRUE(ToolBoxIsToolLocked(box));
  EXPECT_FALSE(BtnBmpIsDown(ToolBoxFindButton(box, 4)));
  app.Frame().Screenshot("bars");

  EXPECT_FALSE(ToolBoxSelectTool(box, 99));
  // Closing hides the box and returns false; the handle stays usable, as the calls below show.
  EXPECT_FALSE(WinClose(box));
  EXPECT_FALSE(WinIsVisible(box));
  // Reselecting leaves the locked table tool for the default tool, number 1.
  ToolBoxReselectTool(box);
  EXPECT_EQ(ToolBoxGetTool(box), 1);
}

struct TabbedDialog : DlgProc {
  bool OnCommand(const Command& command) override {
    // True as the answer to kSelecting keeps the current tab, and no kSelected follows.
    if (command.code == Notify::kSelecting) return refuse;
    if (command.code == Notify::kSelected) selected.push_back(command.value);
    return DlgProc::OnCommand(command);
  }

  bool refuse = false;
  std::vector<int> selected;
};

class Tabs : public SampleDialogTest {
 protected:
  TabbedDialog proc;
};

TEST_F(Tabs, ChangeByMouseArrowAndMnemonicUnlessRefusedOrDisabled) {
  const auto dialog = RunModal(dlg::kSampleTabs, proc);
  const Window tabs = dialog.Control(id::sample_tabs::kTabs).window();
  ClickTab(dialog, 1);
  ClickTab(dialog, 3);
  dialog.Screenshot("tabs");
  // Neither click is a change: the tab at index 1 is current from the start, and the one at index
  // 3 is disabled until it is enabled below.
  EXPECT_THAT(proc.selected, IsEmpty());

  TabCtlEnableTab(tabs, 104, true);
  app.Keys("Left, Left, Right, Alt+E");
  // The arrows wrap around: from the second tab Left gives 101, Left again 104, Right 101, and the
  // mnemonic then jumps to 103.
  EXPECT_THAT(proc.selected, ElementsAre(101, 104, 101, 103));

  proc.refuse = true;
  ClickTab(dialog, 0);
  // Index 2 is tab 103, reached by Alt+E; the refused click has not moved it.
  EXPECT_EQ(TabCtlGetCurSel(tabs), 2);

  const WindowDriver toggle = dialog.Control(id::sample_tabs::kToggle);
  toggle.Click();
  EXPECT_TRUE(BtnBmpIsDown(toggle.window()));
}

// The dark pixels of a tab's caption.
int InkOfTab(const WindowDriver& tabs, int index) {
  const std::vector<Color> picture = tabs.Picture();
  const int width = WinClientRect(tabs.window()).Width();
  // Shrinking the rectangle keeps the border and focus marks out of the count, since they would
  // change with the selection too.
  const Rect rect =
      TabCtlTabRect(tabs.window(), index).Inflated(-7, -5);  // inside the focus rectangle
  int ink = 0;
  for (int y = rect.top; y < rect.bottom; ++y) {
    for (int x = rect.left; x < rect.right; ++x) {
      const Color pixel = picture.at(static_cast<size_t>(y * width + x));
      // A pixel is ink when its three channels add up to less than 288, an average below 96, so
      // gray backgrounds and light edges do not count.
      ink += (pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF) < 3 * 96;
    }
  }
  return ink;
}

TEST_F(Tabs, TheCurrentCaptionIsBold) {
  const auto dialog = RunModal(dlg::kSampleTabs, proc);
  const WindowDriver tabs = dialog.Control(id::sample_tabs::kTabs);
  const int plain = InkOfTab(tabs, 0);
  const int bold = InkOfTab(tabs, 1);
  ClickTab(dialog, 0);
  // Each tab is compared with its own earlier count, because captions of different letters hold
  // different amounts of ink. The margin of a quarter keeps small drawing differences from passing
  // as bold.
  EXPECT_GT(InkOfTab(tabs, 0), plain * 5 / 4);
  EXPECT_LT(InkOfTab(tabs, 1), bold * 4 / 5);
}

}  // namespace
