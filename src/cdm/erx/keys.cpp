// The steps of the export's keys and indexes, and of the order of their columns.
#include "cdm/erx/keys.h"

#include <algorithm>

#include "cdm/erx/steps.h"
#include "model/naming.h"

namespace {

// Either both pointers are set or both are null, so a caller that has tested the table may use the
// column without a test of its own.
struct Member {
  DictTable* table = nullptr;
  DictColumn* column = nullptr;
};

// The table and column of an index member's row; both null unless both exist.
template <typename L>
Member MemberOf(const ErxRun& run, const ErxTable<L>& rows) {
  const ErxEntityEntry* entity = run.maps.entities.Find(ErxId(rows.Long(L::kEntityId)));
  DictTable* table = entity ? entity->table.Get() : nullptr;
  DictColumn* column =
      entity ? ErxFindMemberColumn(*entity, rows.Long(L::kAttributeId), rows.Text(L::kBaseName))
             : nullptr;
  // Half a match counts as none. The callers look only at the table before they dereference the
  // column, so a table without its column must not get out.
  if (!table || !column) return {};
  return {table, column};
}

}  // namespace

DictLink* ErxFindIndexOrKey(const DictTable& table, std::string_view index_type, int32_t index_id) {
  // Alternate keys are kept in a list of their own, so this type never reaches the indexes below,
  // even when an index carries the same id.
  if (index_type == kErxAltKeyType) {
    for (DictAltKey* key : AltKeysOf(table)) {
      if (key->id == index_id) return key;
    }
    return nullptr;
  }
  const bool primary = index_type == "IT_PK";
  const bool foreign = index_type == "IT_IF";
  for (DictIndex* index : IndexesOf(table)) {
    if (index->id != index_id) continue;
    // The id alone does not decide. With type "IT_PK" and id 5, a foreign index with id 5 is
    // passed over and the search goes on; a type other than "IT_PK" and "IT_IF" wants an index
    // with neither flag.
    if (primary ? index->primary : foreign ? index->foreign : !index->primary && !index->foreign) {
      return index;
    }
  }
  return nullptr;
}

DictColumn* ErxFindMemberColumn(const ErxEntityEntry& entity, int32_t attribute_id,
                                std::string_view base_name) {
  for (const ErxAttrEntry& entry : entity.attributes) {
    if (entry.attribute_id == attribute_id && entry.base_name == base_name) {
      return entry.column.Get();
    }
  }
  return nullptr;
}

// Runs after the tables are in the maps and before the member steps, which look up what is made
// here.
bool ErxImportIndexes(ErxRun& run) {
  using L = ErxLayoutEntityIndex;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    DictTable* table = run.maps.FindTable(ErxId(rows.Long(L::kEntityId)));
    if (!table) {
      run.skips.Add(L::kSection, ErxSkip::kNamesNothing);
      continue;
    }
    const std::string& type = rows.Text(L::kIndexType);
    DictLink* made = nullptr;
    if (type == kErxAltKeyType) {
      made = &DictNewAltKey(*table);
    } else {
      DictIndex& index = DictNewIndex(*table);
      // Only "IT_PK" makes an index primary, and the same comparison makes it unique.
      index.primary = index.unique = type == "IT_PK";
      index.foreign = type == "IT_IF";
      made = &index;
    }
    // The export's id replaces the object's own, because ErxFindIndexOrKey compares it with the
    // ids in later rows. ErxRestoreIds undoes this at the end of the run.
    made->id = rows.Long(L::kIndexId);
    // A nameless one waits for the name of its physical properties.
    const std::string name = rows.Text(L::kIndexName, kMaxNameLength);
    if (!name.empty()) {
      ErxSetNameAndCode(*made, name);
      run.unique.MakeUnique(*made, Unique::kCodeAndName);
    }
  }
  return true;
}

bool ErxImportIndexMembers(ErxRun& run) {
  using L = ErxLayoutIndexMember;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  // Columns are made in the order of the rows; the position field is not read.
  while (rows.Next()) {
    const auto [table, column] = MemberOf(run, rows);
    DictLink* found =
        table ? ErxFindIndexOrKey(*table, rows.Text(L::kIndexType), rows.Long(L::kIndexId))
              : nullptr;
    if (auto* key = ObjCast<DictAltKey>(found)) DictNewAltKeyColumn(*key, *column);
    if (auto* index = ObjCast<DictIndex>(found)) DictNewIndexColumn(*index, *column);
    // A null result passes through both casts above and is counted here, as is a row whose table
    // or column was not found.
    if (!found) run.skips.Add(L::kSection, ErxSkip::kNamesNothing);
  }
  return true;
}

bool ErxImportIndexMemberPhysProps(ErxRun& run) {
  using L = ErxLayoutIdxMbrPhysPv;
  ErxTable<L> rows(run.file, run.maps.texts);
  if (!rows.Found()) return false;
  while (rows.Next()) {
    const std::string& type = rows.Text(L::kIndexType);
    // Rows for another target or of an alternate key are passed over without being counted as
    // skips.
    if (!run.IsTarget(rows.Text(L::kTargetSystem)) || type == kErxAltKeyType) continue;
    const auto [table, column] = MemberOf(run, rows);
    auto* index = table
                      ? ObjCast<DictIndex>(ErxFindIndexOrKey(*table, type, rows.Long(L::kIndexId)))
                      : nullptr;
    // Without an index the list stays empty, so the one test below covers a missing table, index
    // and member alike.
    const PtrList<DictIndexColumn> members =
        index ? IndexColumnsOf(*index) : PtrList<DictIndexColumn>();
    const auto member = std::ranges::find_if(
        members, [column](const DictIndexColumn* each) { return &each->Column() == column; });
    if (member == members.end()) {
      run.skips.Add(L::kSection, ErxSkip::kNamesNothing);
      continue;
    }
    const std::string& order = rows.Text(L::kPvName);
    // Any value other than these two leaves the direction as it was.
    if (order == "ASC") (*member)->ascending = true;
    if (order == "DESC") (*member)->ascending = false;
  }
  return true;
}
