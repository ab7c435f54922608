// Splits a script into the statements that are sent to a database one by one.
// A terminator counts only at the end of a line, and nothing counts inside quotes or comments.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct ScriptSyntax {
  std::string remark;  // a definition's REMARK template, whose first word marks the comments
  // A word stands on a line of its own. Without a terminator every line is a statement.
  std::string terminator;
  bool backslash_escapes = false;  // in quotes
};

struct ScriptStatement {
  std::string text;  // without its terminator, the marked comments and blank lines
  int first_line = 0;
  int last_line = 0;
};

// The first of go, /, \g, . and ! that ends a line; else the semicolon.
std::string ScriptDetectTerminator(std::string_view script, const ScriptSyntax& syntax);
// Without the statements of which nothing is left.
std::vector<ScriptStatement> ScriptStatements(std::string_view script, const ScriptSyntax& syntax);
