// The order in which tables are created. They are dropped in the opposite one.
#pragma once

#include "dbms/def/gen_options.h"
#include "model/physical.h"

// The selected tables among the scope's own. Unless they form a cycle, parents come before their
// children.
PtrList<DictTable> GenOrderTables(const ModelRecord& scope,
                                  const GenSelection<DictTable>& selection = {});
