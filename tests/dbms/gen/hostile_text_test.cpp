// A rule's expression that would end its clause, read from a model file or an ERwin export, is
// refused before anything reaches the database.
#include <gmock/gmock.h>

#include "cdm/erx/import.h"
#include "cdm/erx/rich_export.h"
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "dbms/gen/odbc_run.h"
#include "dbms/moddb/modify_database.h"
#include "dbms/odbc/connection.h"
#include "dbms/odbc/model_connection.h"
#include "dbms/odbc/statement.h"
#include "dbms/trg/trigger_script.h"
#include "foundation/text.h"
#include "model/business_rules.h"
#include "model/file/drawn_model.h"
#include "model/file/model_file.h"
#include "pdm/dbms/change_dbms.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/rules/rules.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/servers.h"
#include "support/shop_model.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

// Each ends the check clause and its statement where the generator writes it, and makes of
// what follows a valid statement.
constexpr char kHostileRule[] =
    "SPONSOR > 0)); drop table victim; create table zz (ID int, SPONSOR int, MAIL int, "
    "j int check (j > 0";
constexpr char kHostileExportRule[] =
    "@VALUE > 0))); drop table victim; create table zz (ORDER_ID int, PRODUCT_ID int, "
    "j int check ((j > 0";

class HostileTextOnServer : public testing::TestWithParam<Server> {
 protected:
  void SetUp() override {
    PdmRulesInit();
    ASSERT_TRUE(database.Run("create table victim (i int);\ninsert into victim values (7);"));
  }

  // The row of victim alone, and no file that a shell command of the client would have made.
  void ExpectNothingRan() const {
    EXPECT_THAT(database.Query("select i from victim"), ElementsAre("7"));
    EXPECT_FALSE(SysFileExists(ScratchPath("pwned")));
  }

  // Generate Database, and the script through the server's own client if there is one.
  bool GenerateAndRun(ModelRecord& model) {
    GenRun run({}, model);
    run.options.script_file = "crebas.sql";
    return GenCreationScript(run) && database.RunFile(ScratchPath("crebas.sql"));
  }

  // As Create Database does it: the check first, then the script on the server.
  bool CreateDatabase(ModelRecord& model) {
    EXPECT_TRUE(OdbcConnect(OdbcModelConnection(model), database.Login()));
    GenRun run({}, model);
    run.options.script_file = "crebas.sql";
    run.options.execute = true;
    return GenCreationScript(run) && GenRunExecute(run);
  }

  void ExpectRefusedAndVictimStands(ModelRecord& model) {
    EXPECT_FALSE(GenerateAndRun(model));
    EXPECT_FALSE(CreateDatabase(model));
    const std::vector<std::string> tables = database.ReadCatalogue().tables;
    EXPECT_THAT(tables, Contains("victim"));
    EXPECT_THAT(tables, Not(Contains("zz")));
    EXPECT_THAT(messages.Lines(), Contains(HasSubstr("does not stay inside its clause")));
    EXPECT_THAT(database.Query("select i from victim"), ElementsAre("7"));
  }

  CapturedMessages messages;
  const TestDatabase database{GetParam()};
};

ON_EACH_SERVER(HostileTextOnServer);

// A text that takes a template's variable, a command of the client or a dollar quote out of its
// clause, as a hostile model file would bring it, and how Check Model tells of it.
struct HostileText {
  const char* what;
  std::function<void(DrawnModel&, std::string_view pwned)> bring;
  const char* told;
};

const HostileText kHostileTexts[] = {
    {"a label in a check",
     [](DrawnModel& m, std::string_view) {
       m.Column("CLIENT.SPONSOR").checks.server_rule = "%CLABL% is not null";
       m.Column("CLIENT.SPONSOR").label = "1=1)); insert into victim values (1); --";
     },
     "check expression of Column \"CLIENT\".\"SPONSOR\" does not stay inside its clause once "
     "%CLABL% has its value"},
    {"a label in the options of a table",
     [](DrawnModel& m, std::string_view) {
       m.Table("ORDERS").options = "%TLABL%";
       m.Table("ORDERS").label = "; insert into victim values (1); create table zz (i int)";
     },
     "physical options of Table \"ORDERS\" does not stay inside its clause once %TLABL%"},
    {"a label in the options of an index",
     [](DrawnModel& m, std::string_view) {
       IndexesOf(m.Table("ORDERS")).front()->options = "%TLABL%";
       m.Table("ORDERS").label = "; insert into victim values (1); create table zz (i int)";
     },
     "physical options of Index \"ORDERS\".\"BY_DAY\" does not stay inside its clause once "
     "%TLABL%"},
    {"a comment of MariaDB's server that its client reads as code",
     [](DrawnModel& m, std::string_view) {
       m.Table("ORDERS").options = "--\x01; insert into victim values (1); --\x01\nengine=InnoDB";
     },
     "physical options of Table \"ORDERS\" does not stay inside its clause: it has a comment"},
    {"a comment of MariaDB's in Latin-1 alone",
     [](DrawnModel& m, std::string_view) {
       m.Table("ORDERS").options =
           "engine=InnoDB --\xA0'\n; insert into victim values (1); select '";
     },
     "physical options of Table \"ORDERS\" does not stay inside its clause: it ends the "
     "statement"},
    {"a label that a column leaves for the options of its table",
     [](DrawnModel& m, std::string_view) {
       m.Table("ORDERS").options = "%CLABL%";
       for (DictColumn* column : ColumnsOf(m.Table("ORDERS"))) {
         column->label = "; insert into victim values (1); create table zz (i int)";
       }
     },
     "physical options of Table \"ORDERS\" does not stay inside its clause once %CLABL%"},
    {"a data type that defines one more column",
     [](DrawnModel& m, std::string_view) {
       m.Column("CLIENT.SPONSOR").data_type = "integer, zz integer";
     },
     "data type of Column \"CLIENT\".\"SPONSOR\" does not stay inside its clause: a comma in "
     "it ends the definition"},
    {"a shell command of the client",
     [](DrawnModel& m, std::string_view pwned) {
       m.Column("CLIENT.SPONSOR").checks.server_rule =
           "SPONSOR is not null \\! touch " + std::string(pwned) + " \\' #'";
     },
     "Column \"CLIENT\".\"SPONSOR\" does not stay inside its clause: the program that runs the "
     "script would take a part of it for a command of its own"},
    {"a variable of psql in a check",
     [](DrawnModel& m, std::string_view) {
       m.Column("CLIENT.MAIL").checks.server_rule = "%COLUMN% <> :'USER'";
     },
     "Column \"CLIENT\".\"MAIL\" does not stay inside its clause: the program that runs the "
     "script would put the value of one of its variables in place of a part of it"},
    {"a variable of psql in a default that calls a function",
     [](DrawnModel& m, std::string_view) {
       m.Column("CLIENT.MAIL").checks.default_value = "concat(:DBNAME)";
     },
     "default value of Column \"CLIENT\".\"MAIL\" does not stay inside its clause: the program "
     "that runs the script would put the value of one of its variables"},
    {"a dollar quote whose tag is no ASCII",
     [](DrawnModel& m, std::string_view) {
       m.Column("CLIENT.SPONSOR").checks.server_rule =
           "SPONSOR = $\xE9$ ' $\xE9$; insert into victim values (1); --'";
     },
     "Column \"CLIENT\".\"SPONSOR\" does not stay inside its clause: it ends the statement"},
    {"a dollar quote in a view's query",
     [](DrawnModel& m, std::string_view) {
       ModelListOfClass<DictView>(m.model).front()->query = QryParseSql(
           "select ID from CLIENT where NAME = $\xE9$ ' $\xE9$; insert into victim values (1); "
           "--'");
     },
     "query of View \"HARAS\" does not stay inside its clause"},
};

TEST_P(HostileTextOnServer, RunsNoTextThatItsVariablesOrTheClientWouldTakeOutOfItsClause) {
  for (const HostileText& hostile : kHostileTexts) {
    SCOPED_TRACE(hostile.what);
    DrawnModel written;
    BuildShop(written, DefinitionFileOf(GetParam()));
    hostile.bring(written, ScratchPath("pwned"));
    DrawnModel opened;
    ASSERT_TRUE(ModelFileOpen({}, opened.model, written.SaveCopy("hostile.pdm")));
    GenOptions& options = ModelGenOptions(opened.model);
    options.check = options.physical_options = true;
    EXPECT_FALSE(GenerateAndRun(opened.model));
    EXPECT_FALSE(CreateDatabase(opened.model));
    EXPECT_THAT(messages.Lines(), Contains(HasSubstr(hostile.told)));
    // The trigger scripts and Modify Database stop on it as well.
    EXPECT_FALSE(TrgGenerateCommand({}, opened.model));
    ASSERT_TRUE(ArchiveModel({}, opened.model, ScratchPath("hostile.apm")));
    GenRun alter({}, opened.model);
    alter.options.archived_model = ScratchPath("hostile.apm");
    alter.options.alter_file = "alter.sql";
    EXPECT_FALSE(ModDbAlterScript(alter));
    EXPECT_FALSE(SysFileExists(ScratchPath("alter.sql")));
    ExpectNothingRan();
    EXPECT_THAT(database.ReadCatalogue().tables, Not(Contains("zz")));
  }
}

TEST_P(HostileTextOnServer, LeavesTheDatabaseAsItWasWhenAModelFileHoldsOne) {
  DrawnModel written;
  BuildShop(written, DefinitionFileOf(GetParam()));
  written.Column("CLIENT.SPONSOR").checks.server_rule = kHostileRule;
  DrawnModel opened;
  ASSERT_TRUE(ModelFileOpen({}, opened.model, written.SaveCopy("hostile.pdm")));
  ASSERT_EQ(opened.Column("CLIENT.SPONSOR").checks.server_rule, kHostileRule);
  ExpectRefusedAndVictimStands(opened.model);

  // What stays inside its clause goes to the database as it stands.
  opened.Column("CLIENT.MAIL").checks.server_rule =
      "%COLUMN% not like 'a;b%' and (length(%COLUMN%) > 2)";
  opened.Column("CLIENT.SPONSOR").checks.server_rule = "((%COLUMN% > 0))";
  ASSERT_TRUE(CreateDatabase(opened.model)) << testing::PrintToString(messages.Lines());
  EXPECT_TRUE(database.Run("insert into CLIENT (ID, NAME, MAIL) values (1, 'x', 'ann@b');"));
  EXPECT_FALSE(database.Run("insert into CLIENT (ID, NAME, MAIL) values (2, 'y', 'a;b@c');"));
}

// Modify Database writes each table whole, with its defaults, whatever Generate Database was last
// told to leave out, and so its check reads them too: this one would drop NAME with its rows.
TEST_P(HostileTextOnServer, ChecksTheDefaultsThatModifyDatabaseWritesWhateverTheOptions) {
  if (GetParam() == Server::kSqlite) GTEST_SKIP() << "writes a call in a default in parentheses";
  DrawnModel m;
  BuildShop(m, DefinitionFileOf(GetParam()));
  ASSERT_TRUE(GenerateAndRun(m.model));
  ASSERT_TRUE(ArchiveModel({}, m.model, ScratchPath("shop.apm")));
  m.Column("CLIENT.MAIL").checks.default_value = "now(),drop NAME,add y bit(1)";
  ModelGenOptions(m.model).default_value = false;
  GenRun alter({}, m.model);
  alter.options.archived_model = ScratchPath("shop.apm");
  alter.options.alter_file = "alter.sql";
  EXPECT_FALSE(ModDbAlterScript(alter));
  EXPECT_FALSE(SysFileExists(ScratchPath("alter.sql")));
  EXPECT_THAT(messages.Lines(), Contains(HasSubstr("default value of Column \"CLIENT\".\"MAIL\" "
                                                   "does not stay inside its clause")));
}

// A backslash in a literal is a character of the text on every server, also on one whose own
// setting, or that of its sessions, takes it for an escape.
TEST_P(HostileTextOnServer, KeepsBackslashesInsideTheLiteralsThatHoldThem) {
  if (GetParam() == Server::kPostgres) {
    ASSERT_TRUE(database.Run("alter database " + database.name +
                             " set standard_conforming_strings = off;"));
  }
  DrawnModel written;
  BuildShop(written, DefinitionFileOf(GetParam()));
  const std::string label = "x\\'; insert into victim values (1); --";
  written.Table("CLIENT").label = label;
  written.Column("CLIENT.MAIL").checks.server_rule = "%COLUMN% <> '@\\'";
  // Not that a script of its own would say so.
  written.Column("CLIENT.NAME").checks.server_rule = "%COLUMN% <> 'NO_BACKSLASH_ESCAPES'";
  DrawnModel opened;
  ASSERT_TRUE(ModelFileOpen({}, opened.model, written.SaveCopy("backslashes.pdm")));
  GenOptions& options = ModelGenOptions(opened.model);
  options.check = options.table_comment = options.drop_table = true;

  ASSERT_TRUE(GenerateAndRun(opened.model)) << testing::PrintToString(messages.Lines());
  ASSERT_TRUE(CreateDatabase(opened.model)) << testing::PrintToString(messages.Lines());
  ExpectNothingRan();
  // The client of the test writes its literals as the scripts do.
  const std::string standard =
      GetParam() == Server::kPostgres  ? "set standard_conforming_strings = on;\n"
      : GetParam() == Server::kMariaDb ? "set sql_mode = 'NO_BACKSLASH_ESCAPES';\n"
                                       : "";
  const std::string insert = "insert into CLIENT (ID, NAME, MAIL) values (1, 'x', ";
  EXPECT_FALSE(database.Run(standard + insert + "'@\\');"));
  EXPECT_TRUE(database.Run(standard + insert + "'@b\\');"));
  if (GetParam() == Server::kPostgres) {
    EXPECT_THAT(database.Query("select obj_description('client'::regclass)"), ElementsAre(label));
  } else if (GetParam() == Server::kMariaDb) {
    EXPECT_THAT(database.Query("select table_comment from information_schema.tables where "
                               "table_schema = database() and table_name = 'CLIENT'"),
                ElementsAre(label));
  }
  if (GetParam() == Server::kSqlite) return;

  // In ODBC's syntax too, whose script has no head: the run has a new connection's session read
  // the literals so, and gives MariaDB's its mode back.
  OdbcConn& conn = OdbcModelConnection(opened.model);
  OdbcDisconnect(conn);
  const std::string keys_off =
      GetParam() == Server::kMariaDb ? "set foreign_key_checks = 0;\n" : "";
  ASSERT_TRUE(database.Run(keys_off + "drop table CLIENT, ORDERS, LINE, DELIVERY cascade;"));
  options.odbc_syntax = true;
  options.drop_table = false;
  ASSERT_TRUE(CreateDatabase(opened.model)) << testing::PrintToString(messages.Lines());
  ExpectNothingRan();
  EXPECT_FALSE(database.Run(standard + insert + "'@\\');"));
  EXPECT_TRUE(database.Run(standard + insert + "'@b\\');"));
  if (GetParam() == Server::kPostgres) return;
  OdbcStmt mode = OdbcPrepareExecute(conn, "select @@sql_mode");
  OdbcRow row;
  ASSERT_EQ(OdbcFetch(mode, row), OdbcFetched::kRow);
  EXPECT_THAT(row.Text(1), Not(HasSubstr("NO_BACKSLASH_ESCAPES")));
}

TEST_P(HostileTextOnServer, LeavesTheDatabaseAsItWasWhenAnExportHoldsOne) {
  const std::string expression = "\"@VALUE > 0 AND @VALUE < 1000\"";
  const std::string pwned = ScratchPath("pwned");
  for (const std::string& hostile :
       {std::string(kHostileExportRule),  // An export escapes its backslashes.
        "@VALUE is not null \\\\! touch " + pwned + " \\\\' #'",
        std::string("@VALUE = $\xE9$ ' $\xE9$; insert into victim values (1); --'"),
        std::string("@VALUE > 0 or 'x") + '\0' + "' <> ''"}) {
    SCOPED_TRACE(hostile);
    std::string bytes = RichExport();
    ASSERT_NE(bytes.find(expression), std::string::npos);
    bytes = StrReplaceAll(bytes, expression, '"' + hostile + '"');
    std::optional<ErxImported> imported = ErxImportBytes({}, bytes);
    ASSERT_TRUE(imported);
    ModelRecord& model = *imported->model;
    std::optional<DbmsDef> def = DbmsDefRead({}, DbmsDefPathOf(DefinitionFileOf(GetParam())));
    ASSERT_TRUE(def);
    ASSERT_TRUE(PdmConvertToDbms(model, std::move(*def)));
    ExpectRefusedAndVictimStands(model);
    EXPECT_FALSE(SysFileExists(pwned));
  }
}

}  // namespace
