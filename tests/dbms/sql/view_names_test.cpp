/*
 * Parses a view's query, rewrites its names for one DBMS definition and compares the statement
 * built from it. The definition is chosen before the tables are made, and the view's tables are
 * synchronised with the new query before the names are generated. The model is built anew for each
 * case, so no names carry over.
 */
#include <gtest/gtest.h>

#include "dbms/def/model_dbms.h"
#include "dbms/sql/names.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/query/sql/query_text.h"
#include "pdm/rules/view_query.h"
#include "support/model_builder.h"
#include "support/shop_model.h"

namespace {

// A view's query names its tables and columns as the script creates them. In MariaDB a text in
// double quotes is a literal.
TEST(ViewNames, FollowTheNamesOfTheScript) {
  struct Case {
    const char* def_file;
    const char* query;
  };
  const Case kCases[] = {
      {"POSTGRES.DEF",
       "select o.Line_Id, \"Orders\".qty, [Total] from Orders o, line where line.order > 0 "
       "order by Line_Id"},
      {"MARIADB.DEF",
       "select \"Line_Id\", Orders.Line_Id, `x y`, [Total] from public.Orders, line "
       "where line.order > 0"},
      {"POSTGRES.DEF", "select x.qty from (Orders x join line on x.Line_Id = line.order)"},
  };
  // Matched to the queries by index, so both arrays must keep the same order. PostgreSQL quotes
  // names with capitals and the word order, but leaves line, qty and the aliases o and x bare.
  const char* kExpected[] = {
      "select o.\"Line_Id\", \"Orders\".qty, \"Total\"\r\nfrom \"Orders\" o, line\r\n"
      "where line.\"order\" > 0\r\norder by \"Line_Id\"",
      "select \"Line_Id\", Orders.Line_Id, `x y`, `Total`\r\nfrom public.Orders, line\r\n"
      "where line.`order` > 0",
      "select x.qty\r\nfrom (\"Orders\" x join line on x.\"Line_Id\" = line.\"order\")"};
  for (size_t i = 0; i < std::size(kCases); ++i) {
    ModelBuilder m;
    UseDefinition(m.model, kCases[i].def_file);
    m.Table("Orders", {"Line_Id integer", "qty integer"});
    m.Table("line", {"order integer"});
    DictView& view = m.View("V", {"Orders", "line"});
    view.query = QryParseSql(kCases[i].query);
    QryViewSyncTables(view);
    const SqlStyle style{ModelDbmsDef(m.model), ModelGenOptions(m.model)};
    EXPECT_EQ(QryBuildSql(GenViewQuery(style, view), QrySqlText::kStatement), kExpected[i]);
  }
}

}  // namespace
