/*
 * Writes the creation script of a model from its checks to the saved files. WriteScript frames
 * everything with the model's own begin and end texts, and GenObjects drops old objects before it
 * creates tables, then views, then foreign keys. What differs between DBMSs goes through
 * run.slots, so the callbacks must be selected before anything is written. The variables and
 * subject of the script are shared state, set for a table or view just before the templates that
 * use them.
 */
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/odbc_run.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "dbms/gen/table_order.h"
#include "foundation/scope.h"
#include "model/message_vars.h"
#include "model/sub_model.h"
#include "pdm/query/sql/query_text.h"
#include "platform/window.h"
#include "res/dbms/gen/generation.h"

namespace {

// Dropping and creating both ask here, so they act on the same views.
PtrList<DictView> ViewsToGenerate(const GenRun& run) {
  PtrList<DictView> views = ModelListOfClassOwn<DictView>(run.scope);
  // The model check warns of one without a query.
  std::erase_if(views,
                [](const DictView* view) { return !view->generate || QryIsEmpty(view->query); });
  return views;
}

// Walks the tables against the order of creation: if A is created before B, B is dropped first.
// The indexes of a table go before it, while it still exists.
void DropTables(GenRun& run, const PtrList<DictTable>& tables) {
  for (auto each = tables.rbegin(); each != tables.rend(); ++each) {
    const SqlTable table = GenSqlTable(run, **each);
    if (run.options.drop_index) {
      GenSetTableVars(run, table);
      for (const SqlIndex& index : GenIndexesOf(run, table.object)) GenDropIndex(run, index);
    }
    if (run.options.drop_table) GenDropTable(run, table);
  }
}

void DropViews(GenRun& run) {
  for (const DictView* view : ViewsToGenerate(run)) {
    run.script.vars.Set("VIEW", GenFormatViewName(run, *view));
    run.script.subject = ObjDescribe(*view, Context::kWith);
    ScriptExpandTemplateEnd(run.script, run.def.drop_view);
  }
}

void CreateTableInOwnFile(GenRun& run, const SqlTable& table) {
  // The start line belongs to the calling script, so it is written before the file scope redirects
  // the output.
  const std::string name = GenRunAddTableFile(run, table.name, run.def.table_ext, MakeUnique::kYes);
  GenWriteStartLine(run, name);

  const GenFileScope file(run, name);
  // A dialect's script_begin may set an indent, as the one for Access does. The scope starts this
  // file at the margin and gives the calling script its own indent back.
  const ScopedValue unindented(run.script.indent, 0);
  run.slots.script_begin(run);
  GenTableBlock(run, table);
  run.slots.script_end(run);
}

void CreateTables(GenRun& run, const PtrList<DictTable>& tables) {
  const bool own_files = !run.options.one_file_only && run.def.enable_multi_file;
  const auto create = own_files ? CreateTableInOwnFile : GenTableBlock;
  for (const DictTable* each : tables) {
    // A table without columns would give no valid CREATE TABLE.
    if (ColumnsOf(*each).empty()) continue;
    const SqlTable table = GenSqlTable(run, *each);
    GenSetTableVars(run, table);
    create(run, table);
  }
}

void CreateViews(GenRun& run) {
  for (const DictView* view : ViewsToGenerate(run)) {
    run.script.vars.Set("VIEW", GenFormatViewName(run, *view));
    run.script.subject = ObjDescribe(*view, Context::kWith);
    if (run.options.create_view) run.slots.create_view(run, *view);
    if (run.options.view_comment) GenComment(run, run.def.view_comment, *view, view->label);
  }
}

void CreateForeignKeys(GenRun& run, const PtrList<DictTable>& tables) {
  // The slot may be null, for a dialect that writes no foreign keys at this point.
  if (!run.def.enable_integrity || !run.slots.foreign_keys_after_tables) return;
  for (const DictTable* each : tables) {
    const SqlTable table = GenSqlTable(run, *each);
    GenSetTableVars(run, table);
    run.slots.foreign_keys_after_tables(run, table);
  }
}

void GenObjects(GenRun& run) {
  const PtrList<DictTable> tables = GenOrderTables(run.scope, run.options.table_selection);
  DropTables(run, tables);
  if (run.options.drop_view) DropViews(run);
  CreateTables(run, tables);
  CreateViews(run);
  CreateForeignKeys(run, tables);
}

void WriteModelScript(GenRun& run, std::string_view text) {
  run.script.subject = ObjDescribe(run.model, Context::kWith);
  // The text is the user's own and may hold percent signs that start no variable, as in LIKE 'A%'.
  // They must come through unchanged.
  const ScopedValue keep_percent_signs(run.script.unknown_vars, UnknownVars::kKeep);
  ScriptWriteTemplate(run.script, text);
}

void WriteScript(GenRun& run) {
  run.slots.script_begin(run);
  WriteModelScript(run, run.model.begin_script);
  GenTablespaces(run);
  GenStorages(run);
  GenDatabase(run);
  if (run.slots.model_objects) run.slots.model_objects(run);
  GenObjects(run);
  if (run.options.close_database) GenCloseDatabase(run);
  WriteModelScript(run, run.model.end_script);
  run.slots.script_end(run);
}

}  // namespace

bool GenCreationScript(GenRun& run) {
  const WaitCursor wait;
  if (!GenRunCheckModel(run, str::kGeneratingModel) || !GenRunPrepareOdbc(run)) return false;
  // Keys without their tables are statements of their own.
  if (!run.options.create_table) run.def.pk_in_table = run.def.fk_in_table = false;
  // Follows the change of the two key flags, so that a choice of callbacks that depends on them
  // sees their final values.
  GenSelectCallbacks(run);
  GenRunBegin(run, run.options.script_file);
  WriteScript(run);
  return GenRunSave(run);
}
