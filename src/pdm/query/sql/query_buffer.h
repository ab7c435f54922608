// A view's query as the model keeps it: not as a text, but as the items of each clause.
// query_parser.h fills one from SQL, and query_text.h turns it back.
#pragma once

#include <string>
#include <vector>

struct QrySelectItem {
  std::string expression;
  std::string alias;

  bool operator==(const QrySelectItem&) const = default;
};

struct QryFromItem {
  std::string table;
  std::string alias;

  bool operator==(const QryFromItem&) const = default;
};

// One condition of the where or the having clause.
struct QryCondition {
  std::string prefix;  // "and" or "or", and opening parentheses
  std::string left;
  std::string op;
  std::string right;
  std::string suffix;           // the outer-join mark "(+)", and closing parentheses
  bool from_reference = false;  // a join that was made from a reference of the model

  bool operator==(const QryCondition&) const = default;
};

struct QryOrderItem {
  std::string column;
  std::string direction;  // "asc" or "desc" in either case, or empty

  bool operator==(const QryOrderItem&) const = default;
};

// To edit the clauses, start from a copy: the three texts belong to the user's query too.
struct QryBuf {
  std::string header;  // what stands before "select"
  std::vector<QrySelectItem> select;
  std::vector<QryFromItem> from;
  std::vector<QryCondition> where;
  std::vector<std::string> group_by;
  std::vector<QryCondition> having;
  // The other members of a union or the like, from its keyword on. All of a query that has no
  // clauses of its own, such as "(select ...) union (select ...)".
  std::string compound;
  std::vector<QryOrderItem> order_by;
  std::string trailer;

  bool operator==(const QryBuf&) const = default;
};
