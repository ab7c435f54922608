// Default references: those that the codes of the columns suggest, for a model that has none.
#pragma once

#include "model/physical.h"

// Links each table to the tables that have columns coded like its whole primary key. Does nothing
// in a model that has a reference already.
void PdmRefGenDefault(ModelRecord& model);
// Offers that, where it can do something. True when the user accepted.
bool PdmRefAskDefaultRefs(Window owner, ModelRecord& model);
// After a question, puts the default references in place of all that there are. The foreign-key
// columns stay. False when the user declined.
bool PdmRefRebuild(Window owner, ModelRecord& model);

// Whether `covering` is another reference that joins every child column that `covered` joins.
// A reference without joins matches none.
bool PdmRefJoinsMatch(const DictReference& covering, const DictReference& covered);
// Destroys the references into the table that another one covers; of two equals, the earlier.
void PdmRefRemoveDuplicates(DictTable& child);
