/*
 * Checks editing a text in the built-in dialog or in an outside program, along with file loading,
 * the editor settings, the script font and running programs. Edit starts the editing and stores
 * the answer in accepted once it ends; text changes only on acceptance. EditOutside first writes
 * settings that make a shell script the editor.
 */
#include "ui/text_editor.h"

#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/files.h"
#include "res/ui/text_editor.h"
#include "support/driver.h"
#include "ui/frame.h"
#include "ui/programs.h"

namespace {

using testing::HasSubstr;

class TextEditor : public AppTest {
 protected:
  void SetUp() override { app.Start(); }

  void Edit() {
    accepted.reset();
    app.Run([&] { accepted = TextEdEditHandle(FrameGetWindow(), text); });
  }

  // The script gets the file as $1.
  void EditOutside(std::string_view script) {
    ProfAppWriteYesNo("UseTextEditor", true);
    // The quotes keep the script's path together, as its name contains a blank.
    ProfAppWriteString("TextEditorExe", "sh \"" + WriteScratch("my editor", script) + '"');
    Edit();
    // A failure shows a message box before there is an answer, so either one ends the wait.
    app.WaitUntil([&] { return accepted || app.HasMessageBox(); });
  }

  std::string text = "old";
  // Empty while the editing is still going on, then true for OK and false for cancelled or failed.
  std::optional<bool> accepted;
};

TEST_F(TextEditor, EnterBeginsALineAndOnlyOkStores) {
  Edit();
  app.Type("lost").Keys("Escape");
  EXPECT_EQ(accepted, false);
  Edit();
  // The caret starts before "old" with nothing selected, and Enter breaks the line instead of
  // pressing OK.
  app.Type("new").Keys("Enter");
  app.Dialog().Press("OK");
  EXPECT_EQ(accepted, true);
  EXPECT_EQ(text, "new\r\nold");
}

TEST_F(TextEditor, LoadsAndSavesFiles) {
  namespace ids = id::description;
  Edit();
  const WindowDriver dialog = app.Dialog();
  const std::string path = WriteScratch("note.txt", "caf\xC3\xA9\nbar\n");
  dialog.Press(ids::kOpen);
  app.ChooseFile(path);
  // UTF-8 becomes a single byte per character, line feeds become CR LF, and the final break is
  // left out; saving adds one again.
  EXPECT_EQ(dialog.Control(ids::kText).Text(), "caf\xE9\r\nbar");
  // Undo takes back the whole loading, so "old" is what gets saved.
  dialog.Press(ids::kUndo);
  dialog.Press(ids::kSave);
  app.ChooseFile(path);
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("already exists"));
  EXPECT_EQ(ReadBytes(path), "old\r\n");
}

TEST_F(TextEditor, AnOutsideEditorGetsAPrivateFileAndItsTextComesBackWhole) {
  // Holds what a careless round trip would lose: a very long line, a trailing blank, an empty
  // line, accented bytes and a final backslash.
  const std::string original = std::string(600, 'x') + " \r\n\r\n\xE9t\xE9\\";
  text = original;
  EditOutside("stat -c '%a %n' \"$1\" > seen; printf '\\nmore' >> \"$1\"");
  EXPECT_EQ(accepted, true);
  EXPECT_EQ(text, original + "\r\nmore");
  const std::string seen = StrTrim(ReadBytes(ScratchPath("seen")));
  ASSERT_THAT(seen, testing::StartsWith("600 "));
  // Skips the "600 " of the file mode, readable and writable by the owner alone, to get the path;
  // the file must be gone after editing.
  EXPECT_FALSE(SysFileExists(seen.substr(4)));
}

TEST_F(TextEditor, TheMarkerLineHasToStay) {
  EditOutside("sed -i 1d \"$1\"");
  EXPECT_EQ(app.TakeMessageBox(), "File format error. Can't load the text.");
  EXPECT_EQ(text, "old");
  EditOutside("sed -i 2d \"$1\"");
  EXPECT_EQ(text, "");
}

TEST_F(TextEditor, TheSettingsNameTheEditor) {
  namespace ids = id::define_text_editor;
  app.Run([] { TextEdRunSettings(FrameGetWindow()); });
  const WindowDriver dialog = app.Dialog();
  EXPECT_FALSE(dialog.Control(ids::kEditorCommand).IsEnabled());
  dialog.Press("External Editor");
  dialog.Control(ids::kEditorCommand).Fill("");
  dialog.Press("OK");
  EXPECT_EQ(app.TakeMessageBox(), "Value must be entered.");
  // The message leaves the focus in the empty field, so the name can be typed at once.
  app.Type("no-such-editor");
  dialog.Press("OK");

  Edit();
  EXPECT_EQ(app.TakeMessageBox(), "Can't execute the program no-such-editor.");
  EXPECT_EQ(accepted, false);
}

TEST_F(TextEditor, TheScriptFontIsKeptInHalfPoints) {
  g_text_ed_hooks.choose_font = [](Window, const FontSpec& offered) {
    EXPECT_EQ(offered, (FontSpec{"Courier New", 10, FontStyle::kNormal}));
    return FontSpec{"Arial", 12, FontStyle::kBold};
  };
  app.Run([] { TextEdRunDialog(FrameGetWindow(), {}, "create table"); });
  TextEdChooseScriptFont(app.Dialog().window(), id::text_preview::kText);
  // The 12 points chosen are stored doubled, as 24.
  EXPECT_EQ(ProfAppReadString("ScriptFont"), "Arial,24,B");
}

using OutsidePrograms = AppTest;

TEST_F(OutsidePrograms, ArgumentsArriveAsTheyAreAndTheEndIsAwaited) {
  app.Start();
  const std::string script = WriteScratch("tool", "printf '%s|' \"$@\" > arguments");
  bool ended = false;
  // The blanks, quotes and $(c) must reach the script as two arguments, neither split nor expanded
  // by a shell.
  app.Run([&] { ended = ProgRunModal({}, "sh", {script, "a b", "$(c); \"d\""}); });
  app.WaitUntil([&] { return ended; });
  EXPECT_EQ(ReadBytes(ScratchPath("arguments")), "a b|$(c); \"d\"|");
}

}  // namespace
