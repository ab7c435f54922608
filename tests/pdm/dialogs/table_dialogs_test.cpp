/*
 * Runs the model definition, the rename dialog, the table definition and the table list in a real
 * model window, and looks at the model, the diagram symbols and the files afterwards. Many tests
 * turn on when a change becomes final: some dialogs store on their own OK, while descriptions, new
 * rows and deletions wait for the OK of the window below. Tests of the changed mark save and
 * reopen first, because a model just built does not start out unchanged.
 */
#include "diagram/symbol.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/object_symbols.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/window/editor.h"
#include "platform/files.h"
#include "support/grid_driver.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;

void Shop(ModelBuilder& m) {
  m.Table("CUSTOMER", {"ID INTEGER pk"});
  m.Table("ORDERS", {"NUM INTEGER pk", "ID INTEGER fk"});
  m.Reference("CUSTOMER", "ORDERS", {"ID"});
}

class ModelDialogs : public ModelWindowTest {
 protected:
  // Model-wide settings are reached from the Dictionary menu, so no table needs to be selected
  // first.
  WindowDriver Definition() { return app.Menu("Dictionary", "Model Definition").Dialog(); }
  WindowDriver Rename() { return app.Menu("File", "Utilities", "Rename").Dialog(); }
};

TEST_F(ModelDialogs, TheDefinitionIsStoredAndSaved) {
  NewModel(Shop);
  const auto dialog = Definition();
  // A mnemonic that names no control types nothing.
  app.Type("Corner shop").Keys("Alt+Q, Tab, Tab, Del, Alt+L").Type("A small shop");
  // The version keeps eight characters: "1.0.0.0.0" has nine and comes back as "1.0.0.0.". The
  // project code is put in capitals with an underscore for the blank, just as the model code is
  // derived from the name.
  app.Keys("Alt+J").Type("Retail trade").Keys("Alt+V").Type("1.0.0.0.0");
  dialog.Screenshot("model_definition");
  app.Keys("Enter");
  EXPECT_FALSE(dialog.IsOpen());

  const ModelRecord& model = SaveAndReopen();
  EXPECT_THAT(
      (std::vector{model.Name(), model.Code(), model.label, model.project_code, model.version}),
      ElementsAre("Corner shop", "CORNER_SHOP", "A small shop", "RETAIL_TRADE", "1.0.0.0."));
}

TEST_F(ModelDialogs, AScriptSurvivesCancelAndMarksTheModel) {
  NewModel();
  const auto dialog = Definition();
  dialog.Control("Code").Fill("TYPED");
  dialog.Press("Begin Script");
  // The script dialog already shows the code TYPED, although the definition has not been accepted.
  EXPECT_THAT(app.Dialog().Text(), HasSubstr("model : TYPED"));
  app.Type("begin;").Dialog().Press("OK");
  dialog.Press("Cancel");
  // The script was stored by the OK of its own dialog. Cancel drops only the code typed in the
  // definition, and the model still counts as changed.
  EXPECT_EQ(Model().begin_script, "begin;");
  EXPECT_NE(Model().Code(), "TYPED");
  EXPECT_TRUE(ModelIsChanged(Model()));
}

// The same dialog serves three attempts, so it has to stay open after a refusal and after a
// failure. The model's path may change only once the file has really moved.
TEST_F(ModelDialogs, RenamingNeverLosesAFile) {
  NewModel(Shop);
  const std::string old_path = SaveAndReopen().file_path;
  // A file with known content, so that an overwrite would show.
  const std::string taken = WriteScratch("taken.pdm", "precious");
  const auto dialog = Rename();
  dialog.Screenshot("rename_model");

  dialog.Control("File").Fill(taken);
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("already exists"));
  EXPECT_EQ(ReadBytes(taken), "precious");

  // The folder in this path does not exist, so the rename itself fails and the model must keep its
  // old path.
  dialog.Control("File").Fill(old_path + ".nowhere/shop");
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can't rename"));
  EXPECT_EQ(Model().file_path, old_path);

  dialog.Control("File").Fill(ScratchPath("renamed"));
  dialog.Press("OK");
  // A name typed without an extension gets .PDM.
  EXPECT_THAT(Model().file_path, EndsWith("renamed.PDM"));
  EXPECT_TRUE(SysFileExists(Model().file_path));
  EXPECT_FALSE(SysFileExists(old_path));
}

class TableDialogs : public ModelWindowTest {
 protected:
  WindowDriver List() { return app.Menu("Dictionary", "List of Tables").Dialog(); }
};

// An outside tool may give a class dialogs of its own for its attributes.
TEST_F(TableDialogs, ExtendedOpensTheAttributeDialogOfTheClass) {
  // Static, so that the lambda below can reach it without a capture. It therefore outlives the
  // test and is emptied first in case the test runs again in the same process.
  static std::vector<std::string> opened;
  opened.clear();
  NewModel([](ModelBuilder& m) { m.Table("CUSTOMER", {"ID INTEGER pk"}); });
  ExaSetObjectDialog(ObjClass::kTable, [](Window, DictObject& object) {
    opened.push_back(object.Code());
    return true;
  });
  const auto definition = OpenDefinition(Table("CUSTOMER"));
  definition.Press("E&xtended");
  definition.Press("Cancel");
  const auto list = List();
  list.Press("E&xtended");
  list.Press("Cancel");
  // The dialog is registered for the class and not for this model, so it is withdrawn before other
  // tests open tables.
  ExaSetObjectDialog(ObjClass::kTable, nullptr);
  EXPECT_THAT(opened, ElementsAre("CUSTOMER", "CUSTOMER"));
}

// Codes are put in capitals only when they are edited: "email" becomes EMAIL while the untouched
// "id" stays as it is. Names work the same way: "Client no." passes unchanged, but a newly typed
// name of that form is refused.
TEST_F(TableDialogs, NamesAndCodesFromADatabaseStayUntilTheyAreChanged) {
  NewModel([](ModelBuilder& m) { m.Table("client", {"id INTEGER pk", "mail DATE"}); });
  Table("client").SetName("Client no.");
  const auto dialog = OpenDefinition(Table("client"));
  dialog.Press("Column");
  Grid(app.Dialog()).Edit(1, "Code", "email");
  app.Dialog().Press("OK");
  dialog.Press("OK");
  EXPECT_THAT(CodesOf(ColumnsOf(Table("client"))), ElementsAre("id", "EMAIL"));
  EXPECT_EQ(Table("client").Name(), "Client no.");

  OpenDefinition(Table("client")).Control("Name").Fill("Patron no.");
  app.Dialog().Press("OK");
  EXPECT_EQ(app.TakeMessageBox(), "Invalid name.");
  app.Dialog().Press("Cancel");
}

TEST_F(TableDialogs, TheDefinitionRefusesWhatIsTakenOrOutOfRange) {
  NewModel(Shop);
  const auto dialog = OpenDefinition(Table("ORDERS"));
  // Each case gives a field, a value that OK refuses, part of the message, and a replacement.
  const struct {
    const char *field, *wrong, *message, *right;
  } kCases[] = {{"Name", "customer", "same name (customer)", "Sale"},
                {"Code", "CUSTOMER", "same code (CUSTOMER)", "SALE"},
                {"Number", "-1", "must be positive", "99999999"}};
  for (const auto& [field, wrong, message, right] : kCases) {
    dialog.Control(field).Fill(wrong);
    dialog.Press("OK");
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr(message));
    // The refused field has the focus again, so plain typing replaces its content. With that
    // corrected, the next pass has only its own field wrong.
    app.Type(right);
  }
  dialog.Screenshot("table_definition");
  dialog.Press("Column");
  // The caption uses the code typed in the definition, before OK has stored it.
  EXPECT_THAT(app.Dialog().Text(), HasSubstr("Columns of Table : SALE"));
  app.Keys("Esc");
  dialog.Press("OK");

  SaveAndReopen();
  EXPECT_EQ(Table("SALE").Name(), "Sale");
  EXPECT_EQ(Table("SALE").row_count, 99'999'999);
}

TEST_F(TableDialogs, EachButtonLeadsToItsPartOfTheTable) {
  NewModel(Shop, "PostgreSQL");
  const auto list = List();
  // Changes the code but not the name, which tells the captions apart: those with CLIENT use the
  // code as typed in the list, those with CUSTOMER the name.
  Grid(list).Edit(0, "Code", "CLIENT");
  const char* const kCases[][2] = {{"Column", "Columns of Table : CLIENT"},
                                   {"Index", "Indexes of the Table : CUSTOMER"},
                                   {"Alt. Keys", "Alternate Keys of Table : CLIENT"},
                                   {"Options", "Options of the Table : CLIENT"},
                                   {"Rules", "CLIENT"},
                                   {"Trigger", "Trigger"},
                                   {"Describe", "Table : CUSTOMER"}};
  for (const auto& [button, caption] : kCases) {
    list.Press(button);
    EXPECT_THAT(app.Dialog().Text(), HasSubstr(caption));
    app.Keys("Esc");
  }
  list.Press("OK");
}

// However it is reached from the diagram, the list names its own table.
TEST_F(TableDialogs, TheColumnsOfATableOpenedFromTheDiagramNameIt) {
  NewModel(Shop);
  // The name now differs from the code in its letter case, so the caption must be showing the
  // code.
  Table("ORDERS").SetName("Orders");
  // Opening another table first would expose a column list that still names the table shown
  // before.
  OpenDefinition(Table("CUSTOMER")).Press("Cancel");
  ContextMenu(Table("ORDERS")).Menu("Columns");
  EXPECT_THAT(app.Dialog().Text(), HasSubstr("Columns of Table : ORDERS"));
  app.Keys("Esc");
  OpenDefinition(Table("ORDERS")).Press("Cancel");
  PickTool(tool::kColumns);
  Diagram().Click(PointOf(Table("CUSTOMER")));
  EXPECT_THAT(app.Dialog().Text(), HasSubstr("Columns of Table : CUSTOMER"));
  app.Keys("Esc");
}

TEST_F(TableDialogs, CancelTakesBackTheDescriptionAndTheModifiedMark) {
  NewModel(Shop);
  // Building the model marks it as changed. Only after saving does the mark tell whether Cancel
  // left anything behind.
  SaveAndReopen();
  // Cancel has to come first, since the pass that keeps the texts changes the model for good.
  for (const bool keep : {false, true}) {
    const auto dialog = OpenDefinition(Table("CUSTOMER"));
    dialog.Press("Describe");
    app.Type("Buys things.").Dialog().Press("OK");
    dialog.Press("Annotate");
    app.Type("Ask sales.").Dialog().Press("OK");
    dialog.Press(keep ? "OK" : "Cancel");
    // The description and the annotation were each accepted in their own dialog, but they still
    // depend on how the definition is closed.
    EXPECT_EQ(Table("CUSTOMER").description, keep ? "Buys things." : "");
    EXPECT_EQ(Table("CUSTOMER").annotation, keep ? "Ask sales." : "");
    EXPECT_EQ(ModelIsChanged(Model()), keep);
  }
}

TEST_F(TableDialogs, CancelInTheListTakesBackTheDescriptionToo) {
  NewModel(Shop);
  SaveAndReopen();
  for (const bool keep : {false, true}) {
    const auto list = List();
    list.Press("Describe");
    app.Type("Buys things.").Dialog().Press("OK");
    list.Press(keep ? "OK" : "Cancel");
    if (!keep) {
      // Unlike the table definition, the list asks before it throws changes away.
      EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("cancel all the changes"));
    }
    EXPECT_EQ(Table("CUSTOMER").description, keep ? "Buys things." : "");
    EXPECT_EQ(ModelIsChanged(Model()), keep);
  }
}

TEST_F(TableDialogs, ACallerCanLockTheNames) {
  NewModel(Shop);
  app.Run([&] {
    // The lock lasts until the end of this block, so it covers the call that opens the definition.
    // One opened later has its code field enabled again.
    const auto lock = PdmTblDlgLockNames();
    PdmDlgTable(app.Frame().window(), Table("ORDERS"));
  });
  EXPECT_FALSE(app.Dialog().Control("Code").IsEnabled());
  app.Keys("Esc");
  EXPECT_TRUE(OpenDefinition(Table("ORDERS")).Control("Code").IsEnabled());
}

TEST_F(TableDialogs, TypedTablesGetSymbolsInACascade) {
  NewModel();
  const auto list = List();
  // Names are compared without regard to case, so "customer" is refused after "Customer". The row
  // stays open and takes "Order line" in its place.
  app.Keys("Down").Type("Customer").Keys("Down").Type("customer").Keys("Down");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("same name"));
  app.Type("Order line").Keys("Tab, F4, Alt+M").Type("5000").Keys("F6, Home, Down");
  // The two tabs and the space clear the mark that gives a new table a symbol, so ARCHIVE is
  // created without one.
  app.Type("Archive").Keys("Tab, Tab, Space");
  list.Screenshot("table_list");
  app.Keys("Enter");

  EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("CUSTOMER", "ORDER_LINE", "ARCHIVE"));
  EXPECT_EQ(Table("ORDER_LINE").row_count, 5000);
  EXPECT_THAT(SymbolsOf(Table("ARCHIVE")), IsEmpty());
  const GeoPoint first = GeoRectCenter(SymbolsOf(Table("CUSTOMER")).at(0)->rect);
  const GeoPoint second = GeoRectCenter(SymbolsOf(Table("ORDER_LINE")).at(0)->rect);
  // Each new symbol is shifted against the one before: the centres differ by 1000 in x and -1000
  // in y, give or take 1 for rounding.
  EXPECT_NEAR(second.x - first.x, 1000, 1);
  EXPECT_NEAR(second.y - first.y, -1000, 1);
}

TEST_F(TableDialogs, CancelTakesBackNewAndDeletedRows) {
  NewModel(Shop);
  const auto list = List();
  list.Press("Delete");
  list.Press("New");
  // Up leaves the new row, so the typed table has been entered by the time Escape cancels the
  // list.
  app.Type("Line").Keys("Up, Esc");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("cancel all the changes"));
  EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("CUSTOMER", "ORDERS"));

  List().Press("Delete");
  app.Dialog().Press("OK");
  EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("ORDERS"));
  // Deleting CUSTOMER also removes the reference that started from it.
  EXPECT_THAT(ReferencesOf(Model()), IsEmpty());
}

TEST_F(TableDialogs, DisplayHidesTheSymbolAndFindSelectsIt) {
  NewModel(Shop);
  // Stays valid through the test because the model is never reopened here; hiding changes the
  // symbol without replacing it.
  const SymObject* symbol = ObjFindSymbol(Table("CUSTOMER"), Model());
  List().Press("Display");
  app.Dialog().Press("OK");
  EXPECT_TRUE(symbol->Hidden());

  auto list = List();
  // A hidden symbol can't be found in the diagram, so "Find" is disabled until "Display" shows it
  // again.
  EXPECT_FALSE(list.Control("Find").IsEnabled());
  list.Press("Display");
  list.Press("OK");
  EXPECT_FALSE(symbol->Hidden());

  list = List();
  list.Press("Annotate");
  app.Type("To review").Dialog().Press("OK");
  EXPECT_THAT(Grid(list).Column("N"), ElementsAre("x", ""));
  list.Control("Label").Fill("Who buys");
  list.Press("Find");
  // "Find" accepts the list before it closes it: the label typed just before is stored, and the
  // symbol ends up selected.
  EXPECT_FALSE(list.IsOpen());
  EXPECT_TRUE(symbol->Selected());
  EXPECT_EQ(Table("CUSTOMER").label, "Who buys");
}

}  // namespace
