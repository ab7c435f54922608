/*
 * Makes the indexes that belong to a table's primary and foreign keys, and works out from an
 * index's columns whether it is one. PdmIndexesRebuild destroys the flagged ones, builds anew
 * through PdmKeyIndexesBuildAll, then has the codes made unique. The foreign pass skips a key
 * whose columns are all indexed already, so what exists before it decides what it makes.
 */
#include "pdm/rules/key_indexes.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "foundation/text.h"
#include "pdm/rules/code_rules.h"
#include "ui/messages_window.h"

namespace {

DictIndex& NewKeyIndex(DictTable& table, const std::string& suffix,
                       const PtrList<DictColumn>& columns) {
  DictIndex& index = DictNewIndex(table);
  // The cut leaves room for the suffix: "_FK12" reserves five characters, so the number survives
  // after a long table code.
  index.database_code =
      StrTruncate(table.Code(), kMaxNameLength - static_cast<int>(suffix.size())) + suffix;
  index.SetName(index.database_code);
  index.SetCode(index.database_code);
  for (DictColumn* column : columns) DictNewIndexColumn(index, *column);
  return index;
}

bool IsIndexed(const DictColumn* column) { return !LinksOf<DictIndexColumn>(*column).empty(); }

// Whether the index's options give it a condition, as "WHERE (...)", so that it holds some rows.
bool IsPartial(const DictIndex& index) {
  const std::string_view options = index.options;
  for (size_t at = StrIFind(options, "where"); at != std::string_view::npos;
       at = StrIFind(options, "where", at + 1)) {
    // Only a whole word counts: "WHERE(A > 0)" does, "nowhere" and "wherever" don't.
    const bool starts = at == 0 || StrIsBlank(options.substr(at - 1, 1));
    const size_t next = at + 5;
    if (starts &&
        (next == options.size() || StrIsBlank(options.substr(next, 1)) || options[next] == '(')) {
      return true;
    }
  }
  return false;
}

}  // namespace

void PdmIndexCreatePrimary(DictTable& table) {
  const PtrList<DictColumn> key = PrimaryKeyOf(table);
  if (key.empty()) return;
  DictIndex& index = NewKeyIndex(table, "_PK", key);
  index.primary = index.unique = true;
}

void PdmIndexCreateForeign(DictTable& table, int32_t threshold) {
  // Zero means no limit in the threshold and an unknown size in the row count: at a threshold of
  // 100, 40 rows rule a table out, 0 rows don't.
  if (threshold != 0 && table.row_count != 0 && table.row_count < threshold) return;
  int made = 0;
  for (const DictReference* reference : ReferencesToParents(table)) {
    PtrList<DictColumn> columns;
    for (DictJoin* join : JoinsOf(*reference)) columns.push_back(&join->ChildColumn());
    // A reference without joins stops here too, as all_of holds for an empty list.
    if (std::all_of(columns.begin(), columns.end(), IsIndexed)) continue;
    NewKeyIndex(table, "_FK" + StrFromLong(++made), columns).foreign = true;
  }
}

void PdmKeyIndexesBuildAll(ModelRecord& model, int32_t threshold) {
  for (DictTable* table : TablesOf(model)) {
    if (!table->generate) continue;
    // The primary index comes first, so that a foreign key wholly inside the primary key gets no
    // index of its own.
    PdmIndexCreatePrimary(*table);
    PdmIndexCreateForeign(*table, threshold);
  }
}

void PdmIndexesRebuild(Window owner, ModelRecord& model) {
  for (DictIndex* index : ModelListOfClass<DictIndex>(model)) {
    if (index->primary || index->foreign) ObjDestroy(*index);
  }
  PdmKeyIndexesBuildAll(model, /*threshold=*/0);
  MsgWndClear();
  PdmIndexCodesUnique(ModelDbmsDef(model), model, RenameLog::To(owner));
}

void PdmIndexKeyFlags(DictIndex& index) {
  const PtrList<DictColumn> columns = ColumnsOf(index);
  // Without the test for columns, an index that has none would keep both flags.
  index.primary = index.foreign = !columns.empty();
  for (const DictColumn* column : columns) {
    index.primary &= column->primary;
    index.foreign &= column->foreign;
  }
  // The DBMS makes its index for the key's columns in the key's order and for nothing else: one
  // over a part of the key, over its columns in another order or over only some rows is an index
  // of its own.
  if (index.primary) {
    index.primary = std::ranges::equal(columns, PrimaryKeyOf(index.Table())) && !IsPartial(index);
  }
}

void PdmIndexKeyFlagsAll(ModelRecord& model) {
  for (DictIndex* index : ModelListOfClass<DictIndex>(model)) PdmIndexKeyFlags(*index);
}
