// What a run does when its script is in ODBC syntax, or is executed through the model's connection.
#pragma once

struct GenRun;

// Adapts the run's definition and options, and has columns take the types of the connected data
// source. It does nothing unless one of the two is chosen. A failure is reported.
[[nodiscard]] bool GenRunPrepareOdbc(GenRun& run);

// Executes the main script. True when all its statements succeeded.
bool GenRunExecute(const GenRun& run);
