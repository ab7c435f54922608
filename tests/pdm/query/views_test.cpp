/*
 * Drives the view dialogs through the user interface and checks what they leave in the model: the
 * views, their SQL, their flags and their symbols. Each test builds the shop model first, then
 * opens a dialog by menu or fixture helper and answers the table selection through one shared
 * helper. Results are read back from the model, mostly as SQL text compared in full, so column
 * order, table order and aliases all count.
 */
#include "pdm/query/views.h"

#include "diagram/container.h"
#include "model/object_symbols.h"
#include "pdm/query/view_fixture.h"
#include "res/model/dialogs/object_selection.h"
#include "support/grid_driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

constexpr char kJoinedQuery[] =
    "select CUSTOMER.ID, CUSTOMER.NAME, ORDERS.NUM from CUSTOMER, ORDERS "
    "where CUSTOMER.ID = ORDERS.ID";

class Views : public ViewTest {
 protected:
  // In the selection dialog, which is open.
  void Choose(const std::vector<std::string>& tables, std::string_view reference = {}) {
    // Takes whichever dialog is open now, so the caller must have opened the selection first.
    const auto dialog = app.Dialog();
    const auto add = [&](std::string_view code) {
      dialog.Control("Available").Choose(code);
      dialog.Press(id::select_objects::kAdd);
    };
    std::ranges::for_each(tables, add);
    if (!reference.empty()) {
      dialog.Control("Type").Choose("Reference");
      add(reference);
    }
    dialog.Press("OK");
  }

  WindowDriver OpenList() { return app.Menu("Dictionary", "Views", "List of Views").Dialog(); }
};

TEST_F(Views, NewJoinsTheSelectedTablesOrAsksForThem) {
  NewShop();
  app.Menu("Dictionary", "Views", "New").Dialog().Press("Cancel");
  EXPECT_THAT(ViewsOf(Model()), IsEmpty());
  // Cancelling must not even mark the model as changed.
  EXPECT_FALSE(ModelIsChanged(Model()));

  app.Menu("Dictionary", "Views", "New");
  Choose({"ORDERS"});
  const DictView& orders = *ViewsOf(Model()).at(0);
  EXPECT_EQ(SqlOf(orders), "select ORDERS.NUM, ORDERS.ID from ORDERS");

  // Only the reference is passed; its two tables and the join condition must follow from it.
  const DictView& joined = NewView({ReferencesOf(Model()).at(0)});
  EXPECT_EQ(SqlOf(joined), kJoinedQuery);
  EXPECT_EQ(GobjGroupSingleSelected(*Model().diagram.Get()), ObjFindSymbol(joined, Model()));
  EXPECT_GT(PlaceOf(joined).Height(), PlaceOf(orders).Height());
}

TEST_F(Views, DefinitionChecksTheNameAndTiesTheCheckOptionToItsConditions) {
  NewShop();
  // Holds the name that the dialog has to refuse further down.
  NewView({&Table("LINE")}).SetName("Lines");
  DictView& view = NewView({&Table("ORDERS")});
  const auto dialog = OpenDefinition(view);
  dialog.Screenshot("view_definition");
  const auto check_option = dialog.Control("With Check Option");
  dialog.Press("Query Only");
  EXPECT_FALSE(check_option.IsEnabled() || check_option.IsChecked());
  dialog.Press("Updatable");
  EXPECT_TRUE(check_option.IsEnabled());
  dialog.Press("Generate View");
  // Updatable alone is not enough: a view that is not generated has no check option either.
  EXPECT_FALSE(check_option.IsEnabled());

  dialog.Press("Tables");
  Choose({"LINE"});
  // An added table joins the from clause but brings no columns to the select list.
  EXPECT_EQ(SqlOf(view), "select ORDERS.NUM, ORDERS.ID from ORDERS, LINE");
  dialog.Press("SQL");
  TypeSql("select ORDERS.NUM from ORDERS O, customer");
  // Typed SQL is matched to the model: ORDERS.NUM takes the alias O, lower-case customer finds
  // CUSTOMER, and LINE drops out of the view's objects.
  EXPECT_EQ(SqlOf(view), "select O.NUM from ORDERS O, customer");
  EXPECT_THAT(CodesOf(view.objects.All()), ElementsAre("ORDERS", "CUSTOMER", "CUSTOMER_ORDERS"));

  // Differs from "Lines" only in case, and still clashes.
  dialog.Control("Name").Fill("LINES");
  dialog.Press("Query");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("same name"));
  dialog.Control("Name").Fill("Big orders");
  // An emptied code is derived again from the name: "Big orders" gives BIG_ORDERS.
  dialog.Control("Code").Fill("");
  dialog.Press("Query");
  EXPECT_EQ(app.Document().Text(), " Query Definition of the View 'BIG_ORDERS' ");
  EXPECT_TRUE(app.Document().Control("Zoom").IsEnabled());
  EXPECT_TRUE(view.updatable);
  EXPECT_FALSE(view.generate || view.with_check_option);
}

TEST_F(Views, ListAsksOnceForTheTablesOfANewRowAndStoresItsMarks) {
  NewShop();
  DictView& old = NewView({&Table("LINE")});
  auto list = OpenList();
  Grid(list).Click(0, "D");
  list.Press("Query Only");
  EXPECT_FALSE(list.Control("With Check Option").IsEnabled());

  list.Press("New");
  // The new row starts as updatable and does not inherit Query Only from the row before.
  EXPECT_TRUE(list.Control("Updatable").IsChecked());
  app.Type("Zone");
  list.Press("Tables");
  // The reference between them comes with the second.
  Choose({"CUSTOMER", "ORDERS"});
  EXPECT_EQ(app.Dialog().window(), list.window());
  list.Screenshot("view_list");
  list.Press("Tables");
  // Cancelling the second selection keeps the tables of the first, as the joined query below
  // shows.
  app.Dialog().Press("Cancel");
  Grid(list).Click(1, "G");
  EXPECT_FALSE(list.Control("With Check Option").IsChecked());
  // Going back to the first row shows that each row keeps its own marks.
  Grid(list).Click(0, "Name");
  EXPECT_TRUE(list.Control("Query Only").IsChecked());
  list.Press("OK");

  const DictView& zone = *ModelFindByCode<DictView>(Model(), "ZONE");
  EXPECT_EQ(SqlOf(zone), kJoinedQuery);
  EXPECT_TRUE(ObjHasVisibleSymbol(zone, Model()) && zone.updatable);
  EXPECT_FALSE(zone.generate || zone.with_check_option);
  EXPECT_FALSE(ObjHasVisibleSymbol(old, Model()) || old.updatable || old.with_check_option);

  list = OpenList();
  list.Press("New");
  app.Type("Gone");
  list.Press("Tables");
  Choose({"LINE"});
  list.Press("Cancel");
  app.TakeMessageBox("Yes");
  EXPECT_EQ(ViewsOf(Model()).size(), 2);

  list = OpenList();
  list.Press("Delete");
  // Query stores the deletion as OK would, then opens the view that is left.
  list.Press("Query");
  EXPECT_THAT(app.Document().Text(), HasSubstr("'ZONE'"));
  EXPECT_THAT(CodesOf(ViewsOf(Model())), ElementsAre("ZONE"));
}

}  // namespace
