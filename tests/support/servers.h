// Real databases for tests. A test that uses PostgreSQL or MariaDB must have "OnServer" in its
// name, for which ctest starts them; SQLite needs nothing. Texts are the program's kind.
//
//   class ScriptOnServer : public testing::TestWithParam<Server> {};
//   ON_EACH_SERVER(ScriptOnServer);
//
//   TEST_P(ScriptOnServer, MakesTheTable) {
//     TestDatabase database(GetParam());
//     ASSERT_TRUE(database.RunFile(script));
//     EXPECT_THAT(database.ReadCatalogue().keys, ElementsAre("orders(num)"));
//   }
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "dbms/odbc/connection.h"

enum class Server { kSqlite, kPostgres, kMariaDb };

void PrintTo(Server server, std::ostream* out);
// The name of its definition file, such as "SQLITE.DEF".
std::string DefinitionFileOf(Server server);

#define ON_EACH_SERVER(Suite)       \
  INSTANTIATE_TEST_SUITE_P(, Suite, \
                           testing::Values(Server::kSqlite, Server::kPostgres, Server::kMariaDb))

// What a database holds, as lines with their ASCII letters in lower case. Each list is sorted, but
// the columns of a table keep their order.
struct Catalogue {
  using Lines = std::vector<std::string>;

  Lines tables;   // "orders"
  Lines columns;  // "orders.total numeric(8,2) not null"; int and decimal read integer and numeric
  Lines keys;     // primary ones: "line(num,pos)"
  Lines joins;    // "line(num,pos) -> orders(num,pos)", then any " on delete cascade" or "set null"
  Lines indexes;  // all but a primary key's own, without their names: "orders(day,num desc) unique"
  Lines views;
  Lines triggers;  // "orders.td_orders"

  bool operator==(const Catalogue&) const = default;
};

void PrintTo(const Catalogue& catalogue, std::ostream* out);

// A new, empty database, with a data source in the test's own odbc.ini. Make the first one before
// the test's first use of ODBC, as the driver manager looks for that file only once.
class TestDatabase {
 public:
  explicit TestDatabase(Server server);
  TestDatabase(const TestDatabase&) = delete;
  ~TestDatabase();

  // These use the server's own client. It stops at the first error, which the result then holds.
  // A file goes to it byte for byte, as UTF-8 if it is valid as that, else as Windows-1252.
  [[nodiscard]] testing::AssertionResult Run(std::string_view script) const;
  [[nodiscard]] testing::AssertionResult RunFile(std::string_view path) const;
  // As the usage line of a generated script has it run: the bytes as they are, for a client told
  // that they are Windows-1252, which MariaDB calls latin1; sqlite3 reads them as UTF-8.
  [[nodiscard]] testing::AssertionResult RunFileAsUsageSays(std::string_view path) const;
  // A line for each row, "|" between its values, nothing for a null. An error fails the test.
  std::vector<std::string> Query(std::string_view sql) const;

  Catalogue ReadCatalogue() const;
  // The script that the server's own tool writes for the schema.
  std::string Dump() const;

  // For OdbcConnect.
  OdbcLogin Login() const { return {{name, driver}, user, password}; }
  // SQLite's file of the database, as the system names it.
  std::string File() const;

  const Server server;
  const std::string name;      // of both the database and its data source
  std::string driver;          // as the driver manager lists it
  std::string user, password;  // also in the data source; empty for SQLite

 private:
  enum class Encoding { kUtf8, kWindows1252 };
  std::string ClientCommand(std::string_view database, Encoding encoding = Encoding::kUtf8) const;
  std::string AccessArguments(Encoding encoding = Encoding::kUtf8) const;
  testing::AssertionResult RunFileIn(std::string_view path, Encoding encoding) const;
  void AddDataSource() const;

  std::string port_;
};
