// Oracle keeps a table that has a clustered index in a cluster, whose key is the primary key.
#include <algorithm>

#include "dbms/gen/constraints.h"
#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/gen_table.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/statements.h"
#include "foundation/text.h"

namespace {

// Without a key there is nothing to cluster by.
bool IsClustered(const DictTable& table) {
  // Both conditions count wherever clusters are concerned. An index marked as clustered in a table
  // without a primary key therefore falls back to the common create index.
  return std::ranges::any_of(IndexesOf(table), &DictIndex::cluster) && !PrimaryKeyOf(table).empty();
}

std::string ClusterNameOf(const DbmsDef& def, std::string_view table_name) {
  // The prefix counts towards the limit, so a long table name loses two characters more than its
  // own length would cost. ORDERS gives C_ORDERS.
  return StrTruncate("C_" + GenBareName(def, table_name), kMaxSqlNameLength);
}

// Two tables whose names agree as far as the cut would have one cluster, and the drop before the
// second would take the first table with it. The first of them by code keeps the name.
GenRenamed DistinctClusters(const GenRun& run) {
  std::vector<GenMadeName> names;
  for (const DictTable* table : ModelListOfClassSorted<DictTable>(run.model, ObjText::kCode)) {
    if (!IsClustered(*table)) continue;
    names.push_back(
        {table, 0, 0, ClusterNameOf(run.def, GenSqlTable(run, *table).name), kMaxSqlNameLength});
  }
  return GenDistinctNames(names);
}

std::string ClusterName(GenRun& run, const SqlTable& table) {
  // Worked out at the first call and kept in the run, so that the drop, the create, the table's
  // cluster clause and the index agree on one name.
  if (!run.distinct_names) run.distinct_names = DistinctClusters(run);
  return GenQuotedName(run.def, GenDistinctName(*run.distinct_names, table.object, 0,
                                                ClusterNameOf(run.def, table.name)));
}

void WriteCluster(GenRun& run, const SqlTable& table) {
  Script& script = run.script;
  const std::string cluster = ClusterName(run, table);
  // Dropping the cluster takes its tables along, so this has to stand before the create table and
  // not after it.
  ScriptEndStatement(script, "drop cluster " + cluster + " including tables");

  ScriptLineBuffer line;
  ScriptFlushLine(script, line = "create cluster " + cluster);
  ScriptFlushLine(script, line = "(");
  for (const DictColumn* column : PrimaryKeyOf(table.object)) {
    // The columns are written one step behind: a pass sends out the column before it as a list
    // item and keeps its own in line. The last goes out below the loop as a plain line.
    ScriptFlushItem(script, line);
    line = GenAlignedColumnName(run.def, GenFormatColumnName(run, *column)) + ' ' +
           StrPad(column->data_type, ' ', kDataTypeWidth + 1);
  }
  ScriptFlushLine(script, line += ' ');
  ScriptEndStatement(script, ")");
}

void GenCreateTableHeadOracle(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  // Oracle needs the cluster to exist before a table can be created in it.
  if (IsClustered(table.object)) WriteCluster(run, table);
  GenCreateTableHead(run, line, table);
}

void GenTableOptionsOracle(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  GenTableOptions(run, line, table);
  if (!IsClustered(table.object)) return;
  ScriptFlushLine(run.script, line);
  // Oracle matches these columns to those of the cluster by position, so both lists come from
  // PrimaryKeyOf in the same order. The clause is left in line for the caller to end.
  line = "cluster " + ClusterName(run, table) + " (" + GenPkColumnList(run, table.object) + ")";
}

void GenCreateIndexOracle(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                          const SqlIndex& index) {
  if (!index.cluster || !IsClustered(table.object)) return GenCreateIndex(run, line, table, index);
  // An index on a cluster takes its columns from the cluster's key. Neither the column list nor
  // the uniqueness of the model's index is written.
  line = "create index " + index.name + " on cluster " + ClusterName(run, table);
  GenIndexOptions(run, line, table, index);
  GenEndCreation(run, line);
}

void GenForeignKeyClauseOracle7(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                                const SqlForeignKey& key, KeyPlace place) {
  GenForeignKeyClause(run, line, table, key, place);
  line += GenForeignKeyRules(run.def, key.reference);
}

}  // namespace

void GenUseOracle6(GenRun& run) {
  GenUseStandardKeys(run);
  run.slots.create_table_head = GenCreateTableHeadOracle;
  run.slots.table_options = GenTableOptionsOracle;
  run.slots.create_index = GenCreateIndexOracle;
}

void GenUseOracle7(GenRun& run) {
  // Brings the standard keys with it, so the Oracle 7 clause must be set afterwards or it would be
  // lost.
  GenUseOracle6(run);
  run.slots.foreign_key_clause = GenForeignKeyClauseOracle7;
}
