// The small things that statements are made of: keywords, names, values, lists and free text.
// Each takes from the scanner what it reads, and none reads past the end of the statement.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "dbms/rev/script/scanner.h"

// Takes all of the words or signs, which single blanks separate, or else none.
bool SqlMatchKeyword(SqlScanner& in, std::string_view words);
bool SqlMatchAnyKeyword(SqlScanner& in, std::initializer_list<std::string_view> alternatives);
// The same for the words that open a statement, which have to be on one line with what follows.
bool SqlMatchStatement(SqlScanner& in, std::string_view words);

// The parts of a name such as sales."Order Line", without their quotes.
std::vector<std::string> SqlReadQualifiedName(SqlScanner& in);
// The last of them. Empty when no name follows.
std::string SqlReadName(SqlScanner& in);
// A number, a word or a call as it is written, or a literal without its quotes.
std::string SqlReadValue(SqlScanner& in);

// Takes a token, and after "(" all up to its ")". Returns that as it is written.
std::string_view SqlSkipUnit(SqlScanner& in);
// At the comma or the parenthesis after an element of a list, or at the end of the statement.
bool SqlAtElementEnd(const SqlScanner& in);
// At the end of the statement, or at a line that begins the next one.
bool SqlAtStatementEnd(const SqlScanner& in);
// Skips the rest of an element with its comma, or with the list's ")". True when another follows.
bool SqlSkipElement(SqlScanner& in);

struct SqlListedColumn {
  std::string name;
  bool ascending = true;
  int32_t prefix = 0;     // the length of the part of its values that an index takes; 0 for all
  bool collated = false;  // "collate nocase" after it, which the model has no place for
};

using SqlColumnList = std::vector<SqlListedColumn>;

// Reads "(a, b collate nocase desc)". Empty when no parenthesis follows.
SqlColumnList SqlReadColumnList(SqlScanner& in);

// The text up to the end of the statement, an empty line or a line that begins another statement.
std::string_view SqlReadRest(SqlScanner& in);
// The same without the marks of MariaDB's comments that only it runs, which its dump may close
// and open again within a statement, as "... */ /*!50002 with cascaded check option".
std::string SqlReadRestOfCode(SqlScanner& in);
