// Cuts identifiers to the lengths that a DBMS allows and makes them unique.
// What is renamed is marked modified.
#pragma once

#include "model/physical.h"

struct DbmsDef;

// Whether renames are listed in the Messages window, and who owns that window if it has to open.
struct RenameLog {
  bool on = false;
  Window owner;

  static RenameLog To(Window owner) { return {true, owner}; }
};

// These work on codes, or on names where the definition says that those are the identifiers.
void PdmTableCodesUnique(const DbmsDef& def, ModelRecord& model, const RenameLog& log = {});
void PdmRefCodesUnique(const DbmsDef& def, ModelRecord& model, const RenameLog& log = {});
// Only cuts.
void PdmColumnCodesUnique(const DbmsDef& def, ModelRecord& model, const RenameLog& log = {});
// Puts the definition's table prefix in front first.
void PdmTablePrefixApply(const DbmsDef& def, ModelRecord& model, const RenameLog& log = {});

// Always the code, which a renamed index also takes as its name.
void PdmIndexCodesUnique(const DbmsDef& def, ModelRecord& model, const RenameLog& log = {});

// A column ID that migrated from CUSTOMER into a table that has an ID becomes CUS_ID, or CUS2_ID.
// True when it was renamed.
bool PdmColumnCodeUnique(DictColumn& column, const RenameLog& log = {});
