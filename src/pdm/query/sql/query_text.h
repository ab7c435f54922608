// Builds the SQL text of a query.
#pragma once

#include <string>

#include "pdm/query/sql/query_buffer.h"

enum class QrySqlText {
  kWhole,      // with header and trailer: for the user, model files and reports
  kStatement,  // for scripts and the DBMS; of the header only a "with" clause is kept
};

std::string QryBuildSql(const QryBuf& query, QrySqlText extent);

// A query that selects nothing, such as that of a new view, which no DBMS would accept.
bool QryIsEmpty(const QryBuf& query);
