#include "dbms/moddb/modify_database.h"

#include "dbms/gen/gen_run.h"
#include "dbms/gen/odbc_run.h"
#include "dbms/gen/script_params.h"
#include "dbms/odbc/model_connection.h"
#include "dbms/odbc/statement.h"
#include "model/file/model_file.h"
#include "model/message_vars.h"
#include "pdm/rules/model_check.h"
#include "res/dbms/moddb/modify_database.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

constexpr char kSqliteName[] = "SQLite";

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

bool SqliteChecksForeignKeys(OdbcConn& conn) {
  if (conn.dbms_name != kSqliteName) return false;
  OdbcStmt statement = OdbcPrepareExecute(conn, "select * from pragma_foreign_keys");
  OdbcRow row;
  return statement && OdbcFetch(statement, row) == OdbcFetched::kRow && row.Long(1) != 0;
}

bool SqliteSwitchForeignKeys(Window owner, OdbcConn& conn, std::string_view state) {
  if (OdbcExecDirect(conn, "pragma foreign_keys = " + std::string(state))) return true;
  OdbcErrorShowSaved(owner, conn);
  return false;
}

// With its foreign keys on, SQLite cascades the drop of a copied table to the rows of its children.
// The script cannot turn them off, as it is executed in a transaction.
bool Execute(const GenRun& run) {
  if (!OdbcEnsureConnected(run.owner, run.model)) return false;
  OdbcConn& conn = OdbcModelConnection(run.model);
  const bool checking = SqliteChecksForeignKeys(conn);
  if (checking && !SqliteSwitchForeignKeys(run.owner, conn, "off")) return false;
  const bool executed = GenRunExecute(run, ScriptStatementEndText(run.def));
  if (checking) SqliteSwitchForeignKeys(run.owner, conn, "on");
  return executed;
}

void ReportScript(const GenRun& run) {
  MsgWndAppendString(run.owner,
                     run.options.one_file_only ? str::kAlterFileWritten : str::kAlterFilesWritten);
  GenShowUsage(run.owner, run.options.one_file_only ? run.def.usage_one_file : "");
  GenRunOfferFiles(run);
}

}  // namespace

bool ModDbAlterScript(GenRun& run) {
  const WaitCursor wait;
  if (!GenRunPrepareOdbc(run) || !PdmCheckModel(run.owner, run.model)) return false;
  ModelSetVarName(run.model);
  MsgWndAppendText(run.owner, "");
  MsgWndAppendString(run.owner, str::kGeneratingAlterScript);

  const std::string& path = run.options.archived_model;
  const auto archived = path.empty() ? nullptr : ModelFileReadObjects(run.owner, path);
  if (!archived) return false;
  ModelDropDeleted(run.options.table_selection);
  ChooseWholeTables(run.def, run.options);
  GenSelectCallbacks(run);
  GenRunBegin(run, run.options.alter_file);
  ModDbWriteScript(run, *archived);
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
  if (run.options.execute) return Execute(run);
  ReportScript(run);
  return true;
}
