// References and their joins, from the foreign keys that a driver reports.
#include <algorithm>

#include "dbms/rev/odbc_readers.h"
#include "foundation/text_vars.h"

namespace {

enum ForeignKeyColumn {
  kParentQualifier = 1,
  kParentColumn = 4,
  kChildQualifier = 5,
  kChildColumn = 8,
  kSequence = 9,
  kUpdateRule = 10,
  kDeleteRule = 11,
  kKeyName = 12,
  kDeferrability = 14,
};

// A key whose check may wait for the end of the transaction: SQL_INITIALLY_DEFERRED and
// SQL_INITIALLY_IMMEDIATE.
constexpr int kDeferred = 5;
constexpr int kDeferrable = 6;

constexpr std::string_view kCascade = "0";
constexpr std::string_view kSetNull = "2";
constexpr std::string_view kSetDefault = "4";

struct ForeignKey {
  std::string name;
  RevCatEntry* parent;
  std::vector<OdbcRow> rows;
};

// The rows of named keys may interleave. Without names, a key lasts until the sequence starts anew.
std::vector<ForeignKey> ReadKeys(RevRun& run, const RevCatEntry& child) {
  std::vector<ForeignKey> keys;
  for (OdbcRow& row : RevOdbcForeignKeyRows(run, child)) {
    RevCatEntry* parent = RevCatFind(run, RevNameIn(row, kParentQualifier));
    if (!parent || !RevCatMatches(run, child, RevNameIn(row, kChildQualifier))) continue;
    const std::string name = row.Name(kKeyName);
    auto key = std::find_if(keys.rbegin(), keys.rend(), [&](const ForeignKey& one) {
      return one.name == name && one.parent == parent;
    });
    if (key == keys.rend() || (name.empty() && row.Long(kSequence) == 1)) {
      keys.push_back({name, parent});
      key = keys.rbegin();
    }
    key->rows.push_back(std::move(row));
  }
  return keys;
}

void MakeReference(RevRun& run, ForeignKey& key, const RevCatEntry& child) {
  std::ranges::stable_sort(key.rows, {}, [](const OdbcRow& row) { return row.Long(kSequence); });
  PtrList<DictColumn> parent_columns, child_columns;
  for (const OdbcRow& row : key.rows) {
    parent_columns.push_back(RevFindColumn(run, *key.parent, row.Name(kParentColumn)));
    child_columns.push_back(RevFindColumn(run, child, row.Name(kChildColumn)));
  }
  const OdbcRow& first = key.rows.front();
  if (first.Name(kParentColumn).empty()) {
    parent_columns = RevOdbcPrimaryKey(run, *key.parent, kRevOdbcSource);
  }
  DictReference& reference =
      RevMakeReference(run, key.name, *key.parent, parent_columns, child, child_columns);
  if (first.Text(kUpdateRule) == kCascade) reference.update_rule = RefRule::kCascade;
  if (first.Text(kDeleteRule) == kCascade) reference.delete_rule = RefRule::kCascade;
  if (first.Text(kDeleteRule) == kSetNull) reference.delete_rule = RefRule::kSetNull;
  // An update rule other than cascade restricts, as the model's references know no other; one that
  // sets the columns is told as left out, as is a delete rule that sets their defaults.
  const auto tell = [&](std::string_view rule) {
    TextVarSet("RULE", rule);
    RevLogObject(run, str::kRevRuleLeftOut, "REFR", reference.Name());
  };
  if (first.Text(kUpdateRule) == kSetNull) tell("on update set null");
  if (first.Text(kUpdateRule) == kSetDefault) tell("on update set default");
  if (first.Text(kDeleteRule) == kSetDefault) tell("on delete set default");
  // The model's references are checked at once, so a deferred check is told as left out.
  if (first.Long(kDeferrability) == kDeferred || first.Long(kDeferrability) == kDeferrable) {
    RevLogObject(run, str::kRevDeferredLeftOut, "REFR", reference.Name());
  }
}

}  // namespace

// MariaDB's driver leaves out the keys whose parent columns are unique but not primary. SQLite's
// own query gives the rows of its driver.
RevRows RevOdbcForeignKeyRows(RevRun& run, const RevCatEntry& child) {
  RevRows rows;
  switch (OdbcTraitsOf(run.conn).driver) {
    case DbmsDriverDialect::kSqlite:
      RevSqliteRows(run, long_str::kSqliteForeignKeys, child, kForeignKeyErrors).swap(rows);
      return rows;
    case DbmsDriverDialect::kMariaDb:
      return RevQuery(run, long_str::kMariaDbForeignKeys,
                      {child.qualifier, child.name, child.qualifier, child.name},
                      kForeignKeyErrors);
    default:
      return RevReadRows(run, OdbcCatForeignKeys(run.conn, child), kForeignKeyErrors);
  }
}

void RevOdbcReferences(RevRun& run) {
  for (const RevCatEntry& child : run.entries) {
    for (ForeignKey& key : ReadKeys(run, child)) MakeReference(run, key, child);
    if (run.aborted) return;
    RevCountStep(run);
  }
}

DictReference& RevMakeReference(RevRun& run, std::string_view name, RevCatEntry& parent,
                                const PtrList<DictColumn>& parent_columns, const RevCatEntry& child,
                                const PtrList<DictColumn>& child_columns) {
  DictReference& reference = DictNewReference(*parent.table, *child.table);
  if (!name.empty()) RevSetName(run, reference, name);
  const bool gives_key = !parent.has_key;
  for (int i = 0; i < ListCount(child_columns); ++i) {
    DictColumn* parent_column = PtrListGetAt(parent_columns, i);
    if (!parent_column || !child_columns[i]) continue;
    if (gives_key) {
      RevMakePrimary(*parent_column);
      parent.has_key = true;
    }
    child_columns[i]->foreign = true;
    const ObjNamedByCaller unnamed = RevLeftUnnamed();
    DictNewJoin(reference, *parent_column, *child_columns[i]);
  }
  TextVarSet("PKTAB", parent.table->Code());
  TextVarSet("FKTAB", child.table->Code());
  RevLogObject(run, str::kRevReadReference, "REFR", reference.Name());
  return reference;
}
