/*
 * Covers the step between the SQL text of a view and the columns and tables of the model. Queries
 * are parsed from text, resolved or rewritten against the objects of the view, and mostly compared
 * whole with another parsed query. Changed qualifiers are worked out from two queries: the one
 * before an edit, in which the old names still mean something, and the one after it.
 */
#include "pdm/rules/view_query.h"

#include <gmock/gmock.h>

#include "pdm/query/sql/query_parser.h"
#include "pdm/rules/query_resolve.h"
#include "support/model_builder.h"

namespace {

using testing::ElementsAre;

class ViewQuery : public testing::Test {
 protected:
  // Members are initialised in the order written: the model comes first, then the tables that the
  // reference and the view name by code.
  ModelBuilder m;
  DictTable& orders = m.Table("ORDERS", {"ID pk", "CUST"});
  DictTable& customers = m.Table("CUSTOMERS", {"ID pk", "NAME"});
  DictReference& reference = m.Reference("CUSTOMERS", "ORDERS", {"ID=CUST"});
  DictView& view = m.View("V", {"ORDERS", "CUSTOMERS"});
};

TEST_F(ViewQuery, SelectsEachNameOnceAndJoinsTheTables) {
  QryBuf expected = QryParseSql(
      "select ORDERS.ID, ORDERS.CUST, CUSTOMERS.NAME from ORDERS, CUSTOMERS "
      "where CUSTOMERS.ID = ORDERS.CUST");
  // The parser sees only text, so the mark of a condition that stems from a reference has to be
  // set by hand.
  expected.where[0].from_reference = true;
  EXPECT_TRUE(QryNewView(m.model, view.objects).query == expected);
}

TEST_F(ViewQuery, FindsTheColumnBehindAText) {
  const QryBuf query = QryParseSql("select O.CUST C from ORDERS O, CUSTOMERS");
  // Letter case and the prefix DBA do not matter, and C is the alias of a selected column. O.NAME
  // finds nothing, since ORDERS has no NAME.
  const std::pair<const char*, const char*> cases[] = {
      {"o.id", "ORDERS.ID"},
      {"DBA.CUSTOMERS.ID", "CUSTOMERS.ID"},
      {"NAME", "CUSTOMERS.NAME"},
      {"C", "ORDERS.CUST"},
      {"O.NAME", nullptr},
      {"X.ID", nullptr},
      {"", nullptr},
  };
  for (const auto& [text, column] : cases) {
    EXPECT_EQ(QryResolveColumn(view.objects, query, text), column ? &m.Column(column) : nullptr)
        << text;
  }
  const auto is_join = [&](const char* left, const char* op) {
    return QryIsJoinCondition(view.objects, query,
                              {.left = left, .op = op, .right = "CUSTOMERS.ID"});
  };
  EXPECT_TRUE(is_join("C", "="));
  EXPECT_FALSE(is_join("C", "!="));
  EXPECT_FALSE(is_join("O.ID", "="));
}

TEST_F(ViewQuery, FollowsChangedAliases) {
  const QryBuf before = QryParseSql(
      "select O.ID, NAME N from ORDERS O, CUSTOMERS where O.CUST = CUSTOMERS.ID order by N");
  QryBuf query = before;
  query.from = {{"ORDERS", "X"}, {"CUSTOMERS", "C"}};
  query.select[1].alias = "WHO";
  QryRequalifyColumns(view.objects, before, query);
  EXPECT_TRUE(query == QryParseSql("select X.ID, NAME WHO from ORDERS X, CUSTOMERS C "
                                   "where X.CUST = C.ID order by WHO"));

  query.from[0].alias.clear();
  EXPECT_EQ(QryRequalifyColumn(view.objects, before, query, "O.CUST"), "CUST");
}

TEST_F(ViewQuery, LeavesQualifiersThatAnEditHasNotRenamed) {
  const QryBuf before = QryParseSql("select * from ORDERS A, ORDERS B, CUSTOMERS");
  // B.ID must not become A.ID merely because ORDERS A is still there.
  for (const char* text :
       {"select B.ID from ORDERS A, CUSTOMERS", "select ORDERS.ID from ORDERS A, ORDERS",
        "select A.ID, CUSTOMERS.ID from ORDERS A cross join CUSTOMERS"}) {
    QryBuf query = QryParseSql(text);
    QryRequalifyColumns(view.objects, before, query);
    EXPECT_TRUE(query == QryParseSql(text)) << text;
  }
}

TEST_F(ViewQuery, ListsTheTablesOfTheFromClause) {
  DictTable& lower = m.Table("Lines", {});
  view.query = QryParseSql("select * from dba.orders, LINES, NOWHERE");
  EXPECT_TRUE(QryViewSyncTables(view));
  // CUSTOMERS leaves the list as the from clause lacks it, NOWHERE is skipped, and letter case
  // does not keep LINES from finding Lines.
  EXPECT_THAT(view.objects.All(), ElementsAre(&orders, &lower));
  EXPECT_FALSE(QryViewSyncTables(view));

  view.query.from.push_back({"CUSTOMERS"});
  EXPECT_TRUE(QryViewSyncTables(view));
  // The reference comes in by itself once both of its tables are listed.
  EXPECT_THAT(view.objects.All(), ElementsAre(&orders, &lower, &customers, &reference));
}

// Choosing the tables again must not undo what the from clause says of them.
TEST_F(ViewQuery, TheChosenTablesKeepTheirFromItems) {
  // Tables not chosen lose their items; what is no table of the model, such as S or NOWHERE,
  // stays. Dropping CUSTOMERS also undoes the join, which leaves ORDERS without its alias. An
  // empty choice changes nothing.
  const struct {
    const char* from;
    std::vector<DictObject*> tables;
    const char* kept;
  } cases[] = {
      {"ORDERS A, ORDERS B, CUSTOMERS", {&orders, &customers}, "ORDERS A, ORDERS B, CUSTOMERS"},
      {"ORDERS O join CUSTOMERS C on C.ID = O.CUST",
       {&orders, &customers},
       "ORDERS O join CUSTOMERS C on C.ID = O.CUST"},
      {"ORDERS O, (select 1 X) S", {&orders, &customers}, "ORDERS O, (select 1 X) S, CUSTOMERS"},
      {"dba.ORDERS O, NOWHERE", {&orders}, "dba.ORDERS O, NOWHERE"},
      {"ORDERS O, CUSTOMERS C", {&customers}, "CUSTOMERS C"},
      {"ORDERS O join CUSTOMERS C on C.ID = O.CUST", {&orders}, "ORDERS"},
      {"ORDERS O", {}, "ORDERS O"},
  };
  for (const auto& [from, tables, kept] : cases) {
    QryBuf query = QryParseSql(std::string("select * from ") + from);
    ObjList objects;
    for (DictObject* table : tables) objects.Add(*table);
    QryUpdateFromTables(query, objects, m.model);
    EXPECT_TRUE(query == QryParseSql(std::string("select * from ") + kept)) << from;
  }
}

}  // namespace
