#include "ui/messages_window.h"

#include <algorithm>

#include "foundation/text.h"
#include "res/ui/text_editor.h"
#include "support/driver.h"
#include "support/messages.h"
#include "ui/frame.h"

namespace {

using testing::ElementsAre;
namespace ids = id::messages;

TEST(MessagesWithoutWindows, LinesAreCollected) {
  const CapturedMessages messages;
  MsgWndAppendRaw("lost, for the window is closed");
  MsgWndAppendText({}, "one");
  MsgWndAppendRaw("two");
  EXPECT_THAT(messages.Lines(), ElementsAre("one", "two"));
  MsgWndClear();
  EXPECT_THAT(messages.Lines(), ElementsAre());
}

class MessagesWindow : public AppTest {
 protected:
  void SetUp() override { app.Start(); }

  WindowDriver Append(std::string line) {
    app.Run([&] { MsgWndAppendText(FrameGetWindow(), line); });
    return app.Dialog("Messages");
  }

  std::string Shown() { return app.Dialog("Messages").Control(ids::kText).Text(); }
};

TEST_F(MessagesWindow, ReopensWithWhatItShowedAtTheLastOk) {
  Append("one");
  Append("two").Press("OK");
  EXPECT_FALSE(MsgWndGetHandle());
  Append("three");
  EXPECT_EQ(Shown(), "\r\none\r\ntwo\r\nthree");
  app.Keys("Escape");
  const WindowDriver window = Append("four");
  EXPECT_EQ(Shown(), "\r\none\r\ntwo\r\nfour");

  window.Press("Erase");
  EXPECT_EQ(Shown(), "");
  window.Press("Cancel");
  MsgWndClear();
  Append("five");
  EXPECT_EQ(Shown(), "\r\nfive");
}

TEST_F(MessagesWindow, ANewLineLeavesTheSelectionAlone) {
  const WindowDriver window = Append("one");
  EditSelect(window.Control(ids::kText).window(), {2, 5});
  Append("two");
  window.Press(ids::kCut);
  EXPECT_EQ(Shown(), "\r\n\r\ntwo");
  app.Keys("Ctrl+End");
  window.Press(ids::kPaste);
  EXPECT_EQ(Shown(), "\r\n\r\ntwoone");
}

TEST_F(MessagesWindow, HasKeysOfItsOwn) {
  Append("one");
  Append("two").Control(ids::kText).Click();
  app.Keys("Ctrl+End, Home, Home, Ctrl+Tab, End, End, Shift+Delete, Alt+A");
  EXPECT_EQ(Shown(), "\r\n\tone\r\ntwa");
  app.Keys("Ctrl+N");
  app.Dialog("Messages").Screenshot("messages_numbered");
  app.Keys("Tab");
  EXPECT_FALSE(app.Dialog("Messages").Control(ids::kText).HasFocus());
}

TEST_F(MessagesWindow, ADoubleClickSelectsAWordOrOneMarkButNoBlank) {
  const WindowDriver text = Append("").Control(ids::kText);
  text.Click();
  const auto double_click = [&](std::string typed) {
    app.Keys("Ctrl+A, Delete").Type(typed);
    text.DoubleClick({6, 10});
    return EditSelection(text.window());
  };
  EXPECT_EQ(double_click("ab12cd.ef").end, 6);
  text.Click({200, 10}, "Shift");
  EXPECT_EQ(EditSelection(text.window()).end, 6) << "the word is not extended";
  EXPECT_EQ(double_click(std::string(80, '#')).end - EditSelection(text.window()).start, 1);
  const EditRange blank = double_click(std::string(80, ' ') + 'x');
  EXPECT_EQ(blank.start, blank.end);
}

TEST_F(MessagesWindow, TakesAndSavesAHundredThousandLines) {
  constexpr int kLines = 100'000;
  app.Run([] {
    for (int line = 1; line <= kLines; ++line) MsgWndAppendText({}, "Line " + StrFromLong(line));
  });
  const WindowDriver window = app.Dialog("Messages");
  window.Screenshot("messages_long");
  const WindowDriver text = window.Control(ids::kText);
  text.Click({5, 10});
  EXPECT_GT(EditSelection(text.window()).start, kLines) << "the view shows the end";

  window.Press(ids::kSave);
  app.ChooseFile(ScratchPath("log"));
  const std::string saved = ReadBytes(ScratchPath("log.txt"));
  EXPECT_EQ(std::ranges::count(saved, '\n'), kLines + 1);
  EXPECT_TRUE(saved.ends_with("Line 100000\r\n"));
}

TEST_F(MessagesWindow, AnotherDialogCanTakeItsPlace) {
  const WindowDriver original = Append("old");
  app.Run([] { MsgWndReplace({}, dlg::kScriptText, std::make_shared<MsgWndDlgProc>()); });
  app.Run([] { MsgWndAppendText({}, "new"); });
  EXPECT_FALSE(original.IsOpen());
  EXPECT_EQ(app.Dialog("Text").Control(ids::kText).Text(), "\r\nnew");
  app.Dialog("Text").CloseBox();
  EXPECT_FALSE(MsgWndGetHandle());
}

}  // namespace
