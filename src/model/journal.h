// The journal of what the user removed from a generated model. It names objects by name and code,
// so that the removals can be made again when the model is generated anew.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/physical.h"

struct RedoEntry {
  Flags<ObjFlag> flags = ObjFlag::kNew;
  int32_t number = 0;
  std::string operation;
  int32_t model_id = 0;
  int32_t sub_model_id = 0;  // 0 for the root model
  ObjClass class_id = ObjClass::kNone;
  // Names and codes between commas.
  std::string first_parameters;
  std::string second_parameters;
};

struct RedoJournal {
  std::vector<RedoEntry> entries;  // those that a file flagged deleted are here too
};

// Null for a model that has none, which differs from an empty one in the file.
RedoJournal* RedoJournalOf(const ModelRecord& model);
// Gives the model an empty journal.
void RedoReset(ModelRecord& model);
// Once no model is left: entries are numbered again from the first.
void RedoForgetNumbers();
void RedoDestroy(ModelRecord& model);
// Creates the journal if need be, and fills in a number or model id that is 0.
void RedoAppend(ModelRecord& model, RedoEntry entry);

// Each is called just before the removal, and records it only where generated objects are
// concerned.
void RedoLogReplaceFkey(const DictColumn& replacing, const DictColumn& replaced);
void RedoLogDeleteColn(const DictColumn& column);
void RedoLogDeleteIndx(const DictIndex& index);
void RedoLogDeleteCidx(const DictIndexColumn& index_column);
void RedoLogDeleteCcol(const DictReference& reference, const DictColumnPair& pair);
void RedoLogDeleteDomn(const DictDomain& domain);
void RedoLogDeleteRule(const DictRule& rule);
void RedoLogDeleteTabl(const DictTable& table);
void RedoLogDeleteRefr(const DictReference& reference);
// The symbol alone is taken off the diagram of `shown_in`.
void RedoLogDetachTabl(const ModelRecord& shown_in, const DictTable& table);
void RedoLogDetachRefr(const ModelRecord& shown_in, const DictReference& reference);

// Makes the removal again in a regenerated model and enters it in that model's journal.
// False, with nothing changed, when the entry is flagged deleted or its objects are not found.
bool RedoReplayEntry(ModelRecord& model, const RedoEntry& entry);
