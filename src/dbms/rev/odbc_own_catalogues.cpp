// What the catalogues of SQLite, PostgreSQL and MariaDB hold beyond what their drivers give: the
// columns that they number and those that take no nulls, the labels of enumerations, the columns
// that an index only carries, the types, defaults and checks of domains, the checks of tables, the
// options of SQLite's tables, the conditions of partial indexes, the key prefixes and the queries
// of views; and what the model keeps not, which the Messages window names: the names of checks,
// their clauses, the collations of columns, and SQLite's generated columns and triggers. The
// comments of tables, columns and views.
#include <algorithm>
#include <cstdint>
#include <ranges>
#include <unordered_set>

#include "dbms/rev/odbc_readers.h"
#include "dbms/rev/progress.h"
#include "dbms/rev/script/phrases.h"
#include "dbms/rev/sql_fragments.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "pdm/options/option_text.h"
#include "pdm/types/type_text.h"
#include "res/dbms/rev/odbc_run.h"
#include "res/dbms/rev/progress.h"
#include "ui/messages_window.h"

namespace {

using enum DbmsDriverDialect;

constexpr RevErrors kTraitErrors{
    .select = str::kRevSelectColumns, .fetch = str::kRevFetchColumns, .fetch_ends_read = true};
constexpr RevErrors kEnumErrors{
    .select = str::kRevSelectUserTypes, .fetch = str::kRevFetchUserTypes, .fetch_ends_read = true};
constexpr RevErrors kKeyPartErrors{
    .select = str::kRevSelectIndexes, .fetch = str::kRevFetchIndexes, .fetch_ends_read = true};

constexpr char kNumbered = 'N';
constexpr char kMandatory = 'M';

DbmsDriverDialect DialectOf(const RevRun& run) { return run.dialect; }

// The schema and the name of the table, as each DBMS's query takes them.
OdbcParams TableParams(const RevRun& run, const RevCatEntry& entry) {
  switch (DialectOf(run)) {
    case kSqlite:
      return {entry.name, entry.name};
    case kPostgres:
      return {entry.owner, entry.name};
    case kMariaDb:
      return {entry.qualifier, entry.name};
    case kStandard:
      break;
  }
  return {};
}

std::string SchemaOf(const RevRun& run, const RevCatEntry& entry) {
  return std::get<std::string>(TableParams(run, entry)[0]);
}

// The rows that one of the DBMS's own queries gives about the table, without its first column,
// which names the table. The query is asked once for all the tables to read of the table's schema,
// with their names: a table at a time, each query would wait on the server as often as there are
// tables, and a whole schema would be read where only a few of its tables are. A query about views
// is asked so of the views, and one about both once of each.
std::vector<OdbcRow> TableRows(RevRun& run, LongStringId query, const RevCatEntry& entry,
                               const RevErrors& errors) {
  const std::string schema = SchemaOf(run, entry);
  const std::string asked =
      StrFromLong(static_cast<int>(query)) + (RevIsView(entry) ? "v" : "") + '\n' + schema;
  if (run.own_queries_asked.insert(asked).second) {
    std::vector<std::string_view> names;
    for (const RevCatEntry& other : run.entries) {
      if (RevIsView(other) == RevIsView(entry) && SchemaOf(run, other) == schema) {
        names.push_back(other.name);
      }
    }
    RevRows rows = RevQuery(run, query, {schema, RevNameList(DialectOf(run), names)}, errors);
    for (OdbcRow& row : rows) {
      std::string table = row.Name(1);
      row.values.erase(row.values.begin());
      run.own_rows[asked + '\n' + table].push_back(std::move(row));
    }
  }
  auto found = run.own_rows.extract(asked + '\n' + entry.name);
  return found ? std::move(found.mapped()) : std::vector<OdbcRow>{};
}

// The queries of each catalogue of its own that the reading asks.
struct OwnQueries {
  DbmsDriverDialect dialect;
  LongStringId column_traits;
  LongStringId view;
};

constexpr OwnQueries kOwnQueries[] = {
    {kSqlite, long_str::kSqliteColumnTraits, long_str::kSqliteViewQuery},
    {kPostgres, long_str::kPostgresColumnTraits, long_str::kPostgresViewQuery},
    {kMariaDb, long_str::kMariaDbColumnTraits, long_str::kMariaDbViewQuery},
};

const OwnQueries* QueriesOf(DbmsDriverDialect dialect) {
  const auto found = std::ranges::find(kOwnQueries, dialect, &OwnQueries::dialect);
  return found == std::end(kOwnQueries) ? nullptr : &*found;
}

// SQLite keeps the whole statement, "create view v as select ...".
std::string_view QueryOfStatement(std::string_view text) {
  for (size_t at = StrIFind(text, "as"); at != std::string_view::npos;
       at = StrIFind(text, "as", at + 2)) {
    const bool alone =
        at > 0 && CharIsBlank(text[at - 1]) && at + 2 < text.size() && CharIsBlank(text[at + 2]);
    if (alone) return text.substr(at + 3);
  }
  return {};
}

// What SQLite's statements say of the tables to read, in one pass over its schema: asked of each
// table, the search of the schema made the reading grow with the square of the tables. Null when
// they cannot be read.
const RevRun::SqliteStatements* SqliteStatementsOf(RevRun& run) {
  if (!run.sqlite_statements) {
    const RevRows rows = RevQuery(run, long_str::kSqliteStatements, {}, kTraitErrors);
    if (!rows.complete) return nullptr;
    RevRun::SqliteStatements& read = run.sqlite_statements.emplace();
    for (const OdbcRow& row : rows) {
      const std::string type = row.Text(1);
      std::string table = StrLower(row.Name(2));
      if (type == "trigger") {
        if (RevCatFind(run, {.name = row.Name(2)})) ++read.triggers;
      } else if (type == "index") {
        read.indexes.emplace(std::move(table), std::pair(row.Name(3), row.Text(5)));
      } else {
        if (row.Long(4) != 0) read.autoincremented.insert(row.Name(3));
        read.tables.emplace(std::move(table), row.Text(5));
      }
    }
  }
  return &*run.sqlite_statements;
}

// Whether SQLite's statement of the table may number a column.
bool MayNumber(RevRun& run, const RevCatEntry& entry) {
  if (DialectOf(run) != kSqlite) return true;
  const RevRun::SqliteStatements* statements = SqliteStatementsOf(run);
  return !statements || statements->autoincremented.contains(entry.name);
}

// What follows the columns of SQLite's "create table" or "create index", each line with its
// blanks made single: "strict, without rowid", "where done = 0", which only a partial index has.
// A table made of a query's result has nothing there.
std::string AfterColumns(const RevRun& run, std::string_view statement) {
  const SqlSyntax syntax = SqlSyntaxOf(run.def);
  SqlScanner in(statement, syntax);
  while (!in.Peek().IsEnd() && !in.Peek().Is("(")) {
    if (in.Next().Is("as")) return {};
  }
  if (in.Peek().IsEnd()) return {};
  SqlSkipUnit(in);
  std::vector<std::string> lines = StrLines(SqlReadRest(in));
  for (std::string& line : lines) line = StrNormalizeBlanks(line);
  return StrJoin(lines, kCrLf);
}

}  // namespace

std::string RevNameList(DbmsDriverDialect dialect, const std::vector<std::string_view>& names) {
  const bool is_json = dialect != kPostgres;
  std::string list(1, is_json ? '[' : '{');
  for (const std::string_view name : names) {
    if (list.size() > 1) list += ',';
    list += '"';
    for (const char c : name) {
      if (c == '"' || c == '\\') {
        list += '\\';
        list += c;
      } else if (is_json && static_cast<unsigned char>(c) < 0x20) {
        constexpr char kHex[] = "0123456789abcdef";
        list += "\\u00";
        list += kHex[static_cast<unsigned char>(c) >> 4];
        list += kHex[c & 0xf];
      } else {
        list += c;
      }
    }
    list += '"';
  }
  list += is_json ? ']' : '}';
  return list;
}

namespace {

// SQLite finds a table by its name in a hash table of 64 lists at most, comparing the name with
// each of its list's, which lie all over its memory: some 80 of them at 10,000 tables. A block's
// names are asked for list by list, so that each list is read again from the processor's cache;
// the list is the one that SQLite's own hash of the name, in lower case, chooses.
uint32_t SqliteListOf(std::string_view name) {
  constexpr uint32_t kLists = 64;
  uint32_t hash = 0;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    hash += byte >= 'A' && byte <= 'Z' ? byte + ('a' - 'A') : byte;
    hash *= 0x9e3779b1u;
  }
  return hash % kLists;
}

}  // namespace

// Each statement that names a table has SQLite look the name up in lists that grow with the
// schema, and the driver runs several such statements for each table that a catalogue function is
// asked about: a call or a query for each table made the reading grow faster than the tables. A
// table whose name comes twice in a block is asked about again in the next, as the rows wait by
// name. A block of indexes or foreign keys, a row or two a table, is large enough that its names
// share each of SQLite's lists with a dozen others; one of columns, twenty rows a table at times,
// holds a quarter as many, as its rows would leave the cache before their tables are read.
std::vector<OdbcRow> RevSqliteRows(RevRun& run, LongStringId query, const RevCatEntry& entry,
                                   const RevErrors& errors) {
  const size_t tables_asked = query == long_str::kSqliteColumns ? 256 : 1024;
  const std::string asked = StrFromLong(static_cast<int>(query)) + "\n\n";
  size_t& asked_before = run.entries_asked[query];
  const size_t at = static_cast<size_t>(&entry - run.entries.data());
  if (at >= asked_before) {
    std::vector<std::string_view> names;
    std::unordered_set<std::string_view> listed;
    size_t next = at;
    for (; next < run.entries.size() && names.size() < tables_asked; ++next) {
      const RevCatEntry& other = run.entries[next];
      if (RevIsView(other)) continue;
      if (!listed.insert(other.name).second) break;
      names.push_back(other.name);
    }
    asked_before = next;
    std::ranges::stable_sort(names, {}, SqliteListOf);
    for (OdbcRow& row : RevQuery(run, query, {RevNameList(kSqlite, names)}, errors)) {
      std::string table = row.Name(1);
      row.values.erase(row.values.begin());
      run.own_rows[asked + table].push_back(std::move(row));
    }
  }
  auto found = run.own_rows.extract(asked + entry.name);
  return found ? std::move(found.mapped()) : std::vector<OdbcRow>{};
}

void RevOdbcColumnTraits(RevRun& run, const RevCatEntry& entry) {
  const OwnQueries* queries = QueriesOf(DialectOf(run));
  if (!queries || !MayNumber(run, entry)) return;
  // Few of SQLite's tables number a column, and its file is read in the program's process.
  const std::vector<OdbcRow> rows =
      DialectOf(run) == kSqlite
          ? RevQuery(run, queries->column_traits, TableParams(run, entry), kTraitErrors)
          : TableRows(run, queries->column_traits, entry, kTraitErrors);
  for (const OdbcRow& row : rows) {
    DictColumn* column = RevFindColumn(run, entry, row.Name(1));
    if (!column) continue;
    if (row.Text(2) == std::string(1, kNumbered)) {
      if (!column->domain) RevColumnSetNumbered(run, *column);
      // PostgreSQL's are identities; MariaDB's auto_increment and SQLite's autoincrement are kept.
      if (!column->domain && DialectOf(run) == kPostgres) {
        TextVarSet("DATATYPE", column->data_type);
        RevLogObject(run, str::kRevOdbcIdentityLeftOut, "COLUMN", column->Code());
      }
    } else if (row.Text(2) == std::string(1, kMandatory)) {
      column->mandatory = true;
    }
    // MariaDB's driver gives an enumeration or a set as a varchar, a tinyint(1), which the
    // model takes for a boolean, and a bit(4) without their widths, and a datetime(6) without its
    // fractions of a second; PostgreSQL's gives a timestamp(3) as a timestamp of 6. As from a
    // script, a type that fits is the column's; of one too long, an enumeration's values are the
    // column's list, and the Messages window names the type that the column lost.
    const std::string type = row.Text(3);
    if (type.empty() || column->domain || row.Text(2) == std::string(1, kNumbered)) continue;
    if (type.size() <= kMaxDataTypeLength) {
      const DataTypeParts parts = DataTypeSplit(type);
      column->data_type = type;
      column->length = parts.length;
      column->precision = parts.precision;
    } else if (const auto enumeration = DataTypeEnumerationOf(type)) {
      if (!enumeration->is_set) column->checks.values = StrJoin(enumeration->values, kCrLf);
      TextVarSet("DATATYPE", type);
      TextVarSet("NEWTYPE", column->data_type);
      RevLogObject(run, str::kRevLongTypeReplaced, "COLUMN", column->Code());
    }
  }
}

std::string RevSqliteTableOptions(RevRun& run, const RevCatEntry& entry) {
  const RevRun::SqliteStatements* statements = SqliteStatementsOf(run);
  if (!statements) return {};
  const auto found = statements->tables.find(StrLower(entry.name));
  if (found == statements->tables.end()) return {};
  const std::string options = AfterColumns(run, found->second);
  if (options.empty()) return {};
  return PhysOptNormalize(run.def.table_options.definitions, options, PhysOptForce::kYes);
}

void RevSqliteLeftOut(RevRun& run) {
  if (DialectOf(run) != kSqlite || run.entries.empty()) return;
  const RevRun::SqliteStatements* statements = SqliteStatementsOf(run);
  // As a script's reading tells them.
  const auto tell = [&](StringId line, std::string_view skipped, int count) {
    if (count == 0) return;
    TextVarSet("SKIPPED", skipped);
    TextVarSet("COUNT", count);
    MsgWndAppendString(run.owner, line);
  };
  tell(str::kRevSkippedClauses, "generated", run.generated_columns);
  if (statements) tell(str::kRevSkippedStatements, "create trigger", statements->triggers);
}

void RevOdbcColumnsLeftOut(RevRun& run, const RevCatEntry& entry) {
  if (DialectOf(run) != kMariaDb && DialectOf(run) != kPostgres) return;
  const LongStringId query = DialectOf(run) == kPostgres ? long_str::kPostgresColumnsLeftOut
                                                         : long_str::kMariaDbColumnsLeftOut;
  for (const OdbcRow& row : TableRows(run, query, entry, kTraitErrors)) {
    DictColumn* column = RevFindColumn(run, entry, row.Name(1));
    if (!column) continue;
    if (!row.Text(2).empty()) {
      TextVarSet("COLLATION", row.Text(2));
      RevLogObject(run, str::kRevCollationLeftOut, "COLUMN", column->Code());
    }
    if (!row.Text(3).empty()) {
      TextVarSet("VALUE", row.Text(3));
      RevLogObject(run, str::kRevUpdateValueLeftOut, "COLUMN", column->Code());
    }
    // PostgreSQL's driver gives a generated column's expression as its default, which no other
    // column could take: a default that names a column fails.
    if (!row.Text(4).empty()) {
      column->checks.default_value = std::string_view();
      TextVarSet("VALUE", row.Text(4));
      RevLogObject(run, str::kRevGeneratedLeftOut, "COLUMN", column->Code());
    }
    if (!row.Text(5).empty())
      RevLogObject(run, str::kRevInvisibleLeftOut, "COLUMN", column->Code());
  }
}

void RevOdbcEnumerations(RevRun& run) {
  if (DialectOf(run) != kPostgres) return;
  DictDomain* domain = nullptr;
  std::string name;
  size_t longest = 1;
  const auto finish = [&] {
    if (!domain) return;
    domain->data_type = "varchar(" + StrFromLong(static_cast<int>(longest)) + ')';
    domain->length = static_cast<int32_t>(longest);
    RevLogObject(run, str::kRevReadDomain, "DOMAIN", domain->Name());
  };
  for (const OdbcRow& row : RevQuery(run, long_str::kPostgresEnums, {}, kEnumErrors)) {
    if (!domain || row.Name(1) != name) {
      finish();
      name = row.Name(1);
      run.enum_types.push_back(name);
      domain = &DictNewDomain(run.model);
      RevSetName(run, *domain, name);
      longest = 1;
    }
    const std::string label = row.Text(2);
    longest = std::max(longest, label.size());
    std::string values = domain->checks.values;
    domain->checks.values = values.empty() ? label : values + kCrLf + label;
  }
  finish();
  // A domain of its own, "create domain money as numeric(12,2) default 0 check (value >= 0)",
  // which the driver gives as the type of its columns: they take the model's domain of that type,
  // with its default and its checks. A row for each check.
  DictDomain* made = nullptr;
  name.clear();
  for (const OdbcRow& row : RevQuery(run, long_str::kPostgresDomains, {}, kEnumErrors)) {
    if (!made || row.Name(1) != name) {
      made = nullptr;
      name = row.Name(1);
      const std::string type = row.Text(2);
      if (type.empty() || type.size() > kMaxDataTypeLength) continue;
      made = &DictNewDomain(run.model);
      RevSetName(run, *made, name);
      const DataTypeParts parts = DataTypeSplit(type);
      made->data_type = type;
      made->length = parts.length;
      made->precision = parts.precision;
      if (row.Text(3) == std::string(1, kMandatory)) run.mandatory_domains.push_back(made);
      RevLogObject(run, str::kRevReadDomain, "DOMAIN", made->Name());
      if (const SqlColumnDefault read = SqlDefaultOf(row.Text(4));
          !read.numbers_rows && read.value.size() <= kMaxDefaultLength) {
        made->checks.default_value = read.value;
      }
      if (!row.IsNull(7)) {
        TextVarSet("COLLATION", row.Name(7));
        RevLogObject(run, str::kRevDomainCollationLeftOut, "DOMAIN", made->Name());
      }
    }
    if (!made || row.IsNull(6)) continue;
    const std::string whole = row.Text(6);
    std::string_view text = whole;
    if (StrIStartsWith(text, "check")) text.remove_prefix(5);
    const std::string condition = SqlCheckCondition(text);
    SqlAddCheck(*made, SqlDomainCondition(condition));
    if (!SqlIsOwnCheckName(kPostgres, name, {}, row.Name(5))) {
      TextVarSet("NAME", row.Name(5));
      TextVarSet("CHECK", condition);
      RevLogObject(run, str::kRevOdbcDomainCheckNameLeftOut, "DOMAIN", made->Name());
    }
    if (!row.IsNull(8)) {
      TextVarSet("CLAUSE", row.Text(8));
      TextVarSet("CHECK", condition);
      RevLogObject(run, str::kRevDomainCheckClauseLeftOut, "DOMAIN", made->Name());
    }
  }
}

void RevOdbcComments(RevRun& run, const RevCatEntry& entry) {
  if (DialectOf(run) != kPostgres) return;
  for (const OdbcRow& row : TableRows(run, long_str::kPostgresComments, entry, kTraitErrors)) {
    // A partitioned table, a partition and a table that inherits from another.
    if (!row.Text(3).empty()) {
      TextVarSet("CLAUSE", row.Text(3));
      RevLogObject(run, str::kRevTableClauseLeftOut, "TABLE", entry.table->Code());
      continue;
    }
    const std::string label = RevLabel(row.Text(2));
    if (row.Name(1).empty()) {
      if (entry.table->label.empty()) entry.table->label = label;
    } else if (DictColumn* column = RevFindColumn(run, entry, row.Name(1));
               column && column->label.empty()) {
      column->label = label;
    }
  }
}

bool RevOdbcHasChecks(const RevRun& run) {
  return DialectOf(run) == kPostgres || DialectOf(run) == kMariaDb;
}

void RevOdbcChecks(RevRun& run) {
  if (!RevOdbcHasChecks(run)) return;
  const LongStringId query =
      DialectOf(run) == kPostgres ? long_str::kPostgresChecks : long_str::kMariaDbChecks;
  for (const RevCatEntry& entry : run.entries) {
    if (RevIsView(entry) || !entry.table) continue;
    for (const OdbcRow& row : TableRows(run, query, entry, kTraitErrors)) {
      const std::string whole = row.Text(1);
      std::string_view text = whole;
      if (StrIStartsWith(text, "check")) text.remove_prefix(5);
      const std::string written = SqlCheckCondition(SqlWithoutCasts(text, run.enum_types));
      const SqlCondition condition = SqlConditionOfColumns(
          written, [&](std::string_view name) { return RevFindColumn(run, entry, name); },
          &run.def);
      if (condition.columns.size() == 1) {
        SqlAddCheck(*condition.columns[0], condition.text);
        // The model keeps no names of checks; one that the server would not give again is told.
        if (!SqlIsOwnCheckName(DialectOf(run), entry.name, condition.columns[0]->Name(),
                               row.Name(2))) {
          TextVarSet("NAME", row.Name(2));
          TextVarSet("CHECK", condition.text);
          RevLogObject(run, str::kRevTableCheckNameLeftOut, "TABLE", entry.table->Code());
        }
        // PostgreSQL's "no inherit" and "not valid", which the model's checks cannot say.
        if (!row.Text(3).empty()) {
          TextVarSet("CLAUSE", row.Text(3));
          TextVarSet("CHECK", condition.text);
          RevLogObject(run, str::kRevCheckClauseLeftOut, "TABLE", entry.table->Code());
        }
      } else {
        TextVarSet("CHECK", condition.text);
        RevLogObject(run, str::kRevTableCheckLeftOut, "TABLE", entry.table->Code());
      }
    }
  }
}

std::unordered_map<std::string, size_t> RevOdbcIndexKeyCounts(RevRun& run,
                                                              const RevCatEntry& entry) {
  std::unordered_map<std::string, size_t> counts;
  if (DialectOf(run) != kPostgres) return counts;
  for (const OdbcRow& row : TableRows(run, long_str::kPostgresIndexKeys, entry, kKeyPartErrors)) {
    counts.emplace(row.Name(1), static_cast<size_t>(std::max(0, row.Long(2))));
  }
  return counts;
}

std::unordered_map<std::string, RevIndexExtras> RevOdbcIndexConditions(RevRun& run,
                                                                       const RevCatEntry& entry) {
  std::unordered_map<std::string, RevIndexExtras> conditions;
  if (DialectOf(run) == kSqlite) {
    const RevRun::SqliteStatements* statements = SqliteStatementsOf(run);
    if (!statements) return conditions;
    const auto [first, last] = statements->indexes.equal_range(StrLower(entry.name));
    for (const auto& [name, statement] : std::ranges::subrange(first, last) | std::views::values) {
      const std::string after = AfterColumns(run, statement);
      if (after.empty()) continue;
      // As a script's reading keeps what follows the columns.
      std::string text =
          PhysOptNormalize(run.def.index_options.definitions, after, PhysOptForce::kYes);
      for (const auto& [column_name, column] : RevColumnsOf(run, entry)) {
        if (column) text = SqlRenamed(text, column_name, column->Code());
      }
      conditions.emplace(name, RevIndexExtras{std::move(text), {}});
    }
    return conditions;
  }
  if (DialectOf(run) != kPostgres) return conditions;
  const auto by_codes = [&](std::string text) {
    for (const auto& [name, column] : RevColumnsOf(run, entry)) {
      if (column) text = SqlRenamed(text, name, column->Code());
    }
    return text;
  };
  // The columns that an index carries, as a script's "include (a, b)" gives them, and its
  // condition.
  for (const OdbcRow& row :
       TableRows(run, long_str::kPostgresIndexConditions, entry, kKeyPartErrors)) {
    std::string text;
    if (!row.IsNull(3)) text = "INCLUDE (" + by_codes(row.Text(3)) + ')';
    if (!row.IsNull(2)) {
      if (!text.empty()) text += ' ';
      text += "WHERE " + by_codes(SqlWithoutCasts(row.Text(2), run.enum_types));
    }
    conditions.emplace(row.Name(1), RevIndexExtras{std::move(text), row.Text(4)});
  }
  return conditions;
}

std::unordered_map<std::string, int32_t> RevOdbcKeyPrefixes(RevRun& run, const RevCatEntry& entry) {
  std::unordered_map<std::string, int32_t> prefixes;
  if (DialectOf(run) != kMariaDb) return prefixes;
  for (const OdbcRow& row : TableRows(run, long_str::kMariaDbKeyPrefixes, entry, kKeyPartErrors)) {
    if (row.Long(3) > 0) prefixes.emplace(row.Name(1) + '\n' + row.Name(2), row.Long(3));
  }
  return prefixes;
}

void RevOdbcView(RevRun& run, const RevCatEntry& entry) {
  const OwnQueries* queries = QueriesOf(DialectOf(run));
  std::string text;
  std::string options;  // that the model has no place for
  if (DialectOf(run) == kPostgres) {
    // PostgreSQL keeps a view's check option apart from its query; the query gives it back.
    const std::vector<OdbcRow> rows = TableRows(run, queries->view, entry, kViewErrors);
    if (!rows.empty()) text = rows[0].Text(1);
    if (!rows.empty()) options = rows[0].Text(2);
  } else if (queries) {
    const RevRows rows = RevQuery(run, queries->view, TableParams(run, entry), kViewErrors);
    if (!rows.empty()) text = rows[0].Text(1);
  }
  if (DialectOf(run) == kSqlite) text = std::string(QueryOfStatement(text));
  // A view's query ends its statement, or the view itself.
  while (!text.empty() && (CharIsBlank(text.back()) || text.back() == ';')) text.pop_back();
  if (StrTrim(text).empty()) {
    RevLogObject(run, str::kRevViewLeftOut, "VIEW", entry.name);
    RevCountStep(run);
    return;
  }
  DictView& view = RevMakeView(run, entry.name, SqlWithoutCasts(text, run.enum_types));
  if (!options.empty()) {
    TextVarSet("OPTIONS", options);
    RevLogObject(run, str::kRevViewOptionsLeftOut, "VIEW", entry.name);
  }
  // PostgreSQL's "comment on view", which a table's comment is read as.
  if (DialectOf(run) != kPostgres) return;
  for (const OdbcRow& row : TableRows(run, long_str::kPostgresComments, entry, kViewErrors)) {
    if (row.Name(1).empty()) view.label = RevLabel(row.Text(2));
  }
}
