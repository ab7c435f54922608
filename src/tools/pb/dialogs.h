// The commands of PowerBuilder's catalogue: each connects the model, opens a context and runs
// its dialog, which chooses the owner and the options and starts the runs.
#pragma once

#include "platform/types.h"

struct ModelRecord;

// False when the model could not be connected; true once the dialog has run.
bool PbGenAttributes(Window owner, ModelRecord& model);
bool PbRevAttributes(Window owner, ModelRecord& model);
