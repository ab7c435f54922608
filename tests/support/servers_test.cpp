// Other tests compare two catalogues, which proves nothing unless a catalogue is read in full.
#include "support/servers.h"

#include <gmock/gmock.h>

namespace {

class CatalogueOnServer : public testing::TestWithParam<Server> {};
ON_EACH_SERVER(CatalogueOnServer);

// The script stops at "nonsense", so Run must fail and LATER must be absent from the catalogue,
// while what was made before the error stays. The primary key names POS before NUM, the reverse of
// the table's columns, so a reader that took the key's order from the columns would give
// "orders(num,pos)" and be found out.
TEST_P(CatalogueOnServer, ShowsWhatAScriptMadeUpToItsFirstError) {
  const TestDatabase database(GetParam());
  EXPECT_FALSE(database.Run(
      "create table ORDERS (NUM int not null, POS int not null, primary key (POS, NUM));\n"
      "create table LINE (P int, N int, caf\xe9 varchar(20) not null, A decimal(8,2), C char(2),\n"
      "  foreign key (P, N) references ORDERS (POS, NUM) on delete cascade);\n"
      "create unique index I on LINE (P, N, A desc);\n"
      "create view V as select P from LINE;\n"
      "nonsense;\n"
      "create table LATER (A int);\n"));
  // Tables come in sorted order, so the lines of "line" precede those of "orders", though ORDERS
  // is made first; within a table the columns stand as declared. Triggers are left out here and
  // must therefore be empty.
  const Catalogue expected{
      .tables = {"line", "orders"},
      .columns = {"line.p integer", "line.n integer", "line.caf\xe9 varchar(20) not null",
                  "line.a numeric(8,2)", "line.c char(2)", "orders.num integer not null",
                  "orders.pos integer not null"},
      .keys = {"orders(pos,num)"},
      .joins = {"line(p,n) -> orders(pos,num) on delete cascade"},
      .indexes = {"line(p,n,a desc) unique"},
      .views = {"v"}};
  EXPECT_EQ(database.ReadCatalogue(), expected);
  // The null leaves nothing between its two bars, hence "1||a".
  EXPECT_THAT(database.Query("select 1, null, 'a'"), testing::ElementsAre("1||a"));
  EXPECT_THAT(database.Dump(), testing::HasSubstr("caf\xe9"));
}

// SQLite takes no part, as it has no server to ask for a list of databases.
class DatabaseOnServer : public testing::TestWithParam<Server> {};
INSTANTIATE_TEST_SUITE_P(, DatabaseOnServer, testing::Values(Server::kPostgres, Server::kMariaDb));

// Process ids come round again in a long run; a database left behind would then meet a new one of
// its name.
TEST_P(DatabaseOnServer, GoesWithItsTestEvenWhileConnected) {
  const TestDatabase staying(GetParam());
  // Declared outside the block, so that the connection is still open when the destructor of
  // `database` runs.
  OdbcConn conn;
  std::string gone;
  {
    const TestDatabase database(GetParam());
    gone = database.name;
    ASSERT_TRUE(database.Run("create table T (A int)"));
    ASSERT_TRUE(OdbcConnect(conn, database.Login())) << conn.error.text;
  }
  const char* list =
      GetParam() == Server::kPostgres ? "select datname from pg_database" : "show databases";
  const std::vector<std::string> names = staying.Query(list);
  // Shows that the list is a real one; an empty list would pass the next check as well.
  EXPECT_THAT(names, testing::Contains(staying.name));
  EXPECT_THAT(names, testing::Not(testing::Contains(gone)));
}

}  // namespace
