/*
 * Drives the sub-model commands through their menus and dialogs and compares what is drawn in the
 * root model with what is drawn in a sub-model. The fixture builds a root of three tables and two
 * references, five objects in all, and the counts in the tests go back to these. A command acts on
 * the current window, so the order in which windows are opened and closed decides which model
 * Model() gives. Hiding, moving or removing symbols must leave the tables of the root in place.
 */
#include "pdm/window/sub_models.h"

#include "foundation/switches.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "res/model/dialogs/objects.h"
#include "support/grid_driver.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::UnorderedElementsAre;

class SubModelWindows : public ModelWindowTest {
 protected:
  void SetUp() override {
    // Switched on before the model is made, so that the commands under test are there from the
    // start.
    CfgSwitches().sub_models = true;
    root = &NewModel([](ModelBuilder& m) {
      m.Table("CUSTOMER", {"ID INTEGER pk"});
      m.Table("ORDERS", {"NUM INTEGER pk", "ID INTEGER"});
      m.Table("LINE", {"NUM INTEGER"});
      m.Reference("CUSTOMER", "ORDERS", {"ID"});
      m.Reference("ORDERS", "LINE", {"NUM"});
    });
  }

  AppDriver& Command(const char* title) { return app.Menu("Dictionary", "Sub-Models", title); }
  // Serves the commands that first ask for a sub-model: OK accepts the one the dialog proposes.
  void ChooseFirst(const char* title) { Command(title).Dialog().Press("OK"); }
  DictReference& Reference(const char* code) {
    return *ModelFindByCode<DictReference>(*root, code);
  }

  // Lists the codes of the model's own objects that have a visible symbol in that same model. An
  // object that exists but is hidden is left out.
  std::vector<std::string> Drawn(const ModelRecord& model) {
    PtrList<DictObject> objects = ModelListOwn(model);
    std::erase_if(objects, [&](DictObject* each) { return !ObjHasVisibleSymbol(*each, model); });
    return CodesOf(objects);
  }

  ModelRecord* root = nullptr;
};

TEST_F(SubModelWindows, ShowTheSelectionAndOutliveTheirWindowAndTheFile) {
  Select({&Table("CUSTOMER"), &Table("ORDERS"), &Reference("CUSTOMER_ORDERS"),
          &Reference("ORDERS_LINE")});
  Command("New");
  EXPECT_THAT(app.Document().Text(), HasSubstr("Sub-Model"));
  // Four objects were selected but three are drawn: ORDERS_LINE has one end at LINE, which was not
  // selected.
  EXPECT_THAT(Drawn(Model()), UnorderedElementsAre("CUSTOMER", "ORDERS", "CUSTOMER_ORDERS"));
  app.Frame().Screenshot("sub_model");

  const auto tables = app.Menu("Dictionary", "List of Tables").Dialog();
  EXPECT_THAT(tables.Text(), HasSubstr("Sub-Model"));
  tables.Press("Cancel");
  app.Keys("F4").Dialog().Press("Cancel");

  app.Menu("File", "Close");
  // The pointer has to follow the model that was read back, since the checks below go through it.
  root = &SaveAndReopen();
  ChooseFirst("Hide Symbols");
  // ORDERS_LINE goes as well, as one of its ends is hidden.
  EXPECT_THAT(Drawn(*root), ElementsAre("LINE"));
  ChooseFirst("Show Symbols");
  ChooseFirst("Select Symbols");
  // Two tables and the reference between them.
  EXPECT_EQ(GobjGroupCountSelected(GedDiagram(Editor())), 3);
  ChooseFirst("Open");
  EXPECT_THAT(Drawn(Model()), UnorderedElementsAre("CUSTOMER", "ORDERS", "CUSTOMER_ORDERS"));

  const auto list = Command("List of Sub-Models").Dialog();
  list.Press("Delete");
  list.Press("OK");
  EXPECT_EQ(&Model(), root);
  EXPECT_FALSE(ModelHasSubModels(*root));
  // Deleting the sub-model takes nothing from the root: three tables and two references are still
  // drawn.
  EXPECT_EQ(Drawn(*root).size(), 5);
}

// The window's caption names the sub-model as the list left it.
TEST_F(SubModelWindows, ARenameInTheListRetitlesTheWindow) {
  Select({&Table("CUSTOMER")});
  Command("New");
  const auto list = Command("List of Sub-Models").Dialog();
  Grid(list).Edit(0, "Name", "Sales");
  list.Press("OK");
  EXPECT_EQ(Model().Name(), "Sales");
  EXPECT_THAT(app.Document().Text(), HasSubstr("Sales"));
}

TEST_F(SubModelWindows, GainAndLoseObjectsWithoutHarmToTheRoot) {
  auto chooser = Command("New").Dialog();
  chooser.Press("Add All >>");
  chooser.Press("OK");
  ModelRecord& sub_model = Model();
  EXPECT_EQ(Drawn(sub_model).size(), 5);
  chooser = Command("Add/Remove Objects").Dialog();
  chooser.Press("Remove All <<");
  chooser.Press("OK");
  EXPECT_TRUE(GedDiagram(Editor()).members.empty());

  app.Run([&] { SubModelOpenWindow(*root); });
  app.Menu("Edit", "Select All").Menu("Arrange", "Group");
  ChooseFirst("Move To");
  // Moving takes the symbols only. The sub-model draws all five objects and the root none, yet the
  // root still has its three tables.
  EXPECT_EQ(Drawn(sub_model).size(), 5);
  EXPECT_TRUE(Drawn(*root).empty());
  EXPECT_EQ(TablesOf(*root).size(), 3);

  ChooseFirst("Copy To");
  EXPECT_EQ(&Model(), root);
  EXPECT_EQ(Drawn(*root).size(), 5);
}

TEST_F(SubModelWindows, AListOfTablesTakesInTablesOfTheRootByCodeOrByChoice) {
  Select({&Table("CUSTOMER")});
  Command("New");
  ModelRecord& sub_model = Model();
  const auto tables = app.Menu("Dictionary", "List of Tables").Dialog();
  tables.Press("Add");
  const auto choice = app.Dialog();
  const auto others = choice.Control(id::choose_objects::kList);
  // CUSTOMER is in the sub-model already, so just ORDERS and LINE are offered. The first has to be
  // LINE, because ORDERS is typed in below and the last check wants both.
  EXPECT_EQ(others.Items().size(), 2);
  others.Choose(others.Items().front());
  choice.Press("OK");
  const GridDriver grid = Grid(tables);
  grid.AppendRow();
  grid.Edit(grid.RowCount() - 1, "Code", "ORDERS");
  // Leaving the new row is what brings up the two questions.
  app.Keys("Up");
  // Once for the name that the code gives, once for the code.
  for (const char* text : {"same name", "same code"}) {
    EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr(text));
  }
  tables.Press("OK");
  EXPECT_THAT(Drawn(sub_model), UnorderedElementsAre("CUSTOMER", "LINE", "ORDERS"));
  // Taking tables in by either way makes no second copy of them in the root.
  EXPECT_EQ(TablesOf(*root).size(), 3);
}

}  // namespace
