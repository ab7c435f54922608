/*
 * Writes the statements that bring one table from its archived to its current form without losing
 * its rows. ModDbIsCopied picks the way: either the table is altered where it stands, or it is
 * created anew, filled by an insert from a select on the old one, and the old one dropped. A table
 * that must first leave its name is renamed, or copied into a bare table where the DEF has no
 * rename template. The caller passes along the name under which the rows now lie, and ModDbNames
 * supplies the temporary ones.
 */
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "dbms/moddb/alter_statements.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "pdm/rules/column_rules.h"

namespace {

constexpr char kTemporaryPrefix[] = "tmp_";
constexpr ScriptWrap kListWrap = {.width = 100, .indent = 4};

// What a copy puts into each column of its target.
struct CopiedColumns {
  // Entry n of the targets is filled from entry n of the sources, so both lists must be built in
  // one order and to one length.
  std::vector<std::string> targets;
  std::vector<std::string> sources;
};

void WriteList(Script& script, ScriptLineBuffer line, const std::vector<std::string>& items,
               std::string_view closing) {
  for (const std::string& item : items) {
    // The last item is told by its address and not by its text, so a list that repeats a value, as
    // with two sources "null", keeps the comma between them.
    ScriptAppendWrapped(script, line, item + (&item == &items.back() ? "" : ", "), kListWrap);
  }
  ScriptFlushLine(script, line.append(closing));
}

// The target must already exist under another name than the source, and the drop comes last, since
// until the insert has run the source holds the only copy of the rows.
void CopyAndDrop(GenRun& run, const SqlTable& source, const std::string& target,
                 const CopiedColumns& columns) {
  run.copies_rows = true;
  WriteList(run.script, "insert into " + target + " (", columns.targets, ")");
  WriteList(run.script, "select ", columns.sources, "");
  ScriptEndStatement(run.script, "from " + source.name);
  GenDropTable(run, source);
}

std::string FirstValue(const DbmsDef& def, const DictColumn& column) {
  const std::string& value = column.checks.default_value;
  return value.empty() && !column.mandatory ? "null" : GenDefaultText(def, value);
}

// A dropped column is in neither list. If "qty" became "amount" and an optional "note" without a
// default is new, the targets are "amount, note" and the sources "qty, null". It needs the full
// column list in the change, which the comparison keeps only for tables that change.
CopiedColumns MappedColumns(const GenRun& run, const ModDbTableChange& change) {
  CopiedColumns columns;
  for (const ModDbColumnChange& column : change.columns) {
    columns.targets.push_back(GenFormatColumnName(run, column.current));
    columns.sources.push_back(column.archived ? GenFormatColumnName(run, *column.archived)
                                              : FirstValue(run.def, column.current));
  }
  return columns;
}

// Just the columns, to hold rows for a while.
void CreateBareTable(GenRun& run, const SqlTable& table) {
  // ModDbCreateTable reads these options from the run, and the final table is later written
  // through it too, so they are switched off for this call alone.
  GenOptions& options = run.options;
  const ScopedValue primary_key(options.primary_key, false);
  const ScopedValue foreign_key(options.foreign_key, false);
  const ScopedValue alternate_key(options.alternate_key, false);
  const ScopedValue check(options.check, false);
  const ScopedValue default_value(options.default_value, false);
  const ScopedValue user_type(options.user_type, false);
  const ScopedValue table_comment(options.table_comment, false);
  const ScopedValue column_comment(options.column_comment, false);
  const ScopedValue physical_options(options.physical_options, false);
  ModDbCreateTable(run, table);
}

// A name as a catalogue holds it, between the quotes of a text: without the quotes that a name
// may need in a statement, and with the quotes of a text doubled.
std::string CatalogueText(const DbmsDef& def, std::string_view name) {
  const std::string mark(1, def.name_quote);
  std::string bare(name);
  // With a double quote as the name quote, "a""b" in quotes becomes a"b. The size test keeps a
  // name of one quote character from counting as both its opening and its closing mark.
  if (bare.size() >= 2 && bare.front() == def.name_quote && bare.back() == def.name_quote) {
    bare = StrReplaceAll(bare.substr(1, bare.size() - 2), mark + mark, mark);
  }
  return StrReplaceAll(bare, "'", "''");
}

// Where the numbering of a column does not follow the numbers that a copy puts into it, the table
// that the rows have come back to goes on after the greatest of them.
void ContinueNumbering(GenRun& run, const SqlTable& table) {
  if (run.def.continue_serial.empty()) return;
  GenSetTableVars(run, table);
  run.script.vars.Set("TABLETEXT", StrReplaceAll(table.name, "'", "''"));
  for (const DictColumn* column : ColumnsOf(table.object)) {
    if (!PdmIsAutoNumberType(run.def, column->data_type)) continue;
    GenSetColumnVars(run, *column, 0, ColumnForm::kPlain);
    run.script.vars.Set("COLUMNTEXT", StrReplaceAll(GenFormatColumnName(run, *column), "'", "''"));
    ScriptExpandTemplateEnd(run.script, run.def.continue_serial);
  }
}

void WriteRename(GenRun& run, const ModDbTableChange& change, const std::string& old_name,
                 const std::string& new_name, Aside why) {
  GenSetTableVars(run, {change.current, new_name});
  run.script.vars.Set("OLDTABL", old_name);
  run.script.vars.Set("OLDTABLTEXT", CatalogueText(run.def, old_name));
  run.script.vars.Set("NEWTABL", new_name);
  // Set on both paths, so that no "YES" from an earlier rename is left for the next one.
  run.script.vars.Set("RECREATE", why == Aside::kRecreate ? "YES" : "");
  ScriptExpandTemplateEnd(run.script, run.def.rename_table);
}

}  // namespace

void ModDbRenameTable(GenRun& run, const ModDbTableChange& change, const std::string& old_name,
                      const std::string& new_name) {
  // A plain renaming counts as making way, because the children's foreign keys are to follow the
  // table to its new name.
  WriteRename(run, change, old_name, new_name, Aside::kMakeWay);
}

void ModDbNames::AddArchived(std::string_view name) { taken_.insert(StrUpper(name)); }

void ModDbNames::AddCurrent(std::string_view name) {
  // Current names are taken as well, so a temporary name meets neither a table of the database nor
  // one about to be created.
  AddArchived(name);
  wanted_.insert(StrUpper(name));
}

bool ModDbNames::IsWanted(std::string_view name) const { return wanted_.contains(StrUpper(name)); }

std::string ModDbNames::TakeTemporary(std::string_view name) {
  const std::string stem =
      GenInChosenCase(style_.options, kTemporaryPrefix + GenBareName(style_.def, name));
  // The cut comes before the quoting, so it cannot remove a closing quote. The insertion both
  // tests and reserves the name, and each further try numbers the original stem, starting at 2.
  std::string temporary = GenQuotedName(style_.def, StrTruncate(stem, max_length_));
  for (int number = 2; !taken_.insert(StrUpper(temporary)).second; ++number) {
    temporary = GenQuotedName(style_.def, ObjNumberedText(stem, number, max_length_));
  }
  return temporary;
}

void ModDbCreateTable(GenRun& run, const SqlTable& table) {
  GenSetTableVars(run, table);
  GenTable(run, table);
}

// A table of that name is not dropped first: it could only be what a failed script has left, and
// then it holds the one copy of its rows.
void ModDbMoveAside(GenRun& run, const ModDbTableChange& change, const std::string& from,
                    const std::string& temporary, Aside why) {
  if (!run.def.rename_table.empty()) return WriteRename(run, change, from, temporary, why);

  std::vector<std::string> names;
  // The database still has the archived columns at this point, so their names serve as both
  // targets and sources.
  for (const DictColumn* column : ColumnsOf(change.archived)) {
    names.push_back(GenFormatColumnName(run, *column));
  }
  CreateBareTable(run, {change.archived, temporary});
  CopyAndDrop(run, {change.archived, from}, temporary, {names, names});
}

bool ModDbIsCopied(const DbmsDef& def, const ModDbTableChange& change) {
  return change.recreate || (change.renamed && def.rename_table.empty());
}

void ModDbAlterTable(GenRun& run, const ModDbTableChange& change, const std::string& old_name) {
  const SqlTable table = GenSqlTable(run, change.current);
  if (ModDbIsCopied(run.def, change)) {
    ModDbCreateTable(run, table);
    CopyAndDrop(run, {change.archived, old_name}, table.name, MappedColumns(run, change));
    // The numbering goes on after the greatest number in the table, so it has to wait until the
    // rows are in.
    return ContinueNumbering(run, table);
  }
  if (change.renamed) ModDbRenameTable(run, change, old_name, table.name);
  // The column statements address the table by its new name, so the renaming comes first and TABLE
  // is set whether or not there was one.
  GenSetTableVars(run, table);
  ModDbAlterColumns(run, table, change);
}
