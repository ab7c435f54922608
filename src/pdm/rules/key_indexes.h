// The indexes that follow from the keys: one for each primary key and one for each foreign key.
#pragma once

#include "model/physical.h"

// TABLE_PK, unless the table has no primary key.
void PdmIndexCreatePrimary(DictTable& table);
// TABLE_FK1 and so on, for the foreign keys with a column that is in no index yet. A table known
// to have fewer rows than `threshold` gets none.
void PdmIndexCreateForeign(DictTable& table, int32_t threshold);
void PdmKeyIndexesBuildAll(ModelRecord& model, int32_t threshold);

// Replaces all key indexes by fresh ones, and lists the renames that the DBMS calls for.
void PdmIndexesRebuild(Window owner, ModelRecord& model);

// An index is primary when its columns are exactly the primary key, and foreign when it has
// columns and all of them are foreign-key columns.
void PdmIndexKeyFlags(DictIndex& index);
void PdmIndexKeyFlagsAll(ModelRecord& model);
