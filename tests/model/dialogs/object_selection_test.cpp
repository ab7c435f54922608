/*
 * Runs two selection dialogs over a small model of three tables and two references, and reads back
 * the list that they edit. The fixture builds the model and hands its own list to the dialog, so
 * what a test put there beforehand shows as already selected. A test steers the controls, ends
 * with OK or Cancel, and then looks at the list.
 */
#include "model/dialogs/object_selection.h"

#include "res/model/dialogs/object_selection.h"
#include "support/model_dialog_test.h"
#include "ui/lists/list_controls.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ObjectSelection : public ModelDialogTest {
 protected:
  ObjectSelection() {
    m.Table("ORDERS", {"NUM pk", "ID"});
    m.Table("CUSTOMER", {"ID pk"});
    m.Table("LINE", {"NUM"});
    m.Reference("CUSTOMER", "ORDERS", {"ID"});
    m.Reference("ORDERS", "LINE", {"NUM"});
  }

  WindowDriver Select(ObjSelectSpec spec) {
    // The dialog outlives this call, so the lambda copies the spec; the list is reached through
    // this and stays the fixture's own.
    return Open([=, this](Window w) { return SubModelSelectDialog(w, m.model, spec, selection); });
  }

  ObjList selection;
};

TEST_F(ObjectSelection, LinksFollowTheirEndsAndTheUserGivesTheOrder) {
  const auto dialog = Select({.classes = {ObjClass::kTable, ObjClass::kReference}, .links = true});
  const auto selected = dialog.Control("Selected");
  dialog.Control("Type").Choose("Reference");
  dialog.Press(id::select_objects::kAdd);
  // Adding a reference brings in its two tables ahead of it, so the link stands after both ends.
  EXPECT_THAT(selected.Items(), ElementsAre("CUSTOMER", "ORDERS", "CUSTOMER_ORDERS"));

  dialog.Control("Type").Choose("Table");
  EXPECT_THAT(dialog.Control("Available").Items(), ElementsAre("LINE"));
  app.Keys("Alt+A");
  // LINE was the missing end of ORDERS_LINE, which has now joined the list unasked.
  selected.Choose("ORDERS_LINE");
  EXPECT_EQ(dialog.Control(id::select_objects::kDescription).Text(),
            R"(Reference "ORDERS_LINE" between Table "ORDERS" and Table "LINE")");
  dialog.Screenshot("select_objects");

  selected.Choose("LINE");
  dialog.Press(id::kRowUp);
  dialog.Press(id::kRowUp);
  // Removing CUSTOMER also removes CUSTOMER_ORDERS, which loses an end.
  selected.Choose("CUSTOMER");
  app.Keys("Alt+R");
  dialog.Press("OK");
  EXPECT_THAT(CodesOf(selection.All()), ElementsAre("LINE", "ORDERS", "ORDERS_LINE"));
}

TEST_F(ObjectSelection, AGroupedSelectionIsListedByClassAndCancelKeepsTheOldOne) {
  selection.Add(m.Table("LINE"));
  const auto dialog = Select({.classes = {ObjClass::kColumn, ObjClass::kTable}, .grouped = true});
  EXPECT_FALSE(dialog.Control(id::kRowUp).IsVisible());
  dialog.Control("Available").Choose("ORDERS.NUM");
  app.Keys("Alt+A");
  // Grouping puts the column before LINE, although LINE was selected first.
  EXPECT_THAT(dialog.Control("Selected").Items(), ElementsAre("ORDERS.NUM", "LINE"));
  dialog.Press("Cancel");
  EXPECT_THAT(CodesOf(selection.All()), ElementsAre("LINE"));
}

TEST_F(ObjectSelection, ObjectsOfOneClassAreChosenByCode) {
  selection.Add(m.Table("ORDERS"));
  const auto run = [this](Window owner) {
    return DictSelectDialog(owner, m.model, ObjClass::kTable, selection);
  };
  auto dialog = Open(run);
  EXPECT_EQ(dialog.Text(), " List of Tables ");
  dialog.Screenshot("select_by_code");
  app.Keys("Alt+L");
  EXPECT_FALSE(dialog.Control(id::select_by_code::kAddAll).IsEnabled());
  dialog.Press("OK");
  // ORDERS was chosen beforehand yet comes last, as the list comes back in order of code.
  EXPECT_THAT(CodesOf(selection.All()), ElementsAre("CUSTOMER", "LINE", "ORDERS"));

  dialog = Open(run);
  dialog.Press(id::select_by_code::kRemoveAll);
  dialog.Press("OK");
  EXPECT_THAT(selection.All(), IsEmpty());
}

}  // namespace
