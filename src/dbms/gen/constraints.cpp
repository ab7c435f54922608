/*
 * Writes primary, foreign and alternate keys, column checks and defaults, either inside a create
 * table statement or as alter table statements. Many steps go through run.slots, so a DBMS can
 * have its own function for a clause. `line` holds text that is still pending: a function flushes
 * what it finds there, then leaves its own last line for the caller to finish. Names are built
 * bare, made distinct over the whole model when the first is needed, and quoted last.
 */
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
// Room for "ck_" and eight characters of the table's name.
constexpr int kMaxCheckPrefixLength = 11;

// Its foreign keys name no parent columns.

// The words that name a constraint, in the place where the DBMS wants them.
struct Naming {
  // At most one of the two is filled, and neither when the DBMS does not name constraints. The
  // words start with a blank, so callers can join both parts without testing them.
  std::string before;
  std::string after;
};

Naming NamingOf(const DbmsDef& def, const std::string& name) {
  if (!def.enable_constraint_name) return {};
  const std::string words = " constraint " + name;
  return def.constraint_name_at_end ? Naming{.after = words} : Naming{.before = words};
}

// Has no blank at its end, as whatever follows brings its own.
std::string ClauseStart(const DbmsDef& def, KeyPlace place) {
  return place == KeyPlace::kAlterTable && def.alter_add ? "    add" : "   ";
}

void AddKeyOptions(GenRun& run, ScriptLineBuffer& line, std::string_view options, int indent) {
  // They belong to the index that the DBMS makes for the key.
  if (!run.options.physical_options || !run.def.pk_auto_index) return;
  // Options that consist of nothing but markers count as none.
  if (StrIsBlank(PhysOptStripMarkers(options))) return;
  // Flushed before the indent is raised, so that the clause itself keeps the old one.
  ScriptFlushLine(run.script, line);
  const ScopedValue indented(run.script.indent, run.script.indent + kKeyOptionsIndent);
  GenPhysicalOptions(run, options, line);
  // The last line leaves here unflushed, when the raised indent no longer holds, so it gets its
  // blanks by hand.
  if (!line.empty()) line.insert(0, indent, ' ');
}

// The kinds of constraint that a table's objects give, each of them one at most.
enum ConstraintKind { kPrimaryKey, kForeignKey, kAlternateKey, kCheck };

// Prefix "fk", number 2 and "ORDERS" give "fk2_orders"; number 0 is left out, as in "pk_customer".
// The cut comes last and takes from the end: a limit of 8 makes that "pk_custo". A negative limit
// counts as 0.
std::string BareConstraintName(const DbmsDef& def, std::string_view prefix, int number,
                               std::string_view sql_name) {
  const std::string name = std::string(prefix) + (number > 0 ? StrFromLong(number) : "") + '_' +
                           GenBareName(def, sql_name);
  return StrLower(StrTruncate(name, std::max(def.max_constraint_length, 0)));
}

// With a limit of 20 or more, a check on column "amount" of "customer" becomes
// "ck_customer_amount". Below that the prefix stays "ck_" and the name is "ck__amount", which
// columns of other tables can easily share.
std::string CheckPrefix(const DbmsDef& def, const SqlTable& table) {
  std::string prefix = "ck_";
  if (def.max_constraint_length >= kRoomForTableInCheckName) prefix += GenBareName(def, table.name);
  return StrTruncate(prefix, kMaxCheckPrefixLength);
}

// Each named constraint that the options write, in the order in which a table's are written.
void AddConstraintNames(const GenRun& run, const DictTable& table,
                        std::vector<GenMadeName>& names) {
  const DbmsDef& def = run.def;
  const GenOptions& options = run.options;
  const SqlTable named = GenSqlTable(run, table);
  const int length = std::max(def.max_constraint_length, 0);
  const auto add = [&](const DictObject& object, ConstraintKind kind, std::string name) {
    names.push_back({&object, kind, 0, std::move(name), length});
  };
  // These conditions have to agree with those under which the clauses are written. A name
  // collected but never written could force another to change, and one written but not collected
  // would not be kept apart from its likes.
  if (def.enable_primary_key && options.primary_key && run.slots.primary_key_clause &&
      !PrimaryKeyOf(table).empty()) {
    add(table, kPrimaryKey, BareConstraintName(def, "pk", 0, named.name));
  }
  if (def.enable_foreign_key && options.foreign_key && run.slots.foreign_key_clause) {
    for (const SqlForeignKey& key : GenForeignKeysOf(run, table)) {
      if (JoinsOf(key.reference).empty()) continue;
      add(key.reference, kForeignKey, BareConstraintName(def, "fk", key.number, named.name));
    }
  }
  if (options.alternate_key && run.slots.alternate_keys_in_table) {
    int number = 0;
    for (const DictAltKey* key : AltKeysOf(table)) {
      // Counted before keys without columns are skipped, as GenAlternateKeysInTable does. If the
      // second of three keys is empty, the third is still "ak3" in both places.
      ++number;
      if (ColumnsOf(*key).empty()) continue;
      add(*key, kAlternateKey, BareConstraintName(def, "ak", number, named.name));
    }
  }
  // With another function in the slot, no check names are collected.
  if (!options.check || run.slots.column_check != GenColumnCheck) return;
  // Variables of its own on top of the script's, so that trying out the expressions here leaves
  // the script's as they are.
  TextVars vars(&run.script.vars);
  const std::string prefix = CheckPrefix(def, named);
  for (const DictColumn* column : ColumnsOf(table)) {
    const std::string name = GenFormatColumnName(run, *column);
    if (GenColumnCheckExpr(run, vars, *column, name).empty()) continue;
    add(*column, kCheck, BareConstraintName(def, prefix, 0, name));
  }
}

// Oracle, InterBase and the standard keep the names of constraints apart in a schema, and
// Sybase in a database: two tables whose names agree as far as a constraint's name takes them,
// or two columns whose checks are named alike, would give one name, and the second's creation
// fails. Of those alike, the constraint of the first table by code keeps it, and of one table the
// first that the table writes. Each that the options write takes part, whatever tables the run
// writes.
GenRenamed DistinctConstraintNames(const GenRun& run) {
  std::vector<GenMadeName> names;
  for (const DictTable* table : ModelListOfClassSorted<DictTable>(run.model, ObjText::kCode)) {
    AddConstraintNames(run, *table, names);
  }
  return GenDistinctNames(names);
}

std::string ConstraintName(GenRun& run, const DictObject& object, ConstraintKind kind,
                           std::string name) {
  const DbmsDef& def = run.def;
  // Without names in the script there is nothing to keep apart, and the pass over the model is
  // saved. Foreign keys have a second switch, as a DBMS may want their name after the words
  // "foreign key" instead.
  if (def.enable_constraint_name || (kind == kForeignKey && def.enable_foreign_key_name)) {
    // Built once and kept with the run, so later changes to the model or the options do not reach
    // the names.
    if (!run.constraint_names) run.constraint_names = DistinctConstraintNames(run);
    name = GenDistinctName(*run.constraint_names, object, kind, std::move(name));
  }
  // Quoting comes last because the collected names and their length limit are those of bare names.
  return GenQuotedName(def, name);
}

void GenAlternateKeyClause(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                           const DictAltKey& key, int number) {
  const std::string columns = GenColumnList(run, ColumnsOf(key));
  if (columns.empty()) return;
  const Naming naming =
      NamingOf(run.def, ConstraintName(run, key, kAlternateKey,
                                       BareConstraintName(run.def, "ak", number, table.name)));
  // `line` still holds the item before this one, which has to go out before it is overwritten. A
  // key without columns has returned by now and leaves it pending.
  ScriptFlushItem(run.script, line);
  line = "   " + naming.before + " unique (" + columns + ")" + naming.after;
  AddKeyOptions(run, line, key.options, kAltKeyOptionsIndent);
}

}  // namespace

// Gives the plain name without looking for others like it, so it can differ from what
// ConstraintName returns for the same object.
std::string GenConstraintName(const DbmsDef& def, std::string_view prefix, int number,
                              std::string_view sql_name) {
  return GenQuotedName(def, BareConstraintName(def, prefix, number, sql_name));
}

void GenCheckLines(GenRun& run, ScriptLineBuffer& line, std::string_view expression) {
  const std::vector<std::string> lines = StrTokens(expression, kCrLf);
  for (const std::string& text : lines) {
    // Compares addresses, not texts, so a later line that repeats the first is still put on a line
    // of its own. The first continues what is pending, such as "check (".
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
  // Returns before the flush, so a column without a default leaves the pending line open for what
  // follows.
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

  // Prefix, number and column name are put together as in AddConstraintNames; the two have to stay
  // alike for the collected name to belong to this check.
  const Naming naming = NamingOf(
      def, ConstraintName(run, column.object, kCheck,
                          BareConstraintName(def, CheckPrefix(def, table), 0, column.name)));

  ScriptFlushLine(run.script, line);
  line = "       " + naming.before + " check (";
  GenCheckLines(run, line, expression);
  // Lands behind the last line of the expression, which GenCheckLines has left pending.
  line += ")" + naming.after;
}

void GenPrimaryKeyClause(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                         KeyPlace place) {
  const std::string columns = GenPkColumnList(run, table.object);
  if (columns.empty()) return;
  const Naming naming =
      NamingOf(run.def, ConstraintName(run, table.object, kPrimaryKey,
                                       BareConstraintName(run.def, "pk", 0, table.name)));
  ScriptFlushItem(run.script, line);
  line =
      ClauseStart(run.def, place) + naming.before + " primary key (" + columns + ")" + naming.after;
  AddKeyOptions(run, line, table.object.primary_key_options, kPrimaryKeyOptionsIndent);
}

void GenPrimaryKeyAlter(GenRun& run, const SqlTable& table) {
  // Tested before the statement is begun, as the clause writes nothing for an empty key and an
  // alter table without content would remain.
  if (PrimaryKeyOf(table.object).empty()) return;
  ScriptLineBuffer line = GenAlterTable(run);
  // The head of the statement goes out as a plain line here. Left pending, GenPrimaryKeyClause
  // would flush it as if it were an item of a list.
  ScriptFlushLine(run.script, line);
  run.slots.primary_key_clause(run, line, table, KeyPlace::kAlterTable);
  GenAlterTableEnd(run, line);
}

void GenPrimaryKeyAfterTable(GenRun& run, const SqlTable& table) {
  // A key that belongs in the table was written there, so pk_in_table keeps it from being created
  // twice.
  if (run.options.primary_key && !run.def.pk_in_table && run.slots.primary_key_alter) {
    run.slots.primary_key_alter(run, table);
  }
}

void GenForeignKeyClause(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                         const SqlForeignKey& key, KeyPlace place) {
  const DbmsDef& def = run.def;
  const std::string name = ConstraintName(run, key.reference, kForeignKey,
                                          BareConstraintName(def, "fk", key.number, table.name));
  Naming naming = NamingOf(def, name);
  // Some DBMSs want the word even where no name stands before the key. With alter_add and
  // enable_foreign_key_name the line then starts "    add constraint foreign key fk1_orders (".
  if (place == KeyPlace::kAlterTable && def.alter_add_constraint && naming.before.empty()) {
    naming.before = " constraint";
  }

  ScriptFlushItem(run.script, line);
  line = ClauseStart(def, place) + naming.before + " foreign key";
  if (def.enable_foreign_key_name) line += ' ' + name;
  line += " (" + GenColumnList(run, GenChildColumnsOf(key.reference)) + ")";
  ScriptFlushLine(run.script, line);

  line = "       references " + GenFormatTableName(run, key.reference.Parent());
  // The parent's columns are left out for a DBMS that takes just the table's name after
  // "references".
  if (!DbmsTraitsOf(def).references_name_table_only) {
    line += " (" + GenColumnList(run, GenParentColumnsOf(key.reference)) + ")";
  }
  line += naming.after;
}

void GenForeignKeysInTable(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  for (const SqlForeignKey& key : GenForeignKeysOf(run, table.object)) {
    // A reference without joins has no columns to list and would give an empty pair of
    // parentheses. The others keep their numbers, as these come with the key.
    if (JoinsOf(key.reference).empty()) continue;
    run.slots.foreign_key_clause(run, line, table, key, KeyPlace::kCreateTable);
  }
}

void GenForeignKeyAlter(GenRun& run, const SqlTable& table, const SqlForeignKey& key) {
  // Does its own testing, since GenForeignKeysAfterTables hands over all keys of a table untested.
  // With fk_in_table the keys are part of create table instead.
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
    // The number rises for a key without columns too, although nothing is written for it, so that
    // it matches the number under which the name was collected.
    GenAlternateKeyClause(run, line, table, *key, ++number);
  }
}
