#include "dbms/moddb/comparison.h"

#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "dbms/sql/literals.h"
#include "foundation/text.h"

namespace {

std::string CodeOf(const DictObject& object) { return object.Code(); }

bool ChecksDiffer(const DbmsDef& def, const DictChecks& a, const DictChecks& b) {
  return def.enable_check &&
         (a.minimum != b.minimum || a.maximum != b.maximum || a.values != b.values);
}

bool DefaultsDiffer(const DbmsDef& def, const DictChecks& a, const DictChecks& b) {
  return def.enable_default && a.default_value != b.default_value;
}

ModDbColumnChange ModDbCompareColumn(SqlStyle style, const DictColumn& current,
                                     const DictColumn& archived) {
  return {current, &archived,
          GenFormatColumnName(style, current) != GenFormatColumnName(style, archived),
          !StrIEqual(current.data_type, archived.data_type) ||
              current.mandatory != archived.mandatory ||
              ChecksDiffer(style.def, current.checks, archived.checks) ||
              DefaultsDiffer(style.def, current.checks, archived.checks)};
}

bool Mentions(std::string_view text, std::initializer_list<std::string_view> variables) {
  return std::ranges::any_of(variables,
                             [&](auto name) { return StrIFind(text, name) != text.npos; });
}

// A template that leaves out what has changed would only seem to modify the column. One that
// defines the column anew keeps its check, but need not hold the rows to a new one.
bool ModDbCanModifyColumn(const DbmsDef& def, const DictColumn& column, const DictChecks& before) {
  const std::string& text = ModDbModifyTemplates(def).Used();
  const DictChecks& now = column.checks;
  return !text.empty() &&
         (!ChecksDiffer(def, now, before) || Mentions(text, {"MINVAL%", "LVAL%"})) &&
         (!DefaultsDiffer(def, now, before) ||
          Mentions(text, {"DEFAULT%", "DVAL%", "DEFINITION%"})) &&
         !(DbmsTraitsOf(def).key_columns_fixed && def.enable_foreign_key &&
           (column.foreign || (column.primary && !ReferencesToChildren(column.Table()).empty())));
}

// The rows that the table has take the default of a mandatory column. One that joins a key is
// left to the re-creation, which declares the key.
bool ModDbCanAddColumn(const DbmsDef& def, const DictColumn& column) {
  const std::string& initial = column.checks.default_value;
  if (column.mandatory && (!def.enable_default || initial.empty() || column.primary ||
                           column.foreign || DictColumnInAltKey(column))) {
    return false;
  }
  return !DbmsTraitsOf(def).constant_defaults_only || !GenIsReservedDefault(def, initial);
}

// The key that a column is part of would hold it back.
bool ModDbCanDropColumn(const DbmsDef& def, const DictColumn& column) {
  return !ModDbDropTemplates(def).Used().empty() && !(column.primary && def.enable_primary_key) &&
         !(column.foreign && def.enable_foreign_key) &&
         !(DictColumnInAltKey(column) && def.enable_unique_constraint);
}

bool CanChangeInPlace(const DbmsDef& def, const ModDbColumnChange& change) {
  if (!change.archived) return ModDbCanAddColumn(def, change.current);
  if (change.renamed && ModDbRenameTemplates(def).Used().empty()) return false;
  return !change.modified || ModDbCanModifyColumn(def, change.current, change.archived->checks);
}

}  // namespace

bool ModDbTableChange::Any() const {
  return renamed || !dropped_columns.empty() ||
         std::ranges::any_of(columns, [](const ModDbColumnChange& column) {
           return !column.archived || column.renamed || column.modified;
         });
}

// An empty key pairs with nothing. Among equals the first takes the first.
template <typename T, typename Key>
void ModDbComparison::PairBy(const PtrList<T>& current, const PtrList<T>& archived, Key key) {
  std::unordered_map<std::string, const T*> waiting;
  for (const T* object : archived) {
    if (!Partner(*object)) waiting.try_emplace(key(*object), object);
  }
  waiting.erase("");
  for (const T* object : current) {
    if (waiting.empty() || Partner(*object)) continue;
    if (const auto found = waiting.extract(key(*object))) {
      partners_[object] = found.mapped();
      partners_[found.mapped()] = object;
    }
  }
}

// A new object may have taken the code that a renamed one had, and once the model has been opened
// again that is its database code too. So the object that was really archived comes first. What is
// left is paired by code, as a drop and a creation under one name would only lose the rows.
template <typename T>
void ModDbComparison::PairByOrigin(const PtrList<T>& current, const PtrList<T>& archived) {
  PairBy(current, archived, [](const T& object) {
    const std::string& code = object.database_code;
    return code.empty() ? code : code + ' ' + StrFromLong(object.persistent_id);
  });
  PairBy(current, archived, [](const T& object) { return object.database_code; });
  PairBy(current, archived, CodeOf);
}

ModDbComparison::ModDbComparison(SqlStyle style, const ModelRecord& current,
                                 const ModelRecord& archived)
    : style_(style) {
  const PtrList<DictTable> tables = TablesOf(current);
  PairByOrigin(tables, TablesOf(archived));
  for (const DictTable* table : tables) {
    const DictTable* partner = Partner(*table);
    if (!partner) continue;
    PairByOrigin(ColumnsOf(*table), ColumnsOf(*partner));
    PairBy(IndexesOf(*table), IndexesOf(*partner), CodeOf);
  }
}

ModDbTableChange ModDbComparison::CompareTable(const DictTable& table) const {
  const DbmsDef& def = style_.def;
  ModDbTableChange change{table, *Partner(table)};
  change.renamed = GenFormatTableName(style_, table) != GenFormatTableName(style_, change.archived);
  for (DictColumn* column : ColumnsOf(change.archived)) {
    if (Partner(*column)) continue;
    change.dropped_columns.push_back(column);
    change.recreate |= !ModDbCanDropColumn(def, *column);
  }
  for (const DictColumn* column : ColumnsOf(table)) {
    const DictColumn* archived = Partner(*column);
    change.columns.push_back(archived ? ModDbCompareColumn(style_, *column, *archived)
                                      : ModDbColumnChange{*column, nullptr});
    change.recreate |= !CanChangeInPlace(def, change.columns.back());
  }
  return change;
}

bool ModDbComparison::IndexIsKept(const DictIndex& index) const {
  const DictIndex* other = Partner(index);
  if (!other || other->unique != index.unique || other->cluster != index.cluster) return false;
  return std::ranges::equal(IndexColumnsOf(index), IndexColumnsOf(*other),
                            [&](const DictIndexColumn* a, const DictIndexColumn* b) {
                              return a->ascending == b->ascending &&
                                     a->Column().Code() == b->Column().Code() &&
                                     Partner(a->Column()) == &b->Column();
                            });
}

ModDbColumnTemplates ModDbRenameTemplates(const DbmsDef& def) {
  return {def.alter_rename_column, def.rename_column};
}

ModDbColumnTemplates ModDbModifyTemplates(const DbmsDef& def) {
  return {def.alter_modify_column, def.modify_column};
}

ModDbColumnTemplates ModDbDropTemplates(const DbmsDef& def) {
  return {def.alter_drop_column, def.drop_column};
}
