// How the programs that run a script read it: where each statement ends, and what they take for
// commands of their own. A script is sound only when they find the statements that were written.
#pragma once

#include <string_view>
#include <vector>

// The clients with which the usage of a script has it run. SQL*Plus runs the scripts of Oracle,
// isql those of SQL Server and Sybase.
enum class SqlClient { kPsql, kMariaDb, kSqlite3, kSqlPlus, kIsql };

// kServer reads a statement that a connection sends, which knows no command of a client.
enum class SqlReader { kClient, kServer };

// Offsets into the script.
struct SqlClientReading {
  std::vector<size_t> ends;      // just past what ends each statement: a terminator, or "\g"
  std::vector<size_t> commands;  // where each of the client's own commands, or a null, begins;
                                 // and for psql each reference to one of its variables
};

// How MariaDB reads "--" at the start of a text. Its server takes it for a comment before a blank
// or a control character, its client only before a blank; and in Latin-1, in which the scripts
// are run, a no-break space is a blank to both, but not in the character sets of other sessions.
enum class SqlDashes { kCode, kComment, kServerComment, kLatin1Comment };
SqlDashes SqlMariaDbDashes(std::string_view text);

// The length of the reference to a variable of psql, which it replaces with the variable's value,
// that `text` begins with, or 0: :name, :'name', :"name" or :{?name}. A name after a bare colon
// must begin with no digit, as a bound of a slice such as a[1:2] does; no variable that psql or
// the script's usage sets is named so. A cast (::) is no reference, and is read as a whole.
size_t SqlPsqlVariable(std::string_view text);

// Reads as the client does once the script's head has made a backslash inside quotes an
// ordinary character, as it does for PostgreSQL and MariaDB. `delimiter` is the one that the
// MariaDB client is started with; psql and sqlite3 end statements at semicolons. SQL*Plus and
// isql (dbms/sql/line_readers.h) have no reading as a server.
SqlClientReading SqlClientRead(std::string_view script, SqlClient client,
                               SqlReader reader = SqlReader::kClient,
                               std::string_view delimiter = ";");
