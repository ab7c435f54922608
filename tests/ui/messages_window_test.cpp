/*
 * Checks the log window that long operations write to, first with lines captured without a window
 * and then with the real dialog. Appending text opens the log when needed, and OK stores its
 * content for the next opening while Escape leaves the stored text alone. The line break comes
 * before a line, so the shown text begins with one. Very long logs lose their oldest lines in
 * favour of a notice with the count.
 */
#include "ui/messages_window.h"

#include <algorithm>

#include "foundation/text.h"
#include "platform/system.h"
#include "res/ui/text_editor.h"
#include "support/driver.h"
#include "support/messages.h"
#include "ui/frame.h"

namespace {

using testing::ElementsAre;
namespace ids = id::messages;

TEST(MessagesWithoutWindows, LinesAreCollected) {
  const CapturedMessages messages;
  // A raw line does not open the log by itself; it is kept only once MsgWndAppendText has done so.
  MsgWndAppendRaw("lost, for the window is closed");
  MsgWndAppendText({}, "one");
  MsgWndAppendRaw("two");
  EXPECT_THAT(messages.Lines(), ElementsAre("one", "two"));
  MsgWndClear();
  EXPECT_THAT(messages.Lines(), ElementsAre());
}

// Drawing or printing starts the window system on the way; the window opens as in the program.
TEST(MessagesWithoutWindows, OpenAsAWindowOnceTheWindowSystemIsRunning) {
  const CapturedMessages messages;
  // Started after the capture began, so the next line has to go to a real window, and Lines must
  // read it from there.
  SysStart();
  MsgWndAppendText({}, "one");
  EXPECT_TRUE(MsgWndGetHandle());
  EXPECT_THAT(messages.Lines(), ElementsAre("one"));
}

// A long operation may write a line for each of millions of objects.
TEST(MessagesWithoutWindows, KeepTheLastLinesAndSayHowManyCameBefore) {
  const CapturedMessages messages;
  const auto append = [](int first, int last) {
    for (int line = first; line <= last; ++line) MsgWndAppendText({}, StrFromLong(line));
  };
  append(1, 250'000);
  const std::vector<std::string> lines = messages.Lines();
  ASSERT_EQ(lines.size(), 150'000u);
  // The notice takes one of the 150,000 lines, leaving 149,999 real ones: 250,000 - 149,999 =
  // 100,001 dropped.
  EXPECT_EQ(lines[0], "... (100001 earlier lines were dropped)");
  EXPECT_EQ(lines[1], "100002");
  EXPECT_EQ(lines.back(), "250000");
  append(250'001, 450'000);
  // The count runs on over later drops and leaves out the earlier notice: 450,000 - 149,999 =
  // 300,001.
  EXPECT_EQ(messages.Lines().at(0), "... (300001 earlier lines were dropped)");
  MsgWndClear();
  MsgWndAppendText({}, "alone");
  // Clearing also forgets the dropped lines, or the notice would stand before "alone".
  EXPECT_THAT(messages.Lines(), ElementsAre("alone"));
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
  // Discards "three", so the next opening goes back to the text stored by OK.
  app.Keys("Escape");
  const WindowDriver window = Append("four");
  EXPECT_EQ(Shown(), "\r\none\r\ntwo\r\nfour");

  window.Press("Erase");
  EXPECT_EQ(Shown(), "");
  window.Press("Cancel");
  // Cancel gives up the erasing too; this call is what empties the stored text before "five".
  MsgWndClear();
  Append("five");
  EXPECT_EQ(Shown(), "\r\nfive");
}

TEST_F(MessagesWindow, ANewLineLeavesTheSelectionAlone) {
  const WindowDriver window = Append("one");
  // Positions 0 and 1 are the leading line break, so 2 to 5 is exactly "one".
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
  // The second Home goes up to the line "one", where Ctrl+Tab inserts a tab. Two Ends lead to the
  // end of "two", Shift+Delete removes its o and Alt+A types a plain a.
  app.Keys("Ctrl+End, Home, Home, Ctrl+Tab, End, End, Shift+Delete, Alt+A");
  EXPECT_EQ(Shown(), "\r\n\tone\r\ntwa");
  app.Keys("Ctrl+N");
  app.Dialog("Messages").Screenshot("messages_numbered");
  // Plain Tab moves the focus on, which is why inserting a tab needs Ctrl.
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
  // Letters and digits form one word, and the dot at index 6 ends it.
  EXPECT_EQ(double_click("ab12cd.ef").end, 6);
  text.Click({200, 10}, "Shift");
  EXPECT_EQ(EditSelection(text.window()).end, 6) << "the word is not extended";
  EXPECT_EQ(double_click(std::string(80, '#')).end - EditSelection(text.window()).start, 1);
  // Eighty blanks keep the click well inside the run; only the caret is placed, with nothing
  // selected.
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
  // The click is near the top of the view, so a high position means that the text has scrolled to
  // its end.
  EXPECT_GT(EditSelection(text.window()).start, kLines) << "the view shows the end";

  window.Press(ids::kSave);
  app.ChooseFile(ScratchPath("log"));
  const std::string saved = ReadBytes(ScratchPath("log.txt"));
  // One break before each of the lines, plus one that saving puts after the last.
  EXPECT_EQ(std::ranges::count(saved, '\n'), kLines + 1);
  EXPECT_TRUE(saved.ends_with("Line 100000\r\n"));
}

TEST_F(MessagesWindow, KeepsTheLastLinesOfALongerLogAndReopensWithThem) {
  app.Run([] {
    for (int line = 1; line <= 250'000; ++line) MsgWndAppendText({}, StrFromLong(line));
  });
  const std::string shown = Shown();
  EXPECT_TRUE(shown.starts_with("\r\n... (100001 earlier lines were dropped)\r\n100002\r\n"));
  EXPECT_TRUE(shown.ends_with("\r\n250000"));
  EXPECT_EQ(std::ranges::count(shown, '\n'), 150'000);

  app.Dialog("Messages").Press("OK");
  Append("250001");
  app.Run([] {
    for (int line = 250'002; line <= 300'001; ++line) MsgWndAppendText({}, StrFromLong(line));
  });
  // Lines are dropped in large steps, so the number kept varies: 250,000 lines left 149,999, while
  // 300,001 leave 200,002 to 300,001, just 100,000. The count also carries on across the
  // reopening.
  EXPECT_TRUE(Shown().starts_with("\r\n... (200001 earlier lines were dropped)\r\n200002\r\n"));
}

TEST_F(MessagesWindow, StillShowsTheNewestLinesAfterDroppingEarlyOnes) {
  Append("1");
  app.Run([] {
    for (int line = 2; line <= 250'000; ++line) MsgWndAppendText({}, StrFromLong(line));
  });
  const WindowDriver text = app.Dialog("Messages").Control(ids::kText);
  text.Click({5, 10});
  const int clicked = EditSelection(text.window()).start;
  // Dropping early lines shortens the text under the view, which must still end up in its later
  // half.
  EXPECT_GT(clicked, static_cast<int>(Shown().size() / 2)) << "the view shows the end";
}

TEST_F(MessagesWindow, AnotherDialogCanTakeItsPlace) {
  const WindowDriver original = Append("old");
  app.Run([] { MsgWndReplace({}, dlg::kScriptText, std::make_shared<MsgWndDlgProc>()); });
  // The first line after the replacement opens the other dialog, which shows that line without
  // "old".
  app.Run([] { MsgWndAppendText({}, "new"); });
  EXPECT_FALSE(original.IsOpen());
  EXPECT_EQ(app.Dialog("Text").Control(ids::kText).Text(), "\r\nnew");
  app.Dialog("Text").CloseBox();
  EXPECT_FALSE(MsgWndGetHandle());
}

}  // namespace
