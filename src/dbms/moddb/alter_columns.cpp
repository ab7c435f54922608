// The changes that a DBMS makes to the columns of a table in place.
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "dbms/moddb/alter_statements.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "pdm/query/sql/query_scan.h"

namespace {

constexpr char kClauseIndent[] = "    ";

bool Mentions(std::string_view text, std::string_view variable) {
  return StrIFind(text, variable) != text.npos;
}

void EndAlterTable(GenRun& run, ScriptLineBuffer& line, std::string_view indent) {
  // Only the pending line is normalized, as the earlier ones are already in the script. The indent
  // is added afterwards so that normalizing cannot affect it.
  line = std::string(indent) + QryNormalize(line);
  GenAlterTableEnd(run, line);
}

// A clause goes into an ALTER TABLE statement; without one, the statement template stands by
// itself. When both are empty, nothing is written.
void WriteChange(GenRun& run, const ModDbColumnTemplates& templates) {
  if (templates.clause.empty()) return ScriptExpandTemplateEnd(run.script, templates.statement);
  ScriptLineBuffer line = GenAlterTable(run);
  ScriptExpandTemplate(run.script, templates.clause, line);
  // A clause of one line is pending as a whole and takes the indent. The last line of a longer one
  // stays as it is, in keeping with the lines already written.
  EndAlterTable(run, line, StrLineCount(templates.clause) == 1 ? kClauseIndent : "");
}

void WriteChange(GenRun& run, const ModDbColumnTemplates& templates, const DictColumn& column) {
  GenSetColumnVars(run, column, 0, ColumnForm::kPlain);
  WriteChange(run, templates);
}

// The column as the table's creation defines it, on one line, for a DBMS that modifies a column by
// defining it anew. It is written raw, as the template that takes it is converted in its turn.
std::string ColumnDefinition(GenRun& run, const SqlTable& table, const DictColumn& column) {
  const ScopedValue ansi(run.options.ansi, true);
  const ScopedValue accents(run.options.no_accent, false);
  const ScopedValue same_case(run.script.convert_case, false);
  const ScopedValue indent(run.script.indent, 0);
  std::string written;
  // The swap sets the script's text aside and leaves an empty buffer, into which GenTableColumn
  // writes as usual. The second swap puts the script back and takes out the definition. The last
  // line has to be flushed before that, or it would be missing.
  written.swap(run.script.bytes);
  ScriptLineBuffer line;
  GenTableColumn(run, line, table, column, 0);
  ScriptFlushLine(run.script, line);
  written.swap(run.script.bytes);
  return StrNormalizeBlanks(written);
}

// A default that the model has kept is left to the database, which may hold one that the model
// does not know.
void ModDbModifyColumn(GenRun& run, const SqlTable& table, const DictColumn& column,
                       const DictColumn& archived) {
  const ModDbColumnTemplates templates = ModDbModifyTemplates(run.def);
  // Searched without the opening percent sign, so that `%?DEFINITION%` is found as well. This must
  // come before GenSetColumnVars, because GenTableColumn sets the same variables in their aligned
  // form.
  const std::string definition =
      Mentions(templates.Used(), "DEFINITION%") ? ColumnDefinition(run, table, column) : "";
  GenSetColumnVars(run, column, 0, ColumnForm::kPlain);
  // Set even when it is empty, so that no definition of an earlier column remains.
  run.script.vars.Set("DEFINITION", definition);
  // Empty stands for no, which lets a .DEFINEIF take the variable as its condition.
  run.script.vars.Set("DEFCHANGED",
                      column.checks.default_value != archived.checks.default_value ? "YES" : "");
  WriteChange(run, templates);
}

void ModDbRenameColumn(GenRun& run, const DictColumn& archived, const std::string& old_name,
                       const std::string& new_name) {
  // The column still has its archived properties at this point, as any modification comes after
  // the renaming. Its name may already be a temporary one, so COLUMN is set again from `old_name`.
  GenSetColumnVars(run, archived, 0, ColumnForm::kPlain);
  run.script.vars.Set("COLUMN", old_name);
  run.script.vars.Set("OLDCOLN", old_name);
  run.script.vars.Set("NEWCOLN", new_name);
  WriteChange(run, ModDbRenameTemplates(run.def));
}

void ModDbAddColumn(GenRun& run, const SqlTable& table, const DictColumn& column) {
  const ModDbColumnTemplates templates{run.def.alter_add_column, run.def.add_column};
  if (!templates.Used().empty()) return WriteChange(run, templates, column);

  ScriptLineBuffer line = GenAlterTable(run);
  ScriptFlushLine(run.script, line);
  // No line end, so that the definition continues behind "add ".
  ScriptWriteLine(run.script, kClauseIndent + std::string("add "), LineEnd::kNone);
  const size_t written = run.script.bytes.size();
  GenTableColumn(run, line, table, column, 0);
  // If GenTableColumn has written nothing since, its only line is pending and belongs right behind
  // "add ", without an indent. If it has written lines, the pending one starts a new line and
  // takes the indent.
  EndAlterTable(run, line, run.script.bytes.size() == written ? "" : kClauseIndent);
}

// The names that the columns have once those in the way of others have been renamed.
std::vector<std::string> MoveColumnsAside(GenRun& run, const ModDbTableChange& change) {
  // When A becomes B while B becomes A, neither can be renamed directly, as the other still holds
  // the name. The first loop collects all old and new names before the second picks a temporary
  // one.
  ModDbNames names(run, run.def.max_column_length);
  std::vector<std::string> old_names;
  for (const ModDbColumnChange& column : change.columns) {
    // A new column gets an empty name, which keeps the result in step with `change.columns`.
    old_names.push_back(column.archived ? GenFormatColumnName(run, *column.archived) : "");
    names.AddArchived(old_names.back());
    names.AddCurrent(GenFormatColumnName(run, column.current));
  }
  for (size_t i = 0; i < old_names.size(); ++i) {
    if (!change.columns[i].renamed || !names.IsWanted(old_names[i])) continue;
    const std::string temporary = names.TakeTemporary(old_names[i]);
    ModDbRenameColumn(run, *change.columns[i].archived, old_names[i], temporary);
    old_names[i] = temporary;
  }
  return old_names;
}

}  // namespace

void ModDbAlterColumns(GenRun& run, const SqlTable& table, const ModDbTableChange& change) {
  // Dropped columns go first, which frees their names for the columns that are renamed or added
  // below.
  for (const DictColumn* column : change.dropped_columns) {
    WriteChange(run, ModDbDropTemplates(run.def), *column);
  }
  const std::vector<std::string> old_names = MoveColumnsAside(run, change);
  for (size_t i = 0; i < old_names.size(); ++i) {
    // `archived` must be set wherever `renamed` or `modified` is. The renaming comes before the
    // modification, which addresses the column by its current name.
    const auto& [column, archived, renamed, modified] = change.columns[i];
    if (!archived) ModDbAddColumn(run, table, column);
    if (renamed) ModDbRenameColumn(run, *archived, old_names[i], GenFormatColumnName(run, column));
    if (modified) ModDbModifyColumn(run, table, column, *archived);
  }
}
