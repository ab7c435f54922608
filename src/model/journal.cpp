/*
 * Turns a removal into a journal entry on the object's model. The logging functions need the
 * object still whole, as they read its name, code, table or ends; most do nothing for an object
 * without a source_id. They go through Log, which writes the names and codes as text, to
 * RedoAppend, which fills in what is still 0 and stores the entry. Numbers come from one counter
 * shared by all models.
 */
#include "model/journal.h"

#include "model/journal_operations.h"

namespace {

using Named = std::initializer_list<const DictObject*>;

int32_t g_last_number = 0;

// Each object gives two fields, name then code, so object k stands at fields 2k and 2k+1, where
// the replay looks for it. A comma inside a name becomes an underscore, or it would shift the
// fields after it.
std::string Parameters(Named objects) {
  std::vector<std::string> fields;
  for (const DictObject* object : objects) {
    fields.push_back(RedoField(object->Name()));
    fields.push_back(RedoField(object->Code()));
  }
  return StrJoin(fields, kRedoSeparator);
}

int32_t SubModelId(const ModelRecord& model) {
  return ModelIsSubModel(model) ? model.persistent_id : 0;
}

void Log(const char* operation, const DictObject& subject, Named first, Named second = {},
         int32_t sub_model_id = 0) {
  RedoAppend(subject.Model(), {.operation = operation,
                               .sub_model_id = sub_model_id,
                               .class_id = subject.Class(),
                               .first_parameters = Parameters(first),
                               .second_parameters = Parameters(second)});
}

}  // namespace

void RedoForgetNumbers() { g_last_number = 0; }

RedoJournal* RedoJournalOf(const ModelRecord& model) {
  return ModelFindAttachment<RedoJournal>(model);
}

void RedoReset(ModelRecord& model) { ModelAttachment<RedoJournal>(model).entries.clear(); }

void RedoDestroy(ModelRecord& model) { ModelDropAttachment<RedoJournal>(model); }

void RedoAppend(ModelRecord& model, RedoEntry entry) {
  // Dropped before it can use up a number.
  if (entry.operation.empty()) return;
  // Capped before the addition, so at INT32_MAX the number repeats instead of overflowing.
  if (entry.number == 0) entry.number = std::min(g_last_number, INT32_MAX - 1) + 1;
  // An entry that brings its own number moves the counter on: after 7, an entry with 40 makes the
  // next one 41.
  g_last_number = std::max(g_last_number, entry.number);
  if (entry.model_id == 0) entry.model_id = ModelGetRoot(model).persistent_id;
  if (entry.sub_model_id == 0) entry.sub_model_id = SubModelId(model);
  ModelAttachment<RedoJournal>(model).entries.push_back(std::move(entry));
}

// The replay looks for both columns in the table named first, so the replacing one is written
// without its table.
void RedoLogReplaceFkey(const DictColumn& replacing, const DictColumn& replaced) {
  if (!replacing.source_id && !replaced.source_id) return;
  Log(kRedoReplaceFkey, replaced, {&replaced.Table(), &replaced}, {&replacing});
}

void RedoLogDeleteColn(const DictColumn& column) {
  if (column.source_id) Log(kRedoDeleteColn, column, {&column.Table(), &column});
}

void RedoLogDeleteIndx(const DictIndex& index) {
  Log(kRedoDeleteIndx, index, {&index.Table(), &index});
}

// The column behind the index column decides, and its name identifies the entry.
void RedoLogDeleteCidx(const DictIndexColumn& index_column) {
  const DictIndex& index = index_column.Index();
  const DictColumn& column = index_column.Column();
  if (column.source_id) Log(kRedoDeleteCidx, index_column, {&index.Table(), &index}, {&column});
}

void RedoLogDeleteCcol(const DictReference& reference, const DictColumnPair& pair) {
  if (!reference.source_id) return;
  Log(kRedoDeleteCcol, pair, {&reference, &reference.Parent(), &reference.Child()},
      {&pair.ParentColumn(), &pair.ChildColumn()});
}

void RedoLogDeleteDomn(const DictDomain& domain) {
  if (domain.source_id) Log(kRedoDeleteDomn, domain, {&domain});
}

void RedoLogDeleteRule(const DictRule& rule) {
  if (rule.source_id) Log(kRedoDeleteRule, rule, {&rule});
}

void RedoLogDeleteTabl(const DictTable& table) {
  if (table.source_id) Log(kRedoDeleteTabl, table, {&table});
}

void RedoLogDeleteRefr(const DictReference& reference) {
  if (!reference.source_id) return;
  Log(kRedoDeleteRefr, reference, {&reference}, {&reference.Parent(), &reference.Child()});
}

void RedoLogDetachTabl(const ModelRecord& shown_in, const DictTable& table) {
  // The id comes from the model whose diagram loses the symbol, while the entry goes to the
  // journal of the table's own model.
  if (table.source_id) Log(kRedoDetachTabl, table, {&table}, {}, SubModelId(shown_in));
}

void RedoLogDetachRefr(const ModelRecord& shown_in, const DictReference& reference) {
  if (!reference.source_id) return;
  Log(kRedoDetachRefr, reference, {&reference}, {&reference.Parent(), &reference.Child()},
      SubModelId(shown_in));
}
