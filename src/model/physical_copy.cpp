/*
 * Duplicates tables, references and views inside the model that holds them. Each copy is created,
 * given the original's texts and fields, made unique in the model and entered in the id maps.
 * Tables must be copied before the references between them, because a reference finds the copies
 * of its ends through id map 1. Within one table, a local map from original to copied columns lets
 * indexes and alternate keys point at the new columns.
 */
#include "model/physical_copy.h"

#include "foundation/id_map.h"
#include "model/business_rules.h"
#include "model/exa_store.h"
#include "model/physical_hooks.h"

namespace {

using ColumnCopies = std::unordered_map<const DictColumn*, DictColumn*>;

// A copy takes the original's name and code at once, so it is made without default ones.
template <typename Make>
decltype(auto) Unnamed(Make make) {
  // The guard lasts until make has returned, so only the creation itself goes without default
  // texts. The lambdas spell out a reference as their return type, since a deduced one would
  // return the object by value.
  const ObjNamedByCaller named(true);
  return make();
}

// CopyOrOriginal later looks in map 1 by the original's id.
void EnterCopy(DictObject& copy, const DictObject& original) {
  IdMapAdd12(original.id, original.persistent_id, copy);
}

// Null when the column was not copied with its table.
DictColumn* CopyOf(const ColumnCopies& columns, const DictColumn& column) {
  const auto found = columns.find(&column);
  return found == columns.end() ? nullptr : found->second;
}

// When only the child of a reference was copied, the new reference runs from the original parent
// to the copied child.
DictTable& CopyOrOriginal(DictTable& table) {
  DictTable* copy = IdMapFind1<DictTable>(table.id);
  return copy ? *copy : table;
}

void CopyIndex(const DictIndex& index, DictTable& table, const ColumnCopies& columns) {
  DictIndex& copy = Unnamed([&]() -> DictIndex& { return DictNewIndex(table); });
  ObjCopyNameCodeTexts(copy, index);
  copy.primary = index.primary;
  copy.foreign = index.foreign;
  copy.unique = index.unique;
  copy.cluster = index.cluster;
  ExaCopyMissingValues(copy, index);
  // The copy has just taken the original's name and code, so it clashes until this call.
  ModelMakeUnique(copy, Unique::kCodeAndName);
  for (const DictIndexColumn* member : IndexColumnsOf(index)) {
    // A member whose column has no copy is left out, so the index never points back into the
    // original table.
    if (DictColumn* column = CopyOf(columns, member->Column())) {
      DictIndexColumn& made = DictNewIndexColumn(copy, *column);
      made.ascending = member->ascending;
      made.prefix_length = member->prefix_length;
    }
  }
}

void CopyAltKey(const DictAltKey& key, DictTable& table, const ColumnCopies& columns) {
  DictAltKey& copy = Unnamed([&]() -> DictAltKey& { return DictNewAltKey(table); });
  ObjCopyNameCodeTexts(copy, key);
  ModelMakeUnique(copy, Unique::kCodeAndName);
  for (const DictColumn* original : ColumnsOf(key)) {
    if (DictColumn* column = CopyOf(columns, *original)) DictNewAltKeyColumn(copy, *column);
  }
}

}  // namespace

DictTable& DictCopyTable(const DictTable& table) {
  DictTable& copy = Unnamed([&]() -> DictTable& { return DictNewTable(table.Model()); });
  ObjCopyNameCodeTexts(copy, table);
  copy.label = table.label;
  copy.row_count = table.row_count;
  copy.generate = table.generate;
  copy.options = table.options;
  copy.primary_key_options = table.primary_key_options;
  ExaCopyMissingValues(copy, table);
  ModelMakeUnique(copy, Unique::kCodeAndName);
  EnterCopy(copy, table);

  ColumnCopies columns;
  // Columns come before indexes and keys, which can only find their members once this map is
  // filled.
  for (const DictColumn* column : ColumnsOf(table)) {
    DictColumn& column_copy = Unnamed([&]() -> DictColumn& { return DictNewColumn(copy); });
    DictCopyColumn(column_copy, *column);
    EnterCopy(column_copy, *column);
    columns[column] = &column_copy;
  }
  for (const DictIndex* index : IndexesOf(table)) CopyIndex(*index, copy, columns);
  for (const DictAltKey* key : AltKeysOf(table)) CopyAltKey(*key, copy, columns);
  DictRuleCopyObjects(copy, table);
  return copy;
}

// Leaves the origin of the target and its unsaved fields as they were. The code is taken over as
// it is, without being made unique.
void DictCopyColumnFields(DictColumn& target, const DictColumn& source) {
  ObjCopyNameCodeTexts(target, source);
  // Assigns the whole shared base at once: data type, length, precision and checks. A field added
  // to DictTypeFields is copied without a change here.
  static_cast<DictTypeFields&>(target) = source;
  target.label = source.label;
  target.domain = source.domain;
  target.primary = source.primary;
  target.foreign = source.foreign;
  target.mandatory = source.mandatory;
  target.displayed = source.displayed;
  DictRuleCopyObjects(target, source);
}

void DictCopyColumn(DictColumn& target, const DictColumn& source) {
  DictCopyColumnFields(target, source);
  ExaCopyMissingValues(target, source);
}

DictReference& DictCopyReference(DictReference& reference) {
  DictReference& copy = Unnamed([&]() -> DictReference& {
    return DictNewReference(CopyOrOriginal(reference.Parent()), CopyOrOriginal(reference.Child()));
  });
  ObjCopyNameCodeTexts(copy, reference);
  copy.from_dependency = reference.from_dependency;
  copy.from_inheritance = reference.from_inheritance;
  copy.identifying = reference.identifying;
  copy.update_rule = reference.update_rule;
  copy.delete_rule = reference.delete_rule;
  copy.mandatory = reference.mandatory;
  copy.change_parent_allowed = reference.change_parent_allowed;
  ExaCopyMissingValues(copy, reference);
  // No join is copied in this function. The hook gets the new reference once its ends and rules
  // are set.
  g_physical_hooks.join_existing_columns(copy);
  DictRuleCopyObjects(copy, reference);
  // Only the code is made unique, so the copy may keep the original's name.
  ModelMakeUnique(copy, Unique::kCode);
  EnterCopy(copy, reference);
  return copy;
}

DictView& DictCopyView(const DictView& view) {
  DictView& copy = DictNewView(view.Model());
  ObjCopyNameCodeTexts(copy, view);
  copy.label = view.label;
  copy.updatable = view.updatable;
  copy.generate = view.generate;
  copy.with_check_option = view.with_check_option;
  // The copy lists the same tables and references as the original. Unlike the ends of a reference,
  // they are not looked up in the id maps, so copies made alongside are not put in their place.
  copy.objects = view.objects;
  copy.query = view.query;
  DictRuleCopyObjects(copy, view);
  ModelMakeUnique(copy, Unique::kCodeAndName);
  EnterCopy(copy, view);
  return copy;
}
