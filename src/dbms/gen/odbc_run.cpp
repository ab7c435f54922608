#include "dbms/gen/odbc_run.h"

#include "dbms/def/dbms_traits.h"
#include "dbms/def/model_dbms.h"
#include "dbms/def/odbc_def.h"
#include "dbms/gen/gen_run.h"
#include "dbms/odbc/connection.h"
#include "dbms/odbc/model_connection.h"
#include "dbms/odbc/script_execute.h"
#include "dbms/odbc/statement.h"
#include "dbms/odbc/type_list.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "pdm/types/conceptual_types.h"
#include "platform/encoding.h"
#include "res/dbms/gen/generation.h"
#include "ui/controls/status_bar.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

// A type that the data source does not know goes by way of the program's own types.
std::optional<std::string> GenOdbcColumnType(const DataTypeList& source_types,
                                             const DbmsTypeMap& own_types,
                                             const DictTypeFields& typed) {
  if (const auto known = DataTypeNormalize(source_types, typed.data_type)) return known;
  if (!DbmsTypeMapFindPattern(own_types, typed.data_type)) return std::nullopt;
  return DataTypeAttributes(
      source_types,
      CdmTypeFromPhysical(own_types, {typed.data_type, typed.length, typed.precision}));
}

void GenOdbcTypesLoad(GenRun& run) {
  if (!OdbcModelIsConnected(run.model)) return;
  OdbcConn& conn = OdbcModelConnection(run.model);
  const DbmsDef& own = ModelDbmsDef(run.model);
  // The model's own DBMS takes its types as they are, though its driver may list only some. A
  // script in its language does not run on another DBMS, whose types it would take in vain.
  if (StrIEqual(conn.dbms_name, own.dbms_name)) return;
  if (!run.options.odbc_syntax && !DbmsTraitsRunsOn(own, conn.dbms_name)) return;
  auto types = DataTypeLoadOdbc(run.owner, conn);
  if (!types) return;
  run.source_type = [types = std::move(*types), &own](const DictTypeFields& typed) {
    return GenOdbcColumnType(types, own.types_from_physical, typed);
  };
}

// Of the tables whose rows were set aside, those still there once a script has stopped.
std::vector<std::string> WaitingRows(const GenRun& run, OdbcConn& conn) {
  std::vector<std::string> lines;
  for (const auto& [table, temporary] : run.temporary_tables) {
    if (!OdbcPrepareExecute(conn, "select 1 from " + temporary + " where 1 = 0")) continue;
    TextVars vars(&run.script.vars);
    vars.Set("TABLE", table);
    vars.Set("TEMPORARY", temporary);
    lines.push_back(StrLoadResExpanded(str::kRowsWaiting, vars));
  }
  return lines;
}

// A script in the language of the model's DBMS would fail on another, or do there what it
// does not say. Such a connection is closed, so that the model is left connected to a database
// of its own DBMS or to none, and the next run asks for one.
bool RunsOnTheConnection(const GenRun& run, OdbcConn& conn) {
  if (run.options.odbc_syntax || DbmsTraitsRunsOn(run.def, conn.dbms_name)) return true;
  TextVars vars(&run.script.vars);
  vars.Set("DBMSNAME", run.def.dbms_name);
  vars.Set("DATASOURCE", conn.login.source.name);
  vars.Set("SOURCEDBMS", conn.dbms_name);
  OdbcDisconnect(conn);
  StatusBarSetText(StatusBarGetWindow(), "");
  const std::string refusal = StrLoadResExpanded(str::kScriptForOtherDbms, vars);
  MsgWndAppendText(run.owner, refusal);
  MsgErrorText(run.owner, refusal);
  return false;
}

// Every literal that the program writes reads the same on any server, whatever the server's own
// setting: in ODBC's syntax too, which leaves the session to the server that the connection has.
bool SetSession(const GenRun& run) {
  OdbcConn& conn = OdbcModelConnection(run.model);
  if (OdbcTraitsOf(conn).driver != DbmsDriverDialect::kPostgres) return true;
  if (OdbcExecDirect(conn, "set standard_conforming_strings = on")) return true;
  ScriptShowError(run.owner, conn);
  return false;
}

constexpr char kNoBackslashEscapes[] =
    "set sql_mode = concat_ws(',', nullif(@@sql_mode, ''), 'NO_BACKSLASH_ESCAPES')";

std::optional<std::string> SqlMode(OdbcConn& conn) {
  OdbcStmt statement = OdbcPrepareExecute(conn, "select @@sql_mode");
  OdbcRow row;
  if (!statement || OdbcFetch(statement, row) != OdbcFetched::kRow) return std::nullopt;
  return row.Text(1);
}

// MariaDB's own scripts begin by making a backslash in a literal an ordinary character, as the
// program writes every literal; a script in ODBC's syntax has no such head. So the run makes the
// session read every script so, whatever its texts hold, and then gives it back its mode.
class [[nodiscard]] LiteralBackslashes {
 public:
  LiteralBackslashes(const GenRun& run, OdbcConn& conn) : conn_(conn) {
    if (OdbcTraitsOf(conn).driver != DbmsDriverDialect::kMariaDb) return;
    mode_ = SqlMode(conn);
    failed_ = !mode_ || !OdbcExecDirect(conn, kNoBackslashEscapes);
    if (failed_) ScriptShowError(run.owner, conn);
  }
  LiteralBackslashes(const LiteralBackslashes&) = delete;
  LiteralBackslashes& operator=(const LiteralBackslashes&) = delete;
  ~LiteralBackslashes() {
    if (mode_ && !failed_ && OdbcIsAlive(conn_)) {
      static_cast<void>(OdbcExecDirect(conn_, "set sql_mode = " + StrQuote(*mode_, '\'')));
    }
  }
  bool Failed() const { return failed_; }

 private:
  OdbcConn& conn_;
  std::optional<std::string> mode_;
  bool failed_ = false;
};

}  // namespace

bool GenRunPrepareOdbc(GenRun& run) {
  GenOptions& options = run.options;
  if (!options.odbc_syntax && !options.execute) return true;
  if (!run.def.sql_support) options.odbc_syntax = true;
  if (options.odbc_syntax && !DbmsDefSwapOdbc(run.owner, run.def)) return false;
  GenOptionsForOdbc(run.def, options);
  GenOdbcTypesLoad(run);
  return true;
}

bool GenRunExecute(const GenRun& run) {
  const std::string& bytes = run.script.bytes;
  if (!OdbcEnsureConnected(run.owner, run.model)) return false;
  OdbcConn& conn = OdbcModelConnection(run.model);
  if (!RunsOnTheConnection(run, conn) || !SetSession(run)) return false;
  const std::string script = run.options.ansi ? bytes : OemToAnsi(bytes);
  const LiteralBackslashes literal_backslashes(run, conn);
  if (literal_backslashes.Failed()) return false;
  // What is executed is what the main script holds.
  TextVarSet("NAMESCRIPT", GenRunMainPath(run));
  return ScriptExecuteText(run.owner, conn, script, run.def.remark, ScriptStatementEndText(run.def),
                           run.copies_rows ? FailedInsert::kAbort : FailedInsert::kAsk,
                           [&run](OdbcConn& stopped) { return WaitingRows(run, stopped); });
}
