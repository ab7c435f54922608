// Tables with their columns, primary keys and physical options, through any driver.
#include <algorithm>

#include "dbms/rev/odbc_readers.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "pdm/options/option_text.h"
#include "pdm/rules/column_rules.h"

namespace {

// The columns of the results for columns.
enum ColumnsResult {
  kQualifier = 1,
  kTableName = 3,
  kColumnName = 4,
  kDataType = 5,
  kTypeName = 6,
  kPrecision = 7,
  kLength = 8,
  kScale = 9,
  // Of SQLite's own query, in place of the radix, which the reading does not take: 1 for a hidden
  // column of a virtual table, 2 for a generated column, 3 for a stored one, else null. Another
  // column of the result would cost a value for each column read.
  kSqliteHidden = 10,
  kNullable = 11,
  kRemarks = 12,
  kDefault = 13,
  kSqliteKeyPlace = 14,        // of SQLite's own query: from 1 in the primary key, else 0
  kPostgresTypeModifier = 25,  // below 0 when the column was declared without a size
};

// The columns of the results for primary keys.
enum KeysResult {
  kKeyQualifier = 1,
  kKeyTableName = 3,
  kKeyColumnName = 4,
  kKeySequence = 5,
};

constexpr RevErrors kKeyErrors{str::kRevSelectPrimaryKeys, str::kRevFetchPrimaryKeys};
constexpr RevErrors kTableOptionErrors{.select = str::kRevSelectTableOptions,
                                       .fetch = str::kRevFetchTableOptions,
                                       .fetch_ends_read = true};
constexpr RevErrors kIndexOptionErrors{.select = str::kRevSelectIndexOptions,
                                       .fetch = str::kRevFetchIndexOptions,
                                       .fetch_ends_read = true};

// A type is written into scripts as it is, and SQLite takes any text for one.
constexpr char kUnfitForTypes[] = ";'\"`\\/#-\r\n";

bool IsDecimal(SqlType type) { return type == SqlType::kNumeric || type == SqlType::kDecimal; }

bool HasSize(const OdbcRow& row, const DataTypeEntry* listed, DbmsDriverDialect dialect) {
  using enum SqlType;
  constexpr SqlType kSized[] = {kChar,   kVarChar,   kWideChar, kWideVarChar,
                                kBinary, kVarBinary, kNumeric,  kDecimal};
  constexpr SqlType kLong[] = {kLongVarChar, kWideLongVarChar, kLongVarBinary};
  const auto type = static_cast<SqlType>(row.Long(kDataType));
  if (dialect == DbmsDriverDialect::kPostgres && !row.IsNull(kPostgresTypeModifier)) {
    const bool is_array = row.Text(kTypeName).starts_with('_');
    if (is_array || row.Long(kPostgresTypeModifier) < 0) return false;
  }
  if (std::ranges::count(kSized, type) > 0) return !listed || listed->takes_length;
  return std::ranges::count(kLong, type) > 0 && listed && listed->takes_length;
}

// The name under which the type can be declared again.
std::string DeclarableName(const std::string& name, DbmsDriverDialect dialect) {
  if (dialect == DbmsDriverDialect::kPostgres && name == "bpchar") return "char";
  // The catalogue names an array by its element's type: "_varchar" for "varchar[]".
  if (dialect == DbmsDriverDialect::kPostgres && name.size() > 1 && name[0] == '_') {
    return DeclarableName(name.substr(1), dialect) + "[]";
  }
  // The driver does not give the members of these.
  if (dialect == DbmsDriverDialect::kMariaDb && (name == "ENUM" || name == "SET")) return "VARCHAR";
  return name;
}

void SetType(DictColumn& column, std::string_view text, const DataTypeParts& parts) {
  column.data_type = StrReplaceChars(text, kUnfitForTypes, '_');
  column.length = parts.length;
  column.precision = parts.precision;
}

// A type that the model cannot hold whole is never cut, as one of a script is not: a cut word
// makes a script that fails. MariaDB's "unsigned zerofill" loses its last word, which only pads
// the values that a client shows; another type gives way to that of a new column. The Messages
// window names the type that the column lost.
void FitType(const RevRun& run, DictColumn& column) {
  if (column.data_type.size() <= kMaxDataTypeLength) return;
  const std::string type = column.data_type.str();
  if (std::string shorter = SqlTypeWithoutZerofill(type); !shorter.empty()) {
    column.data_type = std::move(shorter);
  } else {
    const DictTypeFields fields = PdmDefaultDataTypeOf(run.def);
    column.data_type = fields.data_type;
    column.length = fields.length;
    column.precision = fields.precision;
  }
  TextVarSet("DATATYPE", type);
  TextVarSet("NEWTYPE", column.data_type);
  RevLogObject(run, str::kRevLongTypeReplaced, "COLUMN", column.Code());
}

void SetListedType(DictColumn& column, const OdbcRow& row, const DataTypeList& types,
                   DbmsDriverDialect dialect) {
  std::string name = DeclarableName(row.Text(kTypeName), dialect);
  std::string suffix;
  if (const size_t at = name.find(" UNSIGNED"); at != name.npos) {
    suffix = name.substr(at);
    name.resize(at);
  }
  const DataTypeEntry* listed = DataTypeFind(types, name);
  DataTypeParts parts{name};
  if (HasSize(row, listed, dialect)) {
    parts.length = std::max(0, row.Long(row.Long(kPrecision) != 0 ? kPrecision : kLength));
    const bool has_scale = parts.length > 0 && IsDecimal(static_cast<SqlType>(row.Long(kDataType)));
    parts.precision = has_scale ? std::max(0, row.Long(kScale)) : 0;
  }
  if (listed) parts = DataTypeFit(*listed, parts.length, parts.precision);
  SetType(column, DataTypeText(parts) + suffix, parts);
}

void RevColumnSetType(const RevRun& run, const OdbcRow& row, DictColumn& column) {
  const std::string name = row.Text(kTypeName);
  const DbmsDriverDialect dialect = run.dialect;
  if (const auto found = run.domains.find(StrLower(SqlDomainName(name)));
      found != run.domains.end()) {
    DictDomain& domain = *found->second;
    column.domain = &domain;
    // As a column takes a domain, it takes the domain's checks.
    column.checks = domain.checks;
    if (std::ranges::find(run.mandatory_domains, &domain) != run.mandatory_domains.end()) {
      column.mandatory = true;
    }
    SetType(column, domain.data_type, {.length = domain.length, .precision = domain.precision});
  } else if (name.find('(') != name.npos) {
    SetType(column, name, DataTypeSplit(name));
  } else if (dialect == DbmsDriverDialect::kSqlite) {
    SetType(column, name, {});  // as it was declared: the sizes are the driver's invention
  } else if (run.types) {
    SetListedType(column, row, *run.types, dialect);
  }
}

bool IsSqlite(const RevRun& run) { return run.dialect == DbmsDriverDialect::kSqlite; }

// MariaDB's driver reads the names as patterns, in which a backslash would escape the character
// after it, and finds no column of a name that holds one; the rows name their table, which the
// reading compares.
OdbcStmt OpenColumns(OdbcConn& conn, const OdbcTableName& table) {
  if (OdbcTraitsOf(conn).driver != DbmsDriverDialect::kMariaDb) return OdbcCatColumns(conn, table);
  return OdbcCatColumns(conn, {table.qualifier, OdbcEscapePattern(conn, table.owner),
                               OdbcEscapePattern(conn, table.name)});
}

// SQLite's columns of the table, each with its place in the primary key, which is kept: the key of
// a parent table may be wanted again for a reference. A generated column, which the model has no
// place for, is counted and left out, and a hidden one left out as the driver does.
RevRows SqliteColumnRows(RevRun& run, RevCatEntry& entry) {
  RevRows rows;
  RevSqliteRows(run, long_str::kSqliteColumns, entry, kColumnErrors).swap(rows);
  std::erase_if(rows, [&](const OdbcRow& row) {
    if (row.IsNull(kSqliteHidden)) return false;
    if (row.Long(kSqliteHidden) > 1) ++run.generated_columns;
    return true;
  });
  std::vector<std::pair<int, const OdbcRow*>> key;
  for (const OdbcRow& row : rows) {
    if (row.Long(kSqliteKeyPlace) > 0) key.emplace_back(row.Long(kSqliteKeyPlace), &row);
  }
  std::ranges::stable_sort(key, {}, [](const auto& column) { return column.first; });
  entry.key_columns.clear();
  for (const auto& [place, row] : key) entry.key_columns.push_back(row->Name(kColumnName));
  // The driver's statistics give such a key as an index of its own.
  entry.key_numbers_rows = key.size() == 1 && StrIEqual(key[0].second->Text(kTypeName), "integer");
  return rows;
}

void RevOdbcColumns(RevRun& run, RevCatEntry& entry) {
  if (!OdbcHas(run.conn, OdbcCatalogue::kColumns)) return;
  const RevRows rows = IsSqlite(run)
                           ? SqliteColumnRows(run, entry)
                           : RevReadRows(run, OpenColumns(run.conn, entry), kColumnErrors);
  for (const OdbcRow& row : rows) {
    if (row.Name(kColumnName).empty()) break;
    if (!RevCatMatches(run, entry, RevNameIn(row, kQualifier))) continue;
    DictColumn& column = RevAddColumn(run, entry, row.Name(kColumnName));
    column.label = RevLabel(row.Text(kRemarks));
    column.mandatory = !row.IsNull(kNullable) && row.Long(kNullable) == 0;
    RevColumnSetType(run, row, column);
    FitType(run, column);
    if (row.IsNull(kDefault)) continue;
    const SqlColumnDefault read = SqlDefaultOf(row.Text(kDefault));
    if (read.numbers_rows && !column.domain) {
      RevColumnSetNumbered(run, column);
      const std::string shared =
          SqlSharedSequence(row.Text(kDefault), entry.table->Name(), column.Name());
      if (shared.empty()) continue;
      TextVarSet("SEQUENCE", shared);
      TextVarSet("DATATYPE", column.data_type);
      RevLogObject(run, str::kRevOdbcSequenceLeftOut, "COLUMN", column.Code());
    } else if (SqlDefaultIsExpression(run.def, read)) {
      TextVarSet("VALUE", read.value);
      RevLogObject(run, str::kRevExpressionDefaultLeftOut, "COLUMN", column.Code());
    } else if (read.value.size() <= kMaxDefaultLength) {
      column.checks.default_value = read.value;
    }
  }
}

std::string ListedRemarks(RevRun&, const RevCatEntry& entry) { return entry.remarks; }

// For a name that a definition's query puts between apostrophes.
void SetQuotedVar(const RevRun& run, TextVars& vars, std::string_view variable,
                  std::string_view name) {
  const bool escapes = OdbcTraitsOf(run.conn).driver == DbmsDriverDialect::kMariaDb;
  vars.Set(variable, StrReplaceAll(StrReplaceAll(name, "'", "''"), "\\", escapes ? "\\\\" : "\\"));
}

void ReadOptions(RevRun& run, const RevCatEntry& entry, std::string_view query,
                 const DbmsOptionTexts& offered, const RevErrors& errors, std::string& options,
                 TextVars vars = {}) {
  if (!run.options.physical_options || query.empty()) return;
  SetQuotedVar(run, vars, "USER", entry.owner);
  SetQuotedVar(run, vars, "TABLE", entry.name);
  const std::string sql = StrExpandVars(query, vars, UnknownVars::kKeep);
  const RevRows rows = RevReadRows(run, OdbcPrepareExecute(run.conn, sql), errors);
  if (rows.empty() || rows[0].Text(1).empty()) return;
  options = PhysOptNormalize(offered.definitions, rows[0].Text(1), PhysOptForce::kYes);
}

void ReadTable(RevRun& run, RevCatEntry& entry, const RevTableSource& source) {
  entry.table = &RevNewTable(run, entry.name);
  TextVarSet("TABLE", entry.table->Name());
  RevLogHeading(run, str::kRevReadTable);
  // The tables of every schema come into one model, as from a script.
  if (run.dialect == DbmsDriverDialect::kPostgres && !entry.owner.empty() &&
      !StrIEqual(entry.owner, "public")) {
    TextVarSet("SCHEMA", entry.owner);
    RevLogObject(run, str::kRevOdbcSchemaLeftOut, "TABLE", entry.table->Code());
  }
  source.read_columns(run, entry);
  RevOdbcColumnTraits(run, entry);
  RevOdbcColumnsLeftOut(run, entry);
  if (run.options.primary_keys) {
    for (DictColumn* column : RevOdbcPrimaryKey(run, entry, source)) {
      RevMakePrimary(*column);
      entry.has_key = true;
    }
  }
  entry.table->label = RevLabel(source.remarks(run, entry));
  RevOdbcComments(run, entry);
  RevOdbcTableOptions(run, entry);
  if (run.options.indexes) RevOdbcIndexes(run, entry, source);
}

}  // namespace

const RevTableSource kRevOdbcSource{RevOdbcColumns, ListedRemarks, OdbcCatPrimaryKeys,
                                    OdbcCatStatistics};

void RevOdbcTables(RevRun& run, const RevTableSource& source) {
  RevOdbcEnumerations(run);
  RevLogHeading(run, str::kRevReadingTables);
  for (DictDomain* domain : DomainsOf(run.model))
    run.domains.emplace(StrLower(domain->Code()), domain);
  for (RevCatEntry& entry : run.entries) {
    if (RevIsView(entry)) continue;
    ReadTable(run, entry, source);
    if (run.aborted) return;
    ++run.tables_read;
    RevCountStep(run);
  }
  // Their queries name the tables and columns by the codes that these now have.
  for (RevCatEntry& entry : run.entries) {
    if (!RevIsView(entry)) continue;
    RevOdbcView(run, entry);
    if (run.aborted) return;
  }
}

void RevColumnSetNumbered(const RevRun& run, DictColumn& column) {
  const std::string type = SqlSerialType(run.def, column.data_type);
  SetType(column, type, DataTypeSplit(type));
}

PtrList<DictColumn> RevOdbcPrimaryKey(RevRun& run, const RevCatEntry& entry,
                                      const RevTableSource& source) {
  // SQLite's driver takes a unique constraint for a missing key, and loses the order of the
  // columns; the key has come with the columns.
  if (IsSqlite(run) && &source == &kRevOdbcSource) {
    PtrList<DictColumn> key;
    for (const std::string& name : entry.key_columns) {
      if (DictColumn* column = RevFindColumn(run, entry, name)) key.push_back(column);
    }
    return key;
  }
  RevRows rows = RevReadRows(run, source.open_primary_key(run.conn, entry), kKeyErrors);
  std::ranges::stable_sort(rows, {}, [](const OdbcRow& row) { return row.Long(kKeySequence); });
  PtrList<DictColumn> key;
  for (const OdbcRow& row : rows) {
    if (!row.IsNull(kKeyTableName) && !RevCatMatches(run, entry, RevNameIn(row, kKeyQualifier)))
      continue;
    if (DictColumn* column = RevFindColumn(run, entry, row.Name(kKeyColumnName)))
      key.push_back(column);
  }
  return key;
}

void RevOdbcTableOptions(RevRun& run, const RevCatEntry& entry) {
  // SQLite's definition has no query of them to offer the switch: they come with the statements,
  // as the key comes with the columns, since a table made again without them is another table.
  if (IsSqlite(run) && run.def.sql_table_option.empty()) {
    std::string options = RevSqliteTableOptions(run, entry);
    if (!options.empty()) entry.table->options = std::move(options);
    return;
  }
  ReadOptions(run, entry, run.def.sql_table_option, run.def.table_options, kTableOptionErrors,
              entry.table->options);
}

void RevOdbcIndexOptions(RevRun& run, const RevCatEntry& entry, DictIndex& index,
                         std::string_view index_name) {
  TextVars vars;
  SetQuotedVar(run, vars, "INDEX", index_name);
  ReadOptions(run, entry, run.def.sql_index_option, run.def.index_options, kIndexOptionErrors,
              index.options, std::move(vars));
}
