/*
 * Generates the creation script of a small shop model for each server, runs it on a real test
 * database and compares the catalogue and rows that result. A test first changes the model, its
 * definition or its options, then calls Load, which runs the script file on the database, or
 * Execute, which generates and runs it over ODBC. Change then tries statements against the tables
 * made, and its result tells whether the server took them. Tests that expect a refusal keep a
 * table named victim beside the model's own, whose survival shows that nothing else ran.
 */
#include "support/servers.h"

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/gen/generation.h"
#include "dbms/gen/odbc_run.h"
#include "dbms/odbc/model_connection.h"
#include "model/naming.h"
#include "pdm/dbms/change_dbms.h"
#include "pdm/rules/model_check.h"
#include "platform/files.h"
#include "ui/messages_window.h"

namespace {

using testing::Contains;
using testing::ContainsRegex;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;

class CreationOnServer : public Generation, public testing::WithParamInterface<Server> {
 protected:
  void SetUp() override {
    BuildShop(m, DefinitionFileOf(GetParam()));
    ChooseViewsAndComments();
  }

  // Each call generates the script again from the present model and options, so a second Load
  // after ChooseDrops runs the drops against what the first one made.
  testing::AssertionResult Load() {
    Generate();
    return database.RunFile(ScratchPath("crebas.sql"));
  }

  // As "Create Database" does it.
  void Execute() {
    const OdbcLogin login{{database.name, database.driver}, database.user, database.password};
    // A failed ASSERT leaves only this method, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
    // stop as well.
    ASSERT_TRUE(OdbcConnect(OdbcModelConnection(m.model), login));
    // Set before the GenRun is made, which takes its options from the model.
    options.execute = true;
    options.script_file = "crebas.sql";
    GenRun run({}, m.model);
    ASSERT_TRUE(GenCreationScript(run));
    ASSERT_TRUE(GenRunExecute(run)) << MsgWndGetText();
  }

  testing::AssertionResult Change(const std::string& sql) {
    return database.Run((GetParam() == Server::kSqlite ? "pragma foreign_keys = on;" : "") + sql);
  }

  TestDatabase database{GetParam()};
};

ON_EACH_SERVER(CreationOnServer);

TEST_P(CreationOnServer, MakesTheModelsCatalogueAndDoesSoAgainAfterTheDrops) {
  ASSERT_TRUE(Load());
  const Catalogue made = database.ReadCatalogue();
  // The catalogue gives names in lower case whatever the model's case, so one list fits every
  // server.
  EXPECT_THAT(made.tables, ElementsAre("client", "delivery", "line", "orders"));
  EXPECT_THAT(made.keys, ElementsAre("client(id)", "delivery(id)", "line(num,pos)", "orders(num)"));
  // CLIENT and ORDERS refer to each other, so no order of the tables puts each one after those it
  // refers to.
  EXPECT_THAT(made.joins,
              ElementsAre("client(latest) -> orders(num)", "client(sponsor) -> client(id)",
                          "delivery(num,pos) -> line(num,pos)", "line(num) -> orders(num)",
                          "orders(client) -> client(id)"));
  // A superset, since a server may add indexes of its own, as MariaDB does for foreign keys.
  EXPECT_THAT(made.indexes, IsSupersetOf({"client(mail) unique", "orders(placed desc,state)"}));
  EXPECT_THAT(made.views, ElementsAre("haras"));
  EXPECT_EQ(made.columns.size(), 16u);
  EXPECT_THAT(made.columns, IsSupersetOf({"line.qty integer not null", "line.price numeric(8,2)"}));

  // The count of 0 at the end shows that the table was really dropped and made anew, not left
  // standing with this row.
  ASSERT_TRUE(Change("insert into CLIENT (ID) values (1);"));
  ChooseDrops();
  ASSERT_TRUE(Load());
  EXPECT_EQ(database.ReadCatalogue(), made);
  EXPECT_THAT(database.Query("select count(*) from CLIENT"), ElementsAre("0"));
}

TEST_P(CreationOnServer, GivesDefaultsAndRefusesWhatTheModelForbids) {
  // The quote, the accented letter, the backslash and the %TABLE% must all reach the column as
  // they are, neither escaped wrongly nor expanded.
  m.Column("CLIENT.NAME").checks.default_value = "O'Hara \xE9\\ %TABLE%";
  ASSERT_TRUE(Load());
  ASSERT_TRUE(
      Change("insert into CLIENT (ID, MAIL) values (1, 'a@b');"
             "insert into CLIENT (ID, NAME) values (2, 'Smith');"
             "insert into ORDERS (NUM, CLIENT) values (7, 1);"
             "insert into LINE (NUM, POS) values (7, 1);"));
  // Client 1 has no name given and takes the default; Smith is missing because the view leaves
  // that row out.
  EXPECT_THAT(database.Query("select NAME from HARAS"), ElementsAre("O'Hara \xE9\\ %TABLE%"));
  // There is one order and one line, so the unjoined select gives a single row, made of the two
  // defaults.
  EXPECT_THAT(database.Query("select STATE, QTY from ORDERS, LINE"), ElementsAre("N|1"));

  // Each statement breaks one rule against the rows above: client 99 and line (7,2) do not exist,
  // 100 and -1 are out of range, X is no listed state, "nowhere" fails the check on MAIL, and a@b
  // is already client 1's. The last would add through the view a name it does not show.
  for (const char* forbidden : {
           "insert into ORDERS (NUM, CLIENT) values (8, 99);",
           "insert into DELIVERY values (1, 7, 2);",
           "update LINE set QTY = 100;",
           "update LINE set PRICE = -1;",
           "update ORDERS set STATE = 'X';",
           "update CLIENT set MAIL = 'nowhere' where ID = 2;",
           "update CLIENT set MAIL = 'a@b' where ID = 2;",
           "insert into HARAS (ID, NAME) values (3, 'Smith');",
       }) {
    EXPECT_FALSE(Change(forbidden)) << forbidden;
  }
}

TEST_P(CreationOnServer, QuotesTheReservedWordsThatAreNames) {
  m.Table("ORDER", {"KEY integer pk", "FULLTEXT varchar(9)", "GROUP integer", "Select integer"});
  m.Index("ORDER", "INDEX", {"FULLTEXT", "Select"});
  m.Reference("CLIENT", "ORDER", {"ID=GROUP"});
  ChooseDrops();
  // The first load runs the drops where there is nothing to drop, the second where the tables
  // exist, so the drops must quote these names too.
  ASSERT_TRUE(Load());
  ASSERT_TRUE(Load());
  const Catalogue made = database.ReadCatalogue();
  EXPECT_THAT(made.keys, Contains("order(key)"));
  EXPECT_THAT(made.joins, Contains("order(group) -> client(id)"));
  EXPECT_THAT(made.indexes, Contains("order(fulltext,select)"));
}

// The key's own index is the one over its columns in their order.
TEST_P(CreationOnServer, MakesAnIndexOverTheKeysColumnsInAnotherOrder) {
  // LINE's key is (NUM,POS). The same columns turned round are another index, which must not be
  // left out as the key's own.
  m.Index("LINE", "LINE_BACK", {"POS", "NUM"});
  ASSERT_TRUE(Load());
  EXPECT_THAT(database.ReadCatalogue().indexes, Contains("line(pos,num)"));
}

// MariaDB indexes only the first characters of a text, and a unique index takes it whole.
TEST_P(CreationOnServer, IndexesATextThatATargetChangeLeavesWhole) {
  UseDefinition(m.model, "POSTGRES.DEF");
  m.Table("PAGE", {"ID integer pk", "BODY text", "TAG text"});
  m.Index("PAGE", "PAGE_BODY", {"BODY", "ID"});
  m.Index("PAGE", "PAGE_TAG", {"TAG"}).unique = true;
  PdmConvertToDbms(m.model, *DbmsDefRead({}, DbmsDefPathOf(DefinitionFileOf(GetParam()))));
  EXPECT_THAT(m.Column("PAGE.BODY").data_type, testing::StartsWith("text"));
  ASSERT_TRUE(Load());
  // Tags 1 and 2 are equal, while tag 3 differs from them only in its 3001st character. A unique
  // index over the first characters alone would refuse row 3 as well.
  const std::string body(3000, 'x');
  ASSERT_TRUE(Change("insert into PAGE values (1, '" + body + "', '" + body + "a');"));
  EXPECT_FALSE(Change("insert into PAGE values (2, 'b', '" + body + "a');"));
  EXPECT_TRUE(Change("insert into PAGE values (3, 'b', '" + body + "b');"));
  EXPECT_THAT(database.Query("select length(BODY) from PAGE where ID = 1"), ElementsAre("3000"));
  EXPECT_THAT(database.ReadCatalogue().indexes,
              IsSupersetOf({"page(body,id)", "page(tag) unique"}));
}

TEST_P(CreationOnServer, TakesLowerCaseAndAlternateKeysAsIndexes) {
  options.lowercase = options.alternate_key_index = true;
  // With the alternate key itself off, the unique index on MAIL is what stands for it.
  options.alternate_key = false;
  ChooseDrops();
  ASSERT_TRUE(Load());
  ASSERT_TRUE(Load());
  EXPECT_THAT(database.ReadCatalogue().indexes, Contains("client(mail) unique"));
  ASSERT_TRUE(Change("insert into client (id) values (1);"));
  // Lower case changes the statements but not the text in quotes, so the default keeps its
  // capitals.
  EXPECT_THAT(database.Query("select name from haras"), ElementsAre("O'Hara %TABLE%"));
}

TEST_P(CreationOnServer, ThroughOdbcMakesTheSameDatabaseAsTheScript) {
  // The semicolon must not split the statement when it is executed, and the accented letter must
  // survive a script written with ansi off.
  const std::string name = "Hara; \xE9\\";
  m.Column("CLIENT.NAME").checks.default_value = name;
  ASSERT_TRUE(Load());
  const Catalogue from_script = database.ReadCatalogue();

  // Chosen only after the first load, so the ODBC run replaces the tables the script made and the
  // two catalogues can be compared.
  ChooseDrops();
  options.ansi = false;
  ASSERT_NO_FATAL_FAILURE(Execute());
  EXPECT_EQ(database.ReadCatalogue(), from_script);
  // The script executed is that of the file written beside it.
  EXPECT_THAT(MsgWndGetText(),
              HasSubstr("Executing the SQL script file \"" + ScratchPath("crebas.sql") + "\" ..."));
  ASSERT_TRUE(Change("insert into CLIENT (ID) values (1);"));
  EXPECT_THAT(database.Query("select NAME from HARAS"), ElementsAre(name));
}

TEST_P(CreationOnServer, TakesTheModelOfADbmsWithoutSqlInTheDataSourcesTypes) {
  UseDefinition(m.model, "PARADOX.DEF");
  // With the shop's tables gone, the columns read back are those of ITEM alone.
  for (DictTable* table : TablesOf(m.model)) ObjDestroy(*table);
  m.Table("ITEM", {"NAME A20", "STOCK S", "SINCE D", "ODD decimal(9,3)"});
  ASSERT_NO_FATAL_FAILURE(Execute());
  // A20, S and D become the data source's own character, smallint and date types; the pattern
  // allows for servers that name the character type differently.
  EXPECT_THAT(database.ReadCatalogue().columns,
              ElementsAre(ContainsRegex(R"(item.name (var)?char.*\(20\))"), "item.stock smallint",
                          "item.since date", "item.odd numeric(9,3)"));
}

// A code that a file brought, which no dialog would have taken.
TEST_P(CreationOnServer, NeitherWritesNorRunsACodeThatWouldChangeTheScript) {
  ASSERT_TRUE(database.Run("create table victim (i int);"));
  NameChkRulesOf(ObjText::kCode) = {.all_valid = true};  // so the DBMS's own rules are left
  DictTable& orders = m.Table("ORDERS");
  const OdbcLogin login{{database.name, database.driver}, database.user, database.password};
  ASSERT_TRUE(OdbcConnect(OdbcModelConnection(m.model), login));
  // In turn these would end a bare name, a remark, a text in single quotes and a name in double
  // quotes.
  for (const char* code : {"t(i int);DROP TABLE victim;--", "t */ drop table victim; /*", "t' \\",
                           "t\"; drop table victim; --"}) {
    SCOPED_TRACE(code);
    orders.SetCode(code);
    GenRun run({}, m.model);
    run.options.script_file = "crebas.sql";
    EXPECT_FALSE(GenCreationScript(run));
    EXPECT_FALSE(SysFileExists(ScratchPath("crebas.sql")));
    EXPECT_THAT(MsgWndGetText(), HasSubstr("cannot stand as"));

    // As "Create Database" does it.
    options.execute = true;
    GenRun executed({}, m.model);
    // Either step may refuse. The && keeps the execution from following a generation that failed.
    EXPECT_FALSE(GenCreationScript(executed) && GenRunExecute(executed));
    // Put back so that the next code is first tried without execution.
    options.execute = false;
  }
  // None of the shop's tables is there either, so no part of any script ran.
  EXPECT_THAT(database.ReadCatalogue().tables, ElementsAre("victim"));
}

// In the Latin-1 in which MariaDB's scripts run, its client and server take a no-break space for a
// blank, which would leave "victim" of the name; the others take it for a letter. A script in the
// OEM code page writes one for an "\xE1".
TEST_P(CreationOnServer, WritesNoNameThatTheClientWouldReadAsAnother) {
  // The drops are what put victim at stake: a name read as "victim" would drop the table and its
  // row.
  ChooseDrops();
  // Names, not codes, then go into the script, which is why SetName below is enough.
  options.use_names = true;
  for (const auto& [ansi, name] : {std::pair{true, "victim\xA0"}, {false, "victim\xE1"}}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(database.Run("create table victim (i int);\ninsert into victim values (7);"));
    options.ansi = ansi;
    m.Table("ORDERS").SetName(name);
    GenRun run({}, m.model);
    run.options.script_file = "crebas.sql";
    const bool generated = GenCreationScript(run);
    if (generated) {
      ASSERT_TRUE(database.RunFileAsUsageSays(ScratchPath("crebas.sql")));
    }
    EXPECT_EQ(generated, GetParam() != Server::kMariaDb);
    EXPECT_THAT(database.Query("select i from victim"), ElementsAre("7"));
    if (!generated) {
      EXPECT_THAT(MsgWndGetText(), HasSubstr("cannot stand as \"" + std::string(name) + "\""));
    }
    // Removed so that the next round can create it afresh.
    ASSERT_TRUE(database.Run("drop table victim;"));
  }
}

// Where the definition asks for quotes, any code is a name.
TEST_P(CreationOnServer, QuotesACodeWhereTheDefinitionAsksForQuotes) {
  NameChkRulesOf(ObjText::kCode) = {.all_valid = true};
  def.add_quote = true;
  options.create_view = options.view_comment = false;
  ASSERT_TRUE(database.Run("create table victim (i int);"));
  // Holds both the double quote and the backtick, so whichever mark the server quotes names with
  // also occurs inside the name and must be doubled there.
  const std::string code = "t\"`; drop table victim; --";
  m.Table("ORDERS").SetCode(code);
  ASSERT_TRUE(Load());
  EXPECT_THAT(database.ReadCatalogue().tables, Contains(code));
  EXPECT_THAT(database.ReadCatalogue().tables, Contains("victim"));
}

// In quotes an index's code is cut to 28 characters: two that agree as far as that, which the
// model's check takes as they are, are two indexes on every server.
TEST_P(CreationOnServer, QuotesTwoIndexesWhoseCodesAgreeAsFarAsTheCut) {
  def.add_quote = true;
  // Both codes have 30 characters and differ only in the last, so a cut to 28 leaves
  // ORDERS_BY_THE_DAY_OF_PLACING twice. They are on two tables because PostgreSQL and SQLite want
  // index names unique across tables, not just within one.
  m.Index("ORDERS", "ORDERS_BY_THE_DAY_OF_PLACING_2", {"PLACED"});
  m.Index("CLIENT", "ORDERS_BY_THE_DAY_OF_PLACING_1", {"LATEST"});
  ASSERT_TRUE(PdmCheckModel({}, m.model)) << MsgWndGetText();
  ASSERT_TRUE(Load());
  EXPECT_THAT(database.ReadCatalogue().indexes, IsSupersetOf({"orders(placed)", "client(latest)"}));
}

}  // namespace
