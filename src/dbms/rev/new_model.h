// Scripts and data sources are read into a model of their own, which joins the user's only when
// all has gone well.
#pragma once

#include <memory>

#include "model/physical.h"

// Empty, without a window, and for the same DBMS as `target`.
std::unique_ptr<ModelRecord> RevNewModel(const ModelRecord& target);

// In each table without a primary key, a lone unique index becomes that key.
void RevPromoteUniqueIndexes(ModelRecord& model);

// The end of a run: marks the key indexes, merges and places the objects, offers default references
// and tells of the success in the Messages window. False, without that line, when the merge failed.
// `read` is left empty.
[[nodiscard]] bool RevMergeModel(Window owner, ModelRecord& target, ModelRecord& read);
