/*
 * Runs the command that generates a database from the menus and dialogs down to the files, the
 * viewer and a real SQLite database. The first fixture calls the command directly on a model it
 * builds itself, the second works in a full model window with its shortcuts and menus. A test
 * presses buttons and answers message boxes in the order in which they appear, then looks at the
 * script, the model's options or the database catalogue. The choice of the target DBMS is tested
 * at the end.
 */
#include <filesystem>

#include "dbms/def/dbms_choice.h"
#include "dbms/def/def_list.h"
#include "dbms/gen/generation.h"
#include "dbms/gen/script_params.h"
#include "dbms/odbc/model_connection.h"
#include "foundation/settings.h"
#include "model/file/model_file.h"
#include "model/sub_model.h"
#include "platform/files.h"
#include "res/dbms/def/dbms_choice.h"
#include "res/dbms/gen/script_params.h"
#include "res/ui/file_dialog.h"
#include "res/ui/text_editor.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "ui/messages_window.h"

namespace {

using testing::AllOf;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// The references def and options point into the model, so a test can change them after Start and
// the command sees it. The members written and ended are set when the command returns, not while
// its dialog is open.
class GenerateCommand : public AppTest {
 protected:
  void Start(std::string_view def_file) {
    app.Start();
    BuildShop(m, def_file);
    // Scripts go to the current directory, where the tests look for them under their scratch
    // paths.
    options.directory = SysCurrentDirectory();
  }

  WindowDriver Open() { return Open(m.model); }
  WindowDriver Open(ModelRecord& shown) {
    // Reset before each run, so that a wait for the end cannot be satisfied by the run before.
    ended = false;
    app.Run([&] {
      written = GenDatabaseCommand(app.Frame().window(), shown);
      ended = true;
    });
    return app.Dialog();
  }

  // "Off", "On" or, for a greyed box, the same in parentheses.
  static std::string State(const WindowDriver& box) {
    const std::string tick = box.IsChecked() ? "On" : "Off";
    return box.IsEnabled() ? tick : '(' + tick + ')';
  }

  ModelBuilder m;
  DbmsDef& def = ModelDbmsDef(m.model);
  GenOptions& options = ModelGenOptions(m.model);
  bool written = false;
  bool ended = false;  // the command has returned
};

TEST_F(GenerateCommand, WritesTheScriptIntoANewDirectoryAndKeepsTheChoices) {
  Start("SQLITE.DEF");
  // With no directory chosen, the dialog proposes one named "script", which does not exist yet.
  options.directory.clear();
  auto dialog = Open();
  EXPECT_EQ(dialog.Text(), "Parameters for SQLite");
  dialog.Screenshot("GenerateDatabase");
  dialog.Press("Create View");
  dialog.Press("Generate Script");
  // The boxes must be answered in this order: creating the directory comes before writing, viewing
  // after it.
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("script' doesn't exist"));
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("view the generated script"));
  EXPECT_TRUE(written);
  EXPECT_THAT(ReadBytes(ScratchPath("script/crebas.sql")), HasSubstr("create view HARAS"));
  EXPECT_THAT(MsgWndGetText(), AllOf(HasSubstr("Generation successful."), HasSubstr("crebas.sql")));

  dialog = Open();
  // The box was ticked in the first run, and the model's options carried it over to this one.
  EXPECT_EQ(State(dialog.Control("Create View")), "On");
  dialog.Press("Generate Script");
  // Declining to overwrite leads back to the dialog and not out of the command, so it still has to
  // be cancelled.
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("already exists"));
  dialog.Press("Cancel");
  EXPECT_FALSE(written);
}

TEST_F(GenerateCommand, WritesToAChosenFileAndListsAllFilesForViewing) {
  // This definition puts the tables into files of their own, so there is a list to view.
  Start("AS400.DEF");
  ASSERT_TRUE(SysMakeDirectory(ScratchPath("out")));
  const auto dialog = Open();
  dialog.Press(id::creation_parameters::kChooseFile);
  app.ChooseFile(ScratchPath("out/Send.ftp"));
  // The chosen path is split, its directory going into one field and its file name into the other.
  EXPECT_EQ(dialog.Control("Directory").Text(), ScratchPath("out"));
  dialog.Press("Generate Script");
  app.TakeMessageBox("Yes");
  // The main script comes first, followed by a file for each table, all of which can be viewed.
  EXPECT_THAT(
      app.Dialog().Control(id::list_of_files::kFiles).Items(),
      testing::ElementsAre("Send.ftp", "client.dds", "orders.dds", "line.dds", "delivery.dds"));
  app.Dialog().Press("Cancel");
}

// Where the desktop has nothing that opens it, the program's own window shows it.
TEST_F(GenerateCommand, TheScriptIsShownByTheChosenEditorOrTheProgramsOwnWindow) {
  Start("SQLITE.DEF");
  const auto program = [](std::string_view name, std::string_view body) {
    const std::string path = WriteScratch(name, "#!/bin/sh\n" + std::string(body) + "\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    return path;
  };
  // Stands for an opener that starts but fails, which is reported by its exit code.
  const std::string finds_nothing = program("finds_nothing", "exit 3");
  // The file appears whole, so that the test never reads it half written.
  const std::string editor =
      program("editor", "echo \"$1\" >\"$0.part\" && mv \"$0.part\" \"$0.shown\"");
  const auto generate_and_view = [&] {
    // Has to be asked before the run, which itself creates the file. From the second run on there
    // is one more question to answer.
    const bool again = SysFileExists(ScratchPath("crebas.sql"));
    Open().Press("Generate Script");
    if (again) {
      EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("already exists"));
    }
    EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("view the generated script"));
  };

  app.Run([&] { ProfAppWriteString("FileEditorExe", finds_nothing); });
  generate_and_view();
  // The opener is a separate process, so the preview appears some time after the last box is
  // closed.
  app.WaitUntil([&] { return app.HasDialog(); });
  const auto shown = app.Dialog();
  EXPECT_THAT(shown.Text(), HasSubstr(ScratchPath("crebas.sql")));
  EXPECT_THAT(shown.Control(id::text_preview::kText).Text(), HasSubstr("create table ORDERS"));
  shown.Press("Close");

  app.Run([&] {
    // With the text editor switched on, its program must be the one that runs. If the general
    // opener ran instead, the editor's file would never appear and the wait would fail.
    ProfAppWriteString("FileEditorExe", "xdg-open");
    ProfAppWriteYesNo("UseTextEditor", true);
    ProfAppWriteString("TextEditorExe", editor);
  });
  generate_and_view();
  // The command watches the editor until it ends, or for a moment when it runs on.
  app.WaitUntil([&] { return ended && SysFileExists(editor + ".shown"); });
  // The script echoes its first argument, so the file holds the path that was passed and a line
  // feed.
  EXPECT_EQ(ReadBytes(editor + ".shown"), ScratchPath("crebas.sql") + "\n");
}

TEST_F(GenerateCommand, FailsAndLeavesNoFileForATableWithoutColumns) {
  Start("SQLITE.DEF");
  m.Table("EMPTY", {});
  Open().Press("Generate Script");
  EXPECT_EQ(app.TakeMessageBox(), "Generation failed !");
  EXPECT_FALSE(written);
  EXPECT_FALSE(SysFileExists(ScratchPath("crebas.sql")));
}

TEST_F(GenerateCommand, OffersWhatTheDbmsHasAndKeepsTheBoxesConsistent) {
  Start("POSTGRES.DEF");
  // A DBMS with upper case alone leaves no choice: the box is ticked and greyed.
  def.uppercase_only = true;
  const auto dialog = Open();
  const auto state = [&](const char* box) { return State(dialog.Control(box)); };
  EXPECT_EQ(state("Create Storage"), "(Off)");
  EXPECT_EQ(state("Uppercase"), "(On)");

  // Choosing the index unticks the key itself but leaves its box enabled, so the user can still
  // change it.
  dialog.Press("Alternate Key Index");
  EXPECT_EQ(state("Alternate Key"), "Off");
  // Without the table, a check has nowhere to stand and its box is greyed. The primary key is
  // merely unticked, since it can be added to an existing table by a statement of its own.
  dialog.Press("Create Table");
  EXPECT_EQ(state("Primary Key"), "Off");
  EXPECT_EQ(state("Check"), "(Off)");
  dialog.Press("Create Table");
  EXPECT_EQ(state("Check"), "On");
  EXPECT_EQ(state("User Defined Type"), "(Off)");

  dialog.Press("Comment on Table");
  // ODBC syntax has no comments on tables, so a tick set just before is taken back and the box
  // greyed.
  dialog.Press("ODBC Syntax");
  EXPECT_EQ(state("Comment on Table"), "(Off)");
  dialog.Press("Cancel");
  // Cancel has to leave the model's own definition in place although ODBC syntax was pressed.
  EXPECT_EQ(def.dbms_name, "PostgreSQL");
}

TEST_F(GenerateCommand, CanBeLimitedToTheSubModelAndToListedTables) {
  Start("SQLITE.DEF");
  const auto part = DictNewPdmModel();
  SubModelAttach(m.model, *part);
  for (const char* code : {"LINE", "DELIVERY"}) SubModelAddObject(*part, m.Table(code));
  // The list names LINE and CLIENT and the sub-model holds LINE and DELIVERY, so LINE is the one
  // table in both.
  options.table_selection = {{&m.Table("LINE"), &m.Table("CLIENT")}};

  // When a sub-model is shown, a question about the scope comes before the parameters.
  const auto scope = Open(*part);
  scope.Press("Generate the Current Sub-Model");
  scope.Press("OK");
  app.Dialog().Press("Generate Script");
  app.TakeMessageBox("No");
  EXPECT_THAT(ReadBytes(ScratchPath("crebas.sql")),
              AllOf(HasSubstr("LINE"), Not(HasSubstr("DELIVERY")), Not(HasSubstr("CLIENT"))));
}

TEST_F(GenerateCommand, AlterScriptsOfADbmsWithoutThemNeedOdbcSyntax) {
  Start("CLIPPER.DEF");
  app.Run([&] { ModDbParamsDialog(app.Frame().window(), m.model); });
  const auto dialog = app.Dialog();
  EXPECT_THAT(dialog.Control("Archived Model").Text(), EndsWith("/SHOP.APM"));
  // The DBMS has no alter statements of its own, so the button stays greyed until ODBC syntax is
  // chosen.
  EXPECT_FALSE(dialog.Control("Generate Script").IsEnabled());
  dialog.Press("ODBC Syntax");
  dialog.Control("Archived Model").Fill("old.apm");
  dialog.Press("Generate Script");
  // A relative name is completed with the directory before it is stored.
  EXPECT_EQ(options.archived_model, ScratchPath("old.apm"));
  EXPECT_EQ(options.alter_file, "alter.prg");
  EXPECT_TRUE(options.odbc_syntax);
}

using GenerateInWindow = ModelWindowTest;

TEST_F(GenerateInWindow, CreatesTheSelectedTablesInTheDatabase) {
  const TestDatabase database(Server::kSqlite);
  NewModel([](ModelBuilder& m) { BuildShop(m, "SQLITE.DEF"); });
  const auto dialog = app.Keys("Ctrl+G").Dialog();
  dialog.Control("Directory").Fill(".");
  dialog.Press("List");
  // Opens the list of tables, and the dialog below stays open under it.
  dialog.Press("?");
  const auto selection = app.Dialog();
  selection.Control("Available").Choose("ORDERS");
  selection.Press("Add >>");
  selection.Press("OK");

  dialog.Press(id::creation_parameters::kExecute);
  // Giving up the connection ends this attempt and not the dialog, so Execute can be pressed
  // again.
  app.Dialog().Press("Cancel");
  ASSERT_TRUE(dialog.IsOpen());
  dialog.Press(id::creation_parameters::kExecute);
  app.Dialog().Control("Data Source Name").Fill(database.name + " (" + database.driver + ")");
  app.Dialog().Press("Connect");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("success"));
  // The shop has more tables, but the selection lets just this one through to the database.
  EXPECT_THAT(database.ReadCatalogue().tables, testing::ElementsAre("orders"));
}

// After a change of target the database of the DBMS before gets no script of the new one.
TEST_F(GenerateInWindow, RunsItsScriptOnlyOnADatabaseOfItsTargetDbms) {
  const TestDatabase database(Server::kSqlite);
  NewModel([](ModelBuilder& m) { BuildShop(m, "SQLITE.DEF"); });
  const std::string source = database.name + " (" + database.driver + ")";
  app.Menu("Interface", "Connect").Dialog().Control("Data Source Name").Fill(source);
  app.Dialog().Press("Connect");
  // The connection must really exist here, or its closing further down would prove nothing.
  ASSERT_TRUE(OdbcModelIsConnected(Model()));

  app.Menu("Interface", "Change Target Database").TakeMessageBox("Yes");
  app.Dialog().Control(id::target_dbms::kDbms).Choose("PostgreSQL");
  app.Dialog().Press("OK");
  EXPECT_THAT(app.TakeMessageBox(),
              AllOf(HasSubstr("The target database has been changed."),
                    HasSubstr("The connection to the data source \"" + database.name +
                              "\", a database of SQLite, has been closed.")));
  EXPECT_FALSE(OdbcModelIsConnected(Model()));

  const auto dialog = app.Keys("Ctrl+G").Dialog();
  dialog.Control("Directory").Fill(".");
  dialog.Press(id::creation_parameters::kExecute);
  const auto connect = app.Dialog();
  // The closed data source is not offered again, so the user has to name it anew.
  EXPECT_EQ(connect.Control("Data Source Name").Text(), "");
  connect.Control("Data Source Name").Fill(source);
  connect.Press("Connect");
  // The source can be connected to, but the DBMS that its driver reports does not match the
  // target, so the run stops before a statement is executed.
  EXPECT_THAT(app.TakeMessageBox(),
              AllOf(HasSubstr("written for PostgreSQL"),
                    HasSubstr("\"" + database.name + "\" is a database of SQLite"),
                    HasSubstr("the connection has been closed")));
  EXPECT_THAT(database.ReadCatalogue().tables, IsEmpty());
  // Nothing of the refused run is left: the next one asks for a data source again.
  EXPECT_FALSE(OdbcModelIsConnected(Model()));
  const auto again = app.Keys("Ctrl+G").Dialog();
  again.Press(id::creation_parameters::kExecute);
  // The script file of the refused run still stands on disk, so the question about overwriting
  // comes before the one about the data source.
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("already exists"));
  EXPECT_TRUE(app.Dialog().Control("Data Source Name").IsVisible());
  app.Dialog().Press("Cancel");
  again.Press("Cancel");
}

// Whatever the user answers, the file of a model that is open, its own or another window's, is
// never replaced by a script: the dialog refuses the name and stays.
TEST_F(GenerateInWindow, NeverWritesAScriptOverTheFileOfAnOpenModel) {
  NewModel([](ModelBuilder& m) { BuildShop(m, "SQLITE.DEF"); });
  // Leaves a saved model open in another window, while the next call gives the current window a
  // model of its own.
  SaveAndReopen();
  NewModel([](ModelBuilder& m) { BuildShop(m, "SQLITE.DEF"); });
  app.Run([&] {
    // The path is set by hand so that the file and the open model belong together without going
    // through a file dialog.
    Model().file_path = ScratchPath("own.pdm");
    EXPECT_TRUE(ModelFileWrite({}, Model()));
  });
  for (const std::string name : {"own.pdm", "reopened.pdm"}) {
    const std::string before = ReadBytes(ScratchPath(name));
    const auto dialog = app.Keys("Ctrl+G").Dialog();
    dialog.Control("Directory").Fill(".");
    dialog.Control("File Name").Fill(name);
    dialog.Press("Generate Script");
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr("holds a model that is open")) << name;
    EXPECT_TRUE(dialog.IsOpen());
    dialog.Press("Cancel");
    // Comparing the bytes shows that the file was not even rewritten with the same model.
    EXPECT_EQ(ReadBytes(ScratchPath(name)), before) << name;
  }
}

using DbmsChoice = AppTest;

TEST_F(DbmsChoice, RemembersTheLastChoiceAndRefusesADirectoryWithoutDefinitions) {
  app.Start();
  std::optional<std::string> chosen;
  const auto open = [&] {
    // The result is assigned when the dialog returns, so chosen keeps its earlier value while a
    // dialog is open.
    app.Run([&] { chosen = GenTargetDbmsDialog(app.Frame().window()); });
    return app.Dialog();
  };
  auto dialog = open();
  dialog.Control("Database Name").Choose("PostgreSQL");
  dialog.Press("OK");
  EXPECT_EQ(chosen, DbmsDefPathOf("POSTGRES.DEF"));

  dialog = open();
  // The choice confirmed the first time is proposed when the dialog opens again.
  EXPECT_EQ(dialog.Control("Database Name").Text(), "PostgreSQL");
  dialog.Press(id::target_dbms::kDirectory);
  // The scratch directory holds no definitions, so the list becomes empty and OK has nothing it
  // could return.
  app.ChooseFile(ScratchPath(""));
  EXPECT_THAT(dialog.Control("Database Name").Items(), IsEmpty());
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("not a correct database definition"));
  dialog.Press("Cancel");
  // Cancel replaces the earlier choice by no value, so a caller can tell it from an accepted one.
  EXPECT_EQ(chosen, std::nullopt);
}

}  // namespace
