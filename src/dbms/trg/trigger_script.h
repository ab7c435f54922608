// Generate Triggers and Procedures: writes the script that enforces a model's references.
#pragma once

#include "platform/types.h"

struct GenRun;
struct ModelRecord;

// What follows TrgParamsDialog: checks the model, writes the script, and then executes it or offers
// it for viewing. True when it was written, whatever came of its execution.
bool TrgGenerateCommand(Window owner, ModelRecord& model);
// Writes the files that the run's options ask for. A failure is reported.
[[nodiscard]] bool TrgGenerateScript(GenRun& run);
