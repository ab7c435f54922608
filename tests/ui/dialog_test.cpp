/*
 * Tests modal dialogs from the outside: number checks on edit fields, help on F1, focus on F6,
 * background color and the question for a series of files. A modal call runs inside app.Run, which
 * comes back while the dialog is still open, so a test can type and press buttons. The value the
 * call returns reaches the test's variable once the dialog has closed. Refusals are read from the
 * message box that the check puts up.
 */
#include "ui/dialog.h"

#include "foundation/settings.h"
#include "foundation/text_vars.h"
#include "res/ui/dialog.h"
#include "res/ui/file_dialog.h"
#include "res/ui/text_editor.h"
#include "support/sample_dialogs.h"
#include "ui/dialog_fields.h"
#include "ui/frame.h"
#include "ui/message_box.h"

namespace {

using testing::HasSubstr;

constexpr int kField = id::define_text_editor::kViewerName;

// Any template with an edit field will do.
class Dialogs : public SampleDialogTest {
 protected:
  WindowDriver Open(int help_context = 0) {
    app.Start();
    // The help context is captured by value because the lambda may still be running after Open has
    // returned. The result stays -1 until the dialog is closed.
    app.Run([=, this] {
      result = DlgRunModal(FrameGetWindow(), dlg::kDefineTextEditor, DlgProc(help_context));
    });
    return app.Dialog();
  }

  int result = -1;
};

TEST_F(Dialogs, NumbersAreCheckedAndWrittenBackPlain) {
  struct Case {
    bool (*check)(Window, int, const NumberRule&);
    NumberRule rule;
    const char* typed;
    const char* shown;  // the field afterwards, or the complaint
    bool valid;
  };
  // The bounds are inclusive: 10 passes for {1, 10} and 11 does not. A blank field passes even
  // with a range unless the rule requires a value, and negative numbers need may_be_negative.
  // Accepted text is rewritten in plain form, so " 7" becomes "7", "-01" becomes "-1" and "12abc"
  // keeps its leading 12. Numbers too large for the type are refused and not wrapped: 4294967297
  // is 2^32 + 1 and would turn into 1 in 32 bits.
  const Case cases[] = {
      {DlgCheckInt, {1, 10}, " 7", "7", true},
      {DlgCheckInt, {1, 10}, "10", "10", true},
      {DlgCheckInt, {1, 10}, "11", "Value must be between 1 and 10.", false},
      {DlgCheckInt, {.min = 1}, "0", "Value must be greater than 1.", false},
      {DlgCheckInt, {.max = 10}, "11", "Value must be less than 10.", false},
      {DlgCheckInt, {5, 5}, "6", "Value must be equal to 5.", false},
      {DlgCheckInt, {}, "-1", "Value must be positive.", false},
      {DlgCheckInt, {.may_be_negative = true}, "-01", "-1", true},
      {DlgCheckInt, {1, 10}, "", "", true},
      {DlgCheckInt, {.required = true}, "", "Numeric value must be entered.", false},
      {DlgCheckInt, {}, "40000", "Value must be a number.", false},
      {DlgCheckLong, {}, "12abc", "12", true},
      {DlgCheckLong, {}, "00", "0", true},
      {DlgCheckLong, {}, "abc", "Value must be a number.", false},
      {DlgCheckLong, {}, "4294967297", "Value must be a number.", false},
      {DlgCheckDouble, {}, "1.5", "1.50", true},
      {DlgCheckDouble, {}, "0.000", "0.00", true},
      {DlgCheckDouble, {}, "nan", "Value must be a number.", false},
  };
  const WindowDriver dialog = Open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    DlgSetText(dialog.window(), kField, c.typed);
    // Starting from the opposite of the expected answer makes the case fail if the check never
    // runs.
    bool valid = !c.valid;
    app.Run([&] { valid = c.check(dialog.window(), kField, c.rule); });
    // A valid case is judged by the rewritten field, a refused one by its complaint; taking the
    // message box also clears it away before the next case.
    EXPECT_EQ(c.valid ? dialog.Control(kField).Text() : app.TakeMessageBox(), c.shown);
    EXPECT_EQ(valid, c.valid);
  }
}

TEST_F(Dialogs, ARefusedFieldIsLeftReadyForRetyping) {
  const WindowDriver dialog = Open();
  DlgSetText(dialog.window(), kField, "11");
  app.Run([&] { EXPECT_FALSE(DlgCheckInt(dialog.window(), kField, {1, 10})); });
  app.TakeMessageBox();
  app.Type("3");
  // The refused "11" is left selected with the focus in the field, so the typed 3 replaces it and
  // does not give "113".
  EXPECT_EQ(dialog.Control(kField).Text(), "3");
  app.Keys("Enter");
  EXPECT_EQ(result, kDlgAccepted);
}

TEST_F(Dialogs, F1ShowsTheTopicBesideTheModalDialog) {
  const WindowDriver dialog = Open(help::kDefineTextEditor);
  app.Keys("F1");
  const WindowDriver viewer = app.Dialog("Help");
  // The page title is read anew at each call, since the same viewer moves between topics.
  const auto page = [&] { return viewer.Child("HelpView").Text(); };
  viewer.Screenshot("help_topic");
  EXPECT_EQ(page(), "Defining the Text Editors");
  // The first topic has no page before it, so Back is gray until Index has been pressed.
  EXPECT_FALSE(viewer.Control("Back").IsEnabled());
  viewer.Press("Index");
  viewer.Screenshot("help_index");
  EXPECT_EQ(page(), "Kelvatrombin Help");
  viewer.Press("Back");
  EXPECT_EQ(page(), "Defining the Text Editors");

  dialog.Press("Cancel");
  EXPECT_EQ(result, kDlgCancelled);
  // The viewer goes away with the dialog it was opened from.
  EXPECT_FALSE(viewer.IsOpen());
}

TEST_F(Dialogs, AContextWithoutATopicShowsTheIndex) {
  Open(/*help_context=*/1);
  app.Keys("F1");
  EXPECT_EQ(app.Dialog("Help").Child("HelpView").Text(), "Kelvatrombin Help");
}

TEST_F(Dialogs, AHelpFileReplacesTheIndexAndTheTopicsBesideIt) {
  ProfAppWriteString("HelpFile", WriteScratch("house rules.md", "# House Rules\n"));
  Open(help::kDefineTextEditor);
  app.Keys("F1");
  const WindowDriver page = app.Dialog("Help").Child("HelpView");
  // The folder of the help file holds no page for this topic yet, so the built-in one is shown;
  // just the index comes from the file.
  EXPECT_EQ(page.Text(), "Defining the Text Editors");
  app.Dialog("Help").Press("Index");
  EXPECT_EQ(page.Text(), "House Rules");
  // Written while the viewer is open, this page is found by Back, which shows that a topic is
  // looked up again on each visit and not remembered.
  WriteScratch("text_editors.md", "# Ask Ann\n");
  app.Dialog("Help").Press("Back");
  EXPECT_EQ(page.Text(), "Ask Ann");
}

TEST_F(Dialogs, F6GoesBackToTheGrid) {
  app.Start();
  app.Run([] { DlgRunModal(FrameGetWindow(), dlg::kSampleGrid, DlgProc()); });
  // The click moves the focus to the number field first, so that F6 has something to change.
  app.Dialog().Control(id::sample_grid::kNumber).Click();
  app.Keys("F6");
  EXPECT_TRUE(app.Dialog().Control(id::sample_grid::kGrid).HasFocus());
}

TEST_F(Dialogs, AreGrayUnlessThatIsSwitchedOff) {
  const WindowDriver gray = Open();
  EXPECT_NE(gray.Pixel({2, 2}), kWhite);
  gray.CloseBox();
  // The switch is tested on a dialog opened after it; the gray one is closed beforehand so that
  // app.Dialog() finds the new one.
  Look3dSetEnabled(false);
  app.Menu("Help", "About Kelvatrombin");
  EXPECT_EQ(app.Dialog().Pixel({2, 2}), kWhite);
}

TEST_F(Dialogs, AQuestionForASeriesHasFiveAnswers) {
  const std::pair<const char*, SeriesAnswer> cases[] = {{"Yes", SeriesAnswer::kYes},
                                                        {"Yes To All", SeriesAnswer::kYesToAll},
                                                        {"No", SeriesAnswer::kNo},
                                                        {"No To All", SeriesAnswer::kNoToAll},
                                                        {"Cancel", SeriesAnswer::kCancel}};
  app.Start();
  // The ampersand in the name must appear as it is and not be taken for a mnemonic mark, which
  // would swallow it.
  TextVarSet("@FILENAME", "R&D.sql");
  for (const auto& [button, expected] : cases) {
    // The answer stays empty until a button is pressed, so a dialog that does not return cannot
    // match an expected value.
    std::optional<SeriesAnswer> answer;
    app.Run([&] { answer = DlgAskYesAll(FrameGetWindow(), str::kConfirmOverwrite); });
    EXPECT_THAT(app.Dialog().Control(id::ask_yes_all::kQuestion).Text(), HasSubstr("'R&D.sql'"));
    app.Dialog().Screenshot("ask_yes_all");
    app.Dialog().Press(button);
    EXPECT_EQ(answer, expected) << button;
  }
}

}  // namespace
