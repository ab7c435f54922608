// The indexes of a table, from a result in the form of the driver's statistics.
#include <algorithm>

#include "dbms/rev/odbc_readers.h"
#include "dbms/rev/sql_fragments.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"

namespace {

enum StatisticsColumn {
  kQualifier = 1,
  kNonUnique = 4,
  kIndexName = 6,
  kType = 7,
  kColumnName = 9,
  kCollation = 10,
};

enum IndexType { kTableStatistics = 0, kClustered = 1 };

constexpr RevErrors kIndexErrors{str::kRevSelectIndexes, str::kRevFetchIndexes};

struct ReadIndex {
  std::string name;
  DictIndex* index;
  bool has_expression = false;  // a model cannot hold it, and the rest would be another index
  size_t columns = 0;           // as the statistics list them
};

bool IsOnPrimaryKey(const DictIndex& index) {
  return std::ranges::is_permutation(ColumnsOf(index), PrimaryKeyOf(index.Table()));
}

// PostgreSQL names the index of a table's primary key "<table>_pkey". The model keeps the key in
// the order of the table's columns, so the index of a key in another order stays an index of its
// own, which the script creates after the key, whose index has taken that name.
bool IsKeyInAnotherOrder(const RevRun& run, const DictIndex& index, const std::string& name) {
  return run.dialect == DbmsDriverDialect::kPostgres &&
         StrIEqual(name, index.Table().Name() + "_pkey") && IsOnPrimaryKey(index) &&
         !std::ranges::equal(ColumnsOf(index), PrimaryKeyOf(index.Table()));
}

// An index whose name is the DBMS's own could not be created again, so it is named after its table.
std::string UsableName(const RevRun& run, const DictIndex& index, const std::string& name) {
  const DbmsDriverDialect dialect = run.dialect;
  const std::string table = index.Table().Code();
  if (IsKeyInAnotherOrder(run, index, name)) {
    return SqlKeyOrderIndexName(table, dialect);
  }
  const bool is_key = dialect == DbmsDriverDialect::kMariaDb && name == "PRIMARY";
  const bool is_automatic = dialect == DbmsDriverDialect::kSqlite && name.starts_with("sqlite_");
  if (!is_key && !is_automatic) return name;
  const std::string suffix = is_key || IsOnPrimaryKey(index) ? "_PK" : "_AK";
  return StrTruncate(table, kMaxNameLength - suffix.size()) + suffix;
}

void NameIndex(const RevRun& run, DictIndex& index, const std::string& name) {
  const std::string code = RevTableCode(run, name);
  if (run.def.non_unique_index_name &&
      !ModelFindLinkByCode(run.model, ObjClass::kIndex, &index.Table(), nullptr, code, &index)) {
    index.SetName(code);
    index.SetCode(code);
  } else {
    RevSetName(run, index, name);
  }
}

void LogIndex(const RevRun& run, const DictIndex& index) {
  TextVarSet("TABLE", index.Table().Code());
  TextVarSet("UNIQUE", index.unique ? StrLoadRes(str::kRevUnique) : "");
  RevLogObject(run, str::kRevReadIndex, "INDEX", index.Name());
}

}  // namespace

// SQLite's own queries give the rows of its driver: a key that numbers the rows first, as an index
// of its own, then the indexes as SQLite lists them.
RevRows RevOdbcStatisticsRows(RevRun& run, const RevCatEntry& entry, const RevTableSource& source) {
  if (run.dialect != DbmsDriverDialect::kSqlite || &source != &kRevOdbcSource) {
    return RevReadRows(run, source.open_statistics(run.conn, entry), kIndexErrors);
  }
  RevRows rows;
  if (entry.key_numbers_rows) {
    rows.push_back({{"", "", entry.name, "0", std::nullopt, "sqlite_autoindex_0", "3", "1",
                     entry.key_columns[0], "A", std::nullopt, std::nullopt, std::nullopt}});
  }
  for (OdbcRow& row : RevSqliteRows(run, long_str::kSqliteStatistics, entry, kIndexErrors)) {
    rows.push_back(std::move(row));
  }
  return rows;
}

void RevOdbcIndexes(RevRun& run, const RevCatEntry& entry, const RevTableSource& source) {
  std::vector<ReadIndex> indexes;
  const auto key_counts = RevOdbcIndexKeyCounts(run, entry);
  const auto prefixes = RevOdbcKeyPrefixes(run, entry);
  for (const OdbcRow& row : RevOdbcStatisticsRows(run, entry, source)) {
    const std::string name = row.Name(kIndexName);
    if (name.empty() || row.Long(kType) == kTableStatistics) continue;
    if (!RevCatMatches(run, entry, RevNameIn(row, kQualifier))) continue;
    if (indexes.empty() || indexes.back().name != name) {
      // Named once its columns are known, which its name may depend on.
      const ObjNamedByCaller named(true);
      DictIndex& index = DictNewIndex(*entry.table);
      index.unique = row.Long(kNonUnique) == 0;
      index.cluster = row.Long(kType) == kClustered;
      indexes.push_back({name, &index});
    }
    ReadIndex& read = indexes.back();
    // The columns that it only carries come after its key.
    const auto keys = key_counts.find(name);
    if (keys != key_counts.end() && read.columns++ >= keys->second) continue;
    if (DictColumn* column = RevFindColumn(run, entry, row.Name(kColumnName))) {
      const ObjNamedByCaller unnamed = RevLeftUnnamed();
      DictIndexColumn& member = DictNewIndexColumn(*read.index, *column);
      member.ascending = row.Text(kCollation) != "D";
      const auto prefix = prefixes.find(name + '\n' + row.Name(kColumnName));
      if (prefix != prefixes.end()) member.prefix_length = prefix->second;
    } else {
      read.has_expression = true;
    }
  }
  const auto conditions = RevOdbcIndexConditions(run, entry);
  for (const auto& [name, index, has_expression, count] : indexes) {
    if (has_expression) {
      ObjDestroy(*index);
      RevLogObject(run, str::kRevExpressionIndexLeftOut, "INDEX", name);
      continue;
    }
    NameIndex(run, *index, UsableName(run, *index, name));
    LogIndex(run, *index);
    RevOdbcIndexOptions(run, entry, *index, name);
    const auto condition = conditions.find(name);
    if (condition == conditions.end()) continue;
    const std::string& options = condition->second.options;
    if (!options.empty()) index->options += (index->options.empty() ? "" : " ") + options;
    if (!condition->second.left_out.empty()) {
      TextVarSet("CLAUSES", condition->second.left_out);
      RevLogObject(run, str::kRevIndexPartsLeftOut, "INDEX", index->Name());
    }
  }
}
