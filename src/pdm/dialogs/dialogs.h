// The dialogs of a physical model and of its tables, columns, references, indexes and keys.
// Each returns true after OK. What a dialog opened from another has stored survives Cancel.
#pragma once

#include "foundation/scope.h"
#include "platform/types.h"

struct DictIndex;
struct DictReference;
struct DictTable;
struct ModelRecord;

bool PdmDlgModel(Window owner, ModelRecord& model);
// Renames the model's file too.
bool PdmDlgRenameModel(Window owner, ModelRecord& model);

bool PdmDlgTable(Window owner, DictTable& table);
bool PdmDlgTables(Window owner, ModelRecord& model);
// The caller sets %@OBJTNAME% for the captions of these two.
bool PdmDlgColumns(Window owner, DictTable& table);
bool PdmDlgAltKeys(Window owner, DictTable& table);

// Opens on `first`, or else on the table's first index.
bool PdmDlgIndex(Window owner, DictTable& table, const DictIndex* first = nullptr);
bool PdmDlgIndexes(Window owner, ModelRecord& model);

bool PdmDlgReference(Window owner, DictReference& reference);
bool PdmDlgIntegrity(Window owner, DictReference& reference);
bool PdmDlgReferences(Window owner, ModelRecord& model);

// For the length of a scope, the table definition does not let the name and code be changed,
// which the caller shows or relies on.
ScopedValue<bool> PdmTblDlgLockNames();
// Likewise it does not lead to the list of triggers, which is open already.
ScopedValue<bool> PdmTblDlgLockTriggers();
