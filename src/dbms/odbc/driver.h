// What the files that call the driver manager share. Nothing outside this folder includes it.
#pragma once

#include <sql.h>
#include <sqlext.h>

#include <string>
#include <string_view>

#include "dbms/odbc/connection.h"

// Null when the record is not connected.
SQLHDBC OdbcHandle(const OdbcConn& conn);
// Saves the pending error of the statement in the record.
void OdbcErrorFetch(OdbcConn& conn, SQLHSTMT statement);

// A text argument in UTF-8. An empty one is passed as a null pointer.
class OdbcText {
 public:
  explicit OdbcText(std::string_view text);

  SQLCHAR* data() { return utf8_.empty() ? nullptr : reinterpret_cast<SQLCHAR*>(utf8_.data()); }
  SQLSMALLINT length() const { return utf8_.empty() ? 0 : SQL_NTS; }

 private:
  std::string utf8_;
};
