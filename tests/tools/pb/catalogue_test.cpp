/*
 * Tests the functions that probe, write, read and compare PowerBuilder's catalogue rows, on real
 * test servers and, for plain comparisons, without one. The calls share a PbGenContext that
 * carries the connection, the owner and what the probe learned about the server. A failing
 * statement shows up in two places: a message box and the context's stop flag. The fixture
 * connects and probes first, and each test then makes the catalogue tables itself, so their
 * absence can be tested too.
 */
#include "tools/pb/catalogue.h"

#include <gmock/gmock.h>

#include "dbms/odbc/connection.h"
#include "dbms/odbc/statement.h"
#include "support/messages.h"
#include "tools/pb/catalogue_tables.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Names that would end or change a statement if they were written into it.
constexpr char kOddTable[] = "O'Brien; drop table pbcatcol --";
// A double quote would end a quoted identifier, and the comment marks would hide the text between
// them.
constexpr char kOddColumn[] = "a\"b/*c*/";

// Runs the tests once for each server. The catalogue tables are left out of the set-up on purpose,
// because one test needs them missing.
class PbCatalogueOnServer : public testing::TestWithParam<Server> {
 protected:
  // The connection and the owner have to be in the context before the probe, which works through
  // that context.
  void SetUp() override {
    ASSERT_TRUE(OdbcConnect(conn, database.Login())) << conn.error.text;
    context.conn = &conn;
    context.owner = PbCatalogueOwner(GetParam());
    ASSERT_TRUE(PbCatProbeServer(context));
  }

  // Members are destroyed in reverse order, so the connection goes before the database it is
  // connected to, and the context before the connection it points to.
  TestDatabase database{GetParam()};
  OdbcConn conn;
  PbGenContext context;
  CapturedMessages messages;
};
ON_EACH_SERVER(PbCatalogueOnServer);

TEST_P(PbCatalogueOnServer, SaysWhenTheTablesAreMissing) {
  // The probe ran in SetUp, before the tables were made, and must have succeeded without them.
  EXPECT_FALSE(context.object_ids);
  EXPECT_EQ(context.owners_in_use, GetParam() == Server::kPostgres);
  EXPECT_FALSE(PbCatCheckTables(context));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr("Unable to access the PowerBuilder Catalog Tables")));
  // The probe has left the connection fit for a transaction.
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  // The check and the insert share one transaction, and the row is looked for from the database's
  // side after the commit.
  OdbcTransaction transaction(conn);
  EXPECT_TRUE(PbCatCheckTables(context));
  EXPECT_TRUE(PbCatInsertFormat(context, {"f", "#,##0", 81, 0}));
  EXPECT_TRUE(transaction.Commit()) << conn.error.text;
  EXPECT_THAT(database.Query("select pbf_name from pbcatfmt"), ElementsAre("f"));
  if (GetParam() == Server::kPostgres) {
    EXPECT_THAT(PbCatListOwners(context), testing::Optional(ElementsAre("public")));
  } else {
    // A server without owners gives an empty list, which is not the same as no result, the sign of
    // a failed query.
    EXPECT_THAT(PbCatListOwners(context), testing::Optional(IsEmpty()));
  }
}

TEST_P(PbCatalogueOnServer, WritesReadsAndRemovesRowsWhateverTheirNames) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  PbCatTblRow table{.tnam = kOddTable, .ownr = PbCatUser(context), .cmnt = "it's; -- here"};
  for (PbCatFont& font : table.fonts) font = {-10, 400, "N", "N", 0, 34, "Arial"};
  // One font gets a positive height to show that it comes back changed: 64 is written and -10 is
  // read.
  table.fonts[1].height = 64;
  ASSERT_TRUE(PbCatInsertTable(context, table)) << conn.error.text;
  // The member hght is left unset, so that a null goes into the table and must come back as no
  // value rather than 0.
  PbCatColRow column{.tnam = kOddTable,
                     .ownr = PbCatUser(context),
                     .cnam = kOddColumn,
                     .labl = "Name:",
                     .lpos = kPbCatLeft,
                     .hpos = kPbCatCenter,
                     .jtfy = kPbCatLeft,
                     .mask = "m'1",
                     .pcase = kPbCatAnyCase,
                     .wdth = 173,
                     .bmap = "N",
                     .tag = "tagged"};
  ASSERT_TRUE(PbCatInsertColumn(context, column)) << conn.error.text;
  const PbCatEdtChain style = {{"e", "one", 85, 0, 1, 0, ""}, {"e", "two", 85, 0, 2, 0, ""}};
  ASSERT_TRUE(PbCatInsertEditStyle(context, style));
  // The count also shows that pbcatcol survived a table name containing "drop table pbcatcol".
  EXPECT_THAT(database.Query("select count(*) from pbcatcol"), ElementsAre("1"));

  const auto read_table = PbCatSelectTable(context, kOddTable);
  ASSERT_TRUE(read_table);
  EXPECT_EQ(read_table->cmnt, "it's; -- here");
  EXPECT_EQ(read_table->fonts[1].height, -10);  // as PowerBuilder's heights read
  // The expected row has to follow the height that was read back before the two can be equal.
  table.fonts[1].height = -10;
  EXPECT_TRUE(PbCatTblRowEqual(context, *read_table, table));

  const auto read_column = PbCatSelectColumn(context, kOddTable, kOddColumn);
  ASSERT_TRUE(read_column);
  EXPECT_EQ(read_column->mask, "m'1");
  EXPECT_FALSE(read_column->hght);
  EXPECT_EQ(read_column->wdth, 173);
  // The row was stored with the tag "tagged", yet what is read back must equal a row without one.
  column.tag.clear();
  EXPECT_TRUE(PbCatColRowEqual(context, *read_column, column));
  // A missing width is not equal to 173, so an absent value is no wildcard in the comparison.
  column.wdth.reset();
  EXPECT_FALSE(PbCatColRowEqual(context, *read_column, column));

  EXPECT_TRUE(PbCatEdtRowsEqual(context, PbCatSelectEditStyle(context, "e"), style));
  EXPECT_TRUE(PbCatDeleteColumn(context, kOddTable, kOddColumn));
  EXPECT_TRUE(PbCatDeleteEditStyle(context, "e"));
  // Finding no row is an ordinary result: it brings no message and leaves the stop flag down, as
  // the last lines check.
  EXPECT_FALSE(PbCatSelectColumn(context, kOddTable, kOddColumn));
  EXPECT_THAT(PbCatSelectEditStyle(context, "e"), IsEmpty());
  EXPECT_THAT(database.Query("select pbt_tnam from pbcattbl"), ElementsAre(kOddTable));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
  EXPECT_FALSE(context.stop);
}

TEST_P(PbCatalogueOnServer, StopsTheRunWhenAStatementFails) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  // Removing one table makes both the insert and the query on it fail while the connection stays
  // good.
  ASSERT_TRUE(database.Run("drop table pbcatvld"));
  EXPECT_FALSE(PbCatInsertValidation(context, {"v", "@col > 0", 81, 0, "bad"}));
  EXPECT_TRUE(context.stop);
  EXPECT_THAT(messages.TakeBoxes(), testing::Contains(HasSubstr("while inserting data in Table")));
  // Lowered by hand, so that the query that follows must raise the flag itself.
  context.stop = false;
  EXPECT_FALSE(PbCatQueryValidations(context));
  EXPECT_TRUE(context.stop);
}

// The view takes the place of the format table. Its first row has the counter 0, while for the
// second and third abs() is applied to the smallest 64-bit integer, whose positive value does not
// fit, so SQLite reports an overflow as the rows are fetched. The two boxes belong to one failure,
// the server's text and the program's; reading on would risk more. The smallest integer is written
// as a subtraction because its digits alone exceed the integer range.
TEST(PbCatalogueReads, SayAFailingFetchOnceAndEndThere) {
  TestDatabase database(Server::kSqlite);
  ASSERT_TRUE(database.Run(
      "create table numbers (n int);\ninsert into numbers values (1);\n"
      "insert into numbers values (2);\ninsert into numbers values (3);\n"
      "create view pbcatfmt as select 'f' || n as pbf_name, '#' as pbf_frmt, 81 as pbf_type, "
      "case when n > 1 then abs(-9223372036854775807 - 1) else 0 end as pbf_cntr from numbers;\n"));
  OdbcConn conn;
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  PbGenContext context{.conn = &conn};
  CapturedMessages messages;
  EXPECT_FALSE(PbCatQueryFormats(context));
  EXPECT_TRUE(context.stop);
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr("overflow"), HasSubstr("while selecting data")));
}

TEST(PbCatalogueRows, CompareAsTheServerComparesNames) {
  PbGenContext context;
  const PbCatFmtRow format{"Money", "#,##0.00", 81, 0};
  // Names differing in case are equal until the context is case sensitive. The counters, 0 and 7,
  // differ in both comparisons and do not matter in the first.
  EXPECT_TRUE(PbCatFmtRowEqual(context, format, {"MONEY", "#,##0.00", 81, 7}));
  context.case_sensitive = true;
  EXPECT_FALSE(PbCatFmtRowEqual(context, format, {"MONEY", "#,##0.00", 81, 7}));
  EXPECT_FALSE(PbCatFmtRowEqual(context, format, {"Money", "#,##0.00", std::nullopt, 0}));
  const PbCatEdtChain style = {{"e", "one", 85, 3, 1, 0, ""}};
  PbCatEdtChain longer = style;
  longer.push_back({"e", "two", 85, 0, 2, 0, ""});
  // Neither the counter, 3 against 9, nor the sequence number, 1 against 5, makes the chains
  // differ. A further row does.
  EXPECT_TRUE(PbCatEdtRowsEqual(context, style, {{"e", "one", 85, 9, 5, 0, ""}}));
  EXPECT_FALSE(PbCatEdtRowsEqual(context, style, longer));
}

}  // namespace
