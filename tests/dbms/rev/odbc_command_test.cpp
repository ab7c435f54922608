/*
 * Drives the reverse engineering of an ODBC data source, and the other ODBC commands of the
 * Interface menu, through their dialogs. A test fills a database with SQL, opens a model for the
 * matching DBMS, starts the command, answers the connection dialog, and then checks the model, the
 * messages or a database's catalogue. A run goes on only as its dialogs are answered, so its
 * result lands in a member that means something once the run has ended. Tests that break into a
 * reading do so from a timer that watches the progress dialog.
 */
#include "dbms/rev/odbc_command.h"

#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "dbms/odbc/model_connection.h"
#include "foundation/text.h"
#include "pdm/window/editor.h"
#include "res/dbms/rev/odbc_run.h"
#include "res/dbms/rev/progress.h"
#include "support/large_schema.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "ui/frame.h"
#include "ui/messages_window.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Acts once, in the middle of a run, as soon as the progress dialog shows that tables have been
// read.
struct Interruption : WindowProc {
  explicit Interruption(std::function<void()> action) : action(std::move(action)) {}

  void OnCreate() override { WinSetTimer(window, 1, /*milliseconds=*/1); }

  void OnTimer(int timer) override {
    if (StrToLong(DlgGetText(MsgWndGetHandle(), id::rev_odbc_progress::kCount)) == 0) return;
    // Stopped before the action, which may open a message box whose message loop would let the
    // timer fire and act again.
    WinKillTimer(window, timer);
    action();
  }

  std::function<void()> action;
};

class SourceTest : public ModelWindowTest {
 protected:
  explicit SourceTest(Server server) : database(server) {}

  void OpenEmptyModel(const Build& build = {}) {
    // Indexed by the value of Server, so the names must keep the order of that enumeration.
    constexpr const char* kDbmsNames[] = {"SQLite", "PostgreSQL", "MariaDB"};
    NewModel(build, kDbmsNames[static_cast<int>(database.server)]);
  }

  // With its keys and foreign keys.
  static std::string CreationScript(ModelRecord& model) {
    GenRun run({}, model);
    run.options.ansi = run.options.primary_key = run.options.foreign_key = true;
    run.options.script_file = "crebas.sql";
    EXPECT_TRUE(GenCreationScript(run));
    return run.script.bytes;
  }

  void Connect() {
    const auto dialog = app.Dialog();
    dialog.Control("Data Source Name").Choose(OdbcDataSourceText(database.Login().source));
    dialog.Press("Connect");
  }

  // Returns with the run still waiting at the options dialog, so succeeded is set only after the
  // caller has answered it and the run has ended.
  WindowDriver OpenOptions() {
    app.Run([this] { succeeded = RevOdbcRun(Editor().window, Model()); });
    Connect();
    return app.Dialog();
  }

  // To be called before OK is pressed, so that the timer is already ticking when the reading
  // starts.
  void Interrupt(std::function<void()> action) {
    WinCreate({.parent = FrameGetWindow(), .visible = false},
              std::make_shared<Interruption>(action));
  }

  TestDatabase database;
  bool succeeded = false;
};

class RoundTripOnServer : public SourceTest, public testing::WithParamInterface<Server> {
 protected:
  RoundTripOnServer() : SourceTest(GetParam()) {}
};
ON_EACH_SERVER(RoundTripOnServer);

TEST_P(RoundTripOnServer, ASecondDatabaseGetsTheSameCatalogue) {
  const TestDatabase copy(GetParam());
  // A table that only the copy has would betray a run that read the wrong database; it is dropped
  // ahead of the creation script below, so that the catalogues can match.
  ASSERT_TRUE(copy.Run("create table elsewhere (a int);"));
  // The names order_line and orderxline differ only at the underscore, a wildcard in ODBC's search
  // patterns, so columns of the one could be taken for the other's.
  ASSERT_TRUE(database.Run(
      LargeSchemaScript(3) +
      "create table order_line (a int not null, b char(2) not null, primary key (a, b));\n"
      "create table orderxline (caf\xe9 numeric(8,2) not null, a1 int, b1 char(2), a2 int, b2 "
      "char(2),"
      "  foreign key (a1, b1) references order_line (a, b),"
      "  foreign key (a2, b2) references order_line (a, b));\n"
      "create view seen as select a from order_line;"));
  OpenEmptyModel();
  Model().author = "Me";
  const auto options = OpenOptions();
  // Three tables of the large schema and the two written out; the view is not counted.
  EXPECT_EQ(options.Control(id::rev_odbc_options::kCount).Text(), "Tables: 5");
  options.Screenshot("options");
  options.Press("OK");
  ASSERT_TRUE(succeeded);
  EXPECT_THAT(MsgWndGetText(), testing::EndsWith("has been successfully reverse-engineered."));
  app.Dialog("Reverse Engineering an ODBC Data Source").Screenshot("progress");
  EXPECT_TRUE(Table("order_line").main_symbol);
  EXPECT_EQ(Model().author, "Me");

  ASSERT_TRUE(copy.Run("drop table elsewhere;\n" + CreationScript(Model())));
  Catalogue original = database.ReadCatalogue();
  original.views.clear();
  EXPECT_EQ(copy.ReadCatalogue(), original);
}

TEST_P(RoundTripOnServer, AModelReachesASecondDatabaseThroughItsFirst) {
  const TestDatabase copy(GetParam());
  OpenEmptyModel([](ModelBuilder& m) {
    m.Table("ORDER_LINE", {"A INTEGER pk", "B CHAR(2) pk", "NOTE VARCHAR(20)"});
    m.Table("ORDERXLINE", {"ID INTEGER pk", "CAF\xc9 NUMERIC(8,2) mandatory", "A1 INTEGER",
                           "B1 CHAR(2)", "A2 INTEGER mandatory", "B2 CHAR(2) mandatory"});
    m.Reference("ORDER_LINE", "ORDERXLINE", {"A=A1", "B=B1"});
    m.Reference("ORDER_LINE", "ORDERXLINE", {"A=A2", "B=B2"}).SetCode("SECOND_LINE");
  });
  ASSERT_TRUE(database.Run(CreationScript(Model())));

  OpenEmptyModel();
  OpenOptions().Press("OK");
  ASSERT_TRUE(succeeded);
  std::vector<std::string> joins;
  for (const DictReference* reference : ReferencesOf(Model())) {
    joins.push_back(StrLower(StrJoin(JoinTextsOf(*reference), " ")));
  }
  EXPECT_THAT(joins, testing::UnorderedElementsAre("a=a1 b=b1", "a=a2 b=b2"));
  ASSERT_TRUE(copy.Run(CreationScript(Model())));
  EXPECT_EQ(copy.ReadCatalogue(), database.ReadCatalogue());
}

class SourceOnServer : public SourceTest {
 protected:
  SourceOnServer() : SourceTest(Server::kPostgres) {}
};

TEST_F(SourceOnServer, OffersTheTablesByOwnerAndTypeAndMergesTheChosen) {
  ASSERT_TRUE(
      database.Run("create schema a; create table a.t (x int); create table t (y int);"
                   "create view v as select y from t;"));
  NewModel([](ModelBuilder& m) { m.Table("MINE", {"ID INTEGER"}); }, "PostgreSQL");
  const auto options = OpenOptions();
  const auto count = options.Control(id::rev_odbc_options::kCount);
  EXPECT_EQ(options.Control("Owner").Text(), "public");
  EXPECT_FALSE(options.Control("Triggers").IsEnabled());
  options.Press("Unselect All");
  EXPECT_FALSE(options.Control("OK").IsEnabled());
  options.Press("View");
  // The type View adds v to the t of the owner public; lifting the limit to one owner then brings
  // in a.t, which makes three.
  EXPECT_EQ(count.Text(), "Tables: 2");
  options.Control("Owner").Choose("<null>");
  EXPECT_EQ(count.Text(), "Tables: 3");
  options.Press("OK");
  if (app.HasMessageBox()) app.TakeMessageBox("No");
  EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("MINE", "t", "t2"));
  // A view of the table type "View" comes in as a view, with its query.
  EXPECT_THAT(CodesOf(ViewsOf(Model())), ElementsAre("v"));
  // The column y tells that this is public's t: a.t was given the plain code, and the second t a
  // number.
  EXPECT_THAT(CodesOf(ColumnsOf(Table("t2"))), ElementsAre("y"));
}

TEST_F(SourceOnServer, CancelLeavesTheModelAlone) {
  // Enough tables that the timer finds a count above zero while the reading is still going on.
  ASSERT_TRUE(database.Run(LargeSchemaScript(100)));
  OpenEmptyModel();
  const auto options = OpenOptions();
  Interrupt([] { DlgSendCommand(MsgWndGetHandle(), id::kCancel); });
  options.Press("OK");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("Do you really want to abort"));
  EXPECT_THAT(MsgWndGetText(), testing::EndsWith("has been aborted."));
  // Zero although at least one table had been counted as read when Cancel came: a partial reading
  // must leave nothing behind.
  EXPECT_EQ(ModelObjectCount(Model()), 0);
  app.Dialog("Reverse Engineering an ODBC Data Source").Press("OK");
  EXPECT_FALSE(MsgWndGetHandle());
}

TEST_F(SourceOnServer, OnceTheReadingIsOverThereIsNothingToCancel) {
  ASSERT_TRUE(database.Run("create table t (y int);"));
  // The model already has a t, so the merge stops at a question; that pause, after the reading, is
  // when Cancel must be disabled.
  NewModel([](ModelBuilder& m) { m.Table("t", {"X INTEGER"}); }, "PostgreSQL");
  OpenOptions().Press("OK");
  const auto progress = app.Dialog("Reverse Engineering an ODBC Data Source");
  EXPECT_FALSE(progress.Control("Cancel").IsEnabled());
  app.Dialog().Press("Yes");
  EXPECT_THAT(CodesOf(ColumnsOf(Table("t"))), Contains("y"));
  EXPECT_TRUE(progress.Control("Cancel").IsEnabled());
}

TEST_F(SourceOnServer, ALostConnectionIsReportedAndCanBeMadeAgain) {
  ASSERT_TRUE(database.Run(LargeSchemaScript(100)));
  OpenEmptyModel();
  const auto options = OpenOptions();
  Interrupt([this] {
    // Ends the sessions of this database other than the one asking, and waits up to 10000
    // milliseconds for each to go, so that the run's next request meets a dead connection.
    database.Query(
        "select pg_terminate_backend(pid, 10000) from pg_stat_activity"
        " where datname = current_database() and pid <> pg_backend_pid()");
  });
  options.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("connection"));
  EXPECT_THAT(MsgWndGetText(), testing::EndsWith("has failed."));
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(ModelObjectCount(Model()), 0);
  // OpenOptions answers the connection dialog anew, so this also shows that the run asks for a
  // connection again instead of keeping the lost one.
  EXPECT_EQ(OpenOptions().Control(id::rev_odbc_options::kCount).Text(), "Tables: 100");
}

class SourceCommands : public SourceTest {
 protected:
  SourceCommands() : SourceTest(Server::kSqlite) {}
};

TEST_F(SourceCommands, ExecuteSqlConnectsUntilTheUserDisconnects) {
  OpenEmptyModel();
  EXPECT_THAT(app.MenuItems({"Interface"}), Contains("(Disconnect)"));
  app.Menu("Interface", "Execute SQL");
  Connect();
  app.ChooseFile(WriteScratch("run.sql", "create table t (a int);"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully executed"));
  EXPECT_THAT(database.ReadCatalogue().tables, ElementsAre("t"));

  // No Connect here, since the connection made for Execute SQL is still in use.
  const auto facts = app.Menu("Interface", "Database Information").Dialog();
  EXPECT_EQ(facts.Control("DBMS Name").Text(), "SQLite");
  facts.Press("OK");
  // After No the connection must still be there, or Disconnect could not be chosen a second time.
  app.Menu("Interface", "Disconnect").Dialog().Press("No");
  app.Menu("Interface", "Disconnect").Dialog().Press("Yes");
  EXPECT_FALSE(OdbcModelIsConnected(Model()));
}

}  // namespace
