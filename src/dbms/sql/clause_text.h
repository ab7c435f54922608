// Whether a text of the model that a script writes into a statement, such as a check expression,
// stays inside the clause that it is written in.
#pragma once

#include <optional>
#include <string_view>

// How a text would leave its clause.
enum class SqlEscape {
  kSeparator,        // it ends the statement: a semicolon, or a terminator at the end of a line
  kUnopenedBracket,  // it closes a bracket that it did not open
  kUnclosedBracket,  // it leaves a bracket open, which takes in what follows it
  kOpenQuote,        // a quoted text or name that does not end, or that DBMSs end in other places
  kOpenComment,      // a comment that runs past the text, or that a DBMS reads otherwise
  kClientCommand,    // the client that runs the script would take part of it for a command
  kClientVariable,   // psql would put the value of one of its variables in place of a part of it
  kNullCharacter,    // psql and sqlite3 drop the rest of its line, and mariadb stops
  kListSeparator,    // a comma ends the item of a list that it stands in, as a column's type
};

// Where a text stands. A column's type and a default that is no literal are items of the list of
// a table's columns, which ends one at a comma outside brackets.
enum class SqlTextPlace { kClause, kListItem };

// Reads the text as each DBMS would, with its quotes ('...', "...", `...`, [...], a quote doubled
// inside its own), dollar quotes and comments, and answers the first way in which one of them
// would leave the clause. Nothing inside quotes or comments counts: name like 'a;b%' stays.
// A backslash outside quotes begins a command of the PostgreSQL and MariaDB clients, and a line
// that begins with a dot one of the SQLite shell; psql takes :name, :'name', :"name" and :{?name}
// outside quotes for its variables, but not a cast (::) or a bound that begins with a digit.
std::optional<SqlEscape> SqlTextEscape(std::string_view text,
                                       SqlTextPlace place = SqlTextPlace::kClause);
