/*
 * Runs a script over a model's ODBC connection and reports in the Messages window.
 * ScriptExecuteCommand gets a connection and a file, ScriptExecuteFile turns its bytes into text,
 * and ScriptExecuteText splits that into statements and hands them to Execute. Execute runs them
 * in one transaction, asks after an error and commits at the end. Its Outcome, the number executed
 * and whether they were committed, decides the verdict. Errors travel in the connection, so they
 * are logged and shown from there before another call can replace them.
 */
#include "dbms/odbc/script_execute.h"

#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "dbms/odbc/model_connection.h"
#include "dbms/odbc/script_reader.h"
#include "dbms/odbc/statement.h"
#include "foundation/file_stream.h"
#include "foundation/list.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "res/dbms/odbc/connection.h"
#include "res/ui/dialog.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

namespace ids = id::odbc_error;

constexpr int kSeparatorLength = 100;
constexpr int kMaxLoggedLine = 560;
// Both compared with the script's statements and executed as it stands. It must keep single
// blanks, since it is compared with a text whose blanks are normalized.
constexpr std::string_view kForeignKeysOff = "pragma foreign_keys = off";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Ends with the id of the button that was pressed.
class ErrorDialog : public DlgProc {
 public:
  explicit ErrorDialog(StringId question) : DlgProc(help::kOdbcConnect), question_(question) {}

 private:
  void OnInit() override {
    DlgSetTitle(window, str::kConfirmCaption);
    DlgSetTextRes(window, ids::kQuestion, question_);
  }

  void OnClicked(int control) override { End(control); }

  StringId question_;
};

void LogError(Window owner, const OdbcConn& conn) {
  MsgWndAppendText(owner, "");
  MsgWndAppendText(owner, StrLoadRes(str::kSqlError) + ": " + conn.error.text);
}

// `order` counts from 1, and the line numbers are those of the script. Only the logged lines are
// cut to length; the statement is executed whole.
void LogStatement(Window owner, const ScriptStatement& statement, int order) {
  TextVarSet("ORDER", order);
  TextVarSet("BEGIN", statement.first_line);
  TextVarSet("END", statement.last_line);
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, str::kExecutingCommand);
  MsgWndAppendText(owner, std::string(kSeparatorLength, '-'));
  for (const std::string& line : StrLines(statement.text)) {
    MsgWndAppendText(owner, StrTruncate(line, kMaxLoggedLine));
  }
}

// The first column of the first row. Nothing comes back when the query fails or yields no row, and
// each caller decides what that means.
std::optional<std::string> QueryValue(OdbcConn& conn, std::string_view sql) {
  OdbcStmt statement = OdbcPrepareExecute(conn, sql);
  OdbcRow row;
  if (!statement || OdbcFetch(statement, row) != OdbcFetched::kRow) return std::nullopt;
  return row.Text(1);
}

// The scripts that we generate for MariaDB begin by turning them off, or their run has turned them
// off for the session.
bool HasBackslashEscapes(OdbcConn& conn, std::string_view script) {
  // The answer decides where the reader ends a quote. With escapes 'it\'s' is one literal; without
  // them 'C:\' is complete, and to read its last quote as escaped would hide the terminators after
  // it. A mode that cannot be read counts as escapes being on.
  if (OdbcTraitsOf(conn).driver != DbmsDriverDialect::kMariaDb ||
      StrIFind(script, "'NO_BACKSLASH_ESCAPES'") != script.npos) {
    return false;
  }
  const std::optional<std::string> mode = QueryValue(conn, "select @@sql_mode");
  return !mode || StrIFind(*mode, "NO_BACKSLASH_ESCAPES") == std::string::npos;
}

// The statement that takes back what a script may set for the rest of the connection, if any.
std::string SessionReset(OdbcConn& conn) {
  const DbmsDriverDialect dialect = OdbcTraitsOf(conn).driver;
  if (dialect == DbmsDriverDialect::kSqlite) {
    const auto checking = QueryValue(conn, "select * from pragma_foreign_keys");
    if (checking) return "pragma foreign_keys = " + *checking;
  } else if (dialect == DbmsDriverDialect::kMariaDb) {
    if (const auto mode = QueryValue(conn, "select @@sql_mode")) {
      return "set sql_mode = " + StrQuote(*mode, '\'');
    }
  }
  return {};
}

// Inside a transaction SQLite ignores that pragma, and would cascade the drop of a copied table to
// the rows of its children. So it is executed beforehand.
bool TurnForeignKeysOffIfAsked(OdbcConn& conn, const std::vector<ScriptStatement>& statements) {
  const auto asks = [](const ScriptStatement& statement) {
    return StrIEqual(StrNormalizeBlanks(statement.text), kForeignKeysOff);
  };
  return OdbcTraitsOf(conn).driver != DbmsDriverDialect::kSqlite ||
         std::ranges::none_of(statements, asks) || OdbcExecDirect(conn, kForeignKeysOff);
}

// `executed` leaves out statements whose error was ignored, so a committed script may still be
// incomplete.
struct Outcome {
  int executed = 0;
  bool committed = false;
};

Outcome Execute(Window owner, OdbcConn& conn, const std::vector<ScriptStatement>& statements,
                FailedInsert failed_insert) {
  const WaitCursor wait;
  const ScopeExit reset_session([&, reset = SessionReset(conn)] {
    if (!reset.empty() && OdbcIsAlive(conn) && !OdbcExecDirect(conn, reset)) {
      LogError(owner, conn);
    }
  });
  if (!TurnForeignKeysOffIfAsked(conn, statements)) {
    ScriptShowError(owner, conn);
    return {};
  }

  OdbcTransaction transaction(conn);
  Outcome outcome;
  // Shared by all statements of the run, so one Ignore All also covers the errors that follow.
  bool ignore_all = false;
  for (int i = 0; i < ListCount(statements); ++i) {
    LogStatement(owner, statements[i], i + 1);
    if (OdbcExecDirect(conn, statements[i].text)) {
      ++outcome.executed;
    } else if (!OdbcIsAlive(conn) || (failed_insert == FailedInsert::kAbort &&
                                      StrIStartsWith(statements[i].text, "insert "))) {
      // Without a server every statement that follows would fail the same way.
      ScriptShowError(owner, conn);
      // Returns without Commit but keeps the count, so that the caller can tell whether anything
      // had been executed before the stop.
      return outcome;
    } else if (!ScriptAskOnError(owner, conn, str::kAbortExecution, ignore_all)) {
      return outcome;
    }
  }
  outcome.committed = transaction.Commit();
  if (outcome.committed) return outcome;
  ScriptShowError(owner, conn);
  // After a failed commit the count goes back to 0, so no line about executed commands follows the
  // verdict.
  return {};
}

// A rollback takes back what a failed script has done, unless its tables were committed at once.
StringId ExecutedCount(const OdbcConn& conn, bool complete, bool committed) {
  // If 3 of 10 statements ran before an abort, nothing has changed where definitions are rolled
  // back too; elsewhere some commands count as executed. If 9 of 10 ran and the tenth was ignored,
  // the commit makes it "some" everywhere.
  if (complete) return str::kCommandsExecuted;
  return !committed && OdbcRollsBackDefinitions(conn) ? str::kNothingChanged
                                                      : str::kSomeCommandsExecuted;
}

}  // namespace

// The connection comes first, so no file is asked for when the user cancels the login.
void ScriptExecuteCommand(Window owner, ModelRecord& model) {
  MsgWndClear();
  if (!OdbcEnsureConnected(owner, model)) return;
  const auto path = FileDlgChooseOpen(owner, {.title = str::kChooseSqlScript,
                                              .filter = StrLoadRes(str::kSqlScriptFilter),
                                              .help_context = help::kOdbcConnect});
  if (path) ScriptExecuteFile(owner, OdbcModelConnection(model), *path, ModelDbmsDef(model).remark);
}

bool ScriptExecuteFile(Window owner, OdbcConn& conn, std::string_view path,
                       std::string_view remark) {
  auto bytes = FileReadAll(owner, path);
  if (!bytes) return false;
  // Taken off before the conversion, or it would stand in front of the first statement.
  if (bytes->starts_with(kByteOrderMark)) bytes->erase(0, kByteOrderMark.size());
  TextVarSet("NAMESCRIPT", path);
  return ScriptExecuteText(owner, conn, OdbcTextFromBytes(*bytes), remark, /*terminator=*/"");
}

bool ScriptExecuteText(Window owner, OdbcConn& conn, std::string_view script,
                       std::string_view remark, std::string_view terminator,
                       FailedInsert failed_insert, const ScriptStopNotes& stop_notes) {
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, str::kExecutingScript);
  if (!OdbcIsConnected(conn)) return false;
  // Remark and escapes must be set before the terminator is detected, because detection scans with
  // this same syntax. Otherwise it could take for a terminator what stands in a comment or a
  // quote.
  ScriptSyntax syntax{.remark = std::string(remark),
                      .backslash_escapes = HasBackslashEscapes(conn, script)};
  syntax.terminator = terminator.empty() ? ScriptDetectTerminator(script, syntax) : terminator;
  const std::vector<ScriptStatement> statements = ScriptStatements(script, syntax);

  const auto [executed, committed] = Execute(owner, conn, statements, failed_insert);
  // An ignored error leaves `executed` short of the list, so the script counts as not executed
  // although the rest was committed. A script without statements is complete once the empty
  // transaction is committed.
  const bool complete = committed && executed == ListCount(statements);
  const StringId verdict = complete ? str::kScriptExecuted : str::kScriptNotExecuted;
  TextVarSet("NBORDER", ListCount(statements));
  TextVarSet("NBEXEC", executed);
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, verdict);
  if (executed > 0) MsgWndAppendString(owner, ExecutedCount(conn, complete, committed));
  // Execute has returned, so the transaction is over and the session reset: the notes can query
  // the database as the script has left it.
  if (!complete && stop_notes && OdbcIsAlive(conn)) {
    for (const std::string& line : stop_notes(conn)) MsgWndAppendText(owner, line);
  }
  MsgWndAppendText(owner, "");
  MsgInfo(owner, verdict);
  return complete;
}

void ScriptShowError(Window owner, const OdbcConn& conn) {
  LogError(owner, conn);
  OdbcErrorShowSaved(owner, conn);
}

bool ScriptAskOnError(Window owner, const OdbcConn& conn, StringId question, bool& ignore_all) {
  // Logged before the check, so that errors ignored without asking still appear in the Messages
  // window.
  LogError(owner, conn);
  if (ignore_all) return true;
  OdbcErrorShowSaved(owner, conn);
  const int answer = DlgRunModal(owner, dlg::kOdbcError, ErrorDialog(question));
  // Written back to the caller, who passes the same variable for the next error. Any answer other
  // than the two ignoring ones means abort.
  ignore_all = answer == ids::kIgnoreAll;
  return ignore_all || answer == ids::kIgnore;
}
