/*
 * Works the index and alternate key dialogs through the menus of a running model window. Indexes
 * are reached from a table's context menu or from the dictionary list, alternate keys from the
 * table definition. Results are read from the live model, or after saving and reopening where the
 * file matters too. The dialogs accept their changes separately, so some edits outlive a Cancel in
 * the window they were opened from.
 */
#include "dbms/def/model_dbms.h"
#include "res/pdm/dialogs/indexes.h"
#include "support/grid_driver.h"
#include "support/model_window.h"
#include "ui/lists/list_controls.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// ORDERS holds the index code BY_NUM and the key code NUMBER. Tests type both on CUSTOMER to run
// into codes taken by another table.
void Shop(ModelBuilder& m) {
  m.Table("CUSTOMER", {"ID INTEGER pk", "NAME TEXT", "CITY TEXT"});
  m.Table("ORDERS", {"NUM INTEGER pk"});
  m.Index("CUSTOMER", "BY_NAME", {"NAME"});
  m.Index("ORDERS", "BY_NUM", {"NUM"});
  m.AltKey("ORDERS", "NUMBER", {"NUM"});
}

class IndexDialogs : public ModelWindowTest {
 protected:
  void SetUp() override { NewModel(Shop); }

  WindowDriver Definition() { return ContextMenu(Table("CUSTOMER")).Menu("Indexes").Dialog(); }
  WindowDriver List() { return app.Menu("Dictionary", "List of Indexes").Dialog(); }
  // Looks the index up on each call, so it can also be used after SaveAndReopen. Places follow the
  // order in the model, which differs from the sorted rows of the list.
  DictIndex& Index(int place) { return *IndexesOf(Table("CUSTOMER")).at(place); }
};

TEST_F(IndexDialogs, AnIndexIsDefinedAndSaved) {
  const auto dialog = Definition();
  app.Keys("Down").Type("by_place").Keys("Alt+P, Alt+U, Alt+E").Type("city").Keys("Alt+G, Alt+C");
  dialog.Press("?");
  app.Dialog().Screenshot("choose_columns");
  // CITY is already in the index, so selecting everything adds ID and NAME. The row-up press then
  // puts NAME before ID, which gives CITY, NAME, ID.
  app.Keys("Ctrl+A, Enter");
  dialog.Press(id::kRowUp);
  dialog.Screenshot("index_definition");
  dialog.Press("OK");

  SaveAndReopen();
  EXPECT_EQ(Index(1).Name(), "BY_PLACE");
  EXPECT_TRUE(Index(1).primary && Index(1).unique);
  EXPECT_THAT(CodesOf(ColumnsOf(Index(1))), ElementsAre("CITY", "NAME", "ID"));
  // Only CITY was set to descending before it was created; NAME, added through the column chooser,
  // is ascending.
  EXPECT_FALSE(IndexColumnsOf(Index(1))[0]->ascending);
  EXPECT_TRUE(IndexColumnsOf(Index(1))[1]->ascending);
}

// BY_NAME belongs to the same table and is refused in both passes. BY_NUM belongs to ORDERS, so it
// is refused only while codes must be unique in the whole model.
TEST_F(IndexDialogs, ACodeIsUniqueInTheModelOrElseInItsTable) {
  for (const bool per_table : {false, true}) {
    ModelDbmsDef(Model()).non_unique_index_name = per_table;
    const auto dialog = Definition();
    app.Keys("Down").Type("BY_NAME").Keys("Up");
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr("same code (BY_NAME)"));
    app.Type("BY_NUM").Keys("Up");
    EXPECT_EQ(app.HasMessageBox(), !per_table);
    if (app.HasMessageBox()) app.TakeMessageBox();
    dialog.Press("Cancel");
    // Cancel asks for confirmation because a row was typed, and "Yes" discards it. That leaves
    // BY_NAME alone for the next pass.
    app.TakeMessageBox("Yes");
    EXPECT_THAT(CodesOf(IndexesOf(Table("CUSTOMER"))), ElementsAre("BY_NAME"));
  }
}

TEST_F(IndexDialogs, TypedColumnsAreAskedAboutBeforeTheRowIsLeft) {
  const auto dialog = Definition();
  app.Keys("Alt+E").Type("CITY");
  dialog.Press("New");
  // Answering "Cancel" stops the new row from being made, so the count stays at 1 and the typed
  // column is still waiting when OK asks again.
  EXPECT_THAT(app.TakeMessageBox("Cancel"), HasSubstr("Values have been changed"));
  EXPECT_EQ(Grid(dialog).RowCount(), 1);
  dialog.Press("OK");
  app.TakeMessageBox("Yes");
  // The typed CITY takes the place of the selected NAME; it is not added beside it.
  EXPECT_THAT(CodesOf(ColumnsOf(Index(0))), ElementsAre("CITY"));
}

TEST_F(IndexDialogs, TheListMakesIndexesButDoesNotMoveThem) {
  const auto list = List();
  app.Keys("Tab").Type("ORDERS").Keys("Alt+F, Alt+P");
  // The table of an existing index is fixed, so the typed ORDERS has no effect. In a new row the
  // table can be typed or picked with F4.
  EXPECT_EQ(Grid(list).Cell(0, "Table"), "CUSTOMER");
  EXPECT_FALSE(Grid(list).HasCellButton(0, "Table"));
  EXPECT_EQ(Grid(list).Cell(0, "P"), "");
  list.Press("New");
  app.Type("BY_CITY").Keys("Tab").Type("CLIENT").Keys("Up");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Table CLIENT doesn't exist"));
  app.Keys("F4, Enter");
  list.Screenshot("index_list");

  list.Press("Define");
  EXPECT_EQ(Grid(app.Dialog()).CurrentRow(), 1);
  app.Keys("Alt+U, Enter");
  EXPECT_EQ(Grid(list).Cell(Grid(list).CurrentRow(), "Index"), "BY_CITY");
  // The list sorts by code, which puts BY_CITY in row 0, while in the table's own dialog it was
  // row 1.
  EXPECT_THAT(Grid(list).Column("U"), ElementsAre("x", "", ""));
  list.Press("Cancel");
  // The list was cancelled, but the mark set there and the one set through "Define" are both in
  // the model by then.
  EXPECT_TRUE(Index(0).foreign && Index(1).unique);
}

TEST_F(IndexDialogs, AnAlternateKeyIsDefinedAndSaved) {
  const auto table = OpenDefinition(Table("CUSTOMER"));
  table.Press("Alt. Keys");
  const auto dialog = app.Dialog();
  app.Keys("Down").Type("Number").Keys("Alt+E").Type("id").Keys("Alt+C");
  // NUMBER is a key of ORDERS, so a key code has to be unique beyond its own table.
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("same code (NUMBER)"));
  app.Type("PERSON").Keys("Alt+C");
  const auto code = dialog.Control(id::alt_keys::kColumnCode);
  code.Fill("NAME");
  dialog.Press("Create");
  dialog.Press(id::kRowUp);
  code.Fill("CITY");
  dialog.Press("Modify");
  dialog.Screenshot("alt_keys");
  dialog.Press("OK");
  // Cancelling the table definition does not take back the key, which was stored by the OK of its
  // own dialog.
  table.Press("Cancel");

  SaveAndReopen();
  const DictAltKey& key = *AltKeysOf(Table("CUSTOMER")).at(0);
  EXPECT_EQ(key.Code(), "PERSON");
  EXPECT_THAT(CodesOf(ColumnsOf(key)), ElementsAre("ID", "CITY"));
}

}  // namespace
