/*
 * Drives the query window through menus, keys and controls, then checks the SQL, the objects and
 * the change marks left on the view and its model. Opening the window disables the model's own
 * windows and makes a separate diagram current; OK writes the query back to the view, while Cancel
 * and the close box drop the edits. Most of the flow relies on shop and view, which must be set
 * before the window is used. The last tests go further and run the SQL on real databases.
 */
#include "pdm/query/query_window.h"

#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "dbms/odbc/model_connection.h"
#include "foundation/file_stream.h"
#include "foundation/switches.h"
#include "model/file/model_file.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/query/view_fixture.h"
#include "pdm/window/editor.h"
#include "platform/controls.h"
#include "platform/mdi.h"
#include "res/pdm/query/query_dialog.h"
#include "support/servers.h"

namespace {

namespace ids = id::query_definition;

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// While the query window is open, Model() is the query's own model, so tests reach the original
// one through shop. Comparing the two tells whether the window has closed.
class QueryWindow : public ViewTest {
 protected:
  // On a view of ORDERS.
  void Open(std::string_view sql = {}) {
    shop = &NewShop();
    view = &NewView({&Table("ORDERS")});
    if (!sql.empty()) view->query = QryParseSql(sql);
    // Clears the marks left by the setup, so that any mark found later comes from the query
    // window.
    ModelSetModified(*shop, false);
    GobjSetChanged(*shop->diagram.Get(), false);
    ContextMenu(*view).Menu("Query");
  }

  WindowDriver Panel() const { return app.Document().Child("Dialog"); }
  WindowDriver Item(int id) const { return Panel().Control(id); }
  // Lists the members of the current model, so with the window open it gives the tables and
  // references in the query's diagram.
  std::vector<std::string> Shown() const { return CodesOf(Model().members.All()); }

  void ExpectClosed() {
    EXPECT_EQ(&Model(), shop);
    EXPECT_TRUE(app.Document().IsEnabled());
  }

  ModelRecord* shop = nullptr;
  DictView* view = nullptr;
};

TEST_F(QueryWindow, BuildsAQueryPageByPage) {
  Open("select O.NUM from ORDERS O");
  EXPECT_FALSE(WindowDriver(shop->window).IsEnabled());
  EXPECT_TRUE(Item(ids::kColumnsExpression).HasFocus());
  EXPECT_THAT(app.MenuItems({"Query"}), Contains("*Columns"));

  app.Keys("Alt+T");
  // The new alias must also reach columns already chosen: the Columns page shows X.NUM below,
  // although the query was opened with O.NUM.
  Item(ids::kTablesAlias).Fill("X");
  Item(ids::kTablesAvailable).Choose("CUSTOMER");
  // Adding the second table also brings in CUSTOMER_ORDERS, the reference that links it to ORDERS.
  EXPECT_THAT(Shown(), ElementsAre("ORDERS", "CUSTOMER", "CUSTOMER_ORDERS"));
  app.Frame().Screenshot("query_tables");

  app.Menu("Query", "Columns");
  EXPECT_THAT(Item(ids::kColumnsRows).Items(), ElementsAre("X.NUM"));
  const auto available = Item(ids::kColumnsAvailable);
  EXPECT_THAT(available.Items(), ElementsAre("*", "X.*", "X.NUM", "X.ID", "CUSTOMER.*",
                                             "CUSTOMER.ID", "CUSTOMER.NAME"));
  available.Choose("CUSTOMER.NAME");
  available.Choose("X.ID");
  // Choosing X.ID a second time takes it out again. That leaves X.NUM and CUSTOMER.NAME, and
  // moving the latter up gives the order expected in the final select list.
  available.Choose("X.ID");
  Panel().Press(ids::kColumnsUp);
  Item(ids::kColumnsExpression).Fill("count(*)");
  Item(ids::kColumnsAlias).Fill("N");
  Panel().Press("Add");
  app.Frame().Screenshot("query_columns");

  // Clicks the diagram first, so that Alt+E is tried from there and not from a field of the panel.
  Diagram().Click({400, 5});
  app.Keys("Alt+E");
  Item(ids::kWhereLeft).Choose("X.ID");
  Item(ids::kWhereOperator).Choose("=");
  Item(ids::kWhereRight).Choose("CUSTOMER.ID");
  Panel().Press("Add");
  Panel().Press("AND");
  // Only the right side is typed: the left side X.ID and the operator carry over from the first
  // condition, which gives "and X.ID = 7".
  Item(ids::kWhereRight).Fill("7");
  Panel().Press("Add");
  app.Frame().Screenshot("query_where");

  app.Keys("Alt+G");
  Item(ids::kGroupAvailable).Choose("CUSTOMER.NAME");
  Item(ids::kGroupAvailable).Choose("X.NUM");
  app.Frame().Screenshot("query_group");
  // Fills the having condition by keyboard alone, with Tab moving from left side to operator to
  // right side and Alt+A adding the row.
  app.Keys("Alt+V").Type("count(*)").Keys("Tab").Type(">").Keys("Tab").Type("1").Keys("Alt+A");
  app.Keys("Alt+D");
  Item(ids::kOrderAvailable).Choose("X.NUM");
  Item(ids::kOrderDirection).Choose("DESC");
  app.Frame().Screenshot("query_order");
  Panel().Press("OK");

  ExpectClosed();
  EXPECT_EQ(SqlOf(*view),
            "select CUSTOMER.NAME, X.NUM, count(*) N from ORDERS X, CUSTOMER "
            "where X.ID = CUSTOMER.ID and X.ID = 7 group by CUSTOMER.NAME, X.NUM "
            "having count(*) > 1 order by X.NUM DESC");
  // The view's tables follow the from clause, so CUSTOMER has joined the ORDERS it was created on.
  EXPECT_THAT(CodesOf(view->objects.Of<DictTable>()), ElementsAre("ORDERS", "CUSTOMER"));
  EXPECT_TRUE(ModelIsModified(*shop));
}

TEST_F(QueryWindow, CancelAndTheCloseBoxChangeNothing) {
  Open();
  const QryBuf before = view->query;
  // The first round leaves by the button, the second by the close box, and both must give the same
  // result.
  for (const bool by_button : {true, false}) {
    app.Menu("Query", "Add Tables and References").Dialog().Control("Available").Choose("LINE");
    app.Keys("Alt+A").Dialog().Press("OK");
    EXPECT_THAT(Item(ids::kColumnsAvailable).Items(), Contains("LINE.POS"));
    app.Keys("Alt+T");
    // ORDERS is already in the query, so choosing it takes it out and only LINE remains.
    Item(ids::kTablesAvailable).Choose("ORDERS");
    EXPECT_THAT(Shown(), ElementsAre("LINE"));
    by_button ? Panel().Press("Cancel") : app.Document().CloseBox();

    ExpectClosed();
    EXPECT_TRUE(view->query == before);
    EXPECT_THAT(CodesOf(view->objects.All()), ElementsAre("ORDERS"));
    EXPECT_FALSE(ModelIsChanged(*shop));
    // Opens the window again for the next round; after the last round it stays open for the checks
    // below the loop.
    ContextMenu(*view).Menu("Query");
  }
  // Activating the waiting model window must not make its model current, and the application must
  // still be able to close with the query open.
  app.Run([this] { MdiActivate(shop->window); });
  EXPECT_NE(&Model(), shop);
  app.Frame().CloseBox();
  EXPECT_FALSE(app.IsRunning());
}

TEST_F(QueryWindow, KeepsEveryWindowOfTheModelWaiting) {
  CfgSwitches().sub_models = true;
  shop = &NewShop();
  Select({&Table("LINE")});
  app.Menu("Dictionary", "Sub-Models", "New");
  const Window part = Model().window;
  // The new sub-model is current at this point, so the main window is activated before the view is
  // created.
  app.Run([this] { MdiActivate(shop->window); });
  view = &NewView({&Table("ORDERS")});
  ContextMenu(*view).Menu("Query");
  // Both windows have to be disabled here, and both enabled again after Cancel; handling only the
  // window that the query was opened from would fail.
  EXPECT_FALSE(WinIsEnabled(part) || WinIsEnabled(shop->window));
  Panel().Press("Cancel");
  EXPECT_TRUE(WinIsEnabled(part) && WinIsEnabled(shop->window));
}

TEST_F(QueryWindow, ItsDiagramLeadsToTheTablesButCannotDeleteThem) {
  Open();
  const DictTable& orders = Table("ORDERS");
  ContextMenu(orders);
  // The exact list matters: a table in the query's diagram offers no entry that deletes it.
  EXPECT_THAT(app.MenuItems({}), ElementsAre("Definition", "Description", "Annotation", "Columns"));
  ContextMenu(orders).Menu("Description").Dialog().Press("Cancel");

  Item(ids::kColumnsExpression).Click();
  // Del has to go where the focus is: in the field it removes the O of ORDERS.NUM, and after a
  // click on the diagram it must leave the table's symbol alone.
  app.Keys("Home, Del");
  EXPECT_EQ(Item(ids::kColumnsExpression).Text(), "RDERS.NUM");
  Diagram().Click(PointOf(orders));
  app.Keys("Del");
  EXPECT_TRUE(ObjHasVisibleSymbol(orders, Model()));

  PickTool(tool::kEraser);
  Diagram().Click(PointOf(orders));
  EXPECT_THAT(CodesOf(TablesOf(*shop)), Contains("ORDERS"));
  Panel().Press("OK");
  EXPECT_THAT(CodesOf(view->objects.All()), ElementsAre("ORDERS"));
  EXPECT_TRUE(ObjHasVisibleSymbol(Table("ORDERS"), *shop));
}

// Where users have sub-models, erasing a symbol of a sub-model asks whether its object goes too:
// the query's diagram never lets it go, and asks nothing.
class SubBuiltQueryWindow : public QueryWindow {};

TEST_F(SubBuiltQueryWindow, ErasesATableWithoutAskingAndLeavesItInTheModel) {
  Open();
  PickTool(tool::kEraser);
  Diagram().Click(PointOf(Table("ORDERS")));
  EXPECT_THAT(CodesOf(TablesOf(*shop)), Contains("ORDERS"));
  Panel().Press("OK");
  EXPECT_TRUE(ObjHasVisibleSymbol(Table("ORDERS"), *shop));
}

// The window's sub-model goes with the window: a model saved meanwhile opens without it.
TEST_F(SubBuiltQueryWindow, IsNoSubModelOfTheSavedFile) {
  Open();
  FileStream stream;
  // Saves while the window is still open, when its sub-model exists, and names shop explicitly
  // because Model() is the query's own.
  ModelFileWriteStream(stream, *shop);
  EXPECT_THAT(stream.bytes, Not(HasSubstr("ORVSUBM")));
  EXPECT_THAT(stream.bytes, Not(HasSubstr("ORVSUBO")));
}

TEST_F(QueryWindow, RefusesAnEmptyOrRepeatedColumnButLeavesThoseOfASelfJoin) {
  Open("select A.NUM, B.NUM, A.ID from ORDERS A, ORDERS B");
  const auto rows = Item(ids::kColumnsRows);
  const auto field = Item(ids::kColumnsExpression);
  EXPECT_FALSE(Item(ids::kColumnsUp).IsEnabled());
  // ORDERS.ID is already selected through A.ID, so this adds no row: the statement at the end has
  // only A.NUM and C.NUM.
  field.Fill("orders.id");
  Panel().Press("Add");
  field.Fill("");
  rows.Choose("A.ID");
  // The current row has an empty expression, so the move to A.ID is refused and row 0 stays
  // current.
  EXPECT_EQ(ItemsCurrent(rows.window()), 0);

  field.Fill("A.NUM");
  Item(ids::kColumnsAlias).Fill("FIRST");
  rows.Choose("A.ID");
  EXPECT_FALSE(Item(ids::kColumnsDown).IsEnabled());
  // Removing the last row makes the one before it current, hence B.NUM in the field.
  Panel().Press("Remove");
  EXPECT_EQ(field.Text(), "B.NUM");
  app.Keys("Alt+T");
  Item(ids::kTablesRows).Click();
  app.Keys("End");
  // End has moved to the second table, so its alias changes from B to C and B.NUM becomes C.NUM.
  Item(ids::kTablesAlias).Fill("C");
  app.Keys("Enter");
  EXPECT_EQ(SqlOf(*view), "select A.NUM FIRST, C.NUM from ORDERS A, ORDERS C");
}

TEST_F(QueryWindow, HelpsToWriteConditionsAndKeepsLongOnesWhole) {
  // Gives a right side of 2002 characters, which has to come back uncut in the final SQL.
  const std::string list = "(" + std::string(2000, '1') + ")";
  Open("select NUM from ORDERS where ID in " + list + " and NUM = 1");
  app.Keys("Alt+E");
  EXPECT_THAT(Item(ids::kWhereOperator).Items(), Contains("not like"));
  Item(ids::kWhereRows).Choose("and");
  EXPECT_TRUE(Item(ids::kWhereAnd).IsChecked());
  EXPECT_FALSE(Item(ids::kZoom).IsEnabled());
  // The two buttons put parentheses round the current condition and OR replaces its and, so "and
  // NUM = 1" turns into "or ( NUM = 1 )" before the right side is edited.
  Panel().Press(ids::kWhereOpen);
  Panel().Press(ids::kWhereClose);
  Panel().Press("OR");
  EXPECT_FALSE(Item(ids::kWhereAnd).IsChecked());

  Item(ids::kWhereRight).Fill("2");
  Panel().Press("Zoom");
  TypeSql("ID + 3");
  EXPECT_TRUE(Item(ids::kWhereRight).HasFocus());
  Panel().Press("OK");
  EXPECT_EQ(SqlOf(*view), "select NUM from ORDERS where ID in " + list + " or ( NUM = ID + 3 )");
}

TEST_F(QueryWindow, ATypedQueryGivesTheSameRowsAfterSavingAndGenerating) {
  const std::string typed =
      "select ORDERS.NUM from ORDERS join CUSTOMER on CUSTOMER.ID = ORDERS.ID "
      "where NUM = ORDERS.ID + 1 and NAME like 'x  and %y%' "
      "union select POS from LINE where NUM in (select NUM from ORDERS where ID > 1 order by 1)";
  const TestDatabase database(Server::kSqlite);
  Open();
  app.Menu("Query", "Show SQL");
  TypeSql(typed);
  // Visits two pages before OK, since loading and leaving a page must not alter the query.
  app.Keys("Alt+E").Keys("Alt+T");
  Panel().Press("OK");

  ModelRecord& reopened = SaveAndReopen();
  app.Run([&] {
    GenRun run({}, reopened);
    run.options.script_file = "shop.sql";
    run.options.create_view = true;
    EXPECT_TRUE(GenCreationScript(run));
  });
  ASSERT_TRUE(database.RunFile(ScratchPath("shop.sql")));
  ASSERT_TRUE(
      database.Run("insert into CUSTOMER values (1, 'x  and y'), (2, 'x and y');"
                   "insert into ORDERS values (1, 1), (2, 1), (3, 2);"
                   "insert into LINE values (10, 2), (20, 3);"));
  // Runs the typed query first, to show that the expected rows are its own before the generated
  // view is compared with them.
  EXPECT_THAT(database.Query(typed), ElementsAre("2", "20"));
  EXPECT_THAT(database.Query("select * from " + ViewsOf(reopened).at(0)->Code()),
              ElementsAre("2", "20"));
}

class VerifySqlOnServer : public QueryWindow, public testing::WithParamInterface<Server> {};
ON_EACH_SERVER(VerifySqlOnServer);

TEST_P(VerifySqlOnServer, TellsARightQueryFromAWrongOneAndRunsNeither) {
  const TestDatabase database(GetParam());
  ASSERT_TRUE(database.Run("create table ORDERS (NUM int); insert into ORDERS values (1);"));
  Open("create view V as select NUM from ORDERS");
  app.Menu("Query", "Verify SQL Syntax")
      .Dialog()
      .Control("Data Source Name")
      .Choose(OdbcDataSourceText(database.Login().source));
  app.Dialog().Press("Connect");
  EXPECT_EQ(app.TakeMessageBox(), "The SQL order of the query is correct.");

  Item(ids::kColumnsExpression).Fill("nowhere");
  // The connection made above is still in use, so no connect dialog comes up; the server's message
  // is taken first and the verdict second.
  app.Menu("Query", "Verify SQL Syntax");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("nowhere"));
  EXPECT_EQ(app.TakeMessageBox(), "The SQL order of the query is incorrect.");

  app.Menu("Query", "Show SQL");
  TypeSql("delete from ORDERS");
  app.Menu("Query", "Verify SQL Syntax");
  while (app.HasMessageBox()) app.TakeMessageBox();
  // The row is still there, which shows that the delete was checked without being run. The boxes
  // before it are only drained, as their number may differ between servers.
  EXPECT_THAT(database.Query("select NUM from ORDERS"), ElementsAre("1"));
}

}  // namespace
