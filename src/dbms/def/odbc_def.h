// Scripts in ODBC syntax are written from ODBC.DEF, within the limits of the model's own DBMS.
// These functions change the copies that a run works on. The model's own records stay as they are.
#pragma once

#include "platform/types.h"

struct DbmsDef;
struct GenOptions;

// Read on first use and kept. Null, after a report, when it cannot be read.
const DbmsDef* DbmsDefLoadOdbc(Window owner);
// Turns a copy of a model's definition into the one for ODBC syntax.
[[nodiscard]] bool DbmsDefSwapOdbc(Window owner, DbmsDef& def);
// A script to be executed is one file, and names that are not codes need quotes.
void GenOptionsForOdbc(DbmsDef& def, GenOptions& options);
