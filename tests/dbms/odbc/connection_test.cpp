/*
 * Checks the ODBC layer in two ways: the helpers for names and types on fixed input without a
 * server, and connections, statements and fetches on real servers. The tests of OdbcOnServer run
 * once for each server, on a database of their own to which SetUp has opened conn. They write
 * through conn and mostly read back through database.Query or a second connection, so that a value
 * is judged by what the server holds.
 */
#include "dbms/odbc/connection.h"

#include <gmock/gmock.h>

#include "dbms/odbc/statement.h"
#include "dbms/odbc/type_list.h"
#include "support/servers.h"

namespace {

// The driver is the last outer group, and it has to end the text. Inner parentheses stay in the
// driver and an earlier group stays in the name; text after the group or an unmatched parenthesis
// gives no result.
TEST(OdbcText, SplitsAtTheOuterParentheses) {
  EXPECT_THAT(OdbcSplitDataSourceText("a (1) (Driver (*.db))"),
              testing::Optional(testing::FieldsAre("a (1)", "Driver (*.db)")));
  EXPECT_FALSE(OdbcSplitDataSourceText("a (b) c"));
  EXPECT_FALSE(OdbcSplitDataSourceText("a b)"));
}

TEST(OdbcText, FindsADataSourceByItsNameAlone) {
  const std::vector<OdbcDataSource> sources = {
      {"shop", "PostgreSQL"}, {"Shop", "SQLite3"}, {"old (1)", "MariaDB"}};
  // An exact name wins over one that differs in case, so Shop finds the second source; SHOP equals
  // neither and takes the first. Listed names are tried before the text is split, otherwise "old
  // (1)" would become the name old with the driver 1.
  const std::pair<const char*, OdbcDataSource> kCases[] = {
      {"Shop", {"Shop", "SQLite3"}},    {" shop ", {"shop", "PostgreSQL"}},
      {"SHOP", {"shop", "PostgreSQL"}}, {"old (1)", {"old (1)", "MariaDB"}},
      {"x (Driver)", {"x", "Driver"}},  // not listed, as the user may know better
  };
  for (const auto& [text, expected] : kCases) {
    EXPECT_THAT(OdbcFindDataSource(text, sources),
                testing::Optional(testing::FieldsAre(expected.name, expected.driver)))
        << text;
  }
  EXPECT_FALSE(OdbcFindDataSource("shops", sources));
}

TEST(OdbcTypes, ChoosesAmongWhatTheSourceOffers) {
  // The order and the flags of the entries matter. The integer type counter comes first but is
  // passed over for BL and taken for NO; cash is likewise passed over for n. Where no type fits
  // exactly a near one serves: F becomes DEC with its length alone, and BIN becomes VARCHAR.
  const DataTypeList list = {{"VARCHAR", SqlType::kVarChar, true},
                             {"counter", SqlType::kInteger, false, false, false, true},
                             {"int4", SqlType::kInteger},
                             {"cash", SqlType::kDecimal, false, false, true},
                             {"DEC", SqlType::kDecimal, true, true},
                             {"DATETIME", SqlType::kTimestamp}};
  const std::pair<DataTypeParts, const char*> kCases[] = {
      {{"A", 10}, "VARCHAR(10)"}, {{"MN", 8, 2}, "cash"},    {{"n", 8, 2}, "DEC(8,2)"},
      {{"NO", 4}, "counter"},     {{"BL"}, "int4"},          {{"F", 8, 2}, "DEC(8)"},
      {{"T"}, "DATETIME"},        {{"BIN", 5}, "VARCHAR(5)"}};
  for (const auto& [type, expected] : kCases) EXPECT_EQ(DataTypeAttributes(list, type), expected);
  EXPECT_FALSE(DataTypeAttributes(list, {"XY"}));
  // The name is found in any case and given as the list spells it, and arguments that the type
  // does not take are dropped, as the 2 here.
  EXPECT_EQ(DataTypeNormalize(list, "varchar(20,2)"), "VARCHAR(20)");
  EXPECT_EQ(DataTypeNormalize(list, "datetime(6)"), "DATETIME");
  EXPECT_EQ(DataTypeNormalize(list, "INT4"), "int4");
  EXPECT_FALSE(DataTypeNormalize(list, "blob"));
  EXPECT_EQ(SqlTypeFromOdbc(93), SqlType::kTimestamp);
  EXPECT_EQ(SqlTypeFromOdbc(91), SqlType::kDate);
  EXPECT_EQ(SqlTypeFromOdbc(-5), SqlType::kBigInt);
}

class OdbcOnServer : public testing::TestWithParam<Server> {
 protected:
  // A failed assertion in SetUp keeps the test body from running on a closed connection.
  void SetUp() override { ASSERT_TRUE(OdbcConnect(conn, database.Login())) << conn.error.text; }

  // Declared before conn and therefore destroyed after it.
  TestDatabase database{GetParam()};
  OdbcConn conn;
};
ON_EACH_SERVER(OdbcOnServer);

TEST_P(OdbcOnServer, EqualLoginsShareOneConnection) {
  OdbcConn same, other;
  ASSERT_TRUE(OdbcConnect(same, database.Login()));
  // A temporary table belongs to one session, so reaching it through same proves that the session
  // is shared. It also has to outlast the disconnecting of conn, as same still uses it.
  ASSERT_TRUE(OdbcExecDirect(conn, "create temporary table mine (a int)"));
  OdbcDisconnect(conn);
  EXPECT_FALSE(OdbcExecDirect(conn, "delete from mine"));
  EXPECT_TRUE(OdbcExecDirect(same, "delete from mine"));

  OdbcLogin login = database.Login();
  // The semicolon and what follows must arrive as part of the password, not as a setting of its
  // own. The servers that check passwords then refuse the login, while SQLite has none to check.
  login.password += ";Database=postgres";
  EXPECT_EQ(OdbcConnect(other, login), GetParam() == Server::kSqlite);
  EXPECT_FALSE(OdbcExecDirect(other, "delete from mine"));
  // A connection that was refused can be used for another attempt, and a source alone is enough
  // for a login.
  EXPECT_TRUE(OdbcConnect(other, {login.source})) << other.error.text;
}

TEST_P(OdbcOnServer, CarriesLongAndAccentedValuesBothWays) {
  // The quote needs no doubling, because the text travels as a parameter and not within the SQL.
  const std::string text = std::string(9000, '\xe9') + "'\x80";
  ASSERT_TRUE(OdbcExecDirect(conn, "create table t (caf\xe9 text, n int, z int)"));
  ASSERT_TRUE(OdbcPrepareExecute(conn, "insert into t values (?, ?, null)", {text, -70000}));
  EXPECT_THAT(database.Query("select caf\xe9 from t"), testing::ElementsAre(text));

  OdbcStmt statement = OdbcPrepareExecute(conn, "select * from t");
  OdbcRow row;
  ASSERT_EQ(OdbcFetch(statement, row), OdbcFetched::kRow);
  EXPECT_EQ(row.Text(1), text);
  EXPECT_EQ(row.Long(2), -70000);
  EXPECT_TRUE(row.IsNull(3));
  EXPECT_EQ(OdbcFetch(statement, row), OdbcFetched::kEnd);
}

TEST_P(OdbcOnServer, AcceptsTheTypesThatAreChosenForIt) {
  const auto list = DataTypeLoadOdbc({}, conn);
  ASSERT_TRUE(list);
  for (const char* code :
       {"A", "VA", "LVA", "SI", "I", "N", "LF", "MN", "D", "TS", "BL", "NO", "PIC"}) {
    // If the list offers no type for a code, the lone parenthesis makes the statement invalid, so
    // the gap shows as a failure for that code.
    const std::string type = DataTypeAttributes(*list, {code, 8, 2}).value_or("(");
    EXPECT_TRUE(OdbcExecDirect(conn, "create table t" + std::string(code) + " (a " + type + ")"))
        << code << ": " << conn.error.text;
  }
}

TEST_P(OdbcOnServer, StoresNullsApartFromEmptyTexts) {
  ASSERT_TRUE(OdbcExecDirect(conn, "create table t (k int, a varchar(10), b int)"));
  // One prepared statement runs twice, first with nulls and then with values, so the nulls of the
  // first run must not linger in the second.
  OdbcStmt insert = OdbcPrepare(conn, "insert into t values (?, ?, ?)");
  ASSERT_TRUE(insert) << conn.error.text;
  ASSERT_TRUE(OdbcExecute(insert, {1, OdbcTextOrNull(std::nullopt), std::nullopt}))
      << conn.error.text;
  ASSERT_TRUE(OdbcExecute(insert, {2, OdbcTextOrNull(""), 3})) << conn.error.text;
  // Query separates columns with a bar: an empty text leaves nothing between two bars, where a
  // null would show as the word null.
  EXPECT_THAT(database.Query("select k, coalesce(a, 'null'), coalesce(b, -1) from t order by k"),
              testing::ElementsAre("1|null|-1", "2||3"));
}

TEST_P(OdbcOnServer, TellsHowItQuotesNamesAndWhetherItHasATable) {
  const char quote = OdbcIdentifierQuote(conn);
  EXPECT_EQ(quote, GetParam() == Server::kMariaDb ? '`' : '"');
  // All three keep the case of a quoted name (MariaDB that of a table's name, on this system).
  EXPECT_TRUE(OdbcQuotedNamesAreCaseSensitive(conn));

  // The name holds both quote characters, so whichever one the server uses has to be doubled
  // inside it. The lookups below take the name unquoted.
  const std::string odd = OdbcApplyIdentifierCase(conn, "o\"d`d");
  ASSERT_TRUE(OdbcExecDirect(conn, "create table " + OdbcQuoteName(quote, odd) + " (a int)"))
      << conn.error.text;
  EXPECT_TRUE(OdbcTableExists(conn, {.name = odd}));
  EXPECT_TRUE(OdbcTableExists(conn, {.name = odd}, "TABLE"));
  EXPECT_FALSE(OdbcTableExists(conn, {.name = odd}, "VIEW"));
  EXPECT_FALSE(OdbcTableExists(conn, {.name = "missing"}));
  // A blank as the quote character means that names cannot be quoted, and the name stays as it is.
  EXPECT_EQ(OdbcQuoteName(' ', "a\"b"), "a\"b");
  EXPECT_EQ(OdbcQuoteName('"', "a\"b"), "\"a\"\"b\"");
}

}  // namespace
