// The check that comes before any generation. It reports in the Messages window.
#pragma once

#include "platform/types.h"

struct ModelRecord;

// Makes the identifiers of the whole model fit its DBMS, then lists those of the model's own
// objects that cannot be generated. True when there is no error; warnings do not count.
[[nodiscard]] bool PdmCheckModel(Window owner, ModelRecord& model);
