#include "dbms/trg/trigger_script.h"

#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "dbms/trg/interpreter.h"
#include "dbms/trg/trigger_names.h"
#include "dbms/trg/trigger_text.h"
#include "foundation/text.h"
#include "model/message_vars.h"

namespace {

constexpr char kDefaultExtension[] = "trg";

// The head of each file makes a backslash in a literal an ordinary character, as in the creation
// script. Its statement ends as those of triggers do, at the block terminator at which the
// client is told to end them, and not at the terminator that the head was written with.
void WriteHead(GenRun& run) {
  std::string head = StrTrimRight(run.def.header);
  if (head.empty()) return;
  if (run.def.terminator != 0 && head.ends_with(run.def.terminator)) head.pop_back();
  ScriptExpandTemplateEnd(run.script, head);
}

template <typename T>
PtrList<T> Chosen(const ModelRecord& model, GenSelection<T> selection, ObjText order) {
  if (!selection) return ModelListOfClassSorted<T>(model, order);
  ModelDropDeleted(selection);
  PtrList<T> objects;
  for (Handle<T> object : *selection) objects.push_back(object.Get());
  ObjListSort(objects, order);
  return objects;
}

void WriteUserProcedure(GenRun& run, const DictProcedure& procedure) {
  const bool is_function = procedure.is_function;
  if (procedure.text.empty() || (is_function && !run.def.enable_func)) return;
  run.script.vars.Set(is_function ? "FUNC" : "PROC", procedure.Code());
  if (run.options.drop_procedure) {
    ScriptExpandTemplateEnd(run.script, is_function ? run.def.drop_func : run.def.drop_proc);
  }
  if (!run.options.create_procedure) return;
  TrgExpandTemplate(run.script, run.model, nullptr, procedure.text, UnknownVars::kKeep);
  ScriptWriteEmptyLine(run.script);
}

void TrgGenUserProcedures(GenRun& run) {
  for (DictProcedure* each : Chosen(run.model, run.options.procedure_selection, ObjText::kCode)) {
    WriteUserProcedure(run, *each);
  }
}

Flags<TrgScope> ChosenKinds(const GenOptions& options) {
  using enum TrgScope;
  Flags<TrgScope> kinds;
  kinds.Set({kInsertProc, kInsertTrigger}, options.for_insert);
  kinds.Set({kUpdateProc, kUpdateTrigger}, options.for_update);
  kinds.Set({kDeleteProc, kDeleteTrigger}, options.for_delete);
  return kinds;
}

void WriteTable(GenRun& run, const DictTable& table, const TrgNames& names) {
  run.script.subject = ObjDescribe(table, Context::kWith);
  if (run.options.drop_trigger) TrgDropTableTriggers(run.script, table, names);
  if (run.options.create_trigger) {
    TrgGenTableTriggers(run.script, table, ChosenKinds(run.options), names);
  }
}

void WriteTableInOwnFile(GenRun& run, const DictTable& table, const TrgNames& names) {
  const std::string extension =
      run.def.trigger_ext.empty() ? kDefaultExtension : run.def.trigger_ext;
  const std::string name = GenRunAddTableFile(run, table.Code(), extension, MakeUnique::kYes);
  GenWriteStartLine(run, name);
  const GenFileScope file(run, name);
  WriteHead(run);
  WriteTable(run, table, names);
}

}  // namespace

bool TrgGenerateScript(GenRun& run) {
  const GenOptions& options = run.options;
  // The bodies of triggers hold the usual terminator themselves.
  run.def.use_block_terminator = true;
  GenRunBegin(run, options.trigger_file);
  GenScriptTitle(run);
  WriteHead(run);
  if (options.open_database) GenOpenDatabase(run);
  if (run.def.enable_proc) TrgGenUserProcedures(run);

  // Of all tables, so that a run for some of them gives them the names of a run for all.
  const TrgNames names(run.def, run.model);
  const ObjText order = run.def.use_table_code ? ObjText::kCode : ObjText::kName;
  const auto write = options.one_file_only ? WriteTable : WriteTableInOwnFile;
  for (const DictTable* table : Chosen(run.model, options.table_selection, order))
    write(run, *table, names);

  if (options.close_database) GenCloseDatabase(run);
  return GenRunSave(run);
}
