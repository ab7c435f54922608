#include "pdm/rules/migration.h"

#include <algorithm>
#include <unordered_set>

#include "dbms/def/model_dbms.h"
#include "foundation/settings.h"
#include "model/object_symbols.h"
#include "pdm/rules/column_rules.h"

namespace {

constexpr char kAutoMigrateKey[] = "PdmAutoMigrFkey";

bool g_auto_migrate = false;

struct Migration {
  MissingColumns missing = MissingColumns::kCreate;
  bool match_by_code = true;
  bool with_origin = false;
  RenameLog log;
};

// Files may hold such joins, for a reference from a table to itself. The column is the table's own
// key, and never goes with the reference.
bool JoinsColumnToItself(const DictJoin& join) {
  return &join.ParentColumn() == &join.ChildColumn();
}

void DropJoinIfStale(const DictReference& reference, DictJoin& join, MissingColumns missing) {
  DictColumn& child_column = join.ChildColumn();
  const bool in_place = &join.ParentColumn().Table() == &reference.Parent() &&
                        &child_column.Table() == &reference.Child();
  if (in_place && join.ParentColumn().primary) return;
  const bool column_goes = in_place && !JoinsColumnToItself(join);
  ObjDestroy(join.Pair());
  if (!column_goes || PdmRefColumnMatches(child_column)) return;
  if (missing == MissingColumns::kCreate) return ObjDestroy(child_column);
  child_column.foreign = false;
  ObjSetModified(child_column);
}

// A column that goes may take other joins with it.
void DropStaleJoins(const DictReference& reference, MissingColumns missing) {
  const PtrList<DictJoin> joins = JoinsOf(reference);
  for (Handle<DictJoin> join : std::vector<Handle<DictJoin>>(joins.begin(), joins.end())) {
    if (join) DropJoinIfStale(reference, *join.Get(), missing);
  }
}

int CountLeadingKeyColumns(const DictTable& table) {
  int count = 0;
  for (const DictColumn* column : ColumnsOf(table)) {
    if (!column->primary && !column->foreign) break;
    ++count;
  }
  return count;
}

DictColumn* MatchingColumn(const DictTable& child, const DictColumn& key) {
  return ObjCast<DictColumn>(
      ModelFindLinkByCode(child.Model(), ObjClass::kColumn, &child, nullptr, key.Code(), &key));
}

DictColumn& AddForeignColumn(DictReference& reference, const DictColumn& key, int place,
                             const Migration& migration) {
  DictColumn& column = DictNewColumn(reference.Child());
  PdmColumnCopy(column, key, {.with_origin = migration.with_origin});
  column.data_type = PdmColumnFkType(ModelDbmsDef(reference.Model()), column.data_type);
  column.primary = reference.identifying;
  column.mandatory = reference.mandatory;
  column.displayed = true;
  column.source_table = &reference.Parent();
  PdmColumnMoveTo(column, place);
  PdmColumnCodeUnique(column, migration.log);
  return column;
}

void TakeFlagsFromColumns(DictReference& reference, const PtrList<DictColumn>& columns) {
  reference.identifying = reference.mandatory = true;
  for (const DictColumn* column : columns) {
    reference.identifying &= column->primary;
    reference.mandatory &= column->mandatory;
  }
}

void Migrate(DictReference& reference, const Migration& migration) {
  DropStaleJoins(reference, migration.missing);
  int new_column_place = CountLeadingKeyColumns(reference.Child());
  PtrList<DictColumn> adopted;
  PtrList<DictJoin> joins;
  for (DictColumn* key : PrimaryKeyOf(reference.Parent())) {
    if (DictJoin* join = PdmRefFindJoin(*key, reference)) {
      ObjSetModified(*join);
      joins.push_back(join);
      continue;
    }
    DictColumn* column =
        migration.match_by_code ? MatchingColumn(reference.Child(), *key) : nullptr;
    if (column) {
      adopted.push_back(column);
    } else if (migration.missing == MissingColumns::kCreate) {
      column = &AddForeignColumn(reference, *key, new_column_place++, migration);
    } else {
      continue;
    }
    column->foreign = true;
    joins.push_back(&DictNewJoin(reference, *key, *column));
  }

  ObjOrderLinks(reference, joins);
  if (!joins.empty()) ObjSetModified(reference);
  if (!adopted.empty() && migration.missing == MissingColumns::kLeave) {
    TakeFlagsFromColumns(reference, adopted);
  }
}

bool FollowRename(DictColumn& column, const DictColumn& key, ObjText which,
                  std::string_view old_text) {
  if (key.Text(which) == old_text || column.Text(which) != old_text) return false;
  column.SetText(which, key.Text(which));
  return true;
}

// Index columns and key columns alike: one that would become a second entry for `replacing` goes.
template <typename Member>
void DropDoubledMember(DictLink& owner, const DictColumn& replacing, const DictColumn& replaced) {
  const auto member_on = [&owner](const DictColumn& column) -> Member* {
    for (Member* member : LinksOf<Member>(owner)) {
      if (&member->Column() == &column) return member;
    }
    return nullptr;
  };
  Member* doubled = member_on(replaced);
  if (!doubled || !member_on(replacing)) return;
  ObjDestroy(*doubled);
  ObjSetModified(owner);
}

// As PdmRefMandatoryFromCols; `made_optional` tells whether a column has become optional.
bool MandatoryFromColumns(const DictReference& reference, bool& made_optional) {
  const PtrList<DictJoin> joins = JoinsOf(reference);
  const auto is_mandatory = [](const DictJoin* join) { return join->ChildColumn().mandatory; };
  if (std::all_of(joins.begin(), joins.end(), is_mandatory)) return !joins.empty();
  for (DictJoin* join : joins) {
    DictColumn& column = join->ChildColumn();
    if (!column.mandatory || column.primary) continue;
    column.mandatory = false;
    ObjSetModified(column);
    made_optional = true;
  }
  return false;
}

// As PdmRefUpdateMandatory; true when a column has become optional.
bool UpdateMandatory(DictReference& reference) {
  bool made_optional = false;
  const bool mandatory = MandatoryFromColumns(reference, made_optional);
  if (std::exchange(reference.mandatory, mandatory) != mandatory) ObjSetModified(reference);
  return made_optional;
}

// While a deleted reference may come back, its columns are hidden as the final deletion destroys
// them: with every link that ends at them, recursively (the members of indexes and keys, the pairs
// and the joins of those pairs), so that scripts, the check and the files see the model that the
// deletion leaves. An index that is left with no member goes too.
void HideWithMembers(DictColumn& column, bool hide) {
  if (hide) {
    ObjHideDeleted(column);
  } else {
    ObjUnhideDeleted(column);
  }
}

// What PdmRefHideFkColumns hid: the child column, and with it the pair, while both tables live.
bool HiddenWithReference(const DictReference& reference, const DictJoin& join) {
  return join.Pair().flags.Has(ObjFlag::kHidden) &&
         join.ChildColumn().flags.Has(ObjFlag::kHidden) && !reference.Parent().IsDeleted() &&
         !reference.Child().IsDeleted();
}

void HideEmptiedIndexes(const DictTable& table, bool hide) {
  for (DictIndex* index : LinksOf<DictIndex>(table, Deleted::kInclude)) {
    const bool has_members = !IndexColumnsOf(*index).empty();
    if (hide && !index->IsDeleted() && !has_members &&
        !LinksOf<DictIndexColumn>(*index, Deleted::kInclude).empty()) {
      index->flags.Set({ObjFlag::kDeleted, ObjFlag::kHidden});
      ModelNoteChange(*index);
    } else if (!hide && index->flags.Has(ObjFlag::kHidden) && has_members) {
      index->flags.Clear({ObjFlag::kDeleted, ObjFlag::kHidden});
      ModelNoteChange(*index);
    }
  }
}

}  // namespace

void PdmAutoMigrRead() { g_auto_migrate = ProfAppReadYesNo(kAutoMigrateKey, false); }

void PdmAutoMigrSet(bool on) {
  g_auto_migrate = on;
  ProfAppWriteYesNo(kAutoMigrateKey, on);
}

bool PdmAutoMigrGet() { return g_auto_migrate; }

ScopedValue<bool> PdmAutoMigrOverride(bool on) { return {g_auto_migrate, on}; }

MissingColumns PdmAutoMigrColumns() {
  return g_auto_migrate ? MissingColumns::kCreate : MissingColumns::kLeave;
}

void PdmRefMigrateKeys(DictReference& reference, MissingColumns missing) {
  Migrate(reference, {.missing = missing});
}

namespace {

bool MigratesHere(const DictReference& reference) {
  return !reference.from_dependency && !reference.from_inheritance && !reference.copied;
}

// A parent takes the key columns of its own identifying references first, so that its children
// receive its whole key, whatever the order of the references in the model.
class MigrationOrder {
 public:
  explicit MigrationOrder(const RenameLog& log) : log_(log) {}

  void Take(DictReference& reference) {
    if (!reached_.insert(&reference).second) return;
    Settle(reference.Parent());
    ::Migrate(reference, {.match_by_code = false, .with_origin = true, .log = log_});
  }

 private:
  // Once a table: its identifying references have been migrated, or are being so further up.
  void Settle(const DictTable& table) {
    if (!settled_.insert(&table).second) return;
    for (DictReference* above : ReferencesToParents(table)) {
      if (above->identifying && MigratesHere(*above)) Take(*above);
    }
  }

  const RenameLog& log_;
  std::unordered_set<const DictReference*> reached_;
  std::unordered_set<const DictTable*> settled_;
};

}  // namespace

void PdmRefMigrateAll(ModelRecord& model, const RenameLog& log) {
  MigrationOrder order(log);
  for (DictReference* reference : ReferencesOf(model)) {
    if (MigratesHere(*reference)) order.Take(*reference);
  }
}

DictJoin* PdmRefFindJoin(const DictColumn& parent_column, const DictReference& reference) {
  for (DictJoin* join : JoinsOf(reference)) {
    if (&join->ParentColumn() == &parent_column) return join;
  }
  return nullptr;
}

bool PdmRefColumnMatches(const DictColumn& column, const DictReference* excluded) {
  for (const DictColumnPair* pair : LinksOf<DictColumnPair>(column)) {
    if (&pair->ChildColumn() != &column) continue;
    for (const DictJoin* join : LinksOf<DictJoin>(*pair)) {
      if (&join->Reference() != excluded) return true;
    }
  }
  return false;
}

void PdmRefKeyRenamed(const DictColumn& key, std::string_view old_name, std::string_view old_code) {
  if (!key.primary) return;
  for (const DictReference* reference : ReferencesToChildren(key.Table())) {
    for (DictJoin* join : JoinsOf(*reference)) {
      if (&join->ParentColumn() != &key) continue;
      DictColumn& column = join->ChildColumn();
      const bool renamed = FollowRename(column, key, ObjText::kName, old_name);
      const bool recoded = FollowRename(column, key, ObjText::kCode, old_code);
      if (!renamed && !recoded) continue;
      ObjSetModified(column);
      ObjRedrawSymbols(column.Table());
    }
  }
}

void PdmRefCheckFkColumns(DictReference& reference) {
  // Not object lists, which pass over what is flagged deleted: the columns that the deletion in the
  // diagram hid are the ones to destroy now.
  std::vector<Handle<DictColumn>> demoted;
  std::vector<Handle<DictColumn>> doomed;
  const auto holds = [](const std::vector<Handle<DictColumn>>& columns, const DictColumn& column) {
    return std::ranges::any_of(columns, [&](const auto& held) { return held.Get() == &column; });
  };
  // A reference that was deleted in the diagram has had its joins flagged since. Its pairs are
  // flagged when one of its tables went, which leaves the columns as they are, or when they were
  // hidden with the column that goes.
  for (DictJoin* join : LinksOf<DictJoin>(reference, Deleted::kInclude)) {
    if (join->Pair().IsDeleted() && !HiddenWithReference(reference, *join)) continue;
    DictColumn& column = join->ChildColumn();
    if (PdmRefColumnMatches(column, &reference) || holds(demoted, column)) continue;
    demoted.emplace_back(&column);
    if (g_auto_migrate && !JoinsColumnToItself(*join)) doomed.emplace_back(&column);
  }
  if (demoted.empty()) return;
  for (const Handle<DictColumn>& column : demoted) column.Get()->foreign = false;
  // An index of only the columns that go, such as the foreign-key index, would be left with none,
  // which the model check then refuses: it goes with them.
  // Those that the deletion in the diagram hid with the columns count too.
  std::vector<Handle<DictIndex>> emptied;
  for (DictIndex* index : LinksOf<DictIndex>(reference.Child(), Deleted::kInclude)) {
    const PtrList<DictIndexColumn> members = LinksOf<DictIndexColumn>(*index, Deleted::kInclude);
    const bool all_doomed = std::ranges::all_of(
        members, [&](const DictIndexColumn* member) { return holds(doomed, member->Column()); });
    if (!members.empty() && all_doomed) emptied.emplace_back(index);
  }
  for (const Handle<DictColumn>& column : doomed) {
    if (column) ObjDestroy(*column.Get());
  }
  for (const Handle<DictIndex>& index : emptied) {
    if (index) ObjDestroy(*index.Get());
  }
  ObjRedrawSymbols(reference.Child());
}

void PdmRefHideFkColumns(DictReference& reference, bool hide) {
  bool changed = false;
  for (DictJoin* join : LinksOf<DictJoin>(reference, Deleted::kInclude)) {
    DictColumn& column = join->ChildColumn();
    if (!hide) {
      if (!column.flags.Has(ObjFlag::kHidden)) continue;
      HideWithMembers(column, false);
      changed = true;
      continue;
    }
    if (!g_auto_migrate || reference.Child().IsDeleted() || reference.Parent().IsDeleted() ||
        column.IsDeleted() || join->Pair().IsDeleted() || JoinsColumnToItself(*join) ||
        PdmRefColumnMatches(column, &reference)) {
      continue;
    }
    HideWithMembers(column, true);
    changed = true;
  }
  if (!changed) return;
  HideEmptiedIndexes(reference.Child(), hide);
  ObjRedrawSymbols(reference.Child());
}

void PdmColumnDropForeignColumns(const DictColumn& key) {
  const PtrList<DictColumnPair> pairs = LinksOf<DictColumnPair>(key);
  for (const auto& pair : std::vector<Handle<DictColumnPair>>(pairs.begin(), pairs.end())) {
    if (!pair) continue;
    DictColumn& child_column = pair.Get()->ChildColumn();
    // A pair that joins nothing, as a file may hold after its reference went, leaves its column
    // as the user kept it.
    const bool joined = !LinksOf<DictJoin>(*pair.Get()).empty();
    ObjDestroy(*pair.Get());
    if (joined && &child_column != &key && !PdmRefColumnMatches(child_column)) {
      ObjDestroy(child_column);
    }
  }
}

bool PdmColumnReplaceInJoins(DictColumn& replacing, DictColumn& replaced) {
  if (!replacing.foreign || !replaced.foreign || &replacing == &replaced) return false;
  const DictTable& table = replaced.Table();
  for (const DictReference* reference : ReferencesToParents(table)) {
    for (DictJoin* join : JoinsOf(*reference)) {
      if (&join->ChildColumn() != &replaced) continue;
      ObjSetLinkEnds(join->Pair(), &join->ParentColumn(), &replacing);
      ObjSetModified(join->Pair());
      ObjSetModified(replacing);
      ObjSetModified(replaced);
    }
  }
  for (DictIndex* index : IndexesOf(table)) {
    DropDoubledMember<DictIndexColumn>(*index, replacing, replaced);
  }
  for (DictAltKey* key : AltKeysOf(table)) {
    DropDoubledMember<DictAltKeyColumn>(*key, replacing, replaced);
  }
  return true;
}

bool PdmRefMandatoryFromCols(const DictReference& reference) {
  bool made_optional = false;
  return MandatoryFromColumns(reference, made_optional);
}

void PdmRefUpdateMandatory(DictReference& reference) { UpdateMandatory(reference); }

bool PdmRefMandatoryAll(ModelRecord& model) {
  bool made_optional = false;
  for (DictReference* reference : ReferencesOf(model)) made_optional |= UpdateMandatory(*reference);
  return made_optional;
}

void PdmRefSetMandatory(DictReference& reference, bool mandatory) {
  const PtrList<DictJoin> joins = JoinsOf(reference);
  for (DictJoin* join : joins) mandatory |= join->ChildColumn().primary;
  for (DictJoin* join : joins) {
    DictColumn& column = join->ChildColumn();
    if (std::exchange(column.mandatory, mandatory) != mandatory) ObjSetModified(column);
  }
  reference.mandatory = mandatory;
}
