// Making, opening, saving and closing models, as the user does it.
#include "platform/files.h"

#include "dbms/def/model_dbms.h"
#include "foundation/file_stream.h"
#include "foundation/text.h"
#include "model/file/model_file.h"
#include "model/object_symbols.h"
#include "pdm/window/editor.h"
#include "platform/mdi.h"
#include "res/dbms/def/dbms_choice.h"
#include "res/ui/text_editor.h"
#include "support/model_window.h"
#include "ui/frame.h"
#include "ui/messages_window.h"
#include "ui/text_editor.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ModelWindowFiles : public ModelWindowTest {
 protected:
  static int WindowCount() { return ListCount(MdiChildren(MdiGetClient())); }

  void ChooseDbms(std::string_view name) {
    app.Dialog().Control(id::target_dbms::kDbms).Choose(name);
    app.Dialog().Press("OK");
  }

  void DrawTable(Point at) {
    PickTool(tool::kModelSymbol);
    Diagram().Click(at);
  }

  // And closes it.
  std::string SaveModelOfOneTable(std::string_view name) {
    NewModel([](ModelBuilder& m) { m.Table("CUSTOMER", {"ID INTEGER pk"}); });
    app.Keys("Ctrl+S").ChooseFile(ScratchPath(name));
    app.Menu("File", "Close");
    return ScratchPath(name);
  }
};

TEST_F(ModelWindowFiles, StartsWithANewModelUnlessGivenAModelFile) {
  app.Launch("notes.txt");
  ChooseDbms("PostgreSQL");
  EXPECT_EQ(Model().dbms_name, "PostgreSQL");
  EXPECT_EQ(app.Document().Text(), " PDM " + Model().Name() + " ");

  app.Keys("Ctrl+N").Dialog().Press("Cancel");
  EXPECT_EQ(WindowCount(), 1);
  app.Keys("Ctrl+F4");
  EXPECT_EQ(WindowCount(), 0);
}

TEST_F(ModelWindowFiles, OpensTheFileOfTheCommandLineAndPlacesItsTables) {
  ModelBuilder m;
  m.Table("CUSTOMER", {"ID INTEGER pk"});
  m.model.dbms_name = "SQLite";
  m.model.def_file = "../elsewhere/SQLITE.DEF";
  FileStream stream;
  ModelFileWriteStream(stream, m.model);
  WriteScratch("two  blanks.Pdm", stream.bytes);

  app.Start("two  blanks.Pdm");
  EXPECT_EQ(ModelDbmsDef(Model()).dbms_name, "SQLite");
  EXPECT_EQ(Model().file_path, ScratchPath("two  blanks.Pdm"));
  EXPECT_TRUE(ObjFindSymbol(Table("CUSTOMER"), Model()));
  EXPECT_FALSE(ModelIsChanged(Model()));
}

TEST_F(ModelWindowFiles, OpensIntoAnEmptyWindowAndElseIntoANewOne) {
  const std::string path = SaveModelOfOneTable("shop.pdm");
  NewModel({}, "Oracle 7");
  app.Keys("Ctrl+O").ChooseFile(path);
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_EQ(ModelDbmsDef(Model()).dbms_name, "SQLite");

  app.Menu("File", "1 " + path);
  EXPECT_EQ(WindowCount(), 2);
  app.Run(WndCloseAll);
  app.Menu("File", "1 " + path);
  EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("CUSTOMER"));
}

TEST_F(ModelWindowFiles, AsksForAnotherDbmsWhenTheDefinitionIsMissing) {
  const std::string saved = ReadBytes(SaveModelOfOneTable("shop.pdm"));
  const std::string path = WriteScratch("lost.pdm", StrReplaceAll(saved, "SQLITE.DEF", "LOST.DEF"));
  app.Menu("File", "Open PDM").ChooseFile(path);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("definition file"));
  ChooseDbms("MariaDB");
  EXPECT_EQ(Model().def_file, "MARIADB.DEF");
  EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("CUSTOMER"));
}

TEST_F(ModelWindowFiles, StaysOpenUntilItsChangesAreSavedOrGivenUp) {
  NewModel();
  DrawTable({400, 200});
  app.Menu("File", "Close");
  EXPECT_THAT(app.TakeMessageBox("Cancel"), HasSubstr("has been changed"));

  app.Menu("File", "Close").TakeMessageBox("Yes");
  app.ChooseFile("");
  ASSERT_EQ(WindowCount(), 1);

  Model().file_path = ScratchPath("gone/shop.pdm");
  app.Menu("File", "Exit").TakeMessageBox("Yes");
  app.TakeMessageBox();
  ASSERT_EQ(WindowCount(), 1);

  Model().file_path = ScratchPath("shop.pdm");
  app.Menu("File", "Close").TakeMessageBox("Yes");
  EXPECT_EQ(WindowCount(), 0);
  EXPECT_EQ(TablesOf(OpenModel(ScratchPath("shop.pdm"))).size(), 1u);
}

TEST_F(ModelWindowFiles, DeletesAModelFileAfterAsking) {
  const std::string path = SaveModelOfOneTable("shop.pdm");
  NewModel();
  app.Menu("File", "Utilities", "Delete").ChooseFile(path).TakeMessageBox("No");
  EXPECT_TRUE(SysFileExists(path));
  app.Menu("File", "Utilities", "Delete").ChooseFile(path).TakeMessageBox("Yes");
  EXPECT_FALSE(SysFileExists(path));
}

TEST_F(ModelWindowFiles, MergesAFileAndOffersDefaultReferences) {
  const std::string path = SaveModelOfOneTable("shop.pdm");
  NewModel([](ModelBuilder& m) { m.Table("ORDERS", {"NUM INTEGER pk", "ID INTEGER"}); });
  app.Menu("File", "Utilities", "Merge").ChooseFile(path).TakeMessageBox("Yes");
  ASSERT_EQ(ReferencesOf(Model()).size(), 1u);
  EXPECT_TRUE(ObjFindSymbol(*ReferencesOf(Model())[0], Model()));
}

TEST_F(ModelWindowFiles, ANewModelIsProposedUnderItsWholeCode) {
  NewModel().SetCode("LENDING_LIBRARY");
  app.Keys("Ctrl+S");
  EXPECT_EQ(app.FileDialogName(), "LENDING_LIBRARY.pdm");
  app.ChooseFile("");
  app.Menu("Interface", "Archive Model");
  EXPECT_EQ(app.FileDialogName(), "LENDING_LIBRARY.apm");
  app.ChooseFile("");
}

// Saving another model, archiving it, exporting its attributes and saving a text from the text
// dialog each write a file of the user's choice; none of them takes the place of the file of a
// model that another window holds, whatever the answer to replacing it would be.
TEST_F(ModelWindowFiles, NoOtherOutputTakesThePlaceOfAnOpenModelsFile) {
  const std::string path = SaveModelOfOneTable("shop.pdm");
  OpenModel(path);
  const std::string bytes = ReadBytes(path);
  NewModel([](ModelBuilder& m) { m.Table("ORDERS", {"NUM INTEGER pk"}); });
  const std::pair<const char*, std::function<void()>> outputs[] = {
      {"Save As", [&] { app.Menu("File", "Save As ..."); }},
      {"Archive Model", [&] { app.Menu("Interface", "Archive Model"); }},
      {"Export", [&] { app.Menu("Dictionary", "Extended Attributes", "Export"); }},
      {"text dialog",
       [&] {
         std::string text = "a note";
         app.Run([&] { TextEdEditHandle(FrameGetWindow(), text); });
         app.Dialog().Press(id::description::kSave);
       }},
  };
  for (const auto& [output, start] : outputs) {
    SCOPED_TRACE(output);
    start();
    app.ChooseFile(path);
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr("holds a model that is open"));
    // Save As asks for another name; the text dialog stays open.
    if (app.HasFileDialog()) app.ChooseFile("");
    if (app.HasDialog()) app.Dialog().Press("Cancel");
    EXPECT_EQ(ReadBytes(path), bytes);
  }
  // A model may still be saved as, or archived in, its own file.
  app.Menu("File", "Save As ...").ChooseFile(ScratchPath("orders.pdm"));
  app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("orders.pdm"));
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("already exists"));
  EXPECT_FALSE(app.HasMessageBox());
}

// Open and Save As explain themselves, as every dialog does.
TEST_F(ModelWindowFiles, F1InTheOpenAndSaveAsDialogsShowsTheirHelp) {
  NewModel();
  for (const char* command : {"Open ...", "Save As ..."}) {
    SCOPED_TRACE(command);
    app.Menu("File", command);
    ASSERT_TRUE(app.HasFileDialog());
    app.Keys("F1");
    EXPECT_EQ(app.Dialog("Help").Child("HelpView").Text(), "Choosing and Viewing Files");
    app.Dialog("Help").Press("Close");
    app.ChooseFile("");
  }
}

// What could be read of a damaged file is no model to put in its place: Save does not propose the
// file's own name, which the model's code gives here, and Enter answers No to replacing a file.
TEST_F(ModelWindowFiles, ThePartOfADamagedFileIsNotProposedUnderItsName) {
  NewModel([](ModelBuilder& m) { m.Table("CUSTOMER", {"ID INTEGER pk"}); }).SetCode("SHOP");
  const std::string path = ScratchPath("SHOP.pdm");
  app.Keys("Ctrl+S").ChooseFile(path);
  app.Menu("File", "Close");
  const std::string other = SaveModelOfOneTable("other.pdm");
  const std::string other_bytes = ReadBytes(other);
  const std::string whole = ReadBytes(path);
  const std::string damaged = whole.substr(0, whole.find("/END_TABLE ORVCOLN"));
  WriteScratch("SHOP.pdm", damaged);
  app.Menu("File", "Open PDM").ChooseFile(path);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Only a part of it could be read"));
  EXPECT_EQ(Model().Code(), "SHOP");

  app.Keys("Ctrl+S");
  EXPECT_EQ(app.FileDialogName(), "");
  for (const std::string& replaced : {path, other}) {
    app.ChooseFile(replaced);
    EXPECT_THAT(app.MessageBoxButtons(), ElementsAre("Yes", "No"));
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr(replaced));
  }
  app.ChooseFile("");
  EXPECT_EQ(ReadBytes(path), damaged);
  EXPECT_EQ(ReadBytes(other), other_bytes);
  EXPECT_TRUE(ModelIsChanged(Model()));
}

TEST_F(ModelWindowFiles, ChangingTheDbmsConvertsTheTypes) {
  NewModel([](ModelBuilder& m) { m.Table("T", {"NAME VARCHAR(30)"}); });
  const auto change = [this](std::string_view dbms) {
    app.Menu("Interface", "Change Target Database").TakeMessageBox("Yes");
    ChooseDbms(dbms);
    return app.TakeMessageBox();
  };
  // Nothing has been chosen yet in this run.
  app.Menu("Interface", "Change Target Database").TakeMessageBox("Yes");
  EXPECT_EQ(app.Dialog().Control(id::target_dbms::kDbms).Text(), "SQLite");
  app.Dialog().Press("Cancel");
  EXPECT_EQ(app.TakeMessageBox(), "The target database has not been changed.");

  ModelGenOptions(Model()).add_titles = false;
  EXPECT_EQ(change("SQLite"), "The target database has not been changed.");
  EXPECT_FALSE(ModelGenOptions(Model()).add_titles);
  EXPECT_FALSE(ModelIsChanged(Model()));

  const int width = PlaceOf(Table("T")).Width();
  EXPECT_EQ(change("Oracle 7"), "The target database has been changed.");
  EXPECT_EQ(Column("T.NAME").data_type, "varchar2(30)");
  EXPECT_NE(PlaceOf(Table("T")).Width(), width);
  EXPECT_TRUE(ModelIsModified(Model()));
}

TEST_F(ModelWindowFiles, ChangingTheDbmsNamesAColumnWhoseTypeHasNoCounterpart) {
  NewModel([](ModelBuilder& m) { m.Table("T", {"SHAPE geometry", "NAME nvarchar(20)"}); });
  app.Menu("Interface", "Change Target Database").TakeMessageBox("Yes");
  ChooseDbms("Oracle 7");
  EXPECT_EQ(app.TakeMessageBox(), "The target database has been changed.");
  EXPECT_EQ(Column("T.NAME").data_type, "varchar2(20)");
  EXPECT_THAT(MsgWndGetText(), HasSubstr("The data type geometry of the Column \"T.SHAPE\" has no "
                                         "counterpart in the new database, and has become "
                                         "varchar2(255)."));
  app.Dialog(" Messages ").Screenshot("change_dbms_warning");
}

// A user's first save of the example changes nothing in it. KELVA_WRITE_EXAMPLE=1 writes what the
// program saves back into examples/shop.pdm, once the program saves a model otherwise.
TEST_F(ModelWindowFiles, TheExampleIsWhatTheProgramSaves) {
  const std::string example = SourcePath("examples/shop.pdm");
  const std::string copy = WriteScratch("shop.pdm", ReadBytes(example));
  app.Start(copy);
  app.Menu("File", "Save");
  const std::string saved = ReadBytes(copy);
  if (std::getenv("KELVA_WRITE_EXAMPLE")) {
    ASSERT_TRUE(SysWriteFile(example, saved));
  }
  const std::vector<std::string> lines = StrLines(saved);
  const std::vector<std::string> before = StrLines(ReadBytes(example));
  const auto [at, _] = std::ranges::mismatch(lines, before);
  EXPECT_TRUE(at == lines.end() && lines.size() == before.size())
      << "line " << (at - lines.begin() + 1) << " is saved as \"" << (at == lines.end() ? "" : *at)
      << "\"; KELVA_WRITE_EXAMPLE=1 and this test write the example anew";
}

}  // namespace
