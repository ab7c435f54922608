// Cuts identifiers to the lengths that a DBMS allows and makes them unique.
// What is renamed is marked modified.
#pragma once

#include <string>
#include <vector>

#include "model/physical.h"

struct DbmsDef;

// A rename that is told once a later step, which may undo it, is done.
struct HeldRename {
  Handle<DictObject> object;
  ObjText which;
  StringId message;
  std::string old_text;
  std::string new_text;
  std::string table;
};

// Whether renames are listed in the Messages window, and who owns that window if it has to open.
struct RenameLog {
  bool on = false;
  Window owner;
  // Where the renames wait instead, when there is such a list.
  std::vector<HeldRename>* held = nullptr;

  static RenameLog To(Window owner) { return {true, owner}; }
};

// Tells the renames whose objects are still there with the texts that they were given.
void PdmTellHeldRenames(Window owner, const std::vector<HeldRename>& held);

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
