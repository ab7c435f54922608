/*
 * Drives the running program through its main window and checks what reaches the documents inside
 * it: menus, keys, mouse, scrolling and closing, and also the recent files list and the menu
 * functions by themselves. A Probe plays the document. Open hands it to WndCreate and returns the
 * same shared pointer, so a test can change its answers while it is open and still read its
 * records after the window has gone.
 */
#include "ui/frame.h"

#include "platform/mdi.h"
#include "platform/system.h"
#include "res/ui/frame.h"
#include "support/driver.h"
#include "ui/menus.h"
#include "ui/recent_files.h"
#include "ui/window.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A document with a copy of the frame's menu, which notes what reaches it.
struct Probe : WndData {
  void OnCreate() override {
    menu = MenuCreateFromResource(menu::kFrame);
    window_popup = MenuItemAt(menu, 1).popup;
    accelerators = accel::kFrame;
  }
  void OnDestroy() override { MenuRelease(menu); }
  bool OnClose() override {
    ++times_asked;
    return may_close;
  }
  // This is the one place where help_enabled reaches the menu, so a change to the flag shows only
  // after the menu has been initialised again.
  void OnInitMenu() override { MenuSetEnabled(menu, cmd::kHelpIndex, help_enabled); }
  bool OnCommand(const Command& command) override {
    commands.push_back(command.id);
    return true;
  }
  void OnDrag(const WndMouseEvent& event) override { drags.push_back(event); }
  void OnDoubleClick(const WndMouseEvent&) override { ++double_clicks; }
  void OnScroll(const ScrollEvent& event) override { scrolls.push_back(event.action); }

  bool may_close = true;
  bool help_enabled = true;
  int times_asked = 0;
  int double_clicks = 0;
  std::vector<int> commands;
  std::vector<WndMouseEvent> drags;
  std::vector<ScrollAction> scrolls;
};

class Frame : public AppTest {
 protected:
  // Closing what Start opened leaves the frame without documents, so the child lists and the
  // frame's own menu start from a known state.
  void SetUp() override {
    app.Start();
    app.Run(WndCloseAll);
  }

  std::shared_ptr<Probe> Open(std::string_view title) {
    auto probe = std::make_shared<Probe>();
    app.Run([&] { WndCreate("Probe", title, "model", probe); });
    return probe;
  }
};

TEST_F(Frame, ExitStopsAtTheFirstDocumentThatRefuses) {
  const auto oldest = Open("oldest"), stubborn = Open("stubborn"), newest = Open("newest");
  stubborn->may_close = false;
  app.Menu("File", "Exit");
  // The newest closed and the next one refused, which ends the round: the oldest was not even
  // asked.
  EXPECT_THAT(MdiChildren(MdiGetClient()), ElementsAre(oldest->window, stubborn->window));
  EXPECT_EQ(oldest->times_asked, 0);

  // The one in front is asked first.
  app.Menu("Help", "1 oldest");
  app.Menu("File", "Exit");
  EXPECT_THAT(MdiChildren(MdiGetClient()), ElementsAre(stubborn->window));

  stubborn->may_close = true;
  app.Frame().CloseBox();
  EXPECT_FALSE(app.IsRunning());
}

// Commands go to the document in front at that moment: New PDM reaches the second, opened last,
// and F1 reaches the first once the Help menu has brought it forward.
TEST_F(Frame, TheActiveDocumentBringsItsMenuAndGetsTheCommands) {
  const Menu own = FrameGetMenu();
  const auto first = Open("first"), second = Open("second");
  app.Menu("File", "New PDM");
  app.Menu("Help", "1 first");
  EXPECT_EQ(FrameGetMenu(), first->menu);
  app.Keys("F1");
  EXPECT_THAT(first->commands, ElementsAre(cmd::kHelpIndex));
  EXPECT_THAT(second->commands, ElementsAre(cmd::kNewPdm));
  app.Frame().Screenshot("frame");

  // Closing the active document hands the frame to the remaining one, menu included; with none
  // left the frame's own menu returns.
  app.Document().CloseBox();
  EXPECT_EQ(FrameGetMenu(), second->menu);
  app.Document().CloseBox();
  EXPECT_EQ(FrameGetMenu(), own);
}

TEST_F(Frame, AGreyedItemSwallowsItsAccelerator) {
  const auto probe = Open("probe");
  // The item is greyed only through OnInitMenu, so the menu has to be refreshed before the key is
  // acted on for the list to stay empty.
  probe->help_enabled = false;
  app.Keys("F1");
  EXPECT_THAT(probe->commands, IsEmpty());
}

TEST_F(Frame, SortsTheMouseAndWheelIntoSlots) {
  const auto probe = Open("probe");
  app.Document().Drag({10, 10}, {50, 10});
  // An assertion that ends the test, since the indexes below need all four events.
  ASSERT_EQ(probe->drags.size(), 4u);
  EXPECT_EQ(probe->drags[0].move_number, 1);
  EXPECT_EQ(probe->drags[0].previous, (Point{10, 10}));
  // Events are chained: the first one's previous point is where the button went down, later ones
  // carry the point of the event before.
  EXPECT_EQ(probe->drags[3].previous, probe->drags[2].point);

  app.Document().DoubleClick({20, 20});
  EXPECT_EQ(probe->double_clicks, 1);

  app.Run([&] { WndShowScrollBars(probe->window, true); });
  app.Document().Wheel(1);
  // One step of the wheel arrives as three separate line scrolls.
  EXPECT_THAT(probe->scrolls,
              testing::AllOf(testing::SizeIs(3), testing::Each(ScrollAction::kLineDown)));
}

TEST_F(Frame, TheDocumentsTakeTheRoomOfAHiddenBar) {
  const Rect with_bars = WinRect(MdiGetClient());
  // The bar is already visible, so showing it again must not take its height from the documents a
  // second time.
  app.Run([] { FrameShowToolBar(true); });
  EXPECT_EQ(WinRect(MdiGetClient()), with_bars);
  EXPECT_GT(with_bars.top, 0);

  app.Run([] {
    FrameShowToolBar(false);
    FrameShowStatusBar(false);
  });
  EXPECT_EQ(WinRect(MdiGetClient()), WinClientRect(FrameGetWindow()));
}

TEST_F(Frame, ASecondInstanceIsTurnedAwayAndCallsTheFirst) {
  // The running program has already claimed the name of its own frame class.
  EXPECT_FALSE(SysClaimInstance(FrameGetClassName(), [] {}));
  int calls = 0;
  ASSERT_TRUE(SysClaimInstance("Probe", [&] { ++calls; }));
  EXPECT_FALSE(SysClaimInstance("Probe", [] {}));
  // The refused claim calls back the holder of the name, possibly after SysClaimInstance has
  // returned, hence the wait.
  app.WaitUntil([&] { return calls == 1; });
}

TEST_F(Frame, ListsTheFourRecentFilesLiterallyAndKeepsThem) {
  const auto probe = Open("probe");
  // An ampersand normally marks a menu's access key and a long path invites shortening; the list
  // must show both unaltered.
  const std::string long_path = "/R&D/" + std::string(200, 'e');
  MruLoadByName("Probe", "Probe");
  for (const std::string& path :
       std::vector<std::string>{"/a", "/b", "/c", "/d", long_path, "/c"}) {
    // After the fifth path the list is long_path, /d, /c, /b, as /a has fallen out. Adding /c
    // again moves it to the top without a second entry: /c, long_path, /d, /b.
    MruAddFile(probe->window, path);
    app.MenuItems({"File"});
  }
  // Closing and loading again under the same name shows that the list was stored, not just held in
  // memory.
  MruClose();
  MruLoadByName("Probe", "Probe");
  EXPECT_THAT(app.MenuItems({"File"}),
              ElementsAre("New PDM", "Open PDM", "New CDM", "Open CDM", "Reverse Engineering", "-",
                          "1 /c", "2 " + long_path, "3 /d", "4 /b", "-", "Exit"));
  EXPECT_EQ(MruGetFile(probe->window, cmd::kRecentFile2), long_path);
}

TEST_F(Frame, SharesMenusAndCopiesTheirPopups) {
  const Menu shared = MenuLoad(menu::kFrame);
  EXPECT_EQ(shared, FrameGetMenu());
  const Menu copy = MenuCreate();
  // As items, the commands of popup 0 land directly in the copy; as a popup, the Help menu goes in
  // whole at place 1 and pushes Open PDM to place 2.
  EXPECT_TRUE(MenuCopyPopup(copy, shared, 0, MenuCopy::kItems, 0));
  EXPECT_TRUE(MenuCopyPopup(copy, shared, 1, MenuCopy::kAsPopup, 1));
  EXPECT_EQ(MenuItemAt(copy, 0).command, cmd::kNewPdm);
  EXPECT_EQ(MenuItemAt(MenuItemAt(copy, 1).popup, 0).command, cmd::kHelpIndex);
  EXPECT_EQ(MenuItemAt(copy, 2).command, cmd::kOpenPdm);

  MenuRelease(copy);
  MenuRelease(shared);
  // The frame still holds the shared menu, so giving back this reference must not destroy it.
  EXPECT_TRUE(MenuFind(shared, cmd::kHelpIndex));
}

TEST_F(Frame, OnePassSetsEveryItemOfACommandAndLeavesTheRest) {
  const Menu popup = MenuCreate();
  MenuInsert(popup, -1, {.command = cmd::kExit});
  // An item with neither command nor popup; the update has nothing to ask about it.
  MenuInsert(popup, -1, {});
  MenuInsert(popup, -1, {.command = cmd::kHelpIndex, .checked = true});
  const Menu menu = MenuCreate();
  MenuInsert(menu, -1, {.command = cmd::kExit});
  MenuInsert(menu, -1, {.text = "Edit", .popup = popup});

  std::vector<int> asked;
  MenuUpdateItems(menu, [&asked](int command) -> MenuItemState {
    asked.push_back(command);
    if (command == cmd::kExit) return {.enabled = false, .checked = true};
    // An empty state means no change: the help item was inserted checked and has to stay so.
    return {};
  });
  // The question is put per item, not per command, so kExit comes up twice, first in the menu and
  // then in the popup.
  EXPECT_THAT(asked, ElementsAre(cmd::kExit, cmd::kExit, cmd::kHelpIndex));
  EXPECT_FALSE(MenuItemAt(menu, 0).enabled);
  EXPECT_TRUE(MenuItemAt(popup, 0).checked);
  EXPECT_FALSE(MenuItemAt(popup, 0).enabled);
  EXPECT_TRUE(MenuItemAt(popup, 2).enabled);
  EXPECT_TRUE(MenuItemAt(popup, 2).checked);
  MenuDestroy(menu);
}

}  // namespace
