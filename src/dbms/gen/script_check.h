// The last check of a generated script before it is written or run: read as the client that will
// run it reads it, it must give exactly the statements that the generator wrote, whatever a text
// of the model holds.
#pragma once

struct GenRun;

// Reads each file of the run as its DBMS's client (psql, mariadb, sqlite3, SQL*Plus, isql) does,
// or the texts in quotes of a program of Basic or Paradox as that language does, and the main
// script as its execution over ODBC splits it when it is to be executed. Reports the first object
// whose statements read otherwise, and then answers false.
[[nodiscard]] bool GenRunCheckScripts(const GenRun& run);
