// Builds the SQL text of a query.
#pragma once

#include <string>

#include "pdm/query/sql/query_buffer.h"

enum class QrySqlText {
  kWhole,      // with header and trailer: for the user, model files and reports
  kStatement,  // for scripts and the DBMS; of the header only a "with" clause is kept
};

std::string QryBuildSql(const QryBuf& query, QrySqlText extent);
