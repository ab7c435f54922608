#include "dbms/gen/constraints.h"

#include <algorithm>

#include "dbms/def/dbms_traits.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/statements.h"
#include "dbms/sql/check_expr.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "pdm/options/option_text.h"

namespace {

constexpr int kCheckIndent = 12;
constexpr int kKeyOptionsIndent = 8;
// Of the last line of the options.
constexpr int kPrimaryKeyOptionsIndent = 5;
constexpr int kAltKeyOptionsIndent = 8;

// A check is named for its table too, when names are long enough for that.
constexpr int kRoomForTableInCheckName = 20;
constexpr int kMaxCheckPrefixLength = 11;

// Its foreign keys name no parent columns.

// The words that name a constraint, in the place where the DBMS wants them.
struct Naming {
  std::string before;
  std::string after;
};

Naming NamingOf(const DbmsDef& def, const std::string& name) {
  if (!def.enable_constraint_name) return {};
  const std::string words = " constraint " + name;
  return def.constraint_name_at_end ? Naming{.after = words} : Naming{.before = words};
}

std::string ClauseStart(const DbmsDef& def, KeyPlace place) {
  return place == KeyPlace::kAlterTable && def.alter_add ? "    add" : "   ";
}

void AddKeyOptions(GenRun& run, ScriptLineBuffer& line, std::string_view options, int indent) {
  // They belong to the index that the DBMS makes for the key.
  if (!run.options.physical_options || !run.def.pk_auto_index) return;
  if (StrIsBlank(PhysOptStripMarkers(options))) return;
  ScriptFlushLine(run.script, line);
  const ScopedValue indented(run.script.indent, run.script.indent + kKeyOptionsIndent);
  GenPhysicalOptions(run, options, line);
  if (!line.empty()) line.insert(0, indent, ' ');
}

void GenAlternateKeyClause(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                           const DictAltKey& key, int number) {
  const std::string columns = GenColumnList(run, ColumnsOf(key));
  if (columns.empty()) return;
  const Naming naming = NamingOf(run.def, GenConstraintName(run.def, "ak", number, table.name));
  ScriptFlushItem(run.script, line);
  line = "   " + naming.before + " unique (" + columns + ")" + naming.after;
  AddKeyOptions(run, line, key.options, kAltKeyOptionsIndent);
}

}  // namespace

std::string GenConstraintName(const DbmsDef& def, std::string_view prefix, int number,
                              std::string_view sql_name) {
  const std::string name = std::string(prefix) + (number > 0 ? StrFromLong(number) : "") + '_' +
                           GenBareName(def, sql_name);
  return GenQuotedName(def, StrLower(StrTruncate(name, std::max(def.max_constraint_length, 0))));
}

void GenCheckLines(GenRun& run, ScriptLineBuffer& line, std::string_view expression) {
  const std::vector<std::string> lines = StrTokens(expression, kCrLf);
  for (const std::string& text : lines) {
    if (&text != &lines.front()) {
      ScriptFlushLine(run.script, line);
      line.assign(kCheckIndent, ' ');
    }
    line += text;
  }
}

void GenColumnDefault(GenRun& run, ScriptLineBuffer& line, const SqlTable&,
                      const SqlColumn& column) {
  const std::string& value = column.object.checks.default_value;
  if (value.empty()) return;
  ScriptFlushLine(run.script, line);
  line = "        default " + GenDefaultText(run.def, value);
}

void GenColumnCheck(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                    const SqlColumn& column) {
  const DbmsDef& def = run.def;
  const std::string expression =
      GenColumnCheckExpr(run, run.script.vars, column.object, column.name);
  if (expression.empty()) return;

  std::string prefix = "ck_";
  if (def.max_constraint_length >= kRoomForTableInCheckName) prefix += GenBareName(def, table.name);
  prefix = StrTruncate(prefix, kMaxCheckPrefixLength);
  const Naming naming = NamingOf(def, GenConstraintName(def, prefix, 0, column.name));

  ScriptFlushLine(run.script, line);
  line = "       " + naming.before + " check (";
  GenCheckLines(run, line, expression);
  line += ")" + naming.after;
}

void GenPrimaryKeyClause(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                         KeyPlace place) {
  const std::string columns = GenPkColumnList(run, table.object);
  if (columns.empty()) return;
  const Naming naming = NamingOf(run.def, GenConstraintName(run.def, "pk", 0, table.name));
  ScriptFlushItem(run.script, line);
  line =
      ClauseStart(run.def, place) + naming.before + " primary key (" + columns + ")" + naming.after;
  AddKeyOptions(run, line, table.object.primary_key_options, kPrimaryKeyOptionsIndent);
}

void GenPrimaryKeyAlter(GenRun& run, const SqlTable& table) {
  if (PrimaryKeyOf(table.object).empty()) return;
  ScriptLineBuffer line = GenAlterTable(run);
  ScriptFlushLine(run.script, line);
  run.slots.primary_key_clause(run, line, table, KeyPlace::kAlterTable);
  GenAlterTableEnd(run, line);
}

void GenPrimaryKeyAfterTable(GenRun& run, const SqlTable& table) {
  if (run.options.primary_key && !run.def.pk_in_table && run.slots.primary_key_alter) {
    run.slots.primary_key_alter(run, table);
  }
}

void GenForeignKeyClause(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                         const SqlForeignKey& key, KeyPlace place) {
  const DbmsDef& def = run.def;
  const std::string name = GenConstraintName(def, "fk", key.number, table.name);
  Naming naming = NamingOf(def, name);
  if (place == KeyPlace::kAlterTable && def.alter_add_constraint && naming.before.empty()) {
    naming.before = " constraint";
  }

  ScriptFlushItem(run.script, line);
  line = ClauseStart(def, place) + naming.before + " foreign key";
  if (def.enable_foreign_key_name) line += ' ' + name;
  line += " (" + GenColumnList(run, GenChildColumnsOf(key.reference)) + ")";
  ScriptFlushLine(run.script, line);

  line = "       references " + GenFormatTableName(run, key.reference.Parent());
  if (!DbmsTraitsOf(def).references_name_table_only) {
    line += " (" + GenColumnList(run, GenParentColumnsOf(key.reference)) + ")";
  }
  line += naming.after;
}

void GenForeignKeysInTable(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  for (const SqlForeignKey& key : GenForeignKeysOf(run, table.object)) {
    if (JoinsOf(key.reference).empty()) continue;
    run.slots.foreign_key_clause(run, line, table, key, KeyPlace::kCreateTable);
  }
}

void GenForeignKeyAlter(GenRun& run, const SqlTable& table, const SqlForeignKey& key) {
  if (!run.options.foreign_key || run.def.fk_in_table || JoinsOf(key.reference).empty()) return;
  ScriptLineBuffer line = GenAlterTable(run);
  ScriptFlushLine(run.script, line);
  run.slots.foreign_key_clause(run, line, table, key, KeyPlace::kAlterTable);
  GenAlterTableEnd(run, line);
}

void GenForeignKeysAfterTables(GenRun& run, const SqlTable& table) {
  for (const SqlForeignKey& key : GenForeignKeysOf(run, table.object)) {
    run.slots.foreign_key_alter(run, table, key);
  }
}

void GenAlternateKeysInTable(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  int number = 0;
  for (const DictAltKey* key : AltKeysOf(table.object)) {
    GenAlternateKeyClause(run, line, table, *key, ++number);
  }
}
