/*
 * Works the column list of a table through its window and checks the columns, domains and joins
 * that result. Each test starts from the model that Shop builds, with a chain of references from
 * CUSTOMER over ORDERS to LINE. Edits are made in a grid and in fields that show its current row;
 * leaving a field or a row checks the entry and may ask a question. Most tests press OK before
 * they look at the model.
 */
#include "pdm/rules/migration.h"
#include "support/grid_driver.h"
#include "support/model_window.h"
#include "ui/lists/list_controls.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// ORDERS.ID belongs to both references, as child of CUSTOMER.ID and as parent of LINE.ID. PAYER is
// foreign but in no join, which makes it the column that can replace ID.
void Shop(ModelBuilder& m) {
  m.Domain("MONEY", "NUMERIC(10,2)");
  m.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30) mandatory"});
  m.Table("ORDERS", {"ID INTEGER pk fk", "PAYER INTEGER fk"});
  m.Table("LINE", {"ID INTEGER fk"});
  m.Reference("CUSTOMER", "ORDERS", {"ID"});
  m.Reference("ORDERS", "LINE", {"ID"});
}

class ColumnList : public ModelWindowTest {
 protected:
  void SetUp() override { NewModel(Shop); }

  WindowDriver Open(std::string_view table) {
    return ContextMenu(Table(table)).Menu("Columns").Dialog();
  }
  std::vector<std::string> Codes(std::string_view table) {
    return CodesOf(ColumnsOf(Table(table)));
  }
};

TEST_F(ColumnList, ColumnsAreEnteredByKeyboardAndSaved) {
  const auto list = Open("CUSTOMER");
  // Two steps down from the first of two rows lead to the empty row at the end, where typing
  // starts a new column. Alt+G then goes to the length.
  app.Keys("Down, Down").Type("Credit limit").Keys("Tab, Tab").Type("NUMERIC(10,2)").Keys("Alt+G");
  EXPECT_EQ(list.Control("Precision").Text(), "2");
  app.Type("12");
  // The length rewrites its part of the type: NUMERIC(10,2) becomes NUMERIC(12,2), and the
  // precision stays.
  EXPECT_EQ(Grid(list).Cell(2, "Type"), "NUMERIC(12,2)");
  app.Keys("Alt+L").Type("What may be owed").Keys("F6, Down").Type("Shop").Keys("Alt+P, Alt+M");
  EXPECT_THAT(Grid(list).Column("M"), ElementsAre("x", "x", "", "x"));
  // Moves Shop, the current row, above Credit limit; the saved order below shows it.
  list.Press(id::kRowUp);
  list.Screenshot("column_list");
  list.Press("OK");

  SaveAndReopen();
  EXPECT_THAT(Codes("CUSTOMER"), ElementsAre("ID", "NAME", "SHOP", "CREDIT_LIMIT"));
  // Looked up only now, as reopening reads the columns anew from the file.
  const DictColumn& limit = Column("CUSTOMER.CREDIT_LIMIT");
  EXPECT_EQ(std::tie(limit.data_type, limit.length, limit.precision, limit.label),
            std::tuple("NUMERIC(12,2)", 12, 2, "What may be owed"));
  EXPECT_TRUE(Column("CUSTOMER.SHOP").primary);
  // No type was entered for this column, yet it is not saved without one.
  EXPECT_NE(Column("CUSTOMER.SHOP").data_type, "");
}

TEST_F(ColumnList, AChosenTypeIsCompletedByTyping) {
  const auto list = Open("CUSTOMER");
  list.Control("Data Type").Choose("varchar(%n)");
  // Choosing the type leaves the place of %n ready for typing, so 40 completes it to varchar(40).
  app.Type("40");
  EXPECT_EQ(list.Control("Length").Text(), "40");
  EXPECT_EQ(Grid(list).Cell(0, "Type"), "varchar(40)");
  list.Press("OK");
  EXPECT_EQ(Column("CUSTOMER.ID").data_type, "varchar(40)");
}

TEST_F(ColumnList, ADomainTypesTheColumnUnlessTheUserKeepsTheType) {
  const auto list = Open("CUSTOMER");
  list.Control("Domain").Fill("MONEY");
  // Starting a new row leaves the first, where the type INTEGER and that of the domain disagree;
  // hence the question.
  list.Press("New");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("keep these values"));
  app.Type("Balance");
  list.Control("Domain").Fill("MONEY");
  list.Press("OK");
  EXPECT_EQ(Column("CUSTOMER.ID").data_type, "INTEGER");
  // Keeping the type does not refuse the domain: the column has both.
  EXPECT_TRUE(Column("CUSTOMER.ID").domain);
  EXPECT_EQ(Column("CUSTOMER.BALANCE").data_type, "NUMERIC(10,2)");
}

// Typed or chosen, a domain gives its type to a column that has none, whichever way the user then
// leaves the row.
TEST_F(ColumnList, ATypedDomainTypesTheNewColumnAsAChosenOneDoes) {
  const auto list = Open("CUSTOMER");
  list.Press("New");
  app.Type("Balance").Keys("Alt+I").Type("MONEY").Keys("Tab");
  // Going to another row makes the list check and take over the row being left.
  Grid(list).Click(0, "Name");
  list.Press("New");
  app.Type("Credit");
  list.Press("?");
  // Takes the domain that the chooser offers, MONEY being the only one in the model.
  app.Keys("Enter");
  Grid(list).Click(0, "Name");
  list.Press("OK");
  for (const char* name : {"CUSTOMER.BALANCE", "CUSTOMER.CREDIT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Column(name).data_type, "NUMERIC(10,2)");
    EXPECT_EQ(Column(name).domain.Get(), ModelFindByCode<DictDomain>(Model(), "MONEY"));
  }
}

// Where the default type is not empty, the row that was checked before the domain was typed has it,
// which is no type of the user's: the typed domain still gives its own, at once when the field is
// left, however its code is written, and also when the row is left from the field itself.
TEST_F(ColumnList, ATypedDomainReplacesTheTypeThatOnlyTheDefaultGave) {
  // Replaces the model from SetUp by one whose default type is varchar(30).
  NewModel(Shop, "PostgreSQL");
  const auto list = Open("CUSTOMER");
  list.Press("New");
  app.Type("Balance").Keys("Alt+I").Type("MONEY").Keys("Tab");
  EXPECT_EQ(list.Control("Data Type").Text(), "NUMERIC(10,2)");
  EXPECT_EQ(Grid(list).Cell(2, "Type"), "NUMERIC(10,2)");

  // Adds a column, leaves its row so that it gets the default type, and comes back to it. Returns
  // the row, which is the last one.
  const auto given_the_default = [&](std::string_view name) {
    list.Press("New");
    app.Type(name);
    Grid(list).Click(0, "Name");
    const int row = Grid(list).RowCount() - 1;
    EXPECT_EQ(Grid(list).Cell(row, "Type"), "varchar(30)");
    Grid(list).Click(row, "Name");
    return row;
  };
  const int credit = given_the_default("Credit");
  // Small letters and trailing blanks still find MONEY.
  list.Control("Domain").Fill("money  ");
  app.Keys("Tab");
  EXPECT_EQ(Grid(list).Cell(credit, "Type"), "NUMERIC(10,2)");
  // Leaving the row must not ask whether to keep varchar(30), since the user never chose that
  // type.
  Grid(list).Click(0, "Name");
  EXPECT_FALSE(app.HasMessageBox());

  given_the_default("Limit");
  // Enter in the domain field leaves field, row and dialog in one go, so the domain has to be
  // applied before the list closes.
  app.Keys("Alt+I").Type("MONEY").Keys("Enter");
  EXPECT_FALSE(app.HasMessageBox());
  for (const char* name : {"CUSTOMER.BALANCE", "CUSTOMER.CREDIT", "CUSTOMER.LIMIT"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(Column(name).data_type, "NUMERIC(10,2)");
    EXPECT_EQ(Column(name).domain.Get(), ModelFindByCode<DictDomain>(Model(), "MONEY"));
  }
}

// A chosen domain, a moved row and a new column are all pending when Esc is pressed, and none of
// them may reach the model.
TEST_F(ColumnList, CancelLeavesTheColumnsAsTheyWere) {
  const auto list = Open("CUSTOMER");
  list.Press("?");
  app.Dialog().Screenshot("choose_domain");
  app.Keys("Enter");
  list.Press(id::kRowDown);
  list.Press("New");
  app.Type("Extra").Keys("Up, Esc");
  app.TakeMessageBox("Yes");
  EXPECT_THAT(Codes("CUSTOMER"), ElementsAre("ID", "NAME"));
  EXPECT_EQ(Column("CUSTOMER.ID").data_type, "INTEGER");
  EXPECT_FALSE(Column("CUSTOMER.ID").domain);
}

TEST_F(ColumnList, TheChildrenFollowTheKey) {
  // Held in a variable so that the override lasts until the list has been closed with OK, which is
  // when the child columns are changed.
  const auto on = PdmAutoMigrOverride(true);
  const auto list = Open("CUSTOMER");
  Grid(list).Edit(0, "Code", "CUSTNO");
  Grid(list).Click(1, "P");
  list.Press("OK");
  // The child column ID is renamed with its parent and keeps its place, while NAME, now part of
  // the key, is added at the end with a join of its own.
  EXPECT_THAT(Codes("ORDERS"), ElementsAre("CUSTNO", "PAYER", "NAME"));
  EXPECT_THAT(JoinTextsOf(*ReferencesOf(Model())[0]), ElementsAre("CUSTNO=CUSTNO", "NAME=NAME"));
}

TEST_F(ColumnList, AColumnOfBothKeysGoesWithItsChildColumns) {
  const auto list = Open("ORDERS");
  list.Press("Delete");
  // With No the column is deleted without a replacement. LINE.ID, its child, goes as well, while
  // the parent CUSTOMER.ID is untouched.
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("replace the column \"ID\""));
  list.Press("OK");
  EXPECT_THAT(Codes("ORDERS"), ElementsAre("PAYER"));
  EXPECT_THAT(Codes("LINE"), IsEmpty());
  EXPECT_THAT(Codes("CUSTOMER"), ElementsAre("ID", "NAME"));
}

TEST_F(ColumnList, AnotherForeignColumnTakesOverTheJoins) {
  const auto list = Open("ORDERS");
  list.Press("Delete");
  app.TakeMessageBox("Cancel");
  // Cancel calls off the deletion itself, not just the replacement.
  EXPECT_EQ(Grid(list).RowCount(), 2);
  list.Press("Delete");
  app.TakeMessageBox("Yes");
  EXPECT_THAT(app.Dialog().Text(), HasSubstr("to Replace \"ID\""));
  // Takes PAYER, the other foreign column of the table, which then stands in the join where ID
  // was.
  app.Keys("Enter");
  list.Press("OK");
  EXPECT_THAT(JoinTextsOf(*ReferencesOf(Model())[0]), ElementsAre("ID=PAYER"));
}

TEST_F(ColumnList, AddCopiesColumnsAsPlainOnes) {
  const auto list = Open("LINE");
  list.Press("Add");
  app.Keys("Ctrl+A, Enter");
  list.Press("OK");
  // All columns on offer were chosen, but ID is there already and does not come twice.
  EXPECT_THAT(Codes("LINE"), ElementsAre("ID", "NAME", "PAYER"));
  EXPECT_EQ(Column("LINE.NAME").data_type, "VARCHAR(30)");
  // NAME is mandatory in CUSTOMER and PAYER foreign in ORDERS; the copies take the type without
  // these marks.
  EXPECT_FALSE(Column("LINE.NAME").mandatory || Column("LINE.PAYER").foreign);
}

}  // namespace

TEST_F(ColumnList, NewTakesTheNameThatIsBeingTyped) {
  const auto list = Open("CUSTOMER");
  app.Keys("Down, Down").Type("Credit");
  // The cell is still being edited at this point. Its text has to be stored in its own row before
  // the new one is started, or Credit would be lost.
  list.Press("New");
  app.Type("Other");
  list.Press("OK");
  EXPECT_THAT(Codes("CUSTOMER"), ElementsAre("ID", "NAME", "CREDIT", "OTHER"));
}

// The conventions refuse a dot, which a file or a database may have put in a name.
TEST_F(ColumnList, ANameThatTheColumnHasAlreadyIsNotRefused) {
  // Set directly in the model, past the checks of the list.
  Column("CUSTOMER.ID").SetName("Customer no.");
  const auto list = Open("CUSTOMER");
  list.Press("New");
  app.Type("Other");
  // This dot is newly typed and so is refused, while the one in the first row stays untouched
  // through the same OK.
  Grid(list).Edit(1, "Name", "Full name.");
  list.Press("OK");
  EXPECT_EQ(app.TakeMessageBox(), "Invalid name.");
  app.Type("Full name");
  list.Press("OK");
  // The new name Full name leaves the existing code NAME as it was.
  EXPECT_THAT(Codes("CUSTOMER"), ElementsAre("ID", "NAME", "OTHER"));
  EXPECT_EQ(Column("CUSTOMER.ID").Name(), "Customer no.");
  EXPECT_EQ(Column("CUSTOMER.NAME").Name(), "Full name");
}
