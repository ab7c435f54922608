/*
 * Tests file operations, the naming of generated files and the file dialogs. The plain tests call
 * the operations directly and use CapturedMessages to collect message boxes and prepare answers.
 * The FileDialog tests open a real dialog through Ask or app.Run, complete it with ChooseFile or
 * keys, and then read the path left in chosen. Files live in a scratch directory, against which
 * relative names are resolved.
 */
#include "ui/file_dialog.h"

#include "platform/files.h"
#include "res/ui/file_dialog.h"
#include "support/driver.h"
#include "support/messages.h"
#include "ui/frame.h"
#include "ui/generated_files.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

TEST(FileOperations, OverwritingAndDeletingNeedAYes) {
  CapturedMessages messages;
  const std::string path = WriteScratch("a.txt", "kept");
  // A path that does not exist needs no question, so the only box collected below is the one for
  // a.txt.
  EXPECT_TRUE(FileDlgConfirmOverwrite({}, ScratchPath("new.txt")));
  EXPECT_FALSE(FileDlgConfirmOverwrite({}, path));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr(path + "' already exists")));
  // With no Yes prepared the question counts as declined, and the file must keep its content.
  EXPECT_FALSE(FileDlgDelete({}, path, AskFirst::kYes));
  EXPECT_EQ(ReadBytes(path), "kept");
  messages.Answer(BoxAnswer::kYes);
  EXPECT_TRUE(FileDlgDelete({}, path, AskFirst::kYes));
  EXPECT_FALSE(FileDlgExists({}, path));
}

TEST(FileOperations, NoFileIsLost) {
  const std::string path = WriteScratch("a.txt", "one");
  // Both names mean the same file; renaming it to itself succeeds and must not delete it as an old
  // target.
  EXPECT_TRUE(FileDlgRename(path, "./a.txt"));
  EXPECT_FALSE(FileDlgRename("missing.txt", path));
  // Copy and append take the target first and the source second, while rename takes the old name
  // first. Copying a file onto itself is refused, as emptying the target would destroy the source.
  EXPECT_FALSE(FileDlgCopyFile(path, "./a.txt"));
  // A missing source is noticed before the target is touched, so a.txt still holds "one".
  EXPECT_FALSE(FileDlgCopyFile(path, "missing.txt"));
  EXPECT_TRUE(FileDlgAppendFile(path, WriteScratch("empty.txt", "")));
  EXPECT_TRUE(FileDlgAppendFile(path, WriteScratch("b.txt", "two")));
  EXPECT_TRUE(FileDlgCopyFile("c.txt", path));
  EXPECT_TRUE(FileDlgRename("c.txt", "b.txt"));
  // The empty file adds nothing and b.txt adds "two", so a.txt holds "onetwo". The copy c.txt then
  // replaces the old b.txt by the rename.
  EXPECT_EQ(ReadBytes(ScratchPath("b.txt")), "onetwo");
}

TEST(FileOperations, ADirectoryIsCreatedAndEntered) {
  CapturedMessages messages;
  const std::string file = WriteScratch("file", "");
  EXPECT_FALSE(FileDlgCheckDir({}, file, AskFirst::kYes));
  EXPECT_FALSE(FileDlgCheckDir({}, file + "/below", AskFirst::kNo));
  EXPECT_FALSE(FileDlgCheckDir({}, "out", AskFirst::kYes));
  // One box for each refusal: a plain file in the place of the directory, a path below a plain
  // file, tried without asking, and a missing directory whose creation was not confirmed.
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("Invalid directory name"),
                                                HasSubstr("Can't create"), HasSubstr("create it")));
  EXPECT_FALSE(SysIsDirectory("out"));
  messages.Answer(BoxAnswer::kYes);
  EXPECT_TRUE(FileDlgCheckDir({}, "out", AskFirst::kYes));
  EXPECT_EQ(SysCurrentDirectory(), ScratchPath("out"));
}

TEST(GeneratedFiles, NamesAreShortUniqueAndStayInTheDirectory) {
  // The list is shared by the cases, so their order matters. Names are put in lower case with a
  // stem of at most eight characters. When one is taken, a number is added, or replaces the last
  // character of a full stem: "customer" gives "custome2", then "custome3". A short stem grows
  // from the last try, so "a" gives "a2" and then "a23". Slashes become underscores, which keeps
  // "../x/y.sql" in the directory.
  const std::pair<const char*, const char*> cases[] = {{"Customer.SQL", "customer.sql"},
                                                       {"Customer.SQL", "custome2.sql"},
                                                       {"Customers.sql", "custome3.sql"},
                                                       {"a.sql", "a.sql"},
                                                       {"a.sql", "a2.sql"},
                                                       {"a.sql", "a23.sql"},
                                                       {"../x/y.sql", ".._x_y.sql"},
                                                       {"..", "_"}};
  FileDlgList list;
  for (const auto& [asked, written] : cases) {
    EXPECT_EQ(FileDlgListAddUnique(list, asked, MakeUnique::kYes), written);
  }
  // Without the wish for a unique name the existing entry is returned, and the size below shows
  // that nothing was added.
  EXPECT_EQ(FileDlgListAddUnique(list, "A.sql", MakeUnique::kNo), "a.sql");
  EXPECT_EQ(list.names.size(), std::size(cases));
  // The search goes by the name once asked for, ignoring case, and returns the name it was written
  // under.
  EXPECT_EQ(FileDlgListFind(list, "CUSTOMERS.sql"), "custome3.sql");
  EXPECT_EQ(FileDlgListFind(list, "other.sql"), std::nullopt);
}

class FileDialog : public AppTest {
 protected:
  void SetUp() override { app.Start(); }

  void Ask(std::optional<std::string> (*run)(Window, const FileDlgSpec&), std::string path = {}) {
    // The path is copied into the lambda, which may still be waiting in the dialog after Ask has
    // returned; chosen is a member so that it can be set that late.
    app.Run([=, this] {
      chosen =
          run(FrameGetWindow(), {.filter = "Model (*.pdm)|*.pdm|All (*.*)|*.*|", .path = path});
    });
  }

  std::optional<std::string> chosen;
};

TEST_F(FileDialog, CompletesANameWithoutAnExtension) {
  // The extension of the first filter is added to a bare name only; a typed one stays, and the
  // case of the letters is kept.
  for (const auto& [typed, name] : {std::pair{"MODEL", "MODEL.pdm"}, {"MODEL.TXT", "MODEL.TXT"}}) {
    Ask(FileDlgChooseSave);
    app.ChooseFile(typed);
    EXPECT_EQ(chosen, ScratchPath(name));
  }
  Ask(FileDlgChooseSave);
  app.ChooseFile("");
  // An empty choice ends the dialog without a path.
  EXPECT_EQ(chosen, std::nullopt);
}

// Not taken apart as a list of names, nor refused without a word for its length.
TEST_F(FileDialog, TakesANameAsItWasTyped) {
  // The 300 letters go beyond the 255 bytes that common file systems allow for a name, yet the
  // dialog passes them on whole.
  for (const std::string& name : {std::string("it's \"quoted\" ; name"), std::string(300, 'n')}) {
    Ask(FileDlgChooseSave);
    app.ChooseFile(name);
    EXPECT_EQ(chosen, ScratchPath(name + ".pdm"));
  }
}

TEST_F(FileDialog, ProposesTheDirectoryAndAPlainName) {
  ASSERT_TRUE(SysMakeDirectory("my models"));
  Ask(FileDlgChooseSave, ScratchPath("my models/A,B.PDM"));
  app.Keys("Enter");
  // The comma in the proposed name is replaced by an underscore, while the directory with its
  // space and the extension in capitals stay as given.
  EXPECT_EQ(chosen, ScratchPath("my models/A_B.PDM"));
}

TEST_F(FileDialog, TheTypeOfAllFilesAddsNothingAndF1ShowsHelp) {
  app.Run([&] {
    chosen = FileDlgRun(FrameGetWindow(), {.filter = "Model (*.pdm)|*.pdm|All (*.*)|*.*|",
                                           .help_context = help::kListOfFiles});
  });
  // The keys go from the name to the list of types and pick the second, *.*, which is why README
  // gets no extension below.
  app.Keys("Tab, Down");
  app.Dialog().Screenshot("file_dialog");
  app.Keys("F1");
  EXPECT_EQ(app.Dialog("Help").Child("HelpView").Text(), "Choosing and Viewing Files");
  app.Dialog("Help").Press("Close");
  app.ChooseFile("README");
  EXPECT_EQ(chosen, ScratchPath("README"));
}

// Such as the report's choice of a file, or of a directory, which name no topic of their own.
TEST_F(FileDialog, F1ExplainsADialogWithoutATopicOfItsOwn) {
  Ask(FileDlgChooseSave);
  app.Keys("F1");
  EXPECT_EQ(app.Dialog("Help").Child("HelpView").Text(), "Choosing and Viewing Files");
  app.Dialog("Help").Press("Close");
  // The save dialog has to be ended before the directory dialog opens, or F1 would be tested on
  // the same dialog twice.
  app.ChooseFile("");
  app.Run([&] { chosen = FileDlgChooseDir(FrameGetWindow(), ""); });
  app.Keys("F1");
  EXPECT_EQ(app.Dialog("Help").Child("HelpView").Text(), "Choosing and Viewing Files");
  app.Dialog("Help").Press("Close");
  app.ChooseFile("");
}

TEST_F(FileDialog, OpensOnlyWhatCanBeRead) {
  Ask(FileDlgChooseOpen);
  app.ChooseFile("missing.pdm");
  // The complaint comes after the choice, and the call then returns no path, so a caller never
  // gets a name that failed to open.
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can't open the file"));
  EXPECT_EQ(chosen, std::nullopt);
}

TEST_F(FileDialog, AChosenDirectoryBecomesCurrent) {
  ASSERT_TRUE(SysMakeDirectory("out"));
  app.Run([&] { chosen = FileDlgChooseDir(FrameGetWindow(), ""); });
  app.ChooseFile(ScratchPath("out"));
  EXPECT_EQ(chosen, ScratchPath("out"));
  // Choosing a directory changes the current one as well, so relative names used afterwards refer
  // to it.
  EXPECT_EQ(SysCurrentDirectory(), ScratchPath("out"));
}

TEST_F(FileDialog, EmptyGeneratedFilesAreDeletedAndNotListed) {
  WriteScratch("a.sql", "create");
  WriteScratch("b.sql", "");
  // The three names cover the cases: a.sql has content and is listed, b.sql is empty and gets
  // deleted, and c.sql was never written and is left out.
  app.Run([] { FileDlgListView(FrameGetWindow(), {.names = {"a.sql", "b.sql", "c.sql"}}); });
  EXPECT_THAT(app.Dialog().Control(id::list_of_files::kFiles).Items(), ElementsAre("a.sql"));
  EXPECT_FALSE(SysFileExists("b.sql"));
}

}  // namespace
