/*
 * Decides which generator functions a run calls for its DBMS. GenSelectCallbacks starts from the
 * common table, adds key, check and default generators as the definition enables them, and lets
 * the dialect of the alias change the result last. GenForeignKeyRules works apart from the table
 * and derives its text from the alias and the reference alone.
 */
#include "dbms/gen/gen_table.h"

#include "dbms/def/dbms_def.h"
#include "dbms/gen/constraints.h"
#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/statements.h"
#include "model/physical.h"

namespace {

struct Dialect {
  std::string_view alias;
  void (*install)(GenRun& run);
};

// An alias is compared exactly, case included, and one without an entry keeps the common
// generators. An installer may change more than the slots: the one for TERADATA just turns an
// option off.
constexpr Dialect kDialects[] = {
    {"ANSI 2", GenUseStandardKeys},
    {"ORACLE V7", GenUseOracle7},
    {"ORACLE V6", GenUseOracle6},
    {"SYBASE SYSTEM10", GenUseSybase10},
    {"SYBASE", GenUseSybase},
    {"SQL SERVER", GenUseSybase},
    {"DB2", GenUseDb2},
    {"SQLBASE", GenUseDb2},
    {"XDB", GenUseXdb},
    {"PARADOX", GenUseParadox},
    {"PDOXWIN", GenUseParadoxForWindows},
    {"SUPERBASE", GenUseSuperbase},
    {"MAGIC", GenUseMagic},
    {"AS/400", GenUseAs400},
    {"CLIPPER", GenUseClipper},
    {"ACCESS10", GenUseAccess1},
    {"ACCESS20", GenUseAccess2},
    {"VBPRO30", GenUseVisualBasic},
    {"FOXPRO", GenUseFoxpro},
    {"SQLITE", GenUseSqlite},
    {"TERADATA", [](GenRun& run) { run.options.primary_key_index = false; }},
};

// Slots not listed here start empty, and end_statements starts as true.
constexpr GenCallbackTable kCommonGenerators = {
    .script_begin = GenScriptBegin,
    .script_end = GenScriptEnd,
    .create_table = GenCreateTable,
    .create_table_head = GenCreateTableHead,
    .column = GenColumn,
    .table_options = GenTableOptions,
    .create_index_head = GenCreateIndexHead,
    .index_options = GenIndexOptions,
    .create_view = GenCreateView,
    .create_index = GenCreateIndex,
    .index_column = GenIndexColumn,
};

void UsePrimaryKeys(GenCallbackTable& slots) {
  slots.primary_key_clause = GenPrimaryKeyClause;
  slots.primary_key_alter = GenPrimaryKeyAlter;
  slots.primary_key_after_table = GenPrimaryKeyAfterTable;
}

void UseForeignKeys(GenCallbackTable& slots) {
  slots.foreign_key_clause = GenForeignKeyClause;
  slots.foreign_keys_in_table = GenForeignKeysInTable;
  slots.foreign_key_alter = GenForeignKeyAlter;
  slots.foreign_keys_after_tables = GenForeignKeysAfterTables;
}

}  // namespace

// For XDB, a reference with set null for both rules gives " on update restrict on delete set
// null", because its update part knows only cascade and restrict. DB2 and SQLBASE get the delete
// part alone, and ORACLE V7 gets text only for a cascading delete.
std::string GenForeignKeyRules(const DbmsDef& def, const DictReference& reference) {
  const std::string_view alias = def.dbms_alias;
  const RefRule on_delete = reference.delete_rule;
  if (alias == "ORACLE V7") return on_delete == RefRule::kCascade ? " on delete cascade" : "";
  const bool on_update = alias == "XDB";
  if (!on_update && alias != "DB2" && alias != "SQLBASE") return "";
  const auto text = [](RefRule rule) {
    if (rule == RefRule::kCascade) return "cascade";
    // Any rule besides cascade and set null is written as restrict.
    return rule == RefRule::kSetNull ? "set null" : "restrict";
  };
  std::string rules;
  if (on_update) {
    const bool cascades = reference.update_rule == RefRule::kCascade;
    rules = std::string(" on update ") + text(cascades ? RefRule::kCascade : RefRule::kRestrict);
  }
  return rules + " on delete " + text(on_delete);
}

// Fills the key slots without asking the definition's enable flags, so an alias that installs it
// gets both kinds of key even where those flags are off.
void GenUseStandardKeys(GenRun& run) {
  UsePrimaryKeys(run.slots);
  UseForeignKeys(run.slots);
}

void GenSelectCallbacks(GenRun& run) {
  DbmsDef& def = run.def;
  // Changes the run's copy of the definition, not the model's own.
  if (run.options.use_names) def.use_table_code = def.use_column_code = false;

  // The assignment replaces the whole table, so slots set before this call are lost.
  GenCallbackTable& slots = run.slots = kCommonGenerators;
  if (def.enable_primary_key) UsePrimaryKeys(slots);
  if (def.enable_foreign_key) UseForeignKeys(slots);
  if (def.enable_unique_constraint) slots.alternate_keys_in_table = GenAlternateKeysInTable;
  if (def.enable_check) slots.column_check = GenColumnCheck;
  if (def.enable_default) slots.column_default = GenColumnDefault;

  // Must stay after the flags above, or they would overwrite what a dialect has put into the same
  // slots.
  for (const Dialect& dialect : kDialects) {
    if (def.dbms_alias == dialect.alias) dialect.install(run);
  }
}
