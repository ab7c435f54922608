// How the programs that run a script read it: where each statement ends, and what they take for
// commands of their own. A script is sound only when they find the statements that were written.
#pragma once

#include <string_view>
#include <vector>

// The clients with which the usage of a script has it run.
enum class SqlClient { kPsql, kMariaDb, kSqlite3 };

// kServer reads a statement that a connection sends, which knows no command of a client.
enum class SqlReader { kClient, kServer };

// Offsets into the script.
struct SqlClientReading {
  std::vector<size_t> ends;      // just past what ends each statement: a terminator, or "\g"
  std::vector<size_t> commands;  // where each of the client's own commands begins
};

// Reads as the client does once the script's head has made a backslash inside quotes an
// ordinary character, as it does for PostgreSQL and MariaDB. `delimiter` is the one that the
// MariaDB client is started with; the others end statements at semicolons.
SqlClientReading SqlClientRead(std::string_view script, SqlClient client,
                               SqlReader reader = SqlReader::kClient,
                               std::string_view delimiter = ";");
