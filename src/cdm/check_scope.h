// The question that Check Model asks in the window of a sub-model: the whole model, or only the
// sub-model's own objects.
#pragma once

#include "platform/types.h"

struct ModelRecord;

// The model to check: the sub-model or its root. Null when the user cancels.
ModelRecord* CdmCheckScopeDialog(Window owner, ModelRecord& sub_model);
