// SQLite numbers a column by itself only when it is the whole primary key and says so on its own
// line: "id integer primary key autoincrement". The model gives it the type "integer
// autoincrement".
#include "dbms/gen/constraints.h"
#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/statements.h"
#include "foundation/text.h"
#include "pdm/options/option_text.h"

namespace {

constexpr std::string_view kAutoincrement = " autoincrement";

bool IsAutoincrement(const DictColumn& column) {
  const std::string_view type = column.data_type;
  return type.size() > kAutoincrement.size() &&
         StrIEqual(type.substr(type.size() - kAutoincrement.size()), kAutoincrement);
}

bool KeyInTable(const GenRun& run) {
  return run.def.enable_primary_key && run.options.primary_key && run.def.pk_in_table;
}

// The column that the table's key clause gives way to, if any.
const DictColumn* NumberedKey(const GenRun& run, const DictTable& table) {
  const PtrList<DictColumn> key = PrimaryKeyOf(table);
  if (!KeyInTable(run) || key.size() != 1 || !IsAutoincrement(*key[0])) return nullptr;
  return key[0];
}

void GenColumnSqlite(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                     const SqlColumn& column) {
  if (IsAutoincrement(column.object)) {
    const std::string_view type = column.object.data_type;
    std::string written(type.substr(0, type.size() - kAutoincrement.size()));
    if (NumberedKey(run, table.object) == &column.object) written += " primary key autoincrement";
    run.script.vars.Set("DATATYPE", written);
  }
  GenColumn(run, line, table, column);
}

void GenPrimaryKeyClauseSqlite(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                               KeyPlace place) {
  if (place == KeyPlace::kCreateTable && NumberedKey(run, table.object)) return;
  GenPrimaryKeyClause(run, line, table, place);
}

// SQLite separates the options of a table by commas, as in "without rowid, strict". A table of
// one option has it written as it is kept.
void GenTableOptionsSqlite(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  std::vector<std::string> options;
  for (const std::string& option : StrLines(PhysOptStripMarkers(table.object.options))) {
    if (!StrIsBlank(option)) options.push_back(option);
  }
  if (options.size() < 2) return GenTableOptions(run, line, table);
  GenPhysicalOptions(run, StrJoin(options, std::string(",") + kCrLf), line);
}

}  // namespace

void GenUseSqlite(GenRun& run) {
  run.slots.column = GenColumnSqlite;
  run.slots.table_options = GenTableOptionsSqlite;
  if (run.slots.primary_key_clause) run.slots.primary_key_clause = GenPrimaryKeyClauseSqlite;
}
