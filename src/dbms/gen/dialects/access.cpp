// For Access and Visual Basic the script is a Basic program. The definition's header brings the
// procedures, and the body is a series of calls to them.
#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "foundation/file_name.h"
#include "foundation/text.h"
#include "pdm/query/sql/query_text.h"
#include "res/dbms/gen/generation.h"

namespace {

using Texts = std::vector<std::string>;

constexpr int kBodyIndent = 4;
constexpr char kHelpForm[] = "help.frm";

std::string Quoted(std::string_view item) { return StrQuote(item, '"'); }

// Builds one Basic call: procedure P with items a and b gives P "a", "b". The items are a copy, so
// quoting them leaves the caller's list as it was.
std::string Call(std::string_view procedure, Texts items) {
  for (std::string& item : items) item = Quoted(item);
  return std::string(procedure) + ' ' + StrJoin(items, ", ");
}

// Items are in quotes anyway, so these give bare names.
std::string TableItem(const GenRun& run, const DictTable& table) {
  return GenBareName(run.def, GenFormatTableName(run, table));
}

std::string ColumnItem(const GenRun& run, const DictColumn& column) {
  return GenBareName(run.def, GenFormatColumnName(run, column));
}

std::string ReferenceItem(const GenRun& run, const DictReference& reference) {
  return run.def.use_table_code ? reference.Code() : reference.Name();
}

// Joins the columns of a key into a single item: with ';' as delimiter, A and B give A;B. A
// delimiter of 0 means none, and makes an empty string here instead of one that holds a null
// character.
std::string KeyItem(const GenRun& run, const PtrList<DictColumn>& columns) {
  Texts names;
  for (const DictColumn* column : columns) names.push_back(ColumnItem(run, *column));
  return StrJoin(names, std::string(run.def.key_delimiter == 0 ? 0 : 1, run.def.key_delimiter));
}

// Other rules give an empty item, not a missing one, so the items after it keep their positions in
// the call.
std::string RuleItem(RefRule rule) { return rule == RefRule::kCascade ? "cascade" : ""; }

void GenScriptBeginAccess(GenRun& run) {
  GenScriptBegin(run);
  // Set after the header, so the procedures in it stay at the margin and just the calls of the
  // body are indented.
  ScriptIndentSet(run.script, kBodyIndent);
}

void GenScriptEndAccess(GenRun& run) {
  // Taken back before the footer, which closes the program at the margin.
  ScriptIndentSet(run.script, 0);
  GenScriptEnd(run);
}

void WriteProjectFile(GenRun& run, const std::string& name, std::string_view text) {
  // script_begin runs again for every table that gets a file of its own, so a project file that
  // the run already has must not be written again.
  if (run.other_files.contains(name)) return;
  const GenFileScope file(run, name);
  ScriptWriteTemplate(run.script, text);
}

// For Visual Basic the custom items hold the texts of a project file and two forms. They belong
// together, so one empty item means that none is written. With crebas.bas as main file, the first
// two become crebas.mak and crebas.frm.
void GenScriptBeginVbpro(GenRun& run) {
  const std::string& project = run.def.custom_items[0];
  const std::string& main_form = run.def.custom_items[1];
  const std::string& help_form = run.def.custom_items[2];
  if (!project.empty() && !main_form.empty() && !help_form.empty()) {
    WriteProjectFile(run, FileSetExt(run.main_file, "mak"), project);
    WriteProjectFile(run, FileSetExt(run.main_file, "frm"), main_form);
    WriteProjectFile(run, kHelpForm, help_form);
  }
  GenScriptBeginAccess(run);
}

// A reference is one call here: its name, the child table and its columns, then the parent table
// and its columns. One without joins has no columns to name and is skipped.
void GenForeignKeysAfterTablesAccess(GenRun& run, const SqlTable& table) {
  if (!run.options.foreign_key) return;
  for (const auto& [reference, number] : GenForeignKeysOf(run, table.object)) {
    if (JoinsOf(reference).empty()) continue;
    const Texts items = {ReferenceItem(run, reference), TableItem(run, table.object),
                         KeyItem(run, GenChildColumnsOf(reference)),
                         TableItem(run, reference.Parent()),
                         KeyItem(run, GenParentColumnsOf(reference))};
    ScriptEndStatement(run.script, Call("AccCreateReference", items));
  }
}

void GenForeignKeysAfterTablesAccess20(GenRun& run, const SqlTable& table) {
  if (!run.options.foreign_key) return;
  for (const auto& [reference, number] : GenForeignKeysOf(run, table.object)) {
    const std::string name = ReferenceItem(run, reference);
    // The parent comes before the child, unlike in the single call of
    // GenForeignKeysAfterTablesAccess. The column pairs below keep the same order.
    const Texts items = {name, TableItem(run, reference.Parent()), TableItem(run, table.object),
                         RuleItem(reference.update_rule), RuleItem(reference.delete_rule)};
    ScriptWriteLine(run.script, Call("AccCreateReference", items));
    // The reference stays open while its joins are added one call at a time, and the call after
    // the loop closes it under the same name.
    for (const DictJoin* join : JoinsOf(reference)) {
      const Texts pair = {name, ColumnItem(run, join->ParentColumn()),
                          ColumnItem(run, join->ChildColumn())};
      ScriptWriteLine(run.script, Call("   AccAddRefrCol", pair));
    }
    ScriptWriteLine(run.script, Call("AccEndReference", {name}));
  }
}

// Sets the properties that a table and its columns can only be given once they exist.
void GenPrimaryKeyAfterTableAccess20(GenRun& run, const SqlTable& table) {
  // The meaning of custom items depends on the dialect: here they are templates for a table and
  // for a column, while GenScriptBeginVbpro reads project files from the same places.
  const std::string& for_table = run.def.custom_items[0];
  const std::string& for_column = run.def.custom_items[1];
  if (for_table.empty() && for_column.empty()) return;
  ScriptWriteTemplate(run.script, for_table);
  int number = 0;
  for (const DictColumn* column : ColumnsOf(table.object)) {
    // The variables must be those of this column before its template is expanded. Numbers start at
    // 1.
    GenSetColumnVars(run, *column, ++number, ColumnForm::kPlain);
    ScriptWriteTemplate(run.script, for_column);
  }
  ScriptWriteEmptyLine(run.script);
}

// Writes the complete call itself and leaves the pending line alone. The columns are the last
// item, in one string, so no callback for single columns is needed.
void GenCreateIndexHeadAccess(GenRun& run, ScriptLineBuffer&, const SqlTable&,
                              const SqlIndex& index) {
  // Both variables are set for each index, to nothing if need be, so that no value is left over
  // from the index before. The blanks an empty one leaves in the head are normalized below.
  run.script.vars.Set("PRIMARYKEY", index.primary ? "primarykey" : "");
  run.script.vars.Set("FOREIGNKEY", index.foreign ? "foreignkey" : "");
  if (run.def.create_index.empty()) return;

  std::string columns;
  for (const SqlIndexColumn& each : index.columns) {
    if (!columns.empty() && run.def.index_delimiter != 0) columns += run.def.index_delimiter;
    columns += ColumnItem(run, *each.column);
  }
  const std::string head = StrNormalizeBlanks(StrExpandVars(run.def.create_index, run.script.vars));
  ScriptWriteLine(run.script, head + ", " + Quoted(columns));
}

void GenCreateViewAccess20(GenRun& run, const DictView& view) {
  // The query names its tables and columns as the script has made them.
  const std::string query = QryBuildSql(GenViewQuery(run, view), QrySqlText::kStatement);
  if (run.def.create_view.empty() || StrIsBlank(query)) return;
  GenTitle(run, str::kViewTitle);
  ScriptWriteTemplate(run.script, run.def.create_view);
  // A Basic string cannot span lines, so the query is handed over line by line: "select a" and
  // "from t" become two calls. Unknown variables are kept, since a percent sign may be part of the
  // query.
  for (const std::string& text :
       StrTokens(StrExpandVars(query, run.script.vars, UnknownVars::kKeep), kCrLf)) {
    ScriptWriteLine(run.script, Call("   AccViewAddText", {text}));
  }
  // The view gets its name in the closing call, after all of its text.
  ScriptWriteLine(run.script,
                  Call("AccEndView", {GenBareName(run.def, GenFormatViewName(run, view))}));
  ScriptWriteEmptyLine(run.script);
}

// A null slot switches a step off, so code that calls one of these must test it first.
void UseCalls(GenCallbackTable& slots) {
  slots.script_begin = GenScriptBeginAccess;
  slots.script_end = GenScriptEndAccess;
  slots.primary_key_after_table = nullptr;
  slots.foreign_keys_after_tables = GenForeignKeysAfterTablesAccess;
  slots.create_index_head = GenCreateIndexHeadAccess;
  slots.index_column = nullptr;
}

}  // namespace

// Leaves defaults, checks and keys out of the table statement. Foreign keys are then written by
// the calls that UseCalls has set.
void GenUseAccess1(GenRun& run) {
  GenCallbackTable& slots = run.slots;
  UseCalls(slots);
  slots.column_default = nullptr;
  slots.column_check = nullptr;
  slots.primary_key_clause = nullptr;
  slots.primary_key_alter = nullptr;
  slots.foreign_keys_in_table = nullptr;
}

void GenUseAccess2(GenRun& run) {
  // Must come first, because it sets some of the slots that are replaced below.
  GenUseAccess1(run);
  run.slots.primary_key_after_table = GenPrimaryKeyAfterTableAccess20;
  run.slots.foreign_keys_after_tables = GenForeignKeysAfterTablesAccess20;
  run.slots.create_view = GenCreateViewAccess20;
}

void GenUseVisualBasic(GenRun& run) {
  GenUseAccess1(run);
  run.slots.script_begin = GenScriptBeginVbpro;
}
