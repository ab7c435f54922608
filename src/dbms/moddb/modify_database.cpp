#include "dbms/moddb/modify_database.h"

#include "dbms/gen/gen_run.h"
#include "dbms/gen/odbc_run.h"
#include "dbms/gen/script_params.h"
#include "dbms/moddb/comparison.h"
#include "foundation/text_vars.h"
#include "model/file/model_file.h"
#include "pdm/rules/model_check.h"
#include "platform/window.h"
#include "res/dbms/moddb/modify_database.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

// A table is made with all that the DBMS offers. Only an index that the DBMS makes by itself stays
// the choice that it was when the database was generated.
void ChooseWholeTables(const DbmsDef& def, GenOptions& options) {
  options.create_table = true;
  options.primary_key = def.enable_primary_key;
  options.foreign_key = def.enable_foreign_key;
  options.alternate_key = def.enable_unique_constraint;
  options.check = def.enable_check;
  options.default_value = def.enable_default;
  options.user_type = def.enable_user_type;
  options.table_comment = !def.table_comment.empty();
  options.column_comment = !def.column_comment.empty();
  options.primary_key_index |= !def.pk_auto_index;
  options.foreign_key_index |= !def.fk_auto_index;
  options.alternate_key_index = !def.enable_unique_constraint;
  options.other_indexes = true;
}

// A client that stops at an error leaves them there, on a DBMS that commits each table at once.
void TellWhereRowsMayWait(const GenRun& run) {
  for (const auto& [table, temporary] : run.temporary_tables) {
    TextVars vars(&run.script.vars);
    vars.Set("TABLE", table);
    vars.Set("TEMPORARY", temporary);
    MsgWndAppendText(run.owner, StrLoadResExpanded(str::kRowsMayWait, vars));
  }
}

}  // namespace

bool ModDbAlterScript(GenRun& run) {
  const WaitCursor wait;
  if (!GenRunPrepareOdbc(run)) return false;
  // The check reads what the script will write, defaults and comments among it.
  ChooseWholeTables(run.def, run.options);
  if (!GenRunCheckModel(run, str::kGeneratingAlterScript)) return false;

  const std::string& path = run.options.archived_model;
  const auto archived = path.empty() ? nullptr : ModelFileReadObjects(run.owner, path);
  if (!archived || !PdmCheckArchive(run.owner, *archived, run.def, run.options)) return false;
  ModelDropDeleted(run.options.table_selection);
  const ModDbComparison comparison(run, run.model, *archived);
  if (!ModDbCheckNewColumns(run, comparison)) return false;
  GenSelectCallbacks(run);
  GenRunBegin(run, run.options.alter_file);
  ModDbWriteScript(run, *archived, comparison);
  return GenRunSave(run);
}

bool ModDbCommand(Window owner, ModelRecord& model) {
  if (!ModDbParamsDialog(owner, model)) return false;
  GenRun run(owner, ModelGetRoot(model));
  if (!run.def.enable_alter && !run.options.odbc_syntax) return false;
  if (!ModDbAlterScript(run)) {
    MsgError(owner, str::kAlterScriptFailed);
    return false;
  }
  // Declined, the script is only written, to be read first.
  if (run.options.execute && run.drops_data && !MsgAskYes(owner, str::kAskRunScriptThatDrops)) {
    run.options.execute = false;
  }
  if (!run.options.execute) TellWhereRowsMayWait(run);
  const bool one_file = run.options.one_file_only;
  GenRunDeliver(run, one_file ? str::kAlterFileWritten : str::kAlterFilesWritten,
                one_file ? run.def.usage_one_file : "");
  return true;
}
