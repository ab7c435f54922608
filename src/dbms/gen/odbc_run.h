// What a run does when its script is in ODBC syntax, or is executed through the model's connection.
#pragma once

#include <string_view>

struct GenRun;

// Adapts the run's definition and options, and has columns take the types of the connected data
// source. It does nothing unless one of the two is chosen. A failure is reported.
[[nodiscard]] bool GenRunPrepareOdbc(GenRun& run);

// Executes the main script, whose statements end with `terminator`. True when all of them
// succeeded.
bool GenRunExecute(const GenRun& run, std::string_view terminator);
