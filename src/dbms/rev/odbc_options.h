// The dialog in which the user chooses the tables of a data source, and what to read of them.
#pragma once

#include "dbms/rev/odbc_run.h"

// OK gives the run its entries and options, and its connection the chosen owner.
[[nodiscard]] bool RevOdbcOptionsDialog(RevRun& run, RevCatalogue catalogue);
