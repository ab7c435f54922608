// Copies of references for a table that inherits from another, when a model is generated from a
// conceptual one.
#pragma once

#include "model/physical.h"

// Gives `heir` a reference, without joins, for each ordinary reference of `source`, and marks the
// originals as copied.
void PdmRefsCopyToTable(DictTable& source, DictTable& heir);

// A copy with its joins, in which `heir` takes the place of `source`. Null when `source` is not an
// end of the reference.
DictReference* PdmRefCopyForTable(DictReference& reference, const DictTable& source,
                                  DictTable& heir);
