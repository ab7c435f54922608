/*
 * Tests how references between tables are edited: their joins, their integrity rules and the list
 * that creates them. The model has a two-column key of which only ID is joined, which leaves SHOP
 * free for new joins. Joins typed in the definition wait for its OK, whereas the dialogs opened
 * from it store their own changes at once. Accepting the list also brings joins and foreign key
 * marks into line with the parent's key.
 */
#include "model/object_symbols.h"
#include "pdm/rules/migration.h"
#include "res/pdm/dialogs/references.h"
#include "support/grid_driver.h"
#include "support/model_window.h"
#include "ui/lists/list_controls.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace ids = id::reference_definition;

// ORDERS.STORE is a plain mandatory column with a name unlike any in CUSTOMER, so a join with SHOP
// has to be typed by hand.
void Shop(ModelBuilder& m) {
  m.Table("CUSTOMER", {"ID INTEGER pk", "SHOP INTEGER pk", "NAME TEXT"});
  m.Table("ORDERS", {"NUM INTEGER pk", "ID INTEGER fk", "STORE INTEGER mandatory"});
  m.Table("LINE", {"POS INTEGER pk"});
  m.Reference("CUSTOMER", "ORDERS", {"ID"});
}

class ReferenceDialogs : public ModelWindowTest {
 protected:
  void SetUp() override { NewModel(Shop); }

  DictReference& Reference() { return *ReferencesOf(Model()).at(0); }
  WindowDriver List() { return app.Menu("Dictionary", "List of References").Dialog(); }

  // Only fills the two fields. No join exists until "Create" is pressed, and one test relies on
  // that to leave a join half entered.
  static void TypeJoin(const WindowDriver& dialog, const char* parent, const char* child) {
    dialog.Control(ids::kParentColumn).Fill(parent);
    dialog.Control(ids::kChildColumn).Fill(child);
  }
};

TEST_F(ReferenceDialogs, JoinsAreCheckedCreatedAndOrdered) {
  const auto dialog = OpenDefinition(Reference());
  // The cases are an unknown column, a parent column already joined, a parent column outside the
  // key and a child column already joined.
  const char* const kRefused[][3] = {{"NONE", "STORE", "Column NONE doesn't exist"},
                                     {"ID", "STORE", "same code (ID)"},
                                     {"NAME", "STORE", "NAME of Table CUSTOMER is not part"},
                                     {"SHOP", "ID", "same code (ID)"}};
  for (const auto& [parent, child, message] : kRefused) {
    TypeJoin(dialog, parent, child);
    dialog.Press("Create");
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr(message));
  }
  // The last refusal leaves SHOP in the parent field and the child field ready for typing, so
  // "store" completes the join SHOP=STORE. The row-up press then moves it before ID=ID.
  app.Type("store").Keys("Alt+R");
  dialog.Press(id::kRowUp);
  dialog.Screenshot("reference_definition");
  dialog.Press("OK");

  SaveAndReopen();
  EXPECT_THAT(JoinTextsOf(Reference()), ElementsAre("SHOP=STORE", "ID=ID"));
  EXPECT_TRUE(Column("ORDERS.STORE").foreign);
  EXPECT_TRUE(Reference().mandatory && !Reference().change_parent_allowed);
}

TEST_F(ReferenceDialogs, CancelTakesBackTheJoinsAndOkAsksAboutTypedOnes) {
  auto dialog = OpenDefinition(Reference());
  dialog.Press("Delete");
  TypeJoin(dialog, "SHOP", "STORE");
  dialog.Press("Create");
  dialog.Press("Cancel");
  app.TakeMessageBox("Yes");
  // Both the deletion and the newly created join are undone, since neither is final before the OK
  // of the definition.
  EXPECT_THAT(JoinTextsOf(Reference()), ElementsAre("ID=ID"));

  dialog = OpenDefinition(Reference());
  dialog.Press("Delete");
  TypeJoin(dialog, "SHOP", "STORE");
  dialog.Press("OK");
  // SHOP and STORE were typed but not created. OK asks about them instead of dropping them, and
  // "Yes" makes the join.
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("Values have been entered"));
  EXPECT_THAT(JoinTextsOf(Reference()), ElementsAre("SHOP=STORE"));
}

TEST_F(ReferenceDialogs, TheJoinsFollowAColumnDeletedMeanwhile) {
  const auto dialog = OpenDefinition(Reference());
  dialog.Press("ORDERS");
  app.Dialog().Press("Column");
  // Deletes ORDERS.ID, the child column of the only join. The OK of the column list is final, so
  // cancelling the table definition afterwards does not bring the column back, and the reference
  // dialog, still open, has to drop the join.
  app.Keys("Down, Alt+D").Dialog().Press("OK");
  app.Dialog().Press("Cancel");
  EXPECT_THAT(dialog.Control(ids::kJoins).Items(), IsEmpty());
  dialog.Press("OK");
  EXPECT_FALSE(dialog.IsOpen());
}

TEST_F(ReferenceDialogs, AMandatoryParentExcludesSetNullAndBindsTheColumns) {
  const auto definition = OpenDefinition(Reference());
  definition.Control("Name").Fill("Places");
  definition.Press("Integrity");
  const auto dialog = app.Dialog();
  // The new name has not been stored yet; the integrity dialog shows what is typed in the
  // definition.
  EXPECT_EQ(dialog.Control("Name").Text(), "Places");
  app.Keys("Alt+S, Alt+A, Alt+M");
  // A mandatory parent means that the child columns can't be null, which rules out Set Null.
  EXPECT_FALSE(dialog.Control("Set Null").IsEnabled());
  dialog.Screenshot("integrity");
  dialog.Press("OK");
  definition.Press("Cancel");

  SaveAndReopen();
  EXPECT_EQ(Reference().update_rule, RefRule::kCascade);
  EXPECT_EQ(Reference().delete_rule, RefRule::kRestrict);
  // ORDERS.ID was created without the mandatory mark and gets it from the reference. Cancelling
  // the definition did not undo this.
  EXPECT_TRUE(Reference().mandatory && Column("ORDERS.ID").mandatory);
}

TEST_F(ReferenceDialogs, ANewRowMigratesTheKeyAndGetsASymbol) {
  const auto list = List();
  app.Keys("Alt+P").Type("LINE");
  // The parent of an existing reference is fixed, so the typed LINE changes nothing; only a new
  // row takes table names.
  EXPECT_EQ(list.Control("Parent").Text(), "CUSTOMER");
  list.Press("New");
  const auto on = PdmAutoMigrOverride(true);
  app.Type("Has lines").Keys("Enter, Enter");
  EXPECT_EQ(app.TakeMessageBox(), "The Parent table must be entered !");
  app.Type("orders").Keys("Alt+L").Type("LINES").Keys("Enter");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Table LINES doesn't exist"));
  app.Type("LINE");
  list.Press("Define");
  app.Dialog().Control("Code").Fill("CONTAINS");
  app.Keys("Enter");
  list.Screenshot("reference_list");
  list.Press("OK");

  const DictReference& reference = *ReferencesOf(Model()).at(1);
  EXPECT_EQ(reference.Code(), "CONTAINS");
  // LINE was created with POS alone. Its NUM column comes from the key of ORDERS, copied when the
  // list was accepted.
  EXPECT_THAT(JoinTextsOf(reference), ElementsAre("NUM=NUM"));
  EXPECT_TRUE(ObjHasVisibleSymbol(reference, Model()));
}

TEST_F(ReferenceDialogs, WithoutAutomaticMigrationTheListDeletesNoColumn) {
  // The join on ID loses its basis once ID is outside the parent's key. OK removes the join and
  // the foreign mark, but the lookup of ORDERS.ID below shows that the column itself stays.
  Column("CUSTOMER.ID").primary = false;
  List().Press("OK");
  EXPECT_THAT(JoinsOf(Reference()), IsEmpty());
  EXPECT_FALSE(Column("ORDERS.ID").foreign);
}

}  // namespace
