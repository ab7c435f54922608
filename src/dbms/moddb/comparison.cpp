#include "dbms/moddb/comparison.h"

#include <algorithm>
#include <functional>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "dbms/gen/gen_table.h"
#include "dbms/sql/literals.h"
#include "foundation/pool_numbers.h"
#include "foundation/text.h"

namespace {

bool ChecksDiffer(const DbmsDef& def, const DictChecks& a, const DictChecks& b) {
  return def.enable_check &&
         (a.minimum != b.minimum || a.maximum != b.maximum || a.values != b.values);
}

bool DefaultsDiffer(const DbmsDef& def, const DictChecks& a, const DictChecks& b) {
  return def.enable_default && a.default_value != b.default_value;
}

// Both models hold each text once, so a column that keeps its name holds the very text of its
// archived self, and needs no formatting to tell.
bool SameText(const std::string& a, const std::string& b) { return &a == &b || a == b; }

bool ModDbRenamedColumn(SqlStyle style, const DictColumn& current, const DictColumn& archived) {
  const ObjText named_by = style.def.use_column_code ? ObjText::kCode : ObjText::kName;
  return !SameText(current.Text(named_by), archived.Text(named_by)) &&
         GenFormatColumnName(style, current) != GenFormatColumnName(style, archived);
}

ModDbColumnChange ModDbCompareColumn(SqlStyle style, const DictColumn& current,
                                     const DictColumn& archived) {
  return {current, &archived, ModDbRenamedColumn(style, current, archived),
          !(current.data_type == archived.data_type ||
            StrIEqual(current.data_type, archived.data_type)) ||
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

bool ModDbTableChange::AnyButForeignKeys() const {
  return renamed || key_changed || !dropped_columns.empty() ||
         std::ranges::any_of(columns, [](const ModDbColumnChange& column) {
           return !column.archived || column.renamed || column.modified;
         });
}

const DictObject*& ModDbComparison::PartnerSlot(const DictObject& object) {
  const uint32_t number = object.handle().number;
  if (number >= partners_.size()) partners_.resize(number + 1);
  return partners_[number];
}

void ModDbComparison::Pair(const DictObject& current, const DictObject& archived) {
  PartnerSlot(current) = &archived;
  PartnerSlot(archived) = &current;
}

void ModDbComparison::Unpair(const DictObject& current) {
  const DictObject*& partner = PartnerSlot(current);
  PartnerSlot(*partner) = nullptr;
  partner = nullptr;
}

// Among equals the first takes the first. The archived objects that wait lie in one array, sorted
// by the hashes of their keys: a look-up compares numbers, and reads a text only where it finds
// one.
template <typename T>
void ModDbComparison::PairBy(const PtrList<T>& current, const PtrList<T>& archived,
                             Key (*key)(const T&)) {
  const auto hash = [](const Key& each) {
    return std::hash<std::string_view>()(each.code) ^ std::hash<int32_t>()(each.id);
  };
  const auto before = [](const Waiting& a, const Waiting& b) {
    if (a.hash != b.hash) return a.hash < b.hash;
    if (a.key.code != b.key.code) return a.key.code < b.key.code;
    return a.key.id != b.key.id ? a.key.id < b.key.id : a.order < b.order;
  };
  waiting_.clear();
  for (int order = 0; order < ListCount(archived); ++order) {
    const T& object = *archived[order];
    const Key each = key(object);
    if (!each.code.empty() && !Partner(object)) {
      waiting_.push_back({hash(each), each, order, &object});
    }
  }
  if (waiting_.empty()) return;
  std::ranges::sort(waiting_, before);
  const auto same = [](const Waiting& a, const Waiting& b) { return a.key == b.key; };
  waiting_.erase(std::ranges::unique(waiting_, same).begin(), waiting_.end());
  for (const T* object : current) {
    const Key each = key(*object);
    if (each.code.empty() || Partner(*object)) continue;
    const Waiting wanted{hash(each), each, -1, nullptr};
    const auto found = std::ranges::lower_bound(waiting_, wanted, before);
    if (found == waiting_.end() || !(found->key == each) || !found->object) continue;
    Pair(*object, *found->object);
    found->object = nullptr;
  }
}

// A new object may have taken the code that a renamed one had, and once the model has been opened
// again that is its database code too. So the object that was really archived comes first. What is
// left is paired by code, as a drop and a creation under one name would only lose the rows.
template <typename T>
void ModDbComparison::PairByOrigin(const PtrList<T>& current, const PtrList<T>& archived) {
  PairBy<T>(current, archived, [](const T& object) {
    return Key{object.database_code, object.persistent_id};
  });
  PairBy<T>(current, archived, [](const T& object) { return Key{object.database_code}; });
  PairBy<T>(current, archived, [](const T& object) { return Key{object.Code()}; });
}

// Each table is compared as soon as its columns are paired, while they are still in the
// processor's caches: a model of thousands of tables is not.
ModDbComparison::ModDbComparison(SqlStyle style, const ModelRecord& current,
                                 const ModelRecord& archived)
    : style_(style), partners_(PoolHandleNumberLimit()) {
  const PtrList<DictTable> tables = TablesOf(current);
  PairByOrigin(tables, TablesOf(archived));
  changes_.reserve(tables.size());
  change_of_.reserve(tables.size());
  for (const DictTable* table : tables) {
    const DictTable* partner = Partner(*table);
    if (!partner) continue;
    const PtrList<DictColumn> columns = ColumnsOf(*table);
    const PtrList<DictColumn> archived_columns = ColumnsOf(*partner);
    PairByOrigin(columns, archived_columns);
    PairBy<DictIndex>(IndexesOf(*table), IndexesOf(*partner),
                      [](const DictIndex& index) { return Key{index.Code()}; });
    change_of_.emplace(table->handle().number, ListCount(changes_));
    changes_.push_back(Compare(*table, *partner, columns, archived_columns));
  }
  if (style_.def.enable_foreign_key) {
    for (ModDbTableChange& change : changes_) CompareForeignKeys(change);
  }
}

bool ModDbComparison::SameForeignKey(const DictReference& current,
                                     const DictReference& archived) const {
  return Partner(current.Parent()) == &archived.Parent() &&
         GenForeignKeyRules(style_.def, current) == GenForeignKeyRules(style_.def, archived) &&
         std::ranges::equal(JoinsOf(current), JoinsOf(archived),
                            [&](const DictJoin* a, const DictJoin* b) {
                              return Partner(a->ChildColumn()) == &b->ChildColumn() &&
                                     Partner(a->ParentColumn()) == &b->ParentColumn();
                            });
}

// A reference without joins makes no foreign key. A key that is gone or has changed leaves a
// constraint that no definition drops in place, so its table is made anew; a new one is added to
// the table as it stands, where the DBMS can.
void ModDbComparison::CompareForeignKeys(ModDbTableChange& change) {
  const PtrList<DictReference> current = ReferencesToParents(change.current);
  const PtrList<DictReference> archived = ReferencesToParents(change.archived);
  if (current.empty() && archived.empty()) return;
  PairByOrigin(current, archived);
  const DbmsDef& def = style_.def;
  const bool numbered = def.enable_constraint_name || def.enable_foreign_key_name;
  for (size_t place = 0; place < current.size(); ++place) {
    const DictReference* partner = Partner(*current[place]);
    if (!partner) continue;
    if (!SameForeignKey(*current[place], *partner) ||
        (numbered && (place >= archived.size() || archived[place] != partner))) {
      Unpair(*current[place]);
    }
  }
  const auto unpaired = [&](const DictReference* reference) {
    return !Partner(*reference) && !JoinsOf(*reference).empty();
  };
  change.keys_changed = std::ranges::any_of(archived, unpaired) ||
                        (def.fk_in_table && std::ranges::any_of(current, unpaired));
  if (!change.keys_changed) return;
  change.recreate = true;
  // The columns of a table that had no other change were not kept.
  if (!change.columns.empty()) return;
  for (const DictColumn* column : ColumnsOf(change.current)) {
    change.columns.push_back({*column, Partner(*column)});
  }
}

ModDbTableChange ModDbComparison::Compare(const DictTable& table, const DictTable& partner,
                                          const PtrList<DictColumn>& columns,
                                          const PtrList<DictColumn>& archived_columns) const {
  const DbmsDef& def = style_.def;
  ModDbTableChange change{table, partner};
  change.renamed = GenFormatTableName(style_, table) != GenFormatTableName(style_, partner);
  for (DictColumn* column : archived_columns) {
    if (Partner(*column)) continue;
    change.dropped_columns.push_back(column);
    change.recreate |= !ModDbCanDropColumn(def, *column);
  }
  change.columns.reserve(columns.size());
  for (const DictColumn* column : columns) {
    const DictColumn* archived = Partner(*column);
    change.columns.push_back(archived ? ModDbCompareColumn(style_, *column, *archived)
                                      : ModDbColumnChange{*column, nullptr});
    change.recreate |= !CanChangeInPlace(def, change.columns.back());
  }
  // A key is declared with its table, which is made anew to change it.
  if (def.enable_primary_key) {
    change.key_changed = !std::ranges::equal(
        PrimaryKeyOf(table), PrimaryKeyOf(partner),
        [&](const DictColumn* a, const DictColumn* b) { return Partner(*a) == b; });
    change.recreate |= change.key_changed;
  }
  // Most tables of a large model are as they were, and a column each would be megabytes.
  if (!change.Any()) std::vector<ModDbColumnChange>().swap(change.columns);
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
