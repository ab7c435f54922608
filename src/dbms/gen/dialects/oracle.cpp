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
  return std::ranges::any_of(IndexesOf(table), &DictIndex::cluster) && !PrimaryKeyOf(table).empty();
}

std::string ClusterName(const DbmsDef& def, const SqlTable& table) {
  return GenQuotedName(def, StrTruncate("C_" + GenBareName(def, table.name), kMaxSqlNameLength));
}

void WriteCluster(GenRun& run, const SqlTable& table) {
  Script& script = run.script;
  const std::string cluster = ClusterName(run.def, table);
  ScriptEndStatement(script, "drop cluster " + cluster + " including tables");

  ScriptLineBuffer line;
  ScriptFlushLine(script, line = "create cluster " + cluster);
  ScriptFlushLine(script, line = "(");
  for (const DictColumn* column : PrimaryKeyOf(table.object)) {
    ScriptFlushItem(script, line);
    line = GenAlignedColumnName(run.def, GenFormatColumnName(run, *column)) + ' ' +
           StrPad(column->data_type, ' ', kDataTypeWidth + 1);
  }
  ScriptFlushLine(script, line += ' ');
  ScriptEndStatement(script, ")");
}

void GenCreateTableHeadOracle(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  if (IsClustered(table.object)) WriteCluster(run, table);
  GenCreateTableHead(run, line, table);
}

void GenTableOptionsOracle(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  GenTableOptions(run, line, table);
  if (!IsClustered(table.object)) return;
  ScriptFlushLine(run.script, line);
  line = "cluster " + ClusterName(run.def, table) + " (" + GenPkColumnList(run, table.object) + ")";
}

void GenCreateIndexOracle(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                          const SqlIndex& index) {
  if (!index.cluster || !IsClustered(table.object)) return GenCreateIndex(run, line, table, index);
  line = "create index " + index.name + " on cluster " + ClusterName(run.def, table);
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
  GenUseOracle6(run);
  run.slots.foreign_key_clause = GenForeignKeyClauseOracle7;
}
