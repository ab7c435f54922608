/*
 * Runs SQL scripts and the connect dialog in the application against real servers, and checks the
 * transactions, the messages and what the dialog proposes. app.Run starts a call that may wait for
 * the user; the test then answers its message boxes and dialogs in the order in which they appear.
 * ExecuteOnServer has the model connected before a test begins, while ConnectOnServer leaves
 * connecting to its tests. The connection belongs to the model and is reached through
 * OdbcModelConnection, so that dialog, script and test act on the same one.
 */
#include "dbms/odbc/script_execute.h"

#include "dbms/odbc/login.h"
#include "dbms/odbc/model_connection.h"
#include "dbms/odbc/statement.h"
#include "foundation/file_name.h"
#include "foundation/text.h"
#include "platform/files.h"
#include "res/dbms/odbc/connection.h"
#include "support/driver.h"
#include "support/model_builder.h"
#include "support/secret_store.h"
#include "support/servers.h"
#include "support/shop_model.h"
#include "ui/frame.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// AppTest already brings the base class testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring that base a second time.
class ExecuteOnServer : public AppTest, public testing::WithParamInterface<Server> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(database.Run("create table t (n int primary key, s varchar(20));"));
    app.Start();
    ASSERT_TRUE(OdbcConnect(OdbcModelConnection(m.model), database.Login()));
  }

  // The script may still be waiting for an answer when this returns. Hence the path is captured by
  // value and the result goes into a member, which a test may read only after it has taken the
  // last message box.
  void Execute(std::string_view bytes) {
    app.Run([this, path = WriteScratch("run.sql", bytes)] {
      succeeded =
          ScriptExecuteFile(FrameGetWindow(), OdbcModelConnection(m.model), path, "-- %REMARK%");
    });
  }

  // An error comes in two steps, a message box with the server's text, which names the table, and
  // then a dialog that asks how to go on.
  void AnswerError(std::string_view button) {
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr("nowhere"));
    app.Dialog().Press(button);
  }

  // Of the six statements the second, fourth and fifth fail, two of them in a row; the three
  // inserts are good.
  static constexpr char kFaulty[] =
      "insert into t values (1, 'a');\ndelete from nowhere;\ninsert into t values (2, 'b');\n"
      "delete from nowhere;\ndelete from nowhere;\ninsert into t values (3, 'c');\n";

  TestDatabase database{GetParam()};
  ModelBuilder m;
  bool succeeded = false;
};
ON_EACH_SERVER(ExecuteOnServer);

TEST_P(ExecuteOnServer, CommitsAScriptInUtf8) {
  // The script begins with a byte order mark, and the semicolon inside the literal must not end
  // the statement. The second command stands on the third line, as the first line is a remark.
  Execute(
      "\xEF\xBB\xBF-- note\ninsert into t values (1, '\xC3\xA9\xD0\x96;');\ndelete from t where n "
      "= 9;");
  EXPECT_EQ(app.TakeMessageBox(), "The SQL script has been successfully executed.");
  EXPECT_TRUE(succeeded);
  EXPECT_THAT(MsgWndGetText(), HasSubstr("Executing command #2 (lines 3-3) ..."));
  // The second letter is not in the program's character set and is read back as a question mark.
  // The condition is judged by the server, so the row appears only if the letter itself was stored
  // there.
  EXPECT_THAT(database.Query("select s from t where s not like '%?%'"), ElementsAre("\xe9?;"));
}

TEST_P(ExecuteOnServer, AbortUndoesTheEarlierStatements) {
  Execute(kFaulty);
  // Ignore answers the second statement and Abort the fourth, by which time the rows 1 and 2 have
  // been inserted; both must go.
  AnswerError("Ignore");
  AnswerError("Abort");
  EXPECT_EQ(app.TakeMessageBox(), "The SQL script has not been completely executed.");
  EXPECT_FALSE(succeeded);
  // The connection has to be usable after the abort and to commit by itself again, or the row 7
  // would not be seen from outside.
  EXPECT_TRUE(OdbcExecDirect(OdbcModelConnection(m.model), "insert into t values (7, 'later')"));
  EXPECT_THAT(database.Query("select n from t"), ElementsAre("7"));
}

TEST_P(ExecuteOnServer, IgnoreAllKeepsWhatSucceeded) {
  Execute(kFaulty);
  // This one answer also covers the errors of the fourth and fifth statements, so the next box is
  // already the closing one.
  AnswerError("Ignore All");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("not been completely"));
  EXPECT_THAT(MsgWndGetText(), HasSubstr("Only 3 of 6 commands were executed."));
  // After an error PostgreSQL refuses further statements in a transaction until it is rolled back,
  // at least to a savepoint. The rows 2 and 3 therefore show that a failed statement is undone by
  // itself.
  EXPECT_THAT(database.Query("select n from t order by n"), ElementsAre("1", "2", "3"));
}

TEST_P(ExecuteOnServer, SettingsHoldForTheScriptAndNoLonger) {
  OdbcConn& conn = OdbcModelConnection(m.model);
  ASSERT_TRUE(
      database.Run("insert into t values (1, 'a');"
                   "create table c (n int, foreign key (n) references t (n) on delete cascade);"
                   "insert into c values (1);"));
  if (GetParam() == Server::kSqlite) {
    ASSERT_TRUE(OdbcExecDirect(conn, "pragma foreign_keys = on"));
    Execute("pragma foreign_keys = off;\ndrop table t;\ncreate table t (n int primary key);");
    EXPECT_THAT(database.Query("select n from c"), ElementsAre("1"));
    // The new t is empty, so this insert fails only if the keys are enforced again after the
    // script.
    EXPECT_FALSE(OdbcExecDirect(conn, "insert into c values (2)"));
  } else if (GetParam() == Server::kMariaDb) {
    // In this mode a backslash is an ordinary character and the literal is complete; otherwise it
    // would escape the closing quote. The insert that follows needs the reverse, so it works only
    // once the mode has been put back.
    Execute("set sql_mode = 'NO_BACKSLASH_ESCAPES';\ninsert into t values (2, '\\');");
    EXPECT_TRUE(OdbcExecDirect(conn, "insert into t values (3, '\\'')"));
  } else {
    GTEST_SKIP() << "Our scripts set nothing there.";
  }
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully"));
}

class ConnectOnServer : public AppTest {
 protected:
  // The model's own database is remembered only where its scripts run.
  ConnectOnServer() { UseDefinition(m.model, "POSTGRES.DEF"); }

  WindowDriver OpenConnectDialog() { return OpenConnectDialog(m.model); }
  WindowDriver OpenConnectDialog(const ModelRecord& model) {
    app.Run([&] { OdbcConnectDialog(FrameGetWindow(), model); });
    return app.Dialog();
  }

  // The application must have been started. A failed assertion leaves this helper but not the test
  // that called it.
  void Connect(const ModelRecord& model, const TestDatabase& to) {
    const auto dialog = OpenConnectDialog(model);
    dialog.Control("Data Source Name").Choose(OdbcDataSourceText(to.Login().source));
    dialog.Press("Connect");
    ASSERT_TRUE(OdbcModelIsConnected(model));
  }

  // Closes the dialog as well, so that the next one can be opened.
  static std::string ProposedSource(const WindowDriver& dialog) {
    std::string text = dialog.Control("Data Source Name").Text();
    dialog.Press("Cancel");
    return text;
  }

  TestDatabase other{Server::kSqlite};
  TestDatabase database{Server::kPostgres};
  ModelBuilder m;
};

TEST_F(ConnectOnServer, ReportsACommitThatFails) {
  app.Start();
  OdbcConn conn;
  // A deferred constraint is checked at the commit, so the insert of two equal values succeeds and
  // the error comes after the last statement.
  ASSERT_TRUE(database.Run("create table t (n int unique deferrable initially deferred);"));
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  app.Run([&] { ScriptExecuteText({}, conn, "insert into t values (1), (1);", "", ";"); });
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("duplicate key"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("not been completely"));
}

TEST_F(ConnectOnServer, StopsAtTheFirstStatementAfterTheServerHasGone) {
  app.Start();
  OdbcConn conn;
  ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  app.Run([&] {
    ScriptExecuteText({}, conn,
                      "select 1;\nselect pg_terminate_backend(pg_backend_pid());\n"
                      "select 2;\nselect 3;",
                      "", ";");
  });
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("terminating connection"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("not been completely"));
  EXPECT_THAT(MsgWndGetText(), HasSubstr("Nothing has been changed"));
  EXPECT_THAT(MsgWndGetText(), Not(HasSubstr("command #3")));
}

TEST_F(ConnectOnServer, StaysOpenAfterARefusalAndKeepsThePasswordInTheSecretStore) {
  const TestSecretStore store;
  // Roles belong to the whole server and not to one database, so the name is derived from that of
  // the test's database.
  const std::string role = "u" + database.name;
  ASSERT_TRUE(database.Run("create user " + role + " password 'Secret';"));
  app.Start();
  auto dialog = OpenConnectDialog();
  dialog.Control("Data Source Name").Choose(database.name + " (PostgreSQL Unicode)");
  EXPECT_EQ(dialog.Control("User Name").Text(), "kelva");
  dialog.Control("User Name").Fill(role);
  dialog.Press("Connect");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("password authentication failed"));
  // The same dialog is still open after the refusal, and the user name need not be filled in
  // again.
  dialog.Control("Password").Fill("Secret");
  dialog.Screenshot("connect");
  dialog.Press("Connect");
  EXPECT_EQ(OdbcModelConnection(m.model).database_name, database.name);

  EXPECT_EQ(store.Lookup(database.name, role), "Secret");
  EXPECT_EQ(FilesHolding("Secret"), std::vector<std::string>{});
  EXPECT_THAT(ReadBytes(FilePathJoin(SysSettingsDirectory(), "KELVA.INI")),
              Not(HasSubstr("Password=")));

  dialog = OpenConnectDialog();
  EXPECT_EQ(dialog.Control("Password").Text(), "Secret");
  // The box was checked, so this press clears it, and connecting then removes the stored password.
  dialog.Press("Save Password");
  dialog.Press("Connect");
  EXPECT_EQ(store.Lookup(database.name, role), "");
}

TEST_F(ConnectOnServer, TakesADataSourceByItsNameAlone) {
  app.Start();
  auto dialog = OpenConnectDialog();
  // The altered name is not in the list and has no driver in parentheses, so it cannot be
  // resolved, and the dialog stays open for a correction.
  dialog.Control("Data Source Name").Fill(database.name + "s");
  dialog.Press("Connect");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("data source name or the driver name"));
  dialog.Control("Data Source Name").Fill(database.name);
  EXPECT_EQ(dialog.Control("User Name").Text(), "kelva");
  dialog.Press("Connect");
  ASSERT_TRUE(OdbcModelIsConnected(m.model));
  EXPECT_EQ(OdbcModelConnection(m.model).database_name, database.name);
}

// The data source that another model used last could be altered by mistake.
TEST_F(ConnectOnServer, ProposesTheModelsOwnDataSourceAndNoOther) {
  app.Start();
  // The data source is remembered by the path of the model's file. A model without a path has
  // nothing to be remembered by, as second shows at first.
  m.model.file_path = ScratchPath("a.pdm");
  UseDefinition(m.model, "SQLITE.DEF");
  Connect(m.model, other);
  ModelBuilder second;
  // The same target as the first model, so that the empty proposal cannot be due to a different
  // DBMS.
  UseDefinition(second.model, "SQLITE.DEF");
  EXPECT_EQ(ProposedSource(OpenConnectDialog(second.model)), "");
  UseDefinition(second.model, "POSTGRES.DEF");
  second.model.file_path = ScratchPath("b.pdm");
  Connect(second.model, database);

  // Disconnecting through the application asks for confirmation. By now the other model has
  // connected last, yet this one is still offered its own source.
  app.Run([&] { OdbcModelDisconnect(FrameGetWindow(), m.model); });
  app.Dialog().Press("Yes");
  EXPECT_EQ(ProposedSource(OpenConnectDialog(m.model)), OdbcDataSourceText(other.Login().source));
  // A new object with the path of second gets its data source, so the memory does not hang on the
  // model in memory.
  ModelBuilder reopened;
  UseDefinition(reopened.model, "POSTGRES.DEF");
  reopened.model.file_path = ScratchPath("b.pdm");
  EXPECT_EQ(ProposedSource(OpenConnectDialog(reopened.model)),
            OdbcDataSourceText(database.Login().source));
}

// A database of another DBMS than the model's target would be given a script that is not its own.
TEST_F(ConnectOnServer, ProposesTheDataSourceThatTheModelUsedWithItsTargetDbms) {
  app.Start();
  m.model.file_path = ScratchPath("a.pdm");
  // Disconnects the connection directly, which asks nothing, and leaves the model ready for the
  // dialog under the new target.
  const auto target = [&](std::string_view def_file) {
    OdbcDisconnect(OdbcModelConnection(m.model));
    UseDefinition(m.model, def_file);
  };
  target("SQLITE.DEF");
  Connect(m.model, other);
  target("POSTGRES.DEF");
  EXPECT_EQ(ProposedSource(OpenConnectDialog()), "");
  // Connecting to SQLite under a PostgreSQL target works but is not remembered, so the next
  // proposal is still empty.
  Connect(m.model, other);
  target("POSTGRES.DEF");
  EXPECT_EQ(ProposedSource(OpenConnectDialog()), "");
  Connect(m.model, database);
  // Both sources are remembered side by side, one for each target, and changing the target brings
  // back the one that belongs to it.
  target("SQLITE.DEF");
  EXPECT_EQ(ProposedSource(OpenConnectDialog()), OdbcDataSourceText(other.Login().source));
  target("POSTGRES.DEF");
  EXPECT_EQ(ProposedSource(OpenConnectDialog()), OdbcDataSourceText(database.Login().source));
}

// Another data source leaves what the user typed, and a user name where it proposes none.
TEST_F(ConnectOnServer, KeepsTheUserNameThatAnotherDataSourceDoesNotReplace) {
  app.Start();
  auto dialog = OpenConnectDialog();
  dialog.Control("Data Source Name").Choose(OdbcDataSourceText(database.Login().source));
  EXPECT_EQ(dialog.Control("User Name").Text(), "kelva");
  // This source proposes no user name, so the one proposed by the first stays.
  dialog.Control("Data Source Name").Choose(OdbcDataSourceText(other.Login().source));
  EXPECT_EQ(dialog.Control("User Name").Text(), "kelva");
  dialog.Press("Cancel");

  dialog = OpenConnectDialog();
  // Here the user types before choosing a source, and the name that the source would propose must
  // not replace what was typed.
  dialog.Control("User Name").Fill("ann");
  dialog.Control("Password").Fill("typed");
  dialog.Control("Data Source Name").Fill(database.name);
  EXPECT_EQ(dialog.Control("User Name").Text(), "ann");
  EXPECT_EQ(dialog.Control("Password").Text(), "typed");
  dialog.Press("Cancel");
}

TEST_F(ConnectOnServer, ListsADataSourceAsSoonAsItIsAdded) {
  app.Start();
  const auto dialog = OpenConnectDialog();
  dialog.Press("Add");
  // Add opens a second dialog with the data source definitions as text. The new section is typed
  // at its end, and OK goes to that dialog, since it is now the one in front.
  app.Keys("Ctrl+End").Type("[New]").Keys("Enter").Type("Driver=SQLite3").Dialog().Press("OK");
  // The first dialog has stayed open, so its list must have been filled again without reopening
  // it.
  EXPECT_THAT(dialog.Control("Data Source Name").Items(), testing::Contains("New (SQLite3)"));
}

}  // namespace
