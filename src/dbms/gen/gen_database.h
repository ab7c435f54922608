// Generate Database: writes the script that creates a model's database.
#pragma once

#include "platform/types.h"

struct GenRun;
struct ModelRecord;

// The whole command, with its dialogs, for the model or sub-model that a window shows. True when
// the script was written, whatever came of its execution.
bool GenDatabaseCommand(Window owner, ModelRecord& shown);

// Its middle part, which needs no window: checks the model and writes the files that the run's
// options ask for. What went wrong has been reported.
[[nodiscard]] bool GenCreationScript(GenRun& run);
