// Splits the text of a SELECT into the items of its clauses.
//
// The parser is shallow and never fails. It runs whenever a model is read, so it loses nothing:
// what it cannot place stays in the neighbouring field, and building the text again gives the same
// statement.
#pragma once

#include <string_view>

#include "pdm/query/sql/query_buffer.h"

// In the order in which lists offer them.
inline constexpr std::string_view kQryOperators[] = {
    "=",          "!=",    "<>",       ">",       "<",           ">=",
    "<=",         "in",    "not in",   "between", "not between", "exists",
    "not exists", "like",  "not like", "is null", "is not null", "= any",
    "!= any",     "> any", "< any",    ">= any",  "<= any",      "= all",
    "!= all",     "> all", "< all",    ">= all",  "<= all"};

QryBuf QryParseSql(std::string_view text);
