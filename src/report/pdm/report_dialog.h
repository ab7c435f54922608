// The dialog in which the user chooses what a physical model's report holds and where it goes.
#pragma once

#include "platform/types.h"

struct ModelRecord;

// True after Print or Edit; the output mode then says which.
bool PdmRptDialog(Window owner, const ModelRecord& model);
