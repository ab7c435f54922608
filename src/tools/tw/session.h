// One TeamWindows command: the model, its connection and what the user chose. The repository's
// functions and the runs share it while the command's dialog is open.
#pragma once

#include <string>

#include "dbms/odbc/connection.h"
#include "foundation/text_vars.h"
#include "platform/types.h"

struct ModelRecord;

// The repository's names and keys are this long at most; longer ones are cut, on lookup as well.
inline constexpr size_t kTwNameLimit = 32;
inline constexpr size_t kTwValueLimit = 60;

struct TwSession {
  Window owner;  // of the messages
  ModelRecord& model;
  OdbcConn& conn;
  std::string repository_owner;
  int database_no = -1;
  std::string database;  // the working database
  std::string database_user;
  char quote = ' ';   // of identifiers
  bool stop = false;  // set by any failed statement, after its message
  bool import_values = true;
  bool import_user_attributes = true;
  bool import_value_lists = true;
  // The variables of the column at hand, for the attributes' values.
  TextVars vars;
};
