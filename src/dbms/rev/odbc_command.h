// Reverse engineering of an ODBC data source, from the connect dialog to the merge.
#pragma once

#include "platform/types.h"

struct ModelRecord;

// False when it was cancelled or failed. Until the merge the target is not touched.
bool RevOdbcRun(Window owner, ModelRecord& target);
